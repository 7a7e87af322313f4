#include <QtTest>

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/model/DepthOrder.h"
#include "core/model/SceneRecord.h"
#include "core/model/Tuning.h"
#include "support/SourceData.h"
#include "ui/display/Compositor.h"
#include "ui/display/Sprites.h"
#include "ui/display/Surface.h"
#include "ui/display/SurfaceHost.h"

using namespace kinemor;

Q_DECLARE_METATYPE(Vec3)

namespace {

constexpr int W = SurfaceWidth;
constexpr int H = SurfaceHeight;
constexpr QRgb Key = 0xFFFF00FFu;
constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Red = 0xFFD02020u;
constexpr QRgb Green = 0xFF20C020u;
constexpr QRgb Blue = 0xFF2040E0u;

// A w x h sprite of one colour; only its bottom-left pixel has the transparent colour.
LoadedSprite Solid(int w, int h, QRgb colour) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    picture.setPixel(0, h - 1, Key);
    return SpriteFromPicture(picture);
}

QString FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first difference at (%1, %2): %3 vs %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    return {};
}

#define COMPARE_IMAGES(a, b)                                                                       \
    do {                                                                                           \
        const QString diff = FirstDifference(a, b);                                                \
        QVERIFY2(diff.isEmpty(), qPrintable(diff));                                                \
    } while (false)

// The grid surface with a scene drawn on it the way the program does.
struct Stage {
    TItem scene;
    QImage clean;
    QImage surface;

    Stage() : clean(MakeSurface(W, H)) {
        scene.Init();
        DrawGrid(clean);
        surface = clean.copy();
    }

    // Joins a body as body creation does: projected, the other sprites wiped with its
    // own left out, then every background saved.
    TObj& Add(const LoadedSprite& sprite, Vec3 pos) {
        ++scene.Count;
        TObj& o = scene.Objs(scene.Count);
        o.Image = sprite.Image;
        o.Back = sprite.Back;
        o.BaseW = o.BmpW = sprite.Width;
        o.BaseH = o.BmpH = sprite.Height;
        o.Pos = pos;
        o.Project(W, H);
        o.KeepScreen();
        --scene.Count;
        EraseSprites(scene, surface);
        ++scene.Count;
        GrabBacks(scene, surface);
        return o;
    }

    void MoveTo(int k, Vec3 pos) {
        scene.Objs(k).Pos = pos;
        scene.Objs(k).Project(W, H);
    }

    void Frame() { DrawFrame(scene, surface); }

    // The surface with every sprite wiped off; the stage itself stays as it is.
    QImage Wiped() {
        QImage copy = surface.copy();
        EraseSprites(scene, copy);
        return copy;
    }
};

// Every surface pixel: the colour where the rectangle covers it (but for the sprite's
// transparent bottom-left pixel), the clean surface elsewhere.
void CheckSolidAt(const Stage& s, QRect rect, QRgb colour) {
    const QPoint keyPixel = rect.bottomLeft();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool covered = rect.contains(x, y) && QPoint(x, y) != keyPixel;
            const QRgb expected = covered ? colour : s.clean.pixel(x, y);
            if (s.surface.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A BMP header that announces 0 x 0 pixels.
QByteArray ZeroSizeBmp() {
    QByteArray b(54, '\0');
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    b[26] = 1;  // planes
    b[28] = 24; // bits per pixel
    return b;
}

// A BMP of w x h pixels at 24 bits whose pixel rows are `pixels` bytes, zero-filled; a
// negative h is a top-down bitmap.
QByteArray Bmp24(qint32 w, qint32 h, int pixels) {
    QByteArray b = ZeroSizeBmp() + QByteArray(pixels, '\0');
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put32(2, static_cast<quint32>(b.size()));
    put32(18, static_cast<quint32>(w));
    put32(22, static_cast<quint32>(h));
    return b;
}

} // namespace

class TestCompositor : public QObject {
    Q_OBJECT

  private slots:
    // Bodies flying through the grid, off the surface on both sides of the depth range,
    // below the floor and through sizes of zero and below: at every frame, wiping the
    // sprites must give back the clean grid pixel for pixel.
    void movingBodiesLeaveTheGridIntact() {
        Stage s;
        const LoadedSprite ball = LoadSpriteFile(AssetFolder(), 1);
        s.Add(ball, {-350, 0, 0});
        s.Add(Solid(40, 12, Green), {450, 0, 0});
        s.Add(Solid(20, 20, Blue), {0, 0, -10});
        int framesWithSprites = 0;
        for (int t = 0; t <= 200; ++t) {
            s.MoveTo(1, {-350.0 + 4 * t, 150 * std::sin(t / 17.0), 60 * std::cos(t / 11.0)});
            s.MoveTo(2, {450.0 - 4 * t, 170 * std::cos(t / 13.0), 50 * std::sin(t / 7.0)});
            s.MoveTo(3, {20 * std::sin(t / 5.0), 2.0 * t - 200, -1.0 - (t % 40)});
            s.Frame();
            framesWithSprites += s.surface != s.clean;
            COMPARE_IMAGES(s.Wiped(), s.clean);
        }
        QVERIFY(framesWithSprites > 150);
        EraseSprites(s.scene, s.surface);
        COMPARE_IMAGES(s.surface, s.clean);
    }

    void largerXOnTop_data() {
        QTest::addColumn<int>("nearer");
        QTest::newRow("first body nearer") << 1;
        QTest::newRow("second body nearer") << 2;
    }
    // Both sprites centred on the grid's centre: X = 10 there needs Y = 8.666, Z = 5.
    void largerXOnTop() {
        QFETCH(int, nearer);
        Stage s;
        const Vec3 near{10, 8.666, 5};
        const Vec3 far{0, 0, 0};
        s.Add(Solid(20, 20, Red), nearer == 1 ? near : far);
        s.Add(Solid(20, 20, Blue), nearer == 1 ? far : near);
        s.Frame();
        QCOMPARE(s.surface.pixel(179, 177), nearer == 1 ? Red : Blue);
        QCOMPARE(s.surface.pixel(171, 169), nearer == 1 ? Red : Blue);
        // No background was saved with the other sprite on the surface.
        COMPARE_IMAGES(s.Wiped(), s.clean);
    }

    void sortByDepth_data() {
        QTest::addColumn<std::vector<double>>("xs");
        QTest::addColumn<std::vector<int>>("order");
        QTest::newRow("no bodies") << std::vector<double>{} << std::vector<int>{};
        QTest::newRow("one") << std::vector<double>{5} << std::vector<int>{1};
        QTest::newRow("descending") << std::vector<double>{3, 2, 1} << std::vector<int>{3, 2, 1};
        QTest::newRow("0 0 1 is not stable")
            << std::vector<double>{0, 0, 1} << std::vector<int>{2, 1, 3};
        QTest::newRow("1 0 0") << std::vector<double>{1, 0, 0} << std::vector<int>{2, 3, 1};
        QTest::newRow("0 1 0") << std::vector<double>{0, 1, 0} << std::vector<int>{1, 3, 2};
        QTest::newRow("all equal") << std::vector<double>{7, 7, 7} << std::vector<int>{1, 2, 3};
        QTest::newRow("negative and fractions")
            << std::vector<double>{-0.5, -300, 400, 0.25} << std::vector<int>{2, 1, 4, 3};
    }
    void sortByDepth() {
        QFETCH(std::vector<double>, xs);
        QFETCH(std::vector<int>, order);
        TItem scene;
        scene.Init();
        scene.Count = static_cast<int>(xs.size());
        for (int k = 1; k <= scene.Count; ++k)
            scene.Objs(k).Pos.X = xs[k - 1];
        SortByDepth(scene);
        for (int k = 1; k <= scene.Count; ++k) {
            QCOMPARE(scene.Order(k), order[k - 1]);
            QCOMPARE(scene.Depth(k), xs[order[k - 1] - 1]);
        }
    }

    // X = 0, 0, 1 draws body 2, then body 1, then body 3. Bodies 1 and 2 share a place;
    // body 3 is shifted right so all three can be seen.
    void equalDepthsDrawInExchangeOrder() {
        Stage s;
        s.Add(Solid(20, 20, Red), {0, 0, 0});
        s.Add(Solid(20, 20, Green), {0, 0, 0});
        s.Add(Solid(20, 20, Blue), {1, 10.8666, 0.5});
        s.Frame();
        QCOMPARE(s.surface.pixel(172, 170), Red);
        QCOMPARE(s.surface.pixel(185, 170), Blue);
        COMPARE_IMAGES(s.Wiped(), s.clean);
    }

    void floorOverlay_data() {
        QTest::addColumn<double>("z");
        QTest::addColumn<bool>("gridShows");
        QTest::newRow("one metre below") << -1.0 << true;
        QTest::newRow("a hair below, same pixels as on it") << -0.25 << true;
        QTest::newRow("on the floor") << 0.0 << false;
        QTest::newRow("above") << 1.0 << false;
    }
    // The body's rectangle covers the row X = 0 of the grid and the slanted line Y = 0.
    void floorOverlay() {
        QFETCH(double, z);
        QFETCH(bool, gridShows);
        Stage s;
        const TObj& o = s.Add(Solid(20, 20, Red), {0, 0, z});
        s.Frame();
        const QRect rect(o.ScrX, o.ScrY, o.CurW, o.CurH);
        QVERIFY(rect.contains(172, 177));
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (QPoint(x, y) == rect.bottomLeft()) continue;
                const bool line = s.clean.pixel(x, y) == White;
                QCOMPARE(s.surface.pixel(x, y), line && gridShows ? White : Red);
            }
        COMPARE_IMAGES(s.Wiped(), s.clean);
    }

    // At X = 100 a 20 x 20 sprite is drawn 30 x 30 at (77, 212). Its left half has the
    // transparent colour and must leave the grid as it is in the left 15 columns.
    void transparentColourHonouredWhenStretched() {
        Stage s;
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Blue);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 10; ++x)
                picture.setPixel(x, y, Key);
        TObj& o = s.Add(SpriteFromPicture(picture), {100, 0, 0});
        s.Frame();
        QCOMPARE(QRect(o.ScrX, o.ScrY, o.CurW, o.CurH), QRect(77, 212, 30, 30));
        QCOMPARE(o.DstRect.Left, 77);
        QCOMPARE(o.DstRect.Bottom, 242);
        QCOMPARE(o.SrcRect.Right, 30);
        for (int y = 211; y <= 242; ++y)
            for (int x = 76; x <= 107; ++x) {
                const bool blue = y >= 212 && y <= 241 && x >= 92 && x <= 106;
                QCOMPARE(s.surface.pixel(x, y), blue ? Blue : s.clean.pixel(x, y));
            }
        QCOMPARE(o.Back->Bitmap.size(), QSize(30, 30));
        // The same size on the next frame keeps the same background bitmap.
        const uchar* bits = o.Back->Bitmap.constBits();
        s.MoveTo(1, {100, 3, 0});
        s.Frame();
        QCOMPARE(o.Back->Bitmap.constBits(), bits);
        COMPARE_IMAGES(s.Wiped(), s.clean);
    }

    void offSurfaceAndBack_data() {
        QTest::addColumn<double>("x");
        QTest::newRow("beyond X = 400") << 400.5;
        QTest::newRow("beyond X = -300") << -301.0;
    }
    void offSurfaceAndBack() {
        QFETCH(double, x);
        Stage s;
        TObj& o = s.Add(Solid(20, 20, Red), {0, 0, 0});
        s.Frame();
        CheckSolidAt(s, QRect(169, 167, 20, 20), Red);

        s.MoveTo(1, {x, 0, 0});
        s.Frame();
        QCOMPARE(QPoint(o.ScrX, o.ScrY), QPoint(-300, -300));
        COMPARE_IMAGES(s.surface, s.clean);

        s.MoveTo(1, {0, 60, 40});
        s.Frame();
        CheckSolidAt(s, QRect(229, 127, 20, 20), Red);
        COMPARE_IMAGES(s.Wiped(), s.clean);
    }

    void nonPositiveSize_data() {
        QTest::addColumn<int>("h");
        QTest::addColumn<double>("x");
        QTest::newRow("zero by zero") << 20 << -200.0;
        QTest::newRow("negative") << 20 << -250.0;
        QTest::newRow("zero wide only") << 40 << -200.0;
        QTest::newRow("negative wide only") << 40 << -300.0;
    }
    // Nothing is drawn, saved or wiped at such a size; on the way back the body is drawn
    // again and the surface stays clean.
    void nonPositiveSize() {
        QFETCH(int, h);
        QFETCH(double, x);
        Stage s;
        TObj& o = s.Add(Solid(20, h, Red), {0, 0, 0});
        s.Frame();
        s.MoveTo(1, {x, 0, 0});
        QVERIFY(o.CurW <= 0);
        s.Frame();
        COMPARE_IMAGES(s.surface, s.clean);
        s.Frame();
        COMPARE_IMAGES(s.surface, s.clean);
        s.MoveTo(1, {0, 0, 0});
        s.Frame();
        QCOMPARE(s.surface.pixel(179, 177), Red);
        COMPARE_IMAGES(s.Wiped(), s.clean);
    }

    void partlyOutside_data() {
        QTest::addColumn<Vec3>("pos");
        QTest::newRow("left edge") << Vec3{0, -185, 0};
        QTest::newRow("right edge") << Vec3{0, 185, 0};
        QTest::newRow("top edge") << Vec3{0, 0, 180};
        QTest::newRow("bottom edge, below the floor") << Vec3{0, 0, -180};
        QTest::newRow("top-left corner") << Vec3{0, -185, 180};
        QTest::newRow("bottom-right corner, bigger") << Vec3{60, 240, -150};
    }
    void partlyOutside() {
        QFETCH(Vec3, pos);
        Stage s;
        TObj& o = s.Add(Solid(20, 20, Red), pos);
        s.Frame();
        const QRect rect(o.ScrX, o.ScrY, o.CurW, o.CurH);
        QVERIFY(!QRect(0, 0, W, H).contains(rect));
        QVERIFY(QRect(0, 0, W, H).intersects(rect));
        CheckSolidAt(s, rect, Red);
        COMPARE_IMAGES(s.Wiped(), s.clean);
        // Sliding along the edge wipes the old place where it overlaps the surface.
        s.MoveTo(1, {pos.X, pos.Y + 3, pos.Z - 2});
        s.Frame();
        CheckSolidAt(s, QRect(o.ScrX, o.ScrY, o.CurW, o.CurH), Red);
    }

    void refusedFiles_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("present");
        QImage png(4, 4, QImage::Format_RGB32);
        png.fill(Red);
        QByteArray pngBytes;
        QBuffer buffer(&pngBytes);
        buffer.open(QIODevice::WriteOnly);
        png.save(&buffer, "PNG");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("a PNG named .bmp") << pngBytes << true;
        QTest::newRow("text") << QByteArray("not a picture") << true;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("zero-size bitmap") << ZeroSizeBmp() << true;
        // A few bytes of header may ask for any size; past the longest side nothing is
        // decoded. The first row came from fuzzing: 55 bytes, a sprite 3.5 million rows high.
        QTest::newRow("3 x 3538690 top-down in 55 bytes") << Bmp24(3, -3538690, 1) << true;
        QTest::newRow("2097155 x 2 in 75 bytes") << Bmp24(2097155, 2, 21) << true;
        QTest::newRow("1025 wide") << Bmp24(1025, 1, 3076) << true;
        QTest::newRow("1025 high top-down") << Bmp24(1, -1025, 4100) << true;
        QTest::newRow("height of the most negative int") << Bmp24(1, INT32_MIN, 4) << true;
    }
    void refusedFiles() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, present);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (present) WriteFile(dir.filePath("obj2.bmp"), contents);
        try {
            LoadSpriteFile(dir.path(), 2);
            QFAIL("the file was accepted");
        } catch (const std::runtime_error& e) {
            const QString expected =
                QStringLiteral("Не удалось загрузить рисунок «obj2.bmp» из папки «%1».")
                    .arg(QDir(dir.path()).absolutePath());
            QCOMPARE(QString::fromUtf8(e.what()), expected);
        }
    }

    // A folder given relative to the working directory is named in full.
    void messageNamesTheAbsoluteFolder() {
        try {
            LoadSpriteFile(QStringLiteral("no-such-folder"), 3);
            QFAIL("the file was accepted");
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.contains(QStringLiteral("«obj3.bmp»")), qPrintable(message));
            QVERIFY2(message.contains(QDir::current().absoluteFilePath("no-such-folder")),
                     qPrintable(message));
        }
    }

    void sidesUpToTheLimit_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024 wide") << QSize(MaxSpriteSide, 1);
        QTest::newRow("1024 high") << QSize(1, MaxSpriteSide);
    }
    void sidesUpToTheLimit() {
        QFETCH(QSize, size);
        QImage source(size, QImage::Format_RGB32);
        source.fill(Red);
        QTemporaryDir dir;
        QVERIFY(QImageWriter(dir.filePath("obj1.bmp"), "bmp").write(source));
        const LoadedSprite sprite = LoadSpriteFile(dir.path(), 1);
        QCOMPARE(QSize(sprite.Width, sprite.Height), size);
    }

    void anyBitDepth_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("1 bit") << int(QImage::Format_Mono);
        QTest::newRow("palette") << int(QImage::Format_Indexed8);
        QTest::newRow("24 bit") << int(QImage::Format_RGB888);
    }
    void anyBitDepth() {
        QFETCH(int, format);
        QImage source(7, 5, QImage::Format_RGB32);
        source.fill(0xFFFFFFFFu);
        for (int x = 0; x < 3; ++x)
            source.setPixel(x, 4, 0xFF000000u);
        source = source.convertToFormat(static_cast<QImage::Format>(format));
        QTemporaryDir dir;
        QImageWriter writer(dir.filePath("obj1.bmp"), "bmp");
        QVERIFY(writer.write(source));

        const LoadedSprite sprite = LoadSpriteFile(dir.path(), 1);
        QCOMPARE(QSize(sprite.Width, sprite.Height), QSize(7, 5));
        QCOMPARE(sprite.Image->Picture.format(), QImage::Format_RGB32);
        QCOMPARE(sprite.Image->Transparent, 0xFF000000u);
        QCOMPARE(sprite.Image->Picture.pixel(6, 0), 0xFFFFFFFFu);
        QCOMPARE(sprite.Back->Bitmap.size(), QSize(7, 5));
    }

    void committedAssets_data() {
        QTest::addColumn<int>("digit");
        QTest::newRow("obj1") << 1;
        QTest::newRow("obj2") << 2;
        QTest::newRow("obj3") << 3;
    }
    // The program's pictures: a ball on a background that is neither black nor
    // white, so it can be told from the surface, and that is the bottom-left pixel.
    void committedAssets() {
        QFETCH(int, digit);
        const LoadedSprite sprite = LoadSpriteFile(AssetFolder(), digit);
        const QImage& p = sprite.Image->Picture;
        QCOMPARE(QSize(sprite.Width, sprite.Height), p.size());
        QVERIFY(p.width() >= 10 && p.height() >= 10);
        const QRgb key = sprite.Image->Transparent;
        QCOMPARE(key, p.pixel(0, p.height() - 1));
        QVERIFY(key != 0xFF000000u && key != White);
        QCOMPARE(p.pixel(0, 0), key);
        QVERIFY(p.pixel(p.width() / 2, p.height() / 2) != key);
    }

    // The host draws the scene it is given and tells the window after every change.
    void surfaceHostDrawsTheAttachedScene() {
        struct Host : SurfaceHost {
            int changes = 0;
            int modelChanges = 0;
            void SurfaceChanged() override { ++changes; }
            void ModelChanged() override { ++modelChanges; }
        } host;
        host.DrawScene();
        QCOMPARE(host.modelChanges, 1);

        host.ClearAndDrawGrid();
        QCOMPARE(host.changes, 1);
        Stage s;
        COMPARE_IMAGES(host.Surface(), s.clean);

        host.Attach(&s.scene);
        s.surface = host.Surface(); // unused below; the host draws on its own surface
        TObj& o = s.scene.Objs(1);
        const LoadedSprite sprite = host.LoadSprite(2);
        o.Image = sprite.Image;
        o.Back = sprite.Back;
        o.BaseW = sprite.Width;
        o.BaseH = sprite.Height;
        o.Project(W, H);
        o.KeepScreen();
        s.scene.Count = 1;
        host.GrabBacks();
        host.DrawScene();
        QCOMPARE(host.modelChanges, 2);
        QVERIFY(host.changes >= 2);
        QVERIFY(host.Surface() != s.clean);
        host.EraseSprites();
        COMPARE_IMAGES(host.Surface(), s.clean);
    }
};

QTEST_GUILESS_MAIN(TestCompositor)
#include "test_compositor.moc"
