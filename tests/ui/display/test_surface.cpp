/*
 * Checks the blank drawing surface and the grid drawn over it, pixel by pixel. Each test builds a
 * new image, so the tests share no state and may run in any order. The expected offsets of the
 * grid's rows are held first against a table and then against the pixels drawn. Further tests
 * probe chosen points, count the white pixels of each row of the main surface, and repeat the
 * check on another size to show that the centre follows the image.
 */
#include <QtTest>

#include "core/model/Tuning.h"
#include "ui/display/Surface.h"

using namespace kinemor;

namespace {

// QImage::pixel gives an RGB32 pixel with alpha 0xFF, so both constants carry it; 0x000000 would
// never compare equal.
constexpr QRgb Black = 0xFF000000u;
constexpr QRgb White = 0xFFFFFFFFu;

QImage Grid(int w, int h) {
    QImage surface = MakeSurface(w, h);
    DrawGrid(surface);
    return surface;
}

// Each comparison adds 0 or 1. The row must lie inside the image, since QImage::pixel has no valid
// answer outside it.
int WhiteInRow(const QImage& image, int y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += image.pixel(x, y) == White;
    return n;
}

} // namespace

class TestSurface : public QObject {
    Q_OBJECT

  private slots:
    void makeSurfaceIsBlack_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("main window") << SurfaceWidth << SurfaceHeight;
        QTest::newRow("one pixel") << 1 << 1;
        QTest::newRow("odd strip") << 7 << 2;
    }
    void makeSurfaceIsBlack() {
        QFETCH(int, w);
        QFETCH(int, h);
        const QImage surface = MakeSurface(w, h);
        QCOMPARE(surface.size(), QSize(w, h));
        QCOMPARE(surface.format(), QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                QCOMPARE(surface.pixel(x, y), Black);
    }

    void rowOffsets_data() {
        QTest::addColumn<int>("i");
        QTest::addColumn<QPoint>("offset");
        // Entry i + 6 belongs to row i. One step is 130/6 across and 12.5 up, so i = 1 gives
        // (21.67, -12.5), rounded to (22, -13); halves go away from zero on both sides.
        const int table[13][2] = {{-130, 75}, {-108, 63}, {-87, 50}, {-65, 38}, {-43, 25},
                                  {-22, 13},  {0, 0},     {22, -13}, {43, -25}, {65, -38},
                                  {87, -50},  {108, -63}, {130, -75}};
        for (int i = -6; i <= 6; ++i)
            QTest::addRow("i=%d", i) << i << QPoint(table[i + 6][0], table[i + 6][1]);
    }
    // The halves 12.5, 37.5 and 62.5 must land on 13, 38 and 63.
    void rowOffsets() {
        QFETCH(int, i);
        QFETCH(QPoint, offset);
        QCOMPARE(GridRowOffset(i), offset);
    }

    void rowsLieAtTheirOffsets_data() { rowOffsets_data(); }
    // On a surface wide enough that nothing is clipped, every line of constant X covers its
    // 300 pixels from W2 - 150 + dx on the row H2 + dy; the rows beside it hold only the
    // crossings of the slanted lines.
    void rowsLieAtTheirOffsets() {
        QFETCH(QPoint, offset);
        // W2 is 500 and H2 is 200, so the rows reach from x = 220 to 779 and from y = 125 to 275,
        // clear of every edge.
        const QImage surface = Grid(1001, 400);
        const int w2 = 500;
        const int y = 200 + offset.y();
        for (int x = w2 - 150 + offset.x(); x < w2 + 150 + offset.x(); ++x)
            QCOMPARE(surface.pixel(x, y), White);
        // A slanted line runs 260 pixels across in 150 rows, about 1.7 a row, so 26 allows two
        // pixels for each of thirteen lines.
        QVERIFY(WhiteInRow(surface, y - 1) <= 26);
        QVERIFY(WhiteInRow(surface, y + 1) <= 26);
    }

    void pixels_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("white");
        QTest::newRow("centre of the grid") << QPoint(179, 177) << true;
        QTest::newRow("row X=0 first pixel") << QPoint(29, 177) << true;
        QTest::newRow("left of row X=0") << QPoint(28, 177) << false;
        QTest::newRow("row X=0 last pixel") << QPoint(328, 177) << true;
        QTest::newRow("slanted Y=150 crossing row X=0") << QPoint(329, 177) << true;
        QTest::newRow("right of row X=0") << QPoint(330, 177) << false;
        QTest::newRow("far row starts") << QPoint(159, 102) << true;
        QTest::newRow("left of far row") << QPoint(158, 102) << false;
        QTest::newRow("far row clipped at right edge") << QPoint(358, 102) << true;
        QTest::newRow("near row clipped at left edge") << QPoint(0, 252) << true;
        // The row would end at 179 + 150 - 108 = 221, a point left out. The slanted line Y=150
        // passes this row near x = 219.8, so it does not fill it either.
        QTest::newRow("row X=125 end point left unpainted") << QPoint(221, 240) << false;
        QTest::newRow("row X=125 last pixel") << QPoint(220, 240) << true;
        // From (29, 177) the line goes 29 pixels left and 29 * 75 / 130 = 16.7 down, which rounds
        // to row 194.
        QTest::newRow("slanted Y=-150 clipped at left edge") << QPoint(0, 194) << true;
        QTest::newRow("above it") << QPoint(0, 193) << false;
        QTest::newRow("below it") << QPoint(0, 195) << false;
        QTest::newRow("slanted Y=150 clipped at right edge") << QPoint(358, 160) << true;
        QTest::newRow("above that") << QPoint(358, 159) << false;
        QTest::newRow("below that") << QPoint(358, 161) << false;
    }
    void pixels() {
        QFETCH(QPoint, at);
        QFETCH(bool, white);
        const QImage surface = Grid(SurfaceWidth, SurfaceHeight);
        QCOMPARE(surface.pixel(at), white ? White : Black);
    }

    // The grid spans the rows 102 to 252 only; the 13 rows of constant X are the only long
    // ones, and each reaches an edge or ends inside as its offsets say.
    void rowsOfTheMainSurface() {
        const QImage surface = Grid(SurfaceWidth, SurfaceHeight);
        for (int y = 0; y < SurfaceHeight; ++y) {
            bool isRow = false;
            for (int i = -6; i <= 6; ++i) {
                const QPoint d = GridRowOffset(i);
                if (y != 177 + d.y()) continue;
                isRow = true;
                // The row's span cut to columns 0 to 358: 300 pixels for i = 0, 358 - 159 + 1 =
                // 200 for i = 6, and 198 - 0 + 1 = 199 for i = -6.
                const int expected = std::min(328 + d.x(), 358) - std::max(29 + d.x(), 0) + 1;
                QVERIFY(WhiteInRow(surface, y) >= expected);
                // Slanted lines may add pixels beyond the row's own span, as at (329, 177), hence
                // the allowance of 13.
                QVERIFY(WhiteInRow(surface, y) <= expected + 13);
            }
            if (y < 102 || y > 252)
                QCOMPARE(WhiteInRow(surface, y), 0);
            else if (!isRow)
                QVERIFY2(WhiteInRow(surface, y) <= 26, qPrintable(QString::number(y)));
        }
    }

    // W2 and H2 come from the image: on an odd-sized surface the centre moves with it.
    void centreReadFromTheImage() {
        // Halving drops the remainder: 201 and 161 give the centre (100, 80).
        const QImage surface = Grid(201, 161);
        QCOMPARE(surface.pixel(100, 80), White);
        QCOMPARE(surface.pixel(80, 5), White); // the far row starts at (W2 - 20, H2 - 75)
        QCOMPARE(surface.pixel(79, 5), Black);
    }
};

// QImage works without a GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(TestSurface)
#include "test_surface.moc"
