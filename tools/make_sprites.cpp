// Writes the three sprite pictures obj1.bmp, obj2.bmp and obj3.bmp: shaded balls in red,
// blue and green on a dark violet background. The background is each picture's
// bottom-left pixel, which makes it the transparent colour; it is neither black nor white
// and no pixel of a ball ever takes it.
//
// Build and run by hand:  g++ -std=c++20 -O2 -o make_sprites make_sprites.cpp
//                         ./make_sprites ../assets
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Size = 20;

struct Rgb {
    int R, G, B;
};

constexpr Rgb Background{72, 0, 96};

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

constexpr double Radius = Size / 2.0 - 0.5;

double Across(int v) {
    return (v + 0.5 - Size / 2.0) / Radius;
}

// Pixels whose centre lies outside the ball keep the background: no blending at the rim,
// since a blended rim would show as a fringe on the black surface.
bool InBall(int x, int y) {
    return Across(x) * Across(x) + Across(y) * Across(y) <= 1.0;
}

// Lambert shading with a white highlight, light from the upper left and the viewer.
Rgb Shade(Rgb base, int x, int y) {
    if (!InBall(x, y)) return Background;
    const double px = Across(x);
    const double py = Across(y);
    const double d2 = px * px + py * py;
    const double pz = std::sqrt(1.0 - d2);
    const double lx = -0.45, ly = -0.55, lz = 0.70;
    const double len = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double diffuse = std::max(0.0, (px * lx + py * ly + pz * lz) / len);
    const double light = 0.25 + 0.75 * diffuse;
    const double highlight = std::pow(diffuse, 24.0) * 0.8;
    auto channel = [&](int c) {
        const double v = c * light + 255.0 * highlight;
        return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
    };
    return {channel(base.R), channel(base.G), channel(base.B)};
}

bool WriteBall(const std::string& path, Rgb base) {
    const int rowBytes = (Size * 3 + 3) / 4 * 4;
    const unsigned dataSize = static_cast<unsigned>(rowBytes * Size);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, Size);
    Put32(out, Size); // positive height: rows stored bottom to top
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, dataSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = Size - 1; y >= 0; --y) {
        for (int x = 0; x < Size; ++x) {
            const Rgb c = Shade(base, x, y);
            if (InBall(x, y) && c.R == Background.R && c.G == Background.G && c.B == Background.B) {
                std::fprintf(stderr, "a ball pixel took the background colour\n");
                return false;
            }
            out.push_back(static_cast<std::uint8_t>(c.B));
            out.push_back(static_cast<std::uint8_t>(c.G));
            out.push_back(static_cast<std::uint8_t>(c.R));
        }
        for (int pad = Size * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const Rgb colours[3] = {{220, 40, 30}, {40, 90, 230}, {40, 200, 60}};
    for (int d = 1; d <= 3; ++d) {
        const std::string path = folder + "/obj" + std::to_string(d) + ".bmp";
        if (!WriteBall(path, colours[d - 1])) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
