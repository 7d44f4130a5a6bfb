// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace zam;

namespace {

CodePageBytes byTheSystem(const QString &text)
{
    // Stateless, so each call converts on its own. The result is exact only if the codec exists
    // and reported no error.
    QStringEncoder encoder("CP932", QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    return {bytes, encoder.isValid() && !encoder.hasError()};
}

CodePageText byTheSystem(const QByteArray &bytes)
{
    // Decoded text counts as exact when the decoder reported no error.
    QStringDecoder decoder("CP932", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return {text, !decoder.hasError()};
}

// Our conversion must match Qt's both in the bytes and in whether the conversion was exact.
void expectSameAsTheSystem(const QString &text)
{
    const CodePageBytes ours = toCodePage(text);
    const CodePageBytes system = byTheSystem(text);
    EXPECT_EQ(ours.bytes, system.bytes) << qPrintable(text);
    EXPECT_EQ(ours.exact, system.exact) << qPrintable(text);
}

void expectSameAsTheSystem(const QByteArray &bytes)
{
    const CodePageText ours = fromCodePage(bytes);
    const CodePageText system = byTheSystem(bytes);
    EXPECT_EQ(ours.text, system.text) << bytes.toHex().constData();
    EXPECT_EQ(ours.exact, system.exact) << bytes.toHex().constData();
}

} // namespace

// Every character the file can meet, alone and beside a character only the system turns.
TEST(CodePage, EveryCharacterComesOutAsTheSystemTurnsIt)
{
    // Every 16-bit code unit, lone surrogates included. Each one is also checked followed by a
    // character that takes two bytes.
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const QChar c(static_cast<char16_t>(u));
        expectSameAsTheSystem(QString(c));
        expectSameAsTheSystem(QString(c) + QStringLiteral("山"));
        // Stops at the first mismatch so one fault does not flood the output with tens of
        // thousands of failures.
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(CodePage, EveryOneAndTwoByteSequenceReadsAsTheSystemReadsIt)
{
    // Every single byte and every byte pair, 65,792 inputs in all, through our decoder and Qt's.
    for (int first = 0; first < 256; ++first) {
        expectSameAsTheSystem(QByteArray(1, static_cast<char>(first)));
        for (int second = 0; second < 256; ++second)
            expectSameAsTheSystem(QByteArray({static_cast<char>(first), static_cast<char>(second)}));
        // Ends after the first failing lead byte.
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(CodePage, NamesAsPlayersTypeThem)
{
    // The list includes the empty string, backslash and tilde, a lone surrogate code unit (0xD800)
    // and a tab.
    const QString names[] = {
        QString(),
        QStringLiteral("ABC"),
        QStringLiteral("a\\~"),
        QStringLiteral("ｱｲｳ"),
        QStringLiteral("ｶﾞｷﾞ"),
        QStringLiteral("山田"),
        QStringLiteral("Aｱ山"),
        QStringLiteral("～①"),
        QStringLiteral("〜"),
        QStringLiteral("A\xF0\x9F\x98\x80"),
        QString(QChar(0xD800)),
        QStringLiteral("A\tB"),
    };
    for (const QString &name : names) {
        expectSameAsTheSystem(name);
        // Bytes that the system produced are read back by our decoder and by the system's.
        expectSameAsTheSystem(byTheSystem(name).bytes);
    }
}

TEST(CodePage, HalfWidthKatakanaTakesOneByteEach)
{
    // Half-width katakana are one byte each on the way out and on the way back in.
    EXPECT_EQ(toCodePage(QStringLiteral("ｱｲｳ")).bytes, QByteArray("\xB1\xB2\xB3"));
    EXPECT_EQ(fromCodePage(QByteArray("\xB1\xB2\xB3")).text, QStringLiteral("ｱｲｳ"));
    EXPECT_EQ(fromCodePage(QByteArray("ABC")).text, QStringLiteral("ABC"));
}
