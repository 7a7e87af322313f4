// Writes the program's icon: a red ball over the floor grid with a small blue body on its
// orbit around it, on a dark rounded square, as a scalable SVG and as PNGs of 48, 64, 128
// and 256 pixels, in the hicolor layout the desktop expects:
//   <folder>/scalable/apps/<id>.svg, <folder>/<n>x<n>/apps/<id>.png
// Both come from the one description below; the PNGs are drawn here, with 8 × 8 samples
// per pixel, so no SVG renderer is needed.
//
// Build and run by hand:  g++ -std=c++20 -O2 -o make_icons make_icons.cpp -lz
//                         ./make_icons ../data/icons/hicolor
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The application id, as in cmake/Install.cmake.
const char* const AppId = "io.github.kinemor.Kinemor";

// Everything below is in the SVG's user units: a 256 × 256 canvas.
constexpr double Canvas = 256.0;

struct Rgba {
    double R, G, B, A; // straight alpha, 0..1
};

Rgba Hex(unsigned rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

struct Stop {
    double At;
    unsigned Rgb;
};

Rgba Gradient(const std::vector<Stop>& stops, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (t <= stops.front().At) return Hex(stops.front().Rgb);
    for (std::size_t k = 1; k < stops.size(); ++k) {
        if (t <= stops[k].At) {
            const double f = (t - stops[k - 1].At) / (stops[k].At - stops[k - 1].At);
            const Rgba a = Hex(stops[k - 1].Rgb);
            const Rgba b = Hex(stops[k].Rgb);
            return {a.R + (b.R - a.R) * f, a.G + (b.G - a.G) * f, a.B + (b.B - a.B) * f, 1.0};
        }
    }
    return Hex(stops.back().Rgb);
}

// The square behind everything.
constexpr double PlateMin = 16, PlateMax = 240, PlateCorner = 36;
const std::vector<Stop> PlateStops = {{0.0, 0x2A3563}, {1.0, 0x090C19}};

// The floor grid in the program's oblique view: the front edge low and left, the far edge
// higher and to the right.
constexpr double GridFrontY = 208, GridBackY = 150, GridFrontLeft = 34, GridWidth = 144,
                 GridShift = 46, GridStroke = 5;
constexpr int GridCells = 4;
constexpr unsigned GridColour = 0xD6DCEA;

// The shadow of the ball on the floor.
constexpr double ShadowX = 140, ShadowY = 180, ShadowRx = 40, ShadowRy = 11, ShadowAlpha = 0.55;

// The big ball, lit from the upper left like the sprites.
constexpr double BallX = 128, BallY = 92, BallR = 46;
const std::vector<Stop> RedStops = {{0.0, 0xFFD9CF}, {0.3, 0xF0452D}, {1.0, 0x6E1005}};

// The orbit, tilted; its far half passes behind the ball, its near half in front.
constexpr double OrbitRx = 98, OrbitRy = 26, OrbitTilt = -12, OrbitStroke = 5;
constexpr unsigned OrbitColour = 0x7FD3FF;
constexpr double MoonAngle = 38, MoonR = 15;
const std::vector<Stop> BlueStops = {{0.0, 0xD8ECFF}, {0.3, 0x3A78F0}, {1.0, 0x0C2470}};

constexpr double Pi = 3.14159265358979323846;

struct Point {
    double X, Y;
};

Point GridPoint(double u, double v) { // u across, v into the depth, both 0..1
    return {GridFrontLeft + u * GridWidth + v * GridShift,
            GridFrontY + v * (GridBackY - GridFrontY)};
}

std::vector<std::pair<Point, Point>> GridLines() {
    std::vector<std::pair<Point, Point>> lines;
    for (int k = 0; k <= GridCells; ++k) {
        const double f = static_cast<double>(k) / GridCells;
        lines.push_back({GridPoint(f, 0), GridPoint(f, 1)});
        lines.push_back({GridPoint(0, f), GridPoint(1, f)});
    }
    return lines;
}

// A point in the orbit's own frame: x along its long axis, y along its short one.
Point ToOrbit(Point p) {
    const double a = -OrbitTilt * Pi / 180;
    const double dx = p.X - BallX, dy = p.Y - BallY;
    return {dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
}

Point FromOrbit(Point q) {
    const double a = OrbitTilt * Pi / 180;
    return {BallX + q.X * std::cos(a) - q.Y * std::sin(a),
            BallY + q.X * std::sin(a) + q.Y * std::cos(a)};
}

Point Moon() {
    const double a = MoonAngle * Pi / 180;
    return FromOrbit({OrbitRx * std::cos(a), OrbitRy * std::sin(a)});
}

// A ball's gradient is centred on its highlight, up and left of its centre.
Point Highlight(double x, double y, double r) {
    return {x - 0.35 * r, y - 0.4 * r};
}
double Reach(double r) {
    return r * (1 + std::hypot(0.35, 0.4));
}

// ---- The picture at one point -------------------------------------------------------------

struct Premul {
    double R = 0, G = 0, B = 0, A = 0;
};

void Over(Premul& dst, Rgba c) {
    dst.R = c.R * c.A + dst.R * (1 - c.A);
    dst.G = c.G * c.A + dst.G * (1 - c.A);
    dst.B = c.B * c.A + dst.B * (1 - c.A);
    dst.A = c.A + dst.A * (1 - c.A);
}

bool InPlate(Point p) {
    const double cx = std::clamp(p.X, PlateMin + PlateCorner, PlateMax - PlateCorner);
    const double cy = std::clamp(p.Y, PlateMin + PlateCorner, PlateMax - PlateCorner);
    return p.X >= PlateMin && p.X <= PlateMax && p.Y >= PlateMin && p.Y <= PlateMax &&
           std::hypot(p.X - cx, p.Y - cy) <= PlateCorner;
}

double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double t =
        std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy);
}

bool OnOrbit(Point q) {
    const double g = q.X * q.X / (OrbitRx * OrbitRx) + q.Y * q.Y / (OrbitRy * OrbitRy) - 1;
    const double gx = 2 * q.X / (OrbitRx * OrbitRx), gy = 2 * q.Y / (OrbitRy * OrbitRy);
    return std::abs(g) / std::hypot(gx, gy) <= OrbitStroke / 2;
}

void Ball(Premul& dst, Point p, double x, double y, double r, const std::vector<Stop>& stops) {
    if (std::hypot(p.X - x, p.Y - y) > r) return;
    const Point h = Highlight(x, y, r);
    Over(dst, Gradient(stops, std::hypot(p.X - h.X, p.Y - h.Y) / Reach(r)));
}

Premul Sample(Point p) {
    Premul c;
    if (!InPlate(p)) return c;
    Over(c, Gradient(PlateStops, (p.Y - PlateMin) / (PlateMax - PlateMin)));
    static const auto lines = GridLines();
    for (const auto& [a, b] : lines) {
        if (SegmentDistance(p, a, b) <= GridStroke / 2) {
            Over(c, Hex(GridColour));
            break;
        }
    }
    const double sx = (p.X - ShadowX) / ShadowRx, sy = (p.Y - ShadowY) / ShadowRy;
    if (sx * sx + sy * sy <= 1) Over(c, Hex(0x000000, ShadowAlpha));
    const Point q = ToOrbit(p);
    if (q.Y < 0 && OnOrbit(q)) Over(c, Hex(OrbitColour));
    Ball(c, p, BallX, BallY, BallR, RedStops);
    if (q.Y >= 0 && OnOrbit(q)) Over(c, Hex(OrbitColour));
    const Point m = Moon();
    Ball(c, p, m.X, m.Y, MoonR, BlueStops);
    return c;
}

// ---- PNG ----------------------------------------------------------------------------------

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Each row with the filter that leaves the smallest sum of bytes, counted as signed.
std::vector<std::uint8_t> Filtered(const std::vector<std::uint8_t>& rgba, int size) {
    const int stride = size * 4;
    std::vector<std::uint8_t> out;
    for (int y = 0; y < size; ++y) {
        const std::uint8_t* row = &rgba[static_cast<std::size_t>(y) * stride];
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        std::vector<std::uint8_t> best;
        long bestCost = -1;
        for (int filter = 0; filter <= 4; ++filter) {
            std::vector<std::uint8_t> line{static_cast<std::uint8_t>(filter)};
            long cost = 0;
            for (int i = 0; i < stride; ++i) {
                const int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0,
                          c = i >= 4 && up ? up[i - 4] : 0;
                const int predicted[5] = {0, a, b, (a + b) / 2, Paeth(a, b, c)};
                const auto v = static_cast<std::uint8_t>(row[i] - predicted[filter]);
                cost += v < 128 ? v : 256 - v;
                line.push_back(v);
            }
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                best = std::move(line);
            }
        }
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

bool WritePng(const std::string& path, int size) {
    constexpr int Samples = 8;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    const double scale = Canvas / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Premul sum;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const Premul c = Sample(
                        {(x + (sx + 0.5) / Samples) * scale, (y + (sy + 0.5) / Samples) * scale});
                    sum.R += c.R;
                    sum.G += c.G;
                    sum.B += c.B;
                    sum.A += c.A;
                }
            }
            const double n = Samples * Samples;
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            const double a = sum.A / n;
            auto channel = [&](double premultiplied) {
                return static_cast<std::uint8_t>(
                    std::lround(std::clamp(a > 0 ? premultiplied / n / a : 0.0, 0.0, 1.0) * 255));
            };
            // Fully transparent pixels are stored black, which compresses best.
            px[0] = channel(sum.R);
            px[1] = channel(sum.G);
            px[2] = channel(sum.B);
            px[3] = static_cast<std::uint8_t>(std::lround(a * 255));
            if (px[3] == 0) px[0] = px[1] = px[2] = 0;
        }
    }
    const std::vector<std::uint8_t> raw = Filtered(rgba, size);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(size));
    Put32(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

// ---- SVG ----------------------------------------------------------------------------------

std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Colour(unsigned rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb);
    return text;
}

std::string Stops(const std::vector<Stop>& stops) {
    std::string s;
    for (const Stop& stop : stops)
        s += "<stop offset=\"" + Num(stop.At) + "\" stop-color=\"" + Colour(stop.Rgb) + "\"/>";
    return s;
}

std::string BallGradient(const char* id, double x, double y, double r,
                         const std::vector<Stop>& stops) {
    const Point h = Highlight(x, y, r);
    return "  <radialGradient id=\"" + std::string(id) +
           "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + Num(h.X) + "\" cy=\"" + Num(h.Y) +
           "\" r=\"" + Num(Reach(r)) + "\">" + Stops(stops) + "</radialGradient>\n";
}

std::string Svg() {
    const Point m = Moon();
    const std::string orbit = "<ellipse cx=\"" + Num(BallX) + "\" cy=\"" + Num(BallY) + "\" rx=\"" +
                              Num(OrbitRx) + "\" ry=\"" + Num(OrbitRy) +
                              "\" fill=\"none\" stroke=\"" + Colour(OrbitColour) +
                              "\" stroke-width=\"" + Num(OrbitStroke) + "\"";
    const std::string tilt =
        "<g transform=\"rotate(" + Num(OrbitTilt) + " " + Num(BallX) + " " + Num(BallY) + ")\">";
    // The halves of the orbit, cut along its long axis in its own, tilted frame.
    const std::string half = "<rect x=\"" + Num(BallX - 2 * OrbitRx) + "\" width=\"" +
                             Num(4 * OrbitRx) + "\" height=\"" + Num(2 * OrbitRy) + "\" ";
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 256 256\">\n"
      << " <defs>\n"
      << "  <linearGradient id=\"plate\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\""
      << Num(PlateMin) << "\" x2=\"0\" y2=\"" << Num(PlateMax) << "\">" << Stops(PlateStops)
      << "</linearGradient>\n"
      << BallGradient("red", BallX, BallY, BallR, RedStops)
      << BallGradient("blue", m.X, m.Y, MoonR, BlueStops) << "  <clipPath id=\"far\">" << half
      << "y=\"" << Num(BallY - 2 * OrbitRy) << "\"/></clipPath>\n"
      << "  <clipPath id=\"near\">" << half << "y=\"" << Num(BallY) << "\"/></clipPath>\n"
      << " </defs>\n";
    s << " <rect x=\"" << Num(PlateMin) << "\" y=\"" << Num(PlateMin) << "\" width=\""
      << Num(PlateMax - PlateMin) << "\" height=\"" << Num(PlateMax - PlateMin) << "\" rx=\""
      << Num(PlateCorner) << "\" fill=\"url(#plate)\"/>\n";
    s << " <g stroke=\"" << Colour(GridColour) << "\" stroke-width=\"" << Num(GridStroke)
      << "\" stroke-linecap=\"round\">\n";
    for (const auto& [a, b] : GridLines())
        s << "  <line x1=\"" << Num(a.X) << "\" y1=\"" << Num(a.Y) << "\" x2=\"" << Num(b.X)
          << "\" y2=\"" << Num(b.Y) << "\"/>\n";
    s << " </g>\n";
    s << " <ellipse cx=\"" << Num(ShadowX) << "\" cy=\"" << Num(ShadowY) << "\" rx=\""
      << Num(ShadowRx) << "\" ry=\"" << Num(ShadowRy) << "\" fill=\"#000000\" fill-opacity=\""
      << Num(ShadowAlpha) << "\"/>\n";
    s << " " << tilt << orbit << " clip-path=\"url(#far)\"/></g>\n";
    s << " <circle cx=\"" << Num(BallX) << "\" cy=\"" << Num(BallY) << "\" r=\"" << Num(BallR)
      << "\" fill=\"url(#red)\"/>\n";
    s << " " << tilt << orbit << " clip-path=\"url(#near)\"/></g>\n";
    s << " <circle cx=\"" << Num(m.X) << "\" cy=\"" << Num(m.Y) << "\" r=\"" << Num(MoonR)
      << "\" fill=\"url(#blue)\"/>\n";
    s << "</svg>\n";
    return s.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <hicolor folder>\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path folder = argv[1];
    const std::string name = AppId;
    std::error_code error;
    fs::create_directories(folder / "scalable/apps", error);
    std::ofstream svg(folder / "scalable/apps" / (name + ".svg"));
    svg << Svg();
    if (!svg) {
        std::fprintf(stderr, "cannot write the SVG\n");
        return 1;
    }
    for (const int size : {48, 64, 128, 256}) {
        const fs::path dir = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(dir, error);
        if (!WritePng((dir / (name + ".png")).string(), size)) {
            std::fprintf(stderr, "cannot write the %d pixel PNG\n", size);
            return 1;
        }
    }
    return 0;
}
