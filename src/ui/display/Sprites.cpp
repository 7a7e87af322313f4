#include "ui/display/Sprites.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "ui/display/BitmapLength.h"
#include "ui/display/DataFiles.h"
#include "ui/display/RegularFile.h"

using namespace kinemor;

LoadedSprite SpriteFromPicture(const QImage& picture) {
    auto image = std::make_shared<SpriteImage>();
    image->Picture = picture.convertToFormat(QImage::Format_RGB32);
    image->Transparent = image->Picture.pixel(0, image->Picture.height() - 1);
    auto back = std::make_shared<SpriteBack>();
    back->Bitmap = QImage(image->Picture.size(), QImage::Format_RGB32);
    back->Bitmap.fill(Qt::black);

    LoadedSprite sprite;
    sprite.Width = image->Picture.width();
    sprite.Height = image->Picture.height();
    sprite.Image = std::move(image);
    sprite.Back = std::move(back);
    return sprite;
}

namespace {

// The most of a sprite file that is read: far more than the largest picture within
// MaxSpriteSide needs, uncompressed or run-length coded.
constexpr qint64 MostSpriteFileBytes = qint64{64} << 20;

[[noreturn]] void Refuse(const QString& fileName, const QString& folder, const QString& why) {
    const QString message =
        QStringLiteral("Не удалось загрузить рисунок «%1» из папки «%2»%3.")
            .arg(fileName, QDir::toNativeSeparators(QDir(folder).absolutePath()), why);
    throw std::runtime_error(message.toStdString());
}

QImage RunLengthPicture(const unsigned char* data, std::size_t size, const BitmapLength& layout) {
    const std::vector<std::uint8_t> pixels = DecodeRunLength(data, size, layout);
    QImage picture(layout.Width, layout.Rows, QImage::Format_Indexed8);
    const std::vector<std::uint32_t> palette = RunLengthPalette(data, size, layout);
    picture.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < layout.Rows; ++y)
        std::copy_n(pixels.begin() + std::ptrdiff_t(y) * layout.Width, layout.Width,
                    picture.scanLine(y));
    return picture;
}

QImageReader& BmpReader(QImageReader& reader, QBuffer& file, QByteArray& bytes) {
    file.setBuffer(&bytes);
    file.open(QIODevice::ReadOnly);
    reader.setDevice(&file);
    // The format is fixed, never guessed from the contents: a PNG named .bmp is refused.
    reader.setFormat("bmp");
    reader.setAutoDetectImageFormat(false);
    return reader;
}

// The size the header gives, before anything is allocated for the pixels. The header of a
// top-down bitmap gives its height negative.
QSize BitmapSize(QByteArray bytes) {
    QBuffer file;
    QImageReader reader;
    return BmpReader(reader, file, bytes).size();
}

// The picture, and how far into the bytes the library read for it.
QImage DecodeBitmap(QByteArray bytes, qint64& readTo) {
    QBuffer file;
    QImageReader reader;
    QImage picture = BmpReader(reader, file, bytes).read();
    readTo = file.pos();
    return picture;
}

} // namespace

LoadedSprite ReadSpriteFile(QIODevice& source, const QString& fileName, const QString& folder) {
    // The whole file first, so that it is judged on every byte before a pixel is decoded.
    QByteArray bytes;
    bool read = source.isOpen() || source.open(QIODevice::ReadOnly);
    // In pieces: a read of the most at once would take that much memory for a file of 1 KB.
    while (read && bytes.size() <= MostSpriteFileBytes) {
        const QByteArray piece = source.read(qint64{64} * 1024);
        if (piece.isEmpty()) break;
        bytes += piece;
    }
    read = read && bytes.size() <= MostSpriteFileBytes;
    if (!read) Refuse(fileName, folder, QString());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto length = static_cast<std::size_t>(bytes.size());
    const BitmapLength layout = MeasureBitmap(data, length, MaxSpriteSide);
    if (layout.Cut && layout.Needed > 0)
        Refuse(fileName, folder,
               QStringLiteral(": файл обрезан, его длина %1 Б, а заголовок обещает %2 Б")
                   .arg(bytes.size())
                   .arg(static_cast<qulonglong>(layout.Needed)));
    if (layout.Cut) Refuse(fileName, folder, QStringLiteral(": файл обрезан"));
    if (layout.RunLength) return SpriteFromPicture(RunLengthPicture(data, length, layout));

    // The image library fills the rows it finds no bytes for from nothing: the file is
    // decoded with a tail of zeros, so that whatever it reads past the end is a byte of the
    // tail, never memory; a file it read into the tail of is cut short. The headers' measure
    // above names the lengths where it can.
    const QSize size = BitmapSize(bytes);
    const auto fits = [](int side) { return side >= -MaxSpriteSide && side <= MaxSpriteSide; };
    if (!fits(size.width()) || !fits(size.height())) Refuse(fileName, folder, QString());
    const qsizetype tail = qsizetype{4} * (std::abs(size.width()) + 1) * std::abs(size.height()) +
                           qsizetype{64} * 1024;
    qint64 readTo = 0;
    const QImage picture = DecodeBitmap(bytes + QByteArray(tail, '\0'), readTo);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0 ||
        picture.width() > MaxSpriteSide || picture.height() > MaxSpriteSide)
        Refuse(fileName, folder, QString());
    if (readTo > bytes.size()) Refuse(fileName, folder, QStringLiteral(": файл обрезан"));
    return SpriteFromPicture(picture);
}

LoadedSprite LoadSpriteFile(const DataFileChoice& choice, int digit) {
    const QString fileName = QStringLiteral("obj%1.bmp").arg(digit);
    // A file left unopened fails to open in ReadSpriteFile, which names it in the error.
    QFile file;
    const int fd = OpenRegularFile(QFile::encodeName(choice.Path).constData());
    if (fd >= 0 && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) CloseFile(fd);
    return ReadSpriteFile(file, fileName, choice.Folder);
}

LoadedSprite LoadSpriteFile(const QString& folder, int digit) {
    return LoadSpriteFile({QDir(folder).filePath(QStringLiteral("obj%1.bmp").arg(digit)), folder},
                          digit);
}
