// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QSize>

// A BMP of a few bytes that says it is `size` large: 8 bits a pixel, run-length coded. Its
// pixels are a blue start and a red goal side by side in the bottom left corner, then the
// end-of-picture mark. Decoded, it is a stage of `size` played as it is, the start touching the
// goal whatever the decoder leaves in the rest; its header alone tells the size.
inline QByteArray rleBmpClaiming(QSize size)
{
    constexpr quint32 headers = 14 + 40;
    constexpr quint32 palette = 3 * 4;
    const QByteArray pixels("\x01\x01\x01\x02\x00\x01", 6); // one blue, one red, end of picture
    QByteArray bmp;
    QDataStream out(&bmp, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(headers + palette + pixels.size()) << quint32(0) << quint32(headers + palette);
    out << quint32(40) << qint32(size.width()) << qint32(size.height()) << quint16(1) << quint16(8)
        << quint32(1) /* RLE8 */ << quint32(pixels.size()) << quint32(2835) << quint32(2835) << quint32(3) << quint32(0);
    out << quint32(0x00000000) << quint32(0x000000FF) << quint32(0x00FF0000); // black, blue, red
    out.writeRawData(pixels.constData(), static_cast<int>(pixels.size()));
    return bmp;
}
