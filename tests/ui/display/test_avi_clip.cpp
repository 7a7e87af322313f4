#include "ui/display/AviClip.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "support/SourceData.h"

namespace {

using Pixels = QList<quint32>;

constexpr quint32 K = 0xFF102030; // palette colour 0
constexpr quint32 R = 0xFFFF0000;
constexpr quint32 G = 0xFF00FF00;
constexpr quint32 B = 0xFF0000FF;
constexpr quint32 W = 0xFFFFFFFF;
const QList<quint32> kPalette = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

class RiffWriter {
  public:
    void FourCc(const char* code) { bytes_.append(code, 4); }
    void U16(quint32 v) {
        bytes_.append(char(v & 0xFF));
        bytes_.append(char((v >> 8) & 0xFF));
    }
    void U32(quint32 v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Raw(const QByteArray& data) { bytes_.append(data); }
    void Truncate(qsizetype size) { bytes_.truncate(size); }
    qsizetype Open(const char* id, const char* type = nullptr) {
        FourCc(id);
        const qsizetype at = bytes_.size();
        U32(0);
        if (type) FourCc(type);
        return at;
    }
    void Close(qsizetype at) {
        const quint32 size = quint32(bytes_.size() - at - 4);
        for (int i = 0; i < 4; ++i)
            bytes_[at + i] = char((size >> (8 * i)) & 0xFF);
        if (size % 2 != 0) bytes_.append('\0');
    }
    qsizetype Size() const { return bytes_.size(); }
    QByteArray Bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
};

struct Fixture {
    qint32 Width = 4;
    qint32 Height = 3;
    quint16 BitCount = 8;
    std::uint32_t Compression = kRle8;
    QList<quint32> Palette = kPalette;
    quint32 ColorsUsed = 5;
    QList<QByteArray> Frames;
    quint32 MicroSecPerFrame = 100000;
    quint32 Scale = 1;
    quint32 Rate = 10;
    bool Index = true;
    bool Records = false;     // frames wrapped in LIST 'rec '
    bool AudioFirst = false;  // an audio stream 00 with its chunks, so the frames are '01dc'
    bool Junk = false;        // odd-sized JUNK chunks that need their pad byte
    bool SecondVideo = false; // another video stream 01 whose '01db' frames are not ours
    qint64 TotalFrames = -1;  // in the main header; -1 for the number of frames
    int StreamHeaderBytes = 56;
};

QByteArray Build(const Fixture& f) {
    RiffWriter out;
    const auto riff = out.Open("RIFF", "AVI ");
    const auto hdrl = out.Open("LIST", "hdrl");
    const auto avih = out.Open("avih");
    out.U32(f.MicroSecPerFrame);
    const quint32 total = quint32(f.TotalFrames < 0 ? f.Frames.size() : f.TotalFrames);
    const quint32 streams = 1 + (f.AudioFirst ? 1 : 0) + (f.SecondVideo ? 1 : 0);
    for (quint32 v : {0u, 0u, 0x10u, total, 0u, streams, 0u})
        out.U32(v);
    out.U32(quint32(f.Width));
    out.U32(quint32(f.Height < 0 ? -f.Height : f.Height));
    for (int i = 0; i < 4; ++i)
        out.U32(0);
    out.Close(avih);
    if (f.Junk) {
        const auto junk = out.Open("JUNK");
        out.Raw("abc");
        out.Close(junk);
    }
    if (f.AudioFirst) {
        const auto strl = out.Open("LIST", "strl");
        const auto strh = out.Open("strh");
        out.FourCc("auds");
        for (int i = 0; i < 13; ++i)
            out.U32(0);
        out.Close(strh);
        const auto strf = out.Open("strf");
        out.Raw(QByteArray(18, '\1'));
        out.Close(strf);
        out.Close(strl);
    }
    for (int stream = 0; stream < (f.SecondVideo ? 2 : 1); ++stream) {
        const auto strl = out.Open("LIST", "strl");
        const auto strh = out.Open("strh");
        out.FourCc("vids");
        out.FourCc("\0\0\0\0");
        for (quint32 v : {0u, 0u, 0u, f.Scale, f.Rate, 0u, quint32(f.Frames.size()), 0u, 0u, 0u})
            out.U32(v);
        out.U32(0);
        out.U32(0);
        out.Truncate(strh + 4 + f.StreamHeaderBytes);
        out.Close(strh);
        const auto strf = out.Open("strf");
        out.U32(40);
        out.U32(quint32(f.Width));
        out.U32(quint32(f.Height));
        out.U16(1);
        out.U16(f.BitCount);
        for (quint32 v : {f.Compression, 0u, 0u, 0u, f.ColorsUsed, 0u})
            out.U32(v);
        for (quint32 colour : f.Palette)
            out.U32(colour);
        out.Close(strf);
        out.Close(strl);
    }
    out.Close(hdrl);

    const char* frameId = f.AudioFirst ? "01dc" : "00dc";
    const auto movi = out.Open("LIST", "movi");
    QList<qsizetype> offsets;
    for (const QByteArray& frame : f.Frames) {
        const qsizetype record = f.Records ? out.Open("LIST", "rec ") : -1;
        if (f.AudioFirst) {
            const auto sound = out.Open("00wb");
            out.Raw("xyz");
            out.Close(sound);
        }
        if (f.Junk) {
            const auto junk = out.Open("JUNK");
            out.Raw("j");
            out.Close(junk);
        }
        if (f.SecondVideo) {
            const auto other = out.Open("01db");
            out.Raw(QByteArray(frame.size(), '\0'));
            out.Close(other);
        }
        offsets.append(out.Size() - (movi + 4));
        const auto chunk = out.Open(frameId);
        out.Raw(frame);
        out.Close(chunk);
        if (record >= 0) out.Close(record);
    }
    out.Close(movi);
    if (f.Index) {
        const auto idx1 = out.Open("idx1");
        for (qsizetype i = 0; i < f.Frames.size(); ++i) {
            out.FourCc(frameId);
            out.U32(i == 0 ? 0x10 : 0);
            out.U32(quint32(offsets[i]));
            out.U32(quint32(f.Frames[i].size()));
        }
        out.Close(idx1);
    }
    out.Close(riff);
    return out.Bytes();
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Uncompressed rows as stored, each padded to four bytes.
QByteArray Rows(std::initializer_list<std::initializer_list<int>> rows) {
    QByteArray out;
    for (const auto& row : rows) {
        QByteArray bytes = Bytes(row);
        while (bytes.size() % 4 != 0)
            bytes.append('\0');
        out.append(bytes);
    }
    return out;
}

QByteArray Uncompressed(int width, int height, int bitCount, const QByteArray& frame,
                        QList<quint32> palette = kPalette) {
    Fixture f;
    f.Width = width;
    f.Height = height;
    f.BitCount = quint16(bitCount);
    f.Compression = kRgb;
    f.Palette = bitCount <= 8 ? palette : QList<quint32>{};
    f.ColorsUsed = quint32(f.Palette.size());
    f.Frames = {frame};
    return Build(f);
}

QByteArray RunLength(QList<QByteArray> frames, int width = 4, int height = 3, int bits = 8) {
    Fixture f;
    f.Width = width;
    f.Height = height;
    f.BitCount = quint16(bits);
    f.Compression = bits == 8 ? kRle8 : kRle4;
    f.Frames = std::move(frames);
    return Build(f);
}

// Reads from a heap block of exactly the given size, so AddressSanitizer sees any read past it.
AviClip Read(const QByteArray& file, qsizetype size = -1) {
    const std::size_t n = std::size_t(size < 0 ? file.size() : size);
    const auto copy = std::make_unique<unsigned char[]>(n);
    if (n > 0) std::memcpy(copy.get(), file.constData(), n);
    return ReadAvi(copy.get(), n);
}

// "accepted", the rejection's text, or what else escaped.
QString Outcome(const QByteArray& file, qsizetype size = -1) {
    try {
        Read(file, size);
        return "accepted";
    } catch (const AviError& e) {
        return QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QString("other exception: ") + e.what();
    }
}

QByteArray Patched(QByteArray file, const char* at, int offset, quint32 value) {
    const qsizetype found = file.indexOf(QByteArray(at, 4));
    if (found < 0) qFatal("no %s in the fixture", at);
    for (int i = 0; i < 4; ++i)
        file[found + offset + i] = char((value >> (8 * i)) & 0xFF);
    return file;
}

// Offsets into chunks found by their id: +4 is the size, +8 the body.
QByteArray WithSize(const QByteArray& file, const char* id, quint32 size) {
    return Patched(file, id, 4, size);
}
QByteArray WithBitmapField(const QByteArray& file, int offset, quint32 value) {
    return Patched(file, "strf", 8 + offset, value);
}
QByteArray Renamed(QByteArray file, const char* from, const char* to) {
    const qsizetype found = file.indexOf(QByteArray(from, 4));
    if (found < 0) qFatal("no %s in the fixture", from);
    file.replace(found, 4, QByteArray(to, 4));
    return file;
}

Pixels ToPixels(const std::vector<std::uint32_t>& frame) {
    return Pixels(frame.begin(), frame.end());
}

QByteArray CoolClip() {
    QFile file(AssetFile("Cool.avi"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("Cool.avi is missing from assets");
    return file.readAll();
}

// A small clip that uses every container feature the truncation test should cut through.
QByteArray RichFixture() {
    Fixture f;
    f.Frames = {Bytes({4, 1, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}), Bytes({0, 2, 1, 1, 2, 4, 0, 1})};
    f.Records = true;
    f.AudioFirst = true;
    f.Junk = true;
    return Build(f);
}

} // namespace

class TestAviClip : public QObject {
    Q_OBJECT

  private slots:
    void decodesUncompressed_data();
    void decodesUncompressed();
    void decodesRunLength_data();
    void decodesRunLength();
    void readsContainerVariants_data();
    void readsContainerVariants();
    void acceptsSizesAtTheLimits_data();
    void acceptsSizesAtTheLimits();
    void readsTheCommittedClip();
    void playsTheFramesTheMainHeaderStates_data();
    void playsTheFramesTheMainHeaderStates();
    void rejectsDamagedInput_data();
    void rejectsDamagedInput();
    void rejectsEveryTruncation_data();
    void rejectsEveryTruncation();
    void readsFilesAndRejectsBadPaths();
};

void TestAviClip::decodesUncompressed_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<Pixels>("pixels");

    // Three wide, so every depth below 32 bits needs row padding.
    const Pixels paletted = {R, G, B, W, K, R};
    QTest::newRow("8 bpp bottom-up")
        << Uncompressed(3, 2, 8, Rows({{4, 0, 1}, {1, 2, 3}})) << 3 << paletted;
    QTest::newRow("8 bpp top-down")
        << Uncompressed(3, -2, 8, Rows({{1, 2, 3}, {4, 0, 1}})) << 3 << paletted;
    QTest::newRow("4 bpp") << Uncompressed(3, 2, 4, Rows({{0x40, 0x10}, {0x12, 0x30}})) << 3
                           << paletted;
    QList<quint32> sixteen(16, 0x000000);
    sixteen[15] = 0xFFFFFF;
    sixteen[14] = 0x0000FF;
    Fixture allColours;
    allColours.Width = 2;
    allColours.Height = 1;
    allColours.BitCount = 4;
    allColours.Compression = kRgb;
    allColours.Palette = sixteen;
    allColours.ColorsUsed = 0;
    allColours.Frames = {Rows({{0xFE}})};
    QTest::newRow("4 bpp, colours used 0 means all 16") << Build(allColours) << 2 << Pixels{W, B};
    QTest::newRow("1 bpp, nine wide")
        << Uncompressed(9, 1, 1, Rows({{0xB1, 0x80}}), {0x102030, 0xFF0000}) << 9
        << Pixels{R, K, R, R, K, K, K, R, R};
    // The top bit of a 16-bit pixel is unused; 5 bits of 16 widen to 0x84.
    QTest::newRow("16 bpp RGB555")
        << Uncompressed(
               3, 2, 16,
               Rows({{0xFF, 0x7F, 0x10, 0xC2, 0x00, 0x7C}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00}}))
        << 3 << Pixels{R, G, B, W, 0xFF848484, R};
    QTest::newRow("24 bpp bottom-up")
        << Uncompressed(3, 2, 24,
                        Rows({{255, 255, 255, 0x56, 0x34, 0x12, 0, 0, 255},
                              {0, 0, 255, 0, 255, 0, 255, 0, 0}}))
        << 3 << Pixels{R, G, B, W, 0xFF123456, R};
    QTest::newRow("24 bpp top-down")
        << Uncompressed(3, -2, 24,
                        Rows({{0, 0, 255, 0, 255, 0, 255, 0, 0},
                              {255, 255, 255, 0x56, 0x34, 0x12, 0, 0, 255}}))
        << 3 << Pixels{R, G, B, W, 0xFF123456, R};
    // The fourth byte is padding, never transparency.
    QTest::newRow("32 bpp") << Uncompressed(3, 2, 32,
                                            Rows({{255, 255, 255, 0, 0x56, 0x34, 0x12, 0x7F, 0, 0,
                                                   255, 0xFF},
                                                  {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0}}))
                            << 3 << Pixels{R, G, B, W, 0xFF123456, R};
}

void TestAviClip::decodesUncompressed() {
    QFETCH(QByteArray, file);
    QFETCH(int, width);
    QFETCH(Pixels, pixels);

    const AviClip clip = Read(file);
    QCOMPARE(clip.Width, width);
    QCOMPARE(clip.Height, int(pixels.size()) / width);
    QCOMPARE(clip.FrameCount, 1);
    QCOMPARE(int(clip.Frames.size()), 1);
    QCOMPARE(ToPixels(clip.Frames[0]), pixels);
}

void TestAviClip::decodesRunLength_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("frames");
    QTest::addColumn<Pixels>("last");

    // 4 x 3 unless said; rows are coded bottom-up, expectations are shown top row first.
    QTest::newRow("encoded runs, end of line")
        << RunLength({Bytes({4, 1, 0, 0, 2, 2, 2, 3, 0, 0, 1, 4, 3, 0, 0, 1})}) << 1
        << Pixels{W, K, K, K, G, G, B, B, R, R, R, R};
    // Were the pad byte read as a code, 0xEE would run far past the row.
    QTest::newRow("odd absolute run skips its pad byte")
        << RunLength({Bytes({0, 3, 1, 2, 3, 0xEE, 1, 4, 0, 1})}) << 1
        << Pixels{K, K, K, K, K, K, K, K, R, G, B, W};
    QTest::newRow("even absolute run") << RunLength({Bytes({0, 4, 4, 3, 2, 1, 0, 1})}) << 1
                                       << Pixels{K, K, K, K, K, K, K, K, W, B, G, R};
    QTest::newRow("delta skips pixels, which keep colour 0")
        << RunLength({Bytes({0, 2, 1, 1, 2, 3, 0, 1})}) << 1
        << Pixels{K, K, K, K, K, B, B, K, K, K, K, K};
    QTest::newRow("delta to the row's end, then end of line")
        << RunLength({Bytes({0, 2, 4, 0, 0, 0, 1, 2, 0, 1})}) << 1
        << Pixels{K, K, K, K, G, K, K, K, K, K, K, K};
    QTest::newRow("end of bitmap ignores what follows")
        << RunLength({Bytes({1, 1, 0, 1, 4, 2})}) << 1
        << Pixels{K, K, K, K, K, K, K, K, R, K, K, K};
    QTest::newRow("data ending without end of bitmap")
        << RunLength({Bytes({4, 2})}) << 1 << Pixels{K, K, K, K, K, K, K, K, G, G, G, G};
    QTest::newRow("delta frame keeps the earlier pixels")
        << RunLength({Bytes({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1}), Bytes({0, 2, 1, 1, 1, 3, 0, 1})})
        << 2 << Pixels{R, R, R, R, R, B, R, R, R, R, R, R};
    QTest::newRow("empty chunk repeats the previous frame")
        << RunLength({Bytes({0, 2, 0, 2, 4, 4, 0, 1}), QByteArray()}) << 2
        << Pixels{W, W, W, W, K, K, K, K, K, K, K, K};
    QTest::newRow("RLE4 run alternates nibbles") << RunLength({Bytes({4, 0x12, 0, 1})}, 4, 3, 4)
                                                 << 1 << Pixels{K, K, K, K, K, K, K, K, R, G, R, G};
    // Five nibbles take three bytes, padded to four.
    QTest::newRow("RLE4 absolute run skips its pad byte")
        << RunLength({Bytes({0, 5, 0x12, 0x34, 0x10, 0xEE, 1, 0x40, 0, 1})}, 6, 1, 4) << 1
        << Pixels{R, G, B, W, R, W};
}

void TestAviClip::decodesRunLength() {
    QFETCH(QByteArray, file);
    QFETCH(int, frames);
    QFETCH(Pixels, last);

    const AviClip clip = Read(file);
    QCOMPARE(clip.FrameCount, frames);
    QCOMPARE(int(clip.Frames.size()), frames);
    QCOMPARE(clip.Width * clip.Height, int(last.size()));
    QCOMPARE(ToPixels(clip.Frames.back()), last);
}

void TestAviClip::readsContainerVariants_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("periodUs");

    // Each has the two frames {R, G} then {B, W}, one pixel row of two.
    Fixture base;
    base.Width = 2;
    base.Height = 1;
    base.Compression = kRgb;
    base.Frames = {Rows({{1, 2}}), Rows({{3, 4}})};
    QTest::newRow("plain") << Build(base) << 100000;
    Fixture f = base;
    f.Index = false;
    QTest::newRow("without index") << Build(f) << 100000;
    f = base;
    f.Records = true;
    QTest::newRow("frames in LIST rec") << Build(f) << 100000;
    f = base;
    f.AudioFirst = true;
    QTest::newRow("video is stream 01 after a sound stream") << Build(f) << 100000;
    f = base;
    f.SecondVideo = true;
    QTest::newRow("first of two video streams") << Build(f) << 100000;
    f = base;
    f.Junk = true;
    QTest::newRow("odd JUNK chunks padded") << Build(f) << 100000;
    f = base;
    f.MicroSecPerFrame = 66667;
    QTest::newRow("period from the main header") << Build(f) << 66667;
    f = base;
    f.MicroSecPerFrame = 0;
    f.Scale = 1;
    f.Rate = 25;
    QTest::newRow("no period in the main header: stream rate") << Build(f) << 40000;
    f.Rate = 0;
    QTest::newRow("no period anywhere: ten a second") << Build(f) << 100000;
}

void TestAviClip::readsContainerVariants() {
    QFETCH(QByteArray, file);
    QFETCH(int, periodUs);

    const AviClip clip = Read(file);
    QCOMPARE(clip.FrameCount, 2);
    QCOMPARE(int(clip.Frames.size()), 2);
    QCOMPARE(ToPixels(clip.Frames[0]), (Pixels{R, G}));
    QCOMPARE(ToPixels(clip.Frames[1]), (Pixels{B, W}));
    QCOMPARE(clip.FramePeriodUs, periodUs);
}

void TestAviClip::acceptsSizesAtTheLimits_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("frames");

    QTest::newRow("4096 wide") << RunLength({Bytes({0, 1})}, AviLimits::MaxSide, 1) << 1;
    QTest::newRow("4096 high") << RunLength({Bytes({0, 1})}, 1, AviLimits::MaxSide) << 1;
    QTest::newRow("most frames") << RunLength(QList<QByteArray>(AviLimits::MaxFrames), 1, 1)
                                 << AviLimits::MaxFrames;
}

void TestAviClip::acceptsSizesAtTheLimits() {
    QFETCH(QByteArray, file);
    QFETCH(int, frames);
    QCOMPARE(Read(file).FrameCount, frames);
}

void TestAviClip::readsTheCommittedClip() {
    const QByteArray file = CoolClip();
    const AviClip clip = Read(file);
    QCOMPARE(clip.Width, 60);
    QCOMPARE(clip.Height, 39);
    QCOMPARE(clip.FrameCount, 16);
    QCOMPARE(int(clip.Frames.size()), 16);
    QCOMPARE(clip.FramePeriodUs, 100000);
    // It moves on every frame, and the loop does not stall at its seam.
    for (int i = 0; i < clip.FrameCount; ++i)
        QVERIFY2(clip.Frames[i] != clip.Frames[(i + 1) % clip.FrameCount],
                 qPrintable(QString("frame %1 repeats").arg(i)));
    // The player plays what the standard toolkit players play: run-length 8-bit, indexed, silent.
    const qsizetype strf = file.indexOf("strf");
    QCOMPARE(quint8(file[strf + 8 + 14]), quint8(8));
    QCOMPARE(quint8(file[strf + 8 + 16]), quint8(kRle8));
    QVERIFY(file.contains("idx1"));
    QVERIFY(!file.contains("auds"));
}

namespace {

// The clip tool's clip with another frame count in its main header.
QByteArray CoolClipStating(quint32 frames) {
    return Patched(CoolClip(), "avih", 8 + 16, frames);
}

} // namespace

void TestAviClip::playsTheFramesTheMainHeaderStates_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("frames");

    QTest::newRow("Cool.avi: 16 chunks, 10 stated") << CoolClipStating(10) << 10;
    QTest::newRow("Cool.avi: 16 chunks, 1 stated") << CoolClipStating(1) << 1;
    QTest::newRow("Cool.avi: 16 chunks, 20 stated") << CoolClipStating(20) << 16;
    QTest::newRow("Cool.avi: 16 chunks, 10000 stated")
        << CoolClipStating(AviLimits::MaxFrames) << 16;
    // The chunks past the stated count are not even decoded: one that would draw outside the
    // bitmap does not spoil the clip.
    Fixture f;
    f.Frames = {Bytes({4, 1, 0, 1}), Bytes({4, 2, 0, 1}), Bytes({5, 1, 0, 1})};
    f.TotalFrames = 2;
    QTest::newRow("damaged chunk past the stated two") << Build(f) << 2;
    f.Records = true;
    QTest::newRow("in LIST rec, two stated") << Build(f) << 2;
}

void TestAviClip::playsTheFramesTheMainHeaderStates() {
    QFETCH(QByteArray, file);
    QFETCH(int, frames);

    const AviClip clip = Read(file);
    QCOMPARE(clip.FrameCount, frames);
    QCOMPARE(int(clip.Frames.size()), frames);
    // The same frames as in the whole clip, from its first one.
    if (file.size() == CoolClip().size()) {
        const AviClip whole = Read(CoolClip());
        for (int i = 0; i < frames; ++i)
            QVERIFY(clip.Frames[i] == whole.Frames[i]);
    }
}

void TestAviClip::rejectsDamagedInput_data() {
    QTest::addColumn<QByteArray>("file");

    const QByteArray good = RunLength({Bytes({4, 1, 0, 1})});
    QVERIFY(Outcome(good) == "accepted");
    Fixture f;
    f.Frames = {Bytes({4, 1, 0, 1})};
    const auto with = [&](auto change) {
        Fixture changed = f;
        change(changed);
        return Build(changed);
    };

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not RIFF") << Renamed(good, "RIFF", "RIFX");
    QTest::newRow("RIFF of WAVE") << Renamed(good, "AVI ", "WAVE");
    QTest::newRow("RIFF size 0") << WithSize(good, "RIFF", 0);
    QTest::newRow("RIFF size 2 past the end") << WithSize(good, "RIFF", quint32(good.size() - 6));
    QTest::newRow("RIFF size huge") << WithSize(good, "RIFF", 0xFFFFFFFF);
    QTest::newRow("hdrl size huge") << Patched(good, "hdrl", -4, 0xFFFFFFF0);
    QTest::newRow("movi size huge") << Patched(good, "movi", -4, 0x7FFFFFFF);
    QTest::newRow("LIST too short for its type") << Patched(good, "movi", -4, 2);
    QTest::newRow("main header size 0") << WithSize(good, "avih", 0);
    QTest::newRow("main header missing") << Renamed(good, "avih", "JUNK");
    QTest::newRow("main header frame count absurd") << Patched(good, "avih", 8 + 16, 10001);
    QTest::newRow("main header states no frames") << Patched(good, "avih", 8 + 16, 0);
    QTest::newRow("main header width disagrees") << Patched(good, "avih", 8 + 32, 5);
    QTest::newRow("main header height disagrees") << Patched(good, "avih", 8 + 36, 2);
    QTest::newRow("main header width huge") << Patched(good, "avih", 8 + 32, 0xFFFFFFFF);
    QTest::newRow("stream header short") << with([](Fixture& c) { c.StreamHeaderBytes = 48; });
    QTest::newRow("no video stream") << Renamed(good, "vids", "auds");
    QTest::newRow("stream format missing") << Renamed(good, "strf", "strd");
    QTest::newRow("stream format size huge") << WithSize(good, "strf", 0xFFFFFFFF);
    QTest::newRow("bitmap header size 12") << WithBitmapField(good, 0, 12);
    QTest::newRow("bitmap header past its chunk") << WithBitmapField(good, 0, 0x1000);
    QTest::newRow("palette past its chunk") << WithBitmapField(good, 32, 256);
    QTest::newRow("more colours than 8 bits hold") << with([](Fixture& c) {
        c.Palette = QList<quint32>(257, 0xFFFFFF);
        c.ColorsUsed = 257;
    });
    QTest::newRow("no movi") << Renamed(good, "movi", "moov");
    QTest::newRow("no frames") << with([](Fixture& c) { c.Frames.clear(); });
    QTest::newRow("frame chunk size huge") << WithSize(good, "00dc", 0x7FFFFFFF);
    QTest::newRow("frame chunk size 1 past the list") << WithSize(good, "00dc", 6);

    QTest::newRow("compression XVID") << with([](Fixture& c) { c.Compression = 0x44495658; });
    QTest::newRow("compression bit fields") << with([](Fixture& c) {
        c.Compression = 3;
        c.BitCount = 16;
    });
    QTest::newRow("12 bits per pixel") << with([](Fixture& c) {
        c.Compression = kRgb;
        c.BitCount = 12;
    });
    QTest::newRow("RLE8 at 24 bits") << with([](Fixture& c) { c.BitCount = 24; });
    QTest::newRow("RLE top-down") << with([](Fixture& c) { c.Height = -3; });
    QTest::newRow("width 0") << WithBitmapField(good, 4, 0);
    QTest::newRow("width negative") << WithBitmapField(good, 4, quint32(-4));
    QTest::newRow("width 4097") << with([](Fixture& c) { c.Width = AviLimits::MaxSide + 1; });
    QTest::newRow("height 0") << WithBitmapField(good, 8, 0);
    QTest::newRow("height 4097") << with([](Fixture& c) { c.Height = AviLimits::MaxSide + 1; });
    QTest::newRow("height -4097") << with([](Fixture& c) {
        c.Compression = kRgb;
        c.Height = -(AviLimits::MaxSide + 1);
    });
    QTest::newRow("height INT32_MIN") << WithBitmapField(good, 8, 0x80000000);
    QTest::newRow("uncompressed frame one byte short") << with([](Fixture& c) {
        c.Compression = kRgb;
        c.Frames = {QByteArray(4 * 3 - 1, '\1')};
    });
    Fixture many;
    many.Width = many.Height = 1;
    many.Frames = QList<QByteArray>(AviLimits::MaxFrames + 1);
    QTest::newRow("frames past the count limit") << Build(many);
    many.TotalFrames = 0;
    QTest::newRow("frames past the count limit, main header silent") << Build(many);
    // Five frames of 4096 x 4096 are 320 MiB decoded.
    QTest::newRow("frames past the memory limit")
        << RunLength(QList<QByteArray>(5), AviLimits::MaxSide, AviLimits::MaxSide);
    QTest::newRow("LIST rec inside LIST rec") << [] {
        RiffWriter rec;
        const auto outer = rec.Open("LIST", "rec ");
        const auto inner = rec.Open("LIST", "rec ");
        const auto chunk = rec.Open("00dc");
        rec.Raw(Bytes({0, 1}));
        rec.Close(chunk);
        rec.Close(inner);
        rec.Close(outer);
        QByteArray file = RunLength({Bytes({0, 1})});
        const QByteArray frame = QByteArray("00dc") + Bytes({2, 0, 0, 0, 0, 1});
        file.replace(file.indexOf(frame), frame.size(), rec.Bytes());
        // The sizes of RIFF and movi grow by the two list headers.
        const quint32 grown = 2 * 12;
        file = WithSize(file, "RIFF", quint32(file.size() - 8));
        return Patched(file, "movi", -4, quint32(4 + frame.size() + grown));
    }();

    // Run-length codes that would draw outside the 4 x 3 bitmap, or run out of data.
    const struct {
        const char* name;
        QByteArray codes;
    } overruns[] = {
        {"run past the row's end", Bytes({5, 1, 0, 1})},
        {"run after a partial row", Bytes({3, 1, 2, 1, 0, 1})},
        {"absolute run past the row's end", Bytes({0, 5, 1, 1, 1, 1, 1, 0, 0, 1})},
        {"absolute run cut short", Bytes({0, 5, 1, 2})},
        {"delta past the right edge", Bytes({0, 2, 5, 0, 0, 1})},
        {"delta past the top", Bytes({0, 2, 0, 4, 0, 1})},
        {"delta cut short", Bytes({0, 2, 1})},
        {"end of line past the top", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 1})},
        {"run above the top row", Bytes({0, 0, 0, 0, 0, 0, 1, 1, 0, 1})},
        {"delta frame running over", Bytes({0, 2, 3, 2, 2, 1, 0, 1})},
    };
    for (const auto& overrun : overruns)
        QTest::newRow(overrun.name) << RunLength({Bytes({0, 1}), overrun.codes});
    QTest::newRow("RLE4 run past the row's end") << RunLength({Bytes({5, 0x11})}, 4, 3, 4);
}

void TestAviClip::rejectsDamagedInput() {
    QFETCH(QByteArray, file);
    QCOMPARE(Outcome(file), QString("Cannot open AVI"));
}

void TestAviClip::rejectsEveryTruncation_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("rich fixture") << RichFixture();
    QTest::newRow("Cool.avi") << CoolClip();
}

void TestAviClip::rejectsEveryTruncation() {
    QFETCH(QByteArray, file);
    QCOMPARE(Outcome(file), QString("accepted"));
    for (qsizetype size = 0; size < file.size(); ++size) {
        const QString outcome = Outcome(file, size);
        QVERIFY2(outcome == "Cannot open AVI",
                 qPrintable(QString("cut to %1 bytes: %2").arg(size).arg(outcome)));
    }
}

void TestAviClip::readsFilesAndRejectsBadPaths() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray good = RichFixture();
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    write("good.avi", good);
    write("empty.avi", QByteArray());
    write("cut.avi", good.left(good.size() - 1));

    const AviClip clip = ReadAviFile(dir.filePath("good.avi").toStdString());
    QVERIFY(clip.Frames == Read(good).Frames);
    for (const char* name : {"missing.avi", "empty.avi", "cut.avi", "", "."}) {
        const std::string path = dir.filePath(name).toStdString();
        QString outcome = "accepted";
        try {
            ReadAviFile(path);
        } catch (const AviError& e) {
            outcome = e.what();
        }
        QVERIFY2(outcome == "Cannot open AVI", name);
    }
}

QTEST_GUILESS_MAIN(TestAviClip)
#include "test_avi_clip.moc"
