// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace zam {
namespace {

// Named for QStringEncoder and QStringDecoder, which are reached only when some character or byte
// falls outside the one-to-one ranges below.
constexpr char codePageName[] = "CP932";

// Half-width katakana: one byte each, A1..DF for U+FF61..U+FF9F.
constexpr char16_t katakanaFirst = 0xFF61;
constexpr char16_t katakanaLast = 0xFF9F;
constexpr unsigned char katakanaByte = 0xA1;

bool isPrintableAscii(unsigned c)
{
    return c >= 0x20 && c <= 0x7E;
}

bool isSingleByteCharacter(QChar c)
{
    return isPrintableAscii(c.unicode()) || (c.unicode() >= katakanaFirst && c.unicode() <= katakanaLast);
}

bool isSingleByte(char b)
{
    const auto u = static_cast<unsigned char>(b);
    // The top byte is 0xA1 + (0xFF9F − 0xFF61) = 0xA1 + 0x3E = 0xDF.
    return isPrintableAscii(u) || (u >= katakanaByte && u <= katakanaByte + (katakanaLast - katakanaFirst));
}

} // namespace

CodePageBytes toCodePage(const QString &text)
{
    // An empty string passes all_of and comes back as empty bytes, exact.
    if (std::all_of(text.cbegin(), text.cend(), isSingleByteCharacter)) {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        std::transform(text.cbegin(), text.cend(), bytes.begin(), [](QChar c) {
            const char16_t u = c.unicode();
            // Katakana shift by a fixed offset: U+FF71 gives 0xFF71 − 0xFF61 + 0xA1 = 0xB1.
            return static_cast<char>(u < 0x80 ? u : u - katakanaFirst + katakanaByte);
        });
        return {bytes, true};
    }
    // Not exact when the codec cannot be had or a character has no bytes in it.
    QStringEncoder encoder(codePageName, QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    return {bytes, encoder.isValid() && !encoder.hasError()};
}

CodePageText fromCodePage(const QByteArray &bytes)
{
    // A single byte outside these ranges, such as the lead byte of a double-byte character, sends
    // the whole text to the decoder.
    if (std::all_of(bytes.cbegin(), bytes.cend(), isSingleByte)) {
        QString text(bytes.size(), Qt::Uninitialized);
        std::transform(bytes.cbegin(), bytes.cend(), text.begin(), [](char b) {
            const auto u = static_cast<unsigned char>(b);
            // The reverse offset: byte 0xB1 gives U+FF71.
            return QChar(u < 0x80 ? char16_t(u) : char16_t(u - katakanaByte + katakanaFirst));
        });
        return {text, true};
    }
    QStringDecoder decoder(codePageName, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return {text, !decoder.hasError()};
}

} // namespace zam
