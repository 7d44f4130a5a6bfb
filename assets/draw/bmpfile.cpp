/*
 * Writes an image as an uncompressed 24-bit BMP: a 14-byte file header, a 40-byte info header,
 * then the pixel rows from bottom to top, each padded to a multiple of four bytes. Each header
 * field goes through put, so the byte order is right on any host.
 */
#include "bmpfile.h"

#include <QtEndian>

#include <cstdint>

namespace zam::draw {

namespace {

constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr int pixelsPerMetre = 2835; // 72 dpi

// Appends the value's bytes in little-endian order, whatever the host's own order is.
template<typename T>
void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

} // namespace

QByteArray encodeBmp24(const QImage &image)
{
    // In RGB32 every scan line can be read as QRgb words with no alpha to weigh.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // Each row holds 3 bytes a pixel, rounded up to a multiple of four: a width of 5 gives 15
    // bytes, padded to 16.
    const int rowBytes = (width * 3 + 3) & ~3;
    const auto pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    const auto offset = static_cast<std::uint32_t>(fileHeaderSize + infoHeaderSize);

    QByteArray out;
    out.reserve(static_cast<qsizetype>(offset + pixelBytes));
    out.append("BM", 2);
    put<std::uint32_t>(out, offset + pixelBytes);
    // These four reserved bytes stay zero.
    put<std::uint32_t>(out, 0);
    put<std::uint32_t>(out, offset);

    put<std::uint32_t>(out, infoHeaderSize);
    put<std::int32_t>(out, width);
    put<std::int32_t>(out, height); // positive: rows run bottom-up
    put<std::uint16_t>(out, 1);
    put<std::uint16_t>(out, 24);
    put<std::uint32_t>(out, 0); // BI_RGB
    put<std::uint32_t>(out, pixelBytes);
    put<std::int32_t>(out, pixelsPerMetre);
    put<std::int32_t>(out, pixelsPerMetre);
    // No palette: both colour counts are zero.
    put<std::uint32_t>(out, 0);
    put<std::uint32_t>(out, 0);

    // The last scan line is written first, to match the positive height in the header.
    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // Within a pixel the bytes run blue, green, red.
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
        }
        // Pads the row to rowBytes: for width 5 this is one zero byte.
        out.append(rowBytes - width * 3, '\0');
    }
    return out;
}

} // namespace zam::draw
