// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/picturefile/stagepicturefile.h"

#include "logic/stagecheck.h"
#include "logic/storage/fileerror.h"
#include "logic/storage/regularfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>

namespace zam {
namespace {

// A 600 x 400 stage is 720 KB as a 24-bit BMP; this leaves room for any sensible picture.
constexpr qint64 pictureFileCap = 64 * 1024 * 1024;

std::uint32_t le32(const QByteArray &b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

std::uint16_t le16(const QByteArray &b, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at])
                                      | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

constexpr std::uint32_t uncompressed = 0;
constexpr std::uint32_t bitFields = 3;
constexpr std::uint32_t alphaBitFields = 6;

} // namespace

bool bmpIsCutShort(const QByteArray &bytes)
{
    constexpr qsizetype fileHeader = 14;
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (size < fileHeader + 4)
        return true;
    const std::int64_t declaredSize = le32(bytes, 2);
    const std::int64_t pixelsAt = le32(bytes, 10);
    const std::int64_t infoSize = le32(bytes, 14);
    if (declaredSize > size || fileHeader + infoSize > size)
        return true;

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t bitsPerPixel = 0;
    std::uint32_t compression = uncompressed;
    std::int64_t pixelBytes = 0;
    if (infoSize == 12) { // the old OS/2 header
        width = le16(bytes, 18);
        height = le16(bytes, 20);
        bitsPerPixel = le16(bytes, 24);
    } else if (infoSize >= 40) {
        width = static_cast<std::int32_t>(le32(bytes, 18));
        height = static_cast<std::int32_t>(le32(bytes, 22));
        bitsPerPixel = le16(bytes, 28);
        compression = le32(bytes, 30);
        pixelBytes = le32(bytes, 34);
    } else {
        return true;
    }
    if (compression == uncompressed || compression == bitFields || compression == alphaBitFields) {
        const std::int64_t rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
        pixelBytes = rowBytes * std::abs(height);
    }
    // Compressed rows have no fixed length; only the size the header states can be checked.
    return pixelsAt + pixelBytes > size;
}

std::variant<QImage, StagePictureRefusal> decodeStagePicture(const QByteArray &bytes, const QString &where)
{
    if (bytes.startsWith("BM") && bmpIsCutShort(bytes))
        return StagePictureRefusal{where, QCoreApplication::translate("zam::StagePictureFile", "ファイルが途中で切れています")};
    QBuffer buffer;
    buffer.setData(bytes);
    // Named, a BMP goes straight to Qt's own reader: guessing tries, and loads, every format plugin.
    QImageReader reader(&buffer, bytes.startsWith("BM") ? QByteArrayLiteral("bmp") : QByteArray());
    // The header's size first: a few bytes of RLE may say 5790 x 5790, seconds of decoding for
    // a picture the map could never show.
    if (const QSize size = reader.size(); size.isValid() && tooLargeForTheMap(size))
        return StagePictureRefusal{where, tooLargeReason(size)};
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return StagePictureRefusal{where, QCoreApplication::translate("zam::StagePictureFile", "絵として読めません")};
    return picture;
}

std::variant<QImage, StagePictureRefusal> loadStagePicture(const QString &path)
{
    const CappedRead file = readRegularFile(path, pictureFileCap);
    switch (file.status) {
    case CappedRead::Status::Missing:
        return StagePictureRefusal{path, QCoreApplication::translate("zam::StagePictureFile", "ファイルがありません")};
    case CappedRead::Status::Unreadable:
        return StagePictureRefusal{path, file.reason};
    case CappedRead::Status::Read:
        break;
    }
    if (file.cut)
        return StagePictureRefusal{path, fileTooLargeReason()};
    return decodeStagePicture(file.bytes, path);
}

} // namespace zam
