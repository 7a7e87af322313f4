// Any bytes as the clip file of the About window, read from memory with every frame decoded.
//
// Properties: no crash and no access outside the file's bytes (the sanitizers watch); a file
// is either refused with AviError or gives a clip the player can show: at least one frame,
// sizes within the limits, every frame exactly Width x Height pixels, all of them opaque. Cut
// short (one byte, to three quarters, to a half, to the RIFF header), a clip it takes is
// refused or, when only bytes past the RIFF chunk went, read the same.
// Memory and time per input are bounded by the limits; the fuzz script runs this with
// -rss_limit_mb and -timeout so that a file breaking them is reported.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ui/display/AviClip.h"

namespace {

[[noreturn]] void Violation(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

void CheckClip(const AviClip& clip) {
    if (clip.Width <= 0 || clip.Width > AviLimits::MaxSide) Violation("width out of range");
    if (clip.Height <= 0 || clip.Height > AviLimits::MaxSide) Violation("height out of range");
    if (clip.FrameCount <= 0 || clip.FrameCount > AviLimits::MaxFrames)
        Violation("frame count out of range");
    if (clip.Frames.size() != static_cast<std::size_t>(clip.FrameCount))
        Violation("frame count differs from the frames");
    if (clip.FramePeriodUs <= 0) Violation("no frame period");
    const std::size_t pixels =
        static_cast<std::size_t>(clip.Width) * static_cast<std::size_t>(clip.Height);
    if (pixels * 4 * clip.Frames.size() > AviLimits::MaxDecodedBytes)
        Violation("decoded size past the limit");
    for (const auto& frame : clip.Frames) {
        if (frame.size() != pixels) Violation("frame of the wrong size");
        for (std::uint32_t p : frame)
            if ((p >> 24) != 0xFFu) Violation("pixel not opaque");
    }
}

bool SameClip(const AviClip& a, const AviClip& b) {
    return a.Width == b.Width && a.Height == b.Height && a.FrameCount == b.FrameCount &&
           a.FramePeriodUs == b.FramePeriodUs && a.Frames == b.Frames;
}

void CheckCuts(const std::uint8_t* data, std::size_t size, const AviClip& whole) {
    for (const std::size_t cut : {size - 1, size * 3 / 4, size / 2, std::size_t{12}}) {
        if (cut >= size) continue;
        try {
            if (!SameClip(ReadAvi(data, cut), whole)) Violation("a file cut short read otherwise");
        } catch (const AviError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const AviClip clip = ReadAvi(data, size);
        CheckClip(clip);
        CheckCuts(data, size, clip);
    } catch (const AviError&) {
        // Refused: the player stays empty and the user is told "Cannot open AVI".
    }
    return 0;
}
