// Any bytes as the sprite file obj1.bmp, read the way a new body reads it and then drawn.
//
// Two bodies of the working scene get the sprite (the second overlaps the first), then the
// scene is drawn on the grid with the bodies inside the surface, across its edges, below the
// floor, far off and at a place that is not a number. Properties: no crash (the sanitizers
// watch); bytes that are not a bitmap are refused with an error naming the file and leave
// no body and no trace on the surface; after the sprites are erased the surface is the
// clean grid again, pixel for pixel.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "ui/display/Sprites.h"
#include "ui/display/SurfaceHost.h"
#include "core/model/Model.h"
#include "core/model/RandomSource.h"

namespace {

const QString Folder = QStringLiteral("/tmp/kinemor-fuzz-sprites");

[[noreturn]] void Violation(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

// The sprite files are the fuzz input; everything else is the program's own drawing.
class MemoryHost : public SurfaceHost {
  public:
    QByteArray Bytes;
    LoadedSprite LoadSprite(int digit) override {
        QBuffer file;
        file.setData(Bytes);
        return ReadSpriteFile(file, QStringLiteral("obj%1.bmp").arg(digit), Folder);
    }
};

class FixedRandom : public RandomSource {
  public:
    std::deque<int> Script;
    int Below(int n) override {
        if (Script.empty()) return 0;
        const int v = Script.front() % n;
        Script.pop_front();
        return v;
    }
};

struct Place {
    double X, Y, Z;
};

constexpr double Huge = 1e300;
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Inside, across the left and the top edge, below the floor, far off, not a number, and
// back inside so that the last frame has a sprite on the grid.
const Place Places[] = {{20, 10, 30}, {-290, -200, 0}, {100, 300, 500}, {0, 0, -40},   {Huge, 0, 0},
                        {NaN, 1, 1},  {-300, 0, 0},    {400, 0, 0},     {10, -10, -10}};

bool Refused(const std::runtime_error& e) {
    return std::string(e.what()).find("«obj1.bmp»") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One model for the whole run: it is large, and every input starts from an empty scene.
    static MemoryHost host;
    static FixedRandom random;
    static const auto model = std::make_unique<Model>(host, random);
    Model& m = *model;
    host.Attach(&m.Scene);
    host.Bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    host.ClearAndDrawGrid();
    const QImage clean = host.Surface().copy();
    m.Menuu.Saves[m.Menuu.Cur].Counter = 0;
    m.Nature.Init();
    m.Scene.Init();

    // Body 1 at (40, 20, 10), body 2 at (41, 21, 11); both read obj1.bmp.
    random.Script = {40, 0, 40, 1, 40, 3, 2, 0, 41, 0, 42, 1, 44, 3, 5, 0};
    for (int body = 1; body <= 2; ++body) {
        try {
            m.Scene.Add(m);
        } catch (const std::runtime_error& e) {
            if (!Refused(e)) Violation("refusal does not name the file");
            if (body != 1) Violation("the same bytes were read once and refused once");
            if (m.Scene.Count != 0) Violation("a refused sprite left a body");
            if (host.Surface() != clean) Violation("a refused sprite touched the surface");
            return 0;
        }
    }
    if (m.Scene.Count != 2) Violation("bodies missing");

    for (const Place& place : Places) {
        TObj& first = m.Scene.Objs(1);
        first.Pos = {place.X, place.Y, place.Z};
        TObj& second = m.Scene.Objs(2);
        second.Pos = {place.X + 1, place.Y + 1, place.Z + 1};
        for (int k = 1; k <= m.Scene.Count; ++k)
            m.Scene.Objs(k).Project(m.SurfaceW, m.SurfaceH);
        host.DrawScene();
    }
    host.EraseSprites();
    if (host.Surface() != clean) Violation("erasing the sprites does not give the clean grid");
    return 0;
}
