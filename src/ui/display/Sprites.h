#pragma once

#include <QImage>
#include <QString>

class QIODevice;
struct DataFileChoice;

#include "core/model/SceneHost.h"

// A body's picture as loaded, in Format_RGB32. Pixels of the transparent colour, the
// colour of the picture's bottom-left pixel, are left out when the sprite is drawn.
struct kinemor::SpriteImage {
    QImage Picture;
    QRgb Transparent = 0;
};

// The piece of the drawing surface under a body's sprite, in Format_RGB32. GrabBacks
// gives it the sprite's drawn size; it is empty while that size is zero or below.
struct kinemor::SpriteBack {
    QImage Bitmap;
};

// A sprite made from a picture that is not null: the picture in Format_RGB32, and a
// background bitmap of the same size.
kinemor::LoadedSprite SpriteFromPicture(const QImage& picture);

// The longest side a sprite file may have. The surface is 359 x 354 pixels and every body
// holds its picture and a background of the drawn size, so this keeps a hundred bodies within
// memory; a few bytes of header can otherwise ask for a bitmap millions of pixels high.
inline constexpr int MaxSpriteSide = 1024;

// Decodes the bytes of the sprite file fileName in folder as a BMP. Bytes that are not a BMP,
// give no pixels or a side longer than MaxSpriteSide throw std::runtime_error naming the file
// and the absolute folder; so do bytes that end before what their headers promise, the error
// saying the file is cut short («файл обрезан»).
kinemor::LoadedSprite ReadSpriteFile(QIODevice& source, const QString& fileName,
                                     const QString& folder);

// Reads folder + "/obj<digit>.bmp" as a BMP file. A file that is missing, is not a regular
// file, is not a BMP, has no pixels or is too large throws std::runtime_error naming the file
// and the absolute folder.
kinemor::LoadedSprite LoadSpriteFile(const QString& folder, int digit);

// The same for the sprite of digit where the data file lookup found it (ChooseDataFile).
kinemor::LoadedSprite LoadSpriteFile(const DataFileChoice& file, int digit);
