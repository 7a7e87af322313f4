#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A short silent clip, decoded in full up front: the About window loops it and it is tiny,
// so the player never has to decode while it plays.
struct AviClip {
    int Width = 0;
    int Height = 0;
    int FrameCount = 0;
    int FramePeriodUs = 0;
    // Each frame is Width * Height pixels 0xAARRGGBB (always opaque), top row first.
    std::vector<std::vector<std::uint32_t>> Frames;
};

// The clip file comes from anywhere; whatever is wrong with it, the user is told the same.
class AviError : public std::runtime_error {
  public:
    AviError() : std::runtime_error("Cannot open AVI") {}
};

// Bounds that keep a hostile file from taking the program's memory; anything past them is refused.
namespace AviLimits {
inline constexpr int MaxSide = 4096;
inline constexpr int MaxFrames = 10000;
inline constexpr std::size_t MaxDecodedBytes = std::size_t{256} << 20;
inline constexpr std::size_t MaxFileBytes = std::size_t{256} << 20;
} // namespace AviLimits

// Both throw AviError on any failure and never return a clip without frames.
AviClip ReadAviFile(const std::string& path);
AviClip ReadAvi(const unsigned char* data, std::size_t size);
