// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/bmpfile.h"

namespace zam {
namespace {

// The two header sizes add up to 54, the offset at which the pixel bytes start.
constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t pixelsPerMetre = 2835; // 72 dpi

// Little-endian, low byte first, as every BMP header field is stored.
void put16(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::vector<std::uint8_t> encodeBmp(const StagePicture &picture)
{
    const auto width = static_cast<std::uint32_t>(picture.width());
    const auto height = static_cast<std::uint32_t>(picture.height());
    // Each row is width * 3 bytes rounded up to a multiple of four: 5 pixels make 15 bytes, and
    // (15 + 3) / 4 * 4 = 16 gives one pad byte.
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * height;
    const std::uint32_t offset = fileHeaderSize + infoHeaderSize;

    std::vector<std::uint8_t> out;
    out.reserve(offset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    // The file size field: both headers plus every pixel byte, padding included.
    put32(out, offset + imageBytes);
    put32(out, 0); // reserved
    put32(out, offset);

    put32(out, infoHeaderSize);
    put32(out, width);
    put32(out, height); // positive: bottom row first
    put16(out, 1);      // planes
    put16(out, 24);     // bits per pixel
    put32(out, 0);      // no compression
    put32(out, imageBytes);
    put32(out, pixelsPerMetre);
    put32(out, pixelsPerMetre);
    // Colours used and colours important are both 0, as a 24-bit image has no palette.
    put32(out, 0); // no palette
    put32(out, 0);

    // Starting from the last row matches the positive height written in the header.
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (const std::uint32_t word : picture.qtRgb32Row(y)) { // 0xFFRRGGBB
            // The word's three lowest bytes, taken from the lowest up, give blue, green and red;
            // the alpha byte is dropped.
            out.push_back(static_cast<std::uint8_t>(word & 0xFF));
            out.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFF));
            out.push_back(static_cast<std::uint8_t>((word >> 16) & 0xFF));
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

} // namespace zam
