// Writes Cool.avi, the About window's clip: a small planet on a tilted circular orbit around a
// heavy sun, one revolution per loop. 60 x 39 pixels, 8-bit palette, RLE8 frames (the first a
// key frame, the rest drawing only what changed), 10 frames a second, no sound, with an index.
//
// Not part of the build; rebuild the committed clip by hand:
//   g++ -std=c++20 -O2 -Wall -Wextra -o make_clip tools/make_clip.cpp
//   ./make_clip assets/Cool.avi

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 39;
constexpr int kFrames = 16;
constexpr std::uint32_t kMicroSecPerFrame = 100000;
constexpr double kPi = 3.14159265358979323846;

// Palette indices; colours are 0xRRGGBB.
enum Colour : std::uint8_t {
    Sky,
    Star,
    Track,
    SunCore,
    SunMid,
    SunRim,
    SunEdge,
    PlanetLight,
    PlanetMid,
    PlanetDark,
    ColourCount
};
constexpr std::uint32_t kPalette[ColourCount] = {0x0A1030, 0xE8E8FF, 0x3A4C80, 0xFFF6C0, 0xFFD848,
                                                 0xF59A20, 0xC85A14, 0xB8E4FF, 0x4C96E6, 0x1E4888};

using Image = std::vector<std::uint8_t>; // kWidth * kHeight indices, top row first

constexpr double kSunX = 30.0;
constexpr double kSunY = 19.5;
constexpr double kSunRadius = 7.2;
constexpr double kOrbitA = 24.0;
constexpr double kOrbitB = 8.0;

void Disc(Image& image, double cx, double cy, double radius, auto&& colourAt) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d <= radius) image[y * kWidth + x] = colourAt(dx, dy, d / radius);
        }
    }
}

// The dotted orbit, its far half (above the sun) or its near half.
void DrawTrack(Image& image, bool nearHalf) {
    for (int i = 0; i < 40; ++i) {
        const double angle = 2 * kPi * i / 40;
        if ((std::sin(angle) > 0) != nearHalf) continue;
        const int x = static_cast<int>(std::floor(kSunX + kOrbitA * std::cos(angle)));
        const int y = static_cast<int>(std::floor(kSunY + kOrbitB * std::sin(angle)));
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) image[y * kWidth + x] = Colour::Track;
    }
}

Image Draw(int frame) {
    Image image(kWidth * kHeight, Colour::Sky);
    constexpr int kStars[][2] = {{4, 3}, {17, 6}, {41, 2}, {55, 9}, {8, 33}, {50, 35}, {27, 36}};
    for (const auto& star : kStars)
        image[star[1] * kWidth + star[0]] = Colour::Star;

    // Counter-clockwise as seen from above the orbit: left to right along the near half.
    const double angle = kPi - 2 * kPi * frame / kFrames;
    const double px = kSunX + kOrbitA * std::cos(angle);
    const double py = kSunY + kOrbitB * std::sin(angle);
    const bool near = std::sin(angle) > 0;
    const double radius = 2.6 + 0.7 * std::sin(angle); // nearer looks bigger
    const auto planet = [&](double dx, double dy, double) {
        // Lit from the sun's side.
        const double tx = kSunX - px;
        const double ty = kSunY - py;
        const double lit = (dx * tx + dy * ty) / (std::sqrt(tx * tx + ty * ty) * radius);
        return lit > 0.35   ? Colour::PlanetLight
               : lit > -0.3 ? Colour::PlanetMid
                            : Colour::PlanetDark;
    };
    const auto sun = [](double, double, double r) {
        return r < 0.35  ? Colour::SunCore
               : r < 0.7 ? Colour::SunMid
               : r < 0.9 ? Colour::SunRim
                         : Colour::SunEdge;
    };

    DrawTrack(image, false);
    if (!near) Disc(image, px, py, radius, planet);
    Disc(image, kSunX, kSunY, kSunRadius, sun);
    DrawTrack(image, true);
    if (near) Disc(image, px, py, radius, planet);
    return image;
}

// RLE8 as the format defines it: rows bottom-up; a pair (n > 0, c) paints n pixels of c; (0, 0)
// ends a row, (0, 1) ends the bitmap, (0, 2, dx, dy) moves right and up, (0, n >= 3, ...)
// copies n literal indices padded to an even count of bytes.
class RleWriter {
  public:
    // Moves the pen to (x, row), rows counted from the bottom, never backwards.
    void MoveTo(int x, int row) {
        if (row > row_ && x < x_) {
            Emit(0, 0);
            x_ = 0;
            ++row_;
        }
        while (x > x_ || row > row_) {
            const int dx = std::min(x - x_, 255);
            const int dy = std::min(row - row_, 255);
            Emit(0, 2);
            Emit(dx, dy);
            x_ += dx;
            row_ += dy;
        }
    }

    // Encodes pixels [from, to) of the current row, taking runs of three or more as runs.
    void Span(const std::uint8_t* row, int from, int to) {
        int i = from;
        while (i < to) {
            const int run = RunLength(row, i, to);
            if (run >= 3) {
                Emit(run, row[i]);
                i += run;
                continue;
            }
            int end = i;
            while (end < to && end - i < 255 && RunLength(row, end, to) < 3)
                ++end;
            if (end - i >= 3) {
                Emit(0, end - i);
                for (int k = i; k < end; ++k)
                    bytes_.push_back(row[k]);
                if ((end - i) % 2 != 0) bytes_.push_back(0);
            } else {
                for (int k = i; k < end; ++k)
                    Emit(1, row[k]);
            }
            i = end;
        }
        x_ = to;
    }

    std::vector<std::uint8_t> Finish() {
        Emit(0, 1);
        return bytes_;
    }

  private:
    static int RunLength(const std::uint8_t* row, int from, int to) {
        int n = 1;
        while (from + n < to && n < 255 && row[from + n] == row[from])
            ++n;
        return n;
    }
    void Emit(int a, int b) {
        bytes_.push_back(static_cast<std::uint8_t>(a));
        bytes_.push_back(static_cast<std::uint8_t>(b));
    }

    std::vector<std::uint8_t> bytes_;
    int x_ = 0;
    int row_ = 0;
};

// Encodes the whole image, or against the previous one only the spans that changed; spans a few
// pixels apart are joined, since a move costs four bytes.
std::vector<std::uint8_t> EncodeFrame(const Image& image, const Image* previous) {
    RleWriter writer;
    for (int row = 0; row < kHeight; ++row) {
        const std::uint8_t* pixels = image.data() + (kHeight - 1 - row) * kWidth;
        const std::uint8_t* before =
            previous ? previous->data() + (kHeight - 1 - row) * kWidth : nullptr;
        const auto changed = [&](int x) { return before == nullptr || pixels[x] != before[x]; };
        int x = 0;
        while (x < kWidth) {
            if (!changed(x)) {
                ++x;
                continue;
            }
            int end = x + 1;
            for (int gap = 0; end + gap < kWidth && gap < 4;) {
                if (changed(end + gap)) {
                    end += gap + 1;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            writer.MoveTo(x, row);
            writer.Span(pixels, x, end);
            x = end;
        }
    }
    return writer.Finish();
}

class Riff {
  public:
    void FourCc(const char* code) { bytes_.insert(bytes_.end(), code, code + 4); }
    void U16(std::uint32_t v) {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Raw(const std::vector<std::uint8_t>& data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    // Opens a chunk (or a LIST/RIFF with its type) and returns where its size goes.
    std::size_t Open(const char* id, const char* type = nullptr) {
        FourCc(id);
        const std::size_t at = bytes_.size();
        U32(0);
        if (type) FourCc(type);
        return at;
    }
    void Close(std::size_t at) {
        const std::size_t size = bytes_.size() - at - 4;
        for (int i = 0; i < 4; ++i)
            bytes_[at + i] = static_cast<std::uint8_t>(size >> (8 * i));
        if (size % 2 != 0) bytes_.push_back(0);
    }
    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

std::vector<std::uint8_t> MakeClip() {
    std::vector<std::vector<std::uint8_t>> frames;
    Image previous;
    for (int i = 0; i < kFrames; ++i) {
        Image image = Draw(i);
        frames.push_back(EncodeFrame(image, i == 0 ? nullptr : &previous));
        previous = std::move(image);
    }
    std::size_t largest = 0;
    std::size_t total = 0;
    for (const auto& f : frames) {
        largest = std::max(largest, f.size());
        total += f.size();
    }
    const auto bufferSize = static_cast<std::uint32_t>(largest + (largest & 1));
    const auto bytesPerSec =
        static_cast<std::uint32_t>(total * 1000000 / kFrames / kMicroSecPerFrame);

    Riff out;
    const std::size_t riff = out.Open("RIFF", "AVI ");
    const std::size_t hdrl = out.Open("LIST", "hdrl");
    const std::size_t avih = out.Open("avih");
    out.U32(kMicroSecPerFrame);
    out.U32(bytesPerSec);
    out.U32(0);    // padding granularity
    out.U32(0x10); // AVIF_HASINDEX
    out.U32(kFrames);
    out.U32(0); // initial frames
    out.U32(1); // streams
    out.U32(bufferSize);
    out.U32(kWidth);
    out.U32(kHeight);
    for (int i = 0; i < 4; ++i)
        out.U32(0);
    out.Close(avih);

    const std::size_t strl = out.Open("LIST", "strl");
    const std::size_t strh = out.Open("strh");
    out.FourCc("vids");
    out.FourCc("mrle");
    out.U32(0);                           // flags
    out.U16(0);                           // priority
    out.U16(0);                           // language
    out.U32(0);                           // initial frames
    out.U32(1);                           // scale
    out.U32(1000000 / kMicroSecPerFrame); // rate: frames per second
    out.U32(0);                           // start
    out.U32(kFrames);
    out.U32(bufferSize);
    out.U32(0xFFFFFFFF); // quality: default
    out.U32(0);          // sample size: varies
    out.U16(0);
    out.U16(0);
    out.U16(kWidth);
    out.U16(kHeight);
    out.Close(strh);
    const std::size_t strf = out.Open("strf");
    out.U32(40);
    out.U32(kWidth);
    out.U32(kHeight); // positive: bottom-up, as run-length bitmaps must be
    out.U16(1);       // planes
    out.U16(8);
    out.U32(1); // BI_RLE8
    out.U32(bufferSize);
    out.U32(0);
    out.U32(0);
    out.U32(ColourCount);
    out.U32(0);
    for (std::uint32_t colour : kPalette)
        out.U32(colour); // B, G, R, 0 in file order
    out.Close(strf);
    out.Close(strl);
    out.Close(hdrl);

    const std::size_t movi = out.Open("LIST", "movi");
    const std::size_t moviType = movi + 4; // index offsets count from the list type
    std::vector<std::size_t> offsets;
    for (const auto& frame : frames) {
        offsets.push_back(out.Size() - moviType);
        const std::size_t chunk = out.Open("00dc");
        out.Raw(frame);
        out.Close(chunk);
    }
    out.Close(movi);

    const std::size_t idx1 = out.Open("idx1");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        out.FourCc("00dc");
        out.U32(i == 0 ? 0x10 : 0); // AVIIF_KEYFRAME
        out.U32(static_cast<std::uint32_t>(offsets[i]));
        out.U32(static_cast<std::uint32_t>(frames[i].size()));
    }
    out.Close(idx1);
    out.Close(riff);
    return out.Bytes();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_clip OUTPUT.avi\n";
        return 2;
    }
    const std::vector<std::uint8_t> clip = MakeClip();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(clip.data()),
              static_cast<std::streamsize>(clip.size()));
    out.close();
    if (!out) {
        std::cerr << "make_clip: cannot write " << argv[1] << "\n";
        return 1;
    }
    std::cout << argv[1] << ": " << clip.size() << " bytes, " << kFrames << " frames\n";
    return 0;
}
