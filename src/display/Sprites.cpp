#include "display/Sprites.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <memory>
#include <stdexcept>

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

LoadedSprite LoadSpriteFile(const QString& folder, int digit) {
    const QString fileName = QStringLiteral("obj%1.bmp").arg(digit);
    const QDir dir(folder);
    QFile file(dir.filePath(fileName));
    QImage picture;
    if (file.open(QIODevice::ReadOnly)) {
        // The format is fixed, never guessed from the contents: a PNG named .bmp is refused.
        QImageReader reader(&file, "bmp");
        reader.setAutoDetectImageFormat(false);
        picture = reader.read();
    }
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        const QString message = QStringLiteral("Не удалось загрузить рисунок «%1» из папки «%2».")
                                    .arg(fileName, QDir::toNativeSeparators(dir.absolutePath()));
        throw std::runtime_error(message.toStdString());
    }
    return SpriteFromPicture(picture);
}
