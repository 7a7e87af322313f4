#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Whether a BMP file holds every byte its headers promise. The image library decodes a
// bitmap cut short without a word: the rows it finds no bytes for keep whatever the memory
// held, and a sprite would draw them. So the sprite reader first measures the file against
// its headers: the headers themselves, the colour masks and the palette, and the pixel rows
// from the offset the file header gives (uncompressed: every row's padded length; run-length
// coded: the codes, up to the end of the picture or of its last row).
struct BitmapLength {
    bool Cut = false;       // the file ends before what its headers promise
    std::size_t Needed = 0; // the bytes an uncompressed one promises; 0 when run-length coded
    // A whole run-length coded picture, which the sprite reader decodes itself
    // (DecodeRunLength): the image library leaves the pixels its codes skip as the memory was.
    bool RunLength = false;
    bool FourBits = false; // RLE4, else RLE8
    bool TopDown = false;  // the first row of the codes is the top one
    int Width = 0;
    int Rows = 0;
    std::size_t Offset = 0;      // where the codes begin
    std::size_t PaletteAt = 0;   // where the colour table begins, 4 bytes a colour
    std::size_t PaletteSize = 0; // its colours, within the file
};

// Judges only what it can read as a BMP within maxSide pixels a side; anything else (not a
// BMP, a kind of BMP the reader does not decode, a picture too large) is left to the image
// library, which refuses it, and counts as not cut.
BitmapLength MeasureBitmap(const unsigned char* data, std::size_t size, int maxSide);

// The pixels of a whole run-length coded picture that MeasureBitmap measured, as palette
// indices, Width a row, the top row first (the codes' first row is the bottom one, or the top
// one of a top-down picture). A pixel the codes leave out (passed over by a jump,
// or after a row or the picture ended early) is colour 0; a run past the end of its row is
// cut at the row's end.
std::vector<std::uint8_t> DecodeRunLength(const unsigned char* data, std::size_t size,
                                          const BitmapLength& layout);

// The colour table of that picture as 0xAARRGGBB, opaque, 256 entries: those past the file's
// table are black.
std::vector<std::uint32_t> RunLengthPalette(const unsigned char* data, std::size_t size,
                                            const BitmapLength& layout);
