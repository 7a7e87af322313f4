#pragma once

#include <QImage>
#include <QString>

#include "model/SceneHost.h"

// A body's picture as loaded, in Format_RGB32. Pixels of the transparent colour, the
// colour of the picture's bottom-left pixel, are left out when the sprite is drawn.
struct SpriteImage {
    QImage Picture;
    QRgb Transparent = 0;
};

// The piece of the drawing surface under a body's sprite, in Format_RGB32. GrabBacks
// gives it the sprite's drawn size; it is empty while that size is zero or below.
struct SpriteBack {
    QImage Bitmap;
};

// A sprite made from a picture that is not null: the picture in Format_RGB32, and a
// background bitmap of the same size.
LoadedSprite SpriteFromPicture(const QImage& picture);

// Reads folder + "/obj<digit>.bmp" as a BMP file. A file that is missing, is not a BMP
// or has no pixels throws std::runtime_error naming the file and the absolute folder.
LoadedSprite LoadSpriteFile(const QString& folder, int digit);
