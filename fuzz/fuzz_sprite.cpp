// Any bytes as the sprite file obj1.bmp, read the way a new body reads it and then drawn.
//
// Cut short, a sprite the reader takes is refused or, when only bytes past its pixels went,
// read the same: a copy that stopped half-way never draws pixels the file did not hold. Each
// taken input is cut to a few lengths (one byte short, three quarters, a half, the headers,
// the file header) and read again.
//
// Two bodies of the working scene get the sprite (the second overlaps the first), then the
// scene is drawn on the grid with the bodies inside the surface, across its edges, over all
// of it at once, shrunk to nothing, below the floor, far off and at a place that is not a
// number. Properties: no crash (the sanitizers watch); bytes that are not a bitmap are
// refused with an error naming the file and leave no body and no trace on the surface; after
// the sprites are erased the surface is the clean grid again, pixel for pixel.
//
// What one input costs is bounded, so that the fuzzer tries many inputs rather than a few
// large pictures: the scene is drawn on a small surface with the grid through its middle
// (the drawing clips to whatever surface it is given), and pictures with a side over
// MaxSide are left out before they are decoded. Larger sides, up to the program's own
// limit, take the same decoding and drawing paths, only longer; sides past that limit are
// still read and must be refused.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QtGlobal>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/model/Model.h"
#include "core/model/RandomSource.h"
#include "core/model/ScreenPoint.h"
#include "ui/display/Sprites.h"
#include "ui/display/Surface.h"
#include "ui/display/SurfaceHost.h"

using namespace kinemor;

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

// The sides of the surface, and the longest side of a picture that is decoded and drawn.
constexpr int Side = 32;
constexpr int MaxSide = 24;

struct Place {
    double X, Y, Z;
};

// The place of depth x (which sets the drawn size: a tenth of x is added to each side)
// whose sprite is centred on surface pixel (cx, cy).
constexpr Place At(double x, double cx, double cy) {
    return {x, cx - Side / 2 + ObliqueLeftPerX * x, Side / 2 - cy + ObliqueDownPerX * x};
}

constexpr double Huge = 1e300;
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Inside, across the left and top edges, across the right and bottom edges (and below the
// floor), grown by 20 pixels a side (over all four edges once the picture is 12 wide),
// shrunk by 23 (to nothing but for the widest pictures), below the floor in the middle,
// far off, at the ends of the depths that are drawn, not a number, and back inside so that
// the last frame has a sprite on the grid.
const Place Places[] = {At(0, 12, 12),
                        At(0, 0, 0),
                        At(0, Side, Side),
                        At(200, Side / 2, Side / 2),
                        At(-230, Side / 2, Side / 2),
                        At(0, Side / 2, Side / 2 + 5),
                        At(0, 1e8, -1e8),
                        {400, 0, 0},
                        {-300, 0, 0},
                        {Huge, 0, 0},
                        {NaN, 1, 1},
                        At(10, Side / 2, Side / 4)};

// Whether the header asks for a picture within the program's limit but over MaxSide.
bool TooCostly(const QByteArray& bytes) {
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // As the reader judges it: the height of a top-down bitmap is negative.
    const auto within = [](int side, int limit) { return side >= -limit && side <= limit; };
    return within(size.width(), MaxSpriteSide) && within(size.height(), MaxSpriteSide) &&
           !(within(size.width(), MaxSide) && within(size.height(), MaxSide));
}

bool Refused(const std::runtime_error& e) {
    return std::string(e.what()).find("«obj1.bmp»") != std::string::npos;
}

void CheckCuts(const QByteArray& bytes, const QImage& whole) {
    const qsizetype n = bytes.size();
    for (const qsizetype cut : {n - 1, n * 3 / 4, n / 2, qsizetype{54}, qsizetype{14}}) {
        if (cut < 0 || cut >= n) continue;
        QBuffer file;
        file.setData(bytes.left(cut));
        try {
            const LoadedSprite sprite = ReadSpriteFile(file, QStringLiteral("obj1.bmp"), Folder);
            if (sprite.Image->Picture != whole) Violation("a file cut short read other pixels");
        } catch (const std::runtime_error& e) {
            if (!Refused(e)) Violation("refusal of a cut file does not name the file");
        }
    }
}

} // namespace

// The reader warns about every seek past the end of the bytes; written out, the warnings
// take longer than the input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One model for the whole run: it is large, and every input starts from an empty scene.
    static MemoryHost host;
    static FixedRandom random;
    static const auto model = std::make_unique<Model>(host, random);
    static const QImage clean = [] {
        QImage grid = MakeSurface(Side, Side);
        DrawGrid(grid);
        return grid;
    }();
    Model& m = *model;
    m.SurfaceW = Side;
    m.SurfaceH = Side;
    host.Attach(&m.Scene);
    const auto bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (TooCostly(bytes)) return -1; // and never into the corpus
    host.Bytes = QByteArray(bytes.constData(), bytes.size());
    host.Surface() = clean;
    m.Menuu.Saves[m.Menuu.Cur].Counter = 0;
    m.Nature.Init();
    m.Scene.Init();
    // Whatever the input allocated is freed before it ends, so that libFuzzer does not take
    // the sprites the scene still holds for a leak and run the input again to look for one.
    struct Tidy {
        Model& M;
        ~Tidy() {
            for (int k = 1; k <= 2; ++k)
                M.Scene.Objs(k) = TObj{};
            M.Scene.Init();
            auto& memory = static_cast<MemoryHost&>(*M.Host);
            memory.Bytes = QByteArray();
            memory.Surface() = clean;
        }
    } tidy{m};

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
    CheckCuts(host.Bytes, m.Scene.Objs(1).Image->Picture);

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
