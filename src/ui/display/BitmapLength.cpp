#include "ui/display/BitmapLength.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::size_t FileHeaderBytes = 14;
constexpr std::size_t CoreHeaderBytes = 12; // the oldest info header: 16-bit sides
constexpr std::size_t InfoHeaderBytes = 40;
constexpr std::size_t MaskedHeaderBytes = 52; // the first info header that holds the masks
constexpr std::uint32_t Rgb = 0;
constexpr std::uint32_t Rle8 = 1;
constexpr std::uint32_t Rle4 = 2;
constexpr std::uint32_t BitFields = 3;
constexpr std::uint32_t Opaque = 0xFF000000u;

struct Reader {
    const unsigned char* Data;
    std::size_t Size;
    std::uint32_t U8(std::size_t at) const { return at < Size ? Data[at] : 0; }
    std::uint32_t U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
};

BitmapLength CutAt(std::size_t needed) {
    BitmapLength length;
    length.Cut = true;
    length.Needed = needed;
    return length;
}

// Walks the run-length codes, telling paint(x, y, colour) of every pixel they give (rows
// counted from the bottom, as the file has them). Whole when the end-of-picture code comes,
// or the end-of-line code of the last row, before the bytes end.
template <class Paint> bool WalkRunLength(const Reader& file, const BitmapLength& b, Paint paint) {
    std::size_t at = b.Offset;
    long x = 0;
    long y = 0;
    const auto colour = [&](std::uint32_t value, long k) {
        return b.FourBits ? (k % 2 == 0 ? value >> 4 : value & 15) : value;
    };
    while (true) {
        if (at > file.Size || file.Size - at < 2) return false;
        const std::uint32_t count = file.U8(at);
        const std::uint32_t code = file.U8(at + 1);
        at += 2;
        if (count > 0) {
            for (long k = 0; k < long(count); ++k, ++x)
                paint(x, y, colour(code, k));
            continue;
        }
        if (code == 1) return true;
        if (code == 0) {
            x = 0;
            if (++y >= b.Rows) return true;
        } else if (code == 2) {
            if (file.Size - at < 2) return false;
            x += static_cast<long>(file.U8(at));
            y += static_cast<long>(file.U8(at + 1));
            at += 2;
            if (y >= b.Rows) return true;
        } else {
            // code pixels given one by one, padded to a whole word.
            const std::size_t bytes = b.FourBits ? (code + 1) / 2 : code;
            if (file.Size - at < bytes) return false;
            for (long k = 0; k < long(code); ++k, ++x)
                paint(x, y, colour(file.U8(at + std::size_t(k) / (b.FourBits ? 2 : 1)), k));
            at += bytes + (bytes & 1);
        }
    }
}

} // namespace

BitmapLength MeasureBitmap(const unsigned char* data, std::size_t size, int maxSide) {
    const Reader file{data, size};
    if (size < 2 || data[0] != 'B' || data[1] != 'M') return {};
    if (size < FileHeaderBytes + 4) return CutAt(FileHeaderBytes + 4);
    const std::size_t offset = file.U32(10);
    const std::size_t infoBytes = file.U32(14);
    if (infoBytes < CoreHeaderBytes) return {};
    const std::size_t headersEnd = FileHeaderBytes + infoBytes;
    if (size < headersEnd) return CutAt(headersEnd);

    long width = 0;
    long height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = Rgb;
    std::size_t colours = 0;
    std::size_t colourBytes = 4;
    if (infoBytes == CoreHeaderBytes) {
        width = static_cast<long>(file.U16(18));
        height = static_cast<long>(static_cast<std::int16_t>(file.U16(20)));
        bits = file.U16(24);
        colourBytes = 3;
    } else {
        if (infoBytes < InfoHeaderBytes) return {};
        width = static_cast<long>(static_cast<std::int32_t>(file.U32(18)));
        height = static_cast<long>(static_cast<std::int32_t>(file.U32(22)));
        bits = file.U16(28);
        compression = file.U32(30);
        colours = file.U32(46);
    }
    const long rows = std::labs(height);
    if (width <= 0 || width > maxSide || rows == 0 || rows > maxSide) return {};

    std::size_t tableEnd = headersEnd;
    if (compression == BitFields && infoBytes < MaskedHeaderBytes) tableEnd += 12;
    const std::size_t paletteAt = tableEnd;
    std::size_t paletteSize = 0;
    if (bits <= 8) {
        // As the image library reads the table: the colours the header names, up to 256.
        paletteSize = colours == 0 ? std::size_t{1} << bits : colours;
        if (paletteSize > 256) return {};
        tableEnd += colourBytes * paletteSize;
    }
    // The pixels begin at the offset the file header gives, or right after the tables when
    // it points into them.
    const std::size_t pixelsAt = std::max(tableEnd, offset);
    if (size < pixelsAt) return CutAt(pixelsAt);

    const bool rgb = compression == Rgb && (bits == 1 || bits == 4 || bits == 8 || bits == 16 ||
                                            bits == 24 || bits == 32);
    const bool masked = compression == BitFields && (bits == 16 || bits == 32);
    if (rgb || masked) {
        const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
        const std::size_t promised = pixelsAt + stride * static_cast<std::size_t>(rows);
        if (size < promised) return CutAt(promised);
        BitmapLength whole;
        whole.Needed = promised;
        return whole;
    }
    const bool runs = (compression == Rle8 && bits == 8) || (compression == Rle4 && bits == 4);
    if (!runs || infoBytes == CoreHeaderBytes) return {};
    BitmapLength coded;
    coded.RunLength = true;
    coded.FourBits = compression == Rle4;
    coded.TopDown = height < 0;
    coded.Width = static_cast<int>(width);
    coded.Rows = static_cast<int>(rows);
    coded.Offset = pixelsAt;
    coded.PaletteAt = paletteAt;
    coded.PaletteSize = paletteSize;
    if (!WalkRunLength(file, coded, [](long, long, std::uint32_t) {})) {
        BitmapLength cut = CutAt(0);
        return cut;
    }
    return coded;
}

std::vector<std::uint8_t> DecodeRunLength(const unsigned char* data, std::size_t size,
                                          const BitmapLength& layout) {
    const std::size_t width = static_cast<std::size_t>(layout.Width);
    const std::size_t rows = static_cast<std::size_t>(layout.Rows);
    std::vector<std::uint8_t> pixels(width * rows, 0);
    WalkRunLength(Reader{data, size}, layout, [&](long x, long y, std::uint32_t colour) {
        if (x < 0 || y < 0 || std::size_t(x) >= width || std::size_t(y) >= rows) return;
        const std::size_t row = layout.TopDown ? std::size_t(y) : rows - 1 - std::size_t(y);
        pixels[row * width + std::size_t(x)] = static_cast<std::uint8_t>(colour);
    });
    return pixels;
}

std::vector<std::uint32_t> RunLengthPalette(const unsigned char* data, std::size_t size,
                                            const BitmapLength& layout) {
    const Reader file{data, size};
    std::vector<std::uint32_t> palette(256, Opaque);
    for (std::size_t k = 0; k < layout.PaletteSize && k < palette.size(); ++k) {
        const std::size_t at = layout.PaletteAt + 4 * k;
        palette[k] = Opaque | file.U8(at + 2) << 16 | file.U8(at + 1) << 8 | file.U8(at);
    }
    return palette;
}
