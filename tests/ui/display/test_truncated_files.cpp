// Sprite and clip files cut short, as a copy that stopped half-way leaves them, in the working
// folder of the running program: a body added with such a sprite is refused with the error box
// naming the file, its folder and that it is cut short, and nothing of it is drawn; the About
// window with such a clip shows its player empty and the error box "Cannot open AVI". Run under
// valgrind, this test shows that no pixel drawn comes from memory the file never filled.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "support/AppTest.h"
#include "support/SourceData.h"
#include "support/StartedProgram.h"
#include "ui/about/ClipPlayer.h"
#include "ui/display/Sprites.h"

using namespace kinemor;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString Sprite(const char* name) {
    return SourceFile("fuzz/corpus/fuzz_sprite/") + QString::fromLatin1(name);
}

// The program started in the build folder, then the working folder moved to one of the
// test's own: what it reads after that, it reads from there.
struct MovedProgram : StartedProgram {
    QTemporaryDir folder;
    QString home = QDir::currentPath();
    MovedProgram() { QDir::setCurrent(folder.path()); }
    ~MovedProgram() { QDir::setCurrent(home); }
    QString Path(const char* name) const { return QDir(folder.path()).filePath(name); }
};

// A run-length coded BMP of width x rows with the given codes and a palette where colour c is
// (c, 2c, 3c): whatever a pixel shows tells its index.
QByteArray RunLengthFile(int bits, int width, int rows, const QByteArray& codes) {
    const int colours = 1 << bits;
    const int offset = 14 + 40 + 4 * colours;
    QByteArray b;
    const auto u16 = [&](int v) { b.append(char(v & 255)).append(char(v >> 8 & 255)); };
    const auto u32 = [&](qint64 v) {
        u16(int(v & 0xFFFF));
        u16(int(v >> 16 & 0xFFFF));
    };
    b.append("BM");
    u32(offset + codes.size());
    u32(0);
    u32(offset);
    u32(40);
    u32(width);
    u32(rows);
    u16(1);
    u16(bits);
    u32(bits == 8 ? 1 : 2);
    u32(codes.size());
    u32(0);
    u32(0);
    u32(colours);
    u32(0);
    for (int c = 0; c < colours; ++c)
        b.append(char(3 * c)).append(char(2 * c)).append(char(c)).append('\0');
    return b + codes;
}

QByteArray Codes(std::initializer_list<int> values) {
    QByteArray codes;
    for (int v : values)
        codes.append(char(v));
    return codes;
}

} // namespace

class TestTruncatedFiles : public QObject {
    Q_OBJECT
  private slots:
    void spriteCutShort_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("cut"); // the bytes kept
        struct Kind {
            const char* name;
            QList<int> cuts;
        };
        // "BM" alone, the file header alone, one byte short of the info header, inside the
        // palette where there is one, half of the pixels, one byte short of the end.
        const Kind kinds[] = {
            {"obj1.bmp", {2, 14, 53, 54 + 600, 627, 1253}},
            {"mono.bmp", {2, 14, 53, 60, 66, 69}},
            {"pal8.bmp", {2, 14, 53, 60, 76, 81}},
            {"rgb16.bmp", {2, 14, 53, 58, 61}},
            {"rgb32.bmp", {2, 14, 53, 62, 69}},
            {"topdown24.bmp", {2, 14, 53, 66, 77}},
            {"rle8.bmp", {2, 14, 53, 60, 70, 82, 92, 93}},
        };
        for (const Kind& kind : kinds)
            for (int cut : kind.cuts)
                QTest::addRow("%s cut to %d bytes", kind.name, cut) << Sprite(kind.name) << cut;
    }
    void spriteCutShort() {
        QFETCH(QString, file);
        QFETCH(int, cut);
        const QByteArray whole = ReadAll(file);
        QVERIFY(whole.size() > cut);
        MovedProgram p;
        for (const char* name : {"obj1.bmp", "obj2.bmp", "obj3.bmp"})
            Write(p.Path(name), whole.left(cut));
        const int bodies = p.m().Scene.Count;
        const QImage before = p.main->Surface().copy();
        p.main->ToolButton10Click();
        QCOMPARE(RecordedErrors().size(), 1);
        const QString text = RecordedErrors().first();
        QVERIFY2(text.contains(QStringLiteral("обрезан")), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("«obj[123]\\.bmp»"))),
                 qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(p.folder.path())), qPrintable(text));
        QCOMPARE(p.m().Scene.Count, bodies);
        QCOMPARE(p.main->Surface(), before);
    }

    // The same files whole are taken, and drawn from their own pixels: the run-length coded
    // one has pixels its codes leave out (the rest of a row ended early, a row passed over by
    // a jump, the rows after the end of the picture), which are colour 0, black here.
    void spriteWhole_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QImage>("expected");
        for (const char* name :
             {"obj1.bmp", "mono.bmp", "pal8.bmp", "rgb16.bmp", "rgb32.bmp", "topdown24.bmp"}) {
            QImage picture;
            QVERIFY(picture.load(Sprite(name), "bmp"));
            QTest::newRow(name) << Sprite(name) << picture.convertToFormat(QImage::Format_RGB32);
        }
        const QRgb k = qRgb(0, 0, 0);
        const QRgb r = qRgb(255, 0, 0);
        const QRgb g = qRgb(0, 255, 0);
        const QRgb b = qRgb(0, 0, 255);
        const QRgb rows[4][4] = {{k, k, k, k}, {r, g, b, k}, {g, g, b, b}, {r, r, r, r}};
        QImage coded(4, 4, QImage::Format_RGB32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                coded.setPixel(x, y, rows[y][x]);
        QTest::newRow("rle8.bmp") << Sprite("rle8.bmp") << coded;
    }
    void spriteWhole() {
        QFETCH(QString, file);
        QFETCH(QImage, expected);
        MovedProgram p;
        for (const char* name : {"obj1.bmp", "obj2.bmp", "obj3.bmp"})
            QVERIFY(QFile::copy(file, p.Path(name)));
        const int bodies = p.m().Scene.Count;
        p.main->ToolButton10Click();
        QVERIFY2(RecordedErrors().isEmpty(), qPrintable(RecordedErrors().join('\n')));
        QCOMPARE(p.m().Scene.Count, bodies + 1);
        const TObj& body = p.m().Scene.Objs(p.m().Scene.Count);
        QCOMPARE(body.Image->Picture, expected);
        QCOMPARE(body.Image->Transparent, expected.pixel(0, expected.height() - 1));
    }

    // What each code gives, as palette indices, the top row first.
    void runLengthCodes_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("indices");
        QTest::newRow("RLE8 runs and a row ended early")
            << RunLengthFile(8, 3, 2, Codes({3, 7, 0, 0, 1, 5, 0, 1}))
            << QList<int>{5, 0, 0, 7, 7, 7};
        QTest::newRow("RLE8 top-down") << RunLengthFile(8, 3, -2, Codes({3, 7, 0, 0, 1, 5, 0, 1}))
                                       << QList<int>{7, 7, 7, 5, 0, 0};
        QTest::newRow("RLE8 run past its row cut at the end")
            << RunLengthFile(8, 2, 3, Codes({2, 1, 0, 0, 5, 9, 0, 0, 2, 4, 0, 1}))
            << QList<int>{4, 4, 9, 9, 1, 1};
        QTest::newRow("RLE8 ending with the last row's end of line")
            << RunLengthFile(8, 3, 1, Codes({3, 7, 0, 0})) << QList<int>{7, 7, 7};
        QTest::newRow("RLE8 given pixels, padded")
            << RunLengthFile(8, 3, 1, Codes({0, 3, 1, 2, 3, 0, 0, 1})) << QList<int>{1, 2, 3};
        QTest::newRow("RLE8 jump over a pixel and a row")
            << RunLengthFile(8, 3, 3, Codes({1, 6, 0, 2, 1, 1, 1, 8, 0, 1}))
            << QList<int>{0, 0, 0, 0, 0, 8, 6, 0, 0};
        QTest::newRow("RLE4 alternating nibbles")
            << RunLengthFile(4, 5, 1, Codes({5, 0x3A, 0, 1})) << QList<int>{3, 10, 3, 10, 3};
        QTest::newRow("RLE4 odd count of given pixels")
            << RunLengthFile(4, 3, 1, Codes({0, 3, 0x12, 0x30, 0, 1})) << QList<int>{1, 2, 3};
    }
    void runLengthCodes() {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, indices);
        MovedProgram p;
        for (const char* name : {"obj1.bmp", "obj2.bmp", "obj3.bmp"})
            Write(p.Path(name), file);
        p.main->ToolButton10Click();
        QVERIFY2(RecordedErrors().isEmpty(), qPrintable(RecordedErrors().join('\n')));
        const QImage& picture = p.m().Scene.Objs(p.m().Scene.Count).Image->Picture;
        QList<int> seen;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                seen << qRed(picture.pixel(x, y));
        QCOMPARE(seen, indices);
        // Cut one byte short, the same file is refused.
        RecordedErrors().clear();
        Write(p.Path("obj1.bmp"), file.left(file.size() - 1));
        Write(p.Path("obj2.bmp"), file.left(file.size() - 1));
        Write(p.Path("obj3.bmp"), file.left(file.size() - 1));
        p.main->ToolButton10Click();
        QCOMPARE(RecordedErrors().size(), 1);
        QVERIFY(RecordedErrors().first().contains(QStringLiteral("обрезан")));
    }

    void clipCutShort_data() {
        QTest::addColumn<int>("cut");
        const int size = int(ReadAll(AssetFile("Cool.avi")).size());
        QVERIFY(size > 1000);
        for (int cut : {4, 12, 100, size / 2, size - 1})
            QTest::addRow("cut to %d bytes", cut) << cut;
    }
    void clipCutShort() {
        QFETCH(int, cut);
        MovedProgram p;
        Write(p.Path("Cool.avi"), ReadAll(AssetFile("Cool.avi")).left(cut));
        p.main->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        QCOMPARE(RecordedErrors(), QStringList{QStringLiteral("Cannot open AVI")});
        QVERIFY(p.formAbout->isVisible());
        auto* player = p.formAbout->findChild<Animate*>(QStringLiteral("Animate1"));
        QVERIFY(player != nullptr);
        QVERIFY(!player->IsOpen());
        QVERIFY(player->FrameImage(0).isNull());
        p.formAbout->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        QVERIFY(!p.formAbout->isVisible());
        QCOMPARE(RecordedErrors().size(), 1);
    }
};

KINEMOR_APP_TEST_MAIN(TestTruncatedFiles)
#include "test_truncated_files.moc"
