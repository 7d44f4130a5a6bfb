// SPDX-License-Identifier: GPL-3.0-or-later
// Text from files and other computers as the windows show it: on one line, in the direction it
// was written, and of a length a caption or a message can hold.
#include "logic/outsidetext.h"

#include <gtest/gtest.h>

using namespace zam;

namespace {

// One case: the text as it comes from outside, the length limit, and exactly what fitToShow must
// return for them.
struct OutsideText {
    const char *what;
    QString text;
    // The cases count this limit in characters as a reader sees them: an emoji counts once and a
    // kana with its combining mark counts once. When text is cut, the ellipsis takes one of the
    // places, so six kana with a limit of 5 give four kana and "…", and 10000 x with a limit of 60
    // give 59 x and "…".
    int maxLength;
    QString shown;
};

// Gives gtest the case's name to print when a case fails.
void PrintTo(const OutsideText &c, std::ostream *os) { *os << c.what; }

class FitToShow : public ::testing::TestWithParam<OutsideText> {};

TEST_P(FitToShow, GivesTextAWindowCanShow)
{
    EXPECT_EQ(fitToShow(GetParam().text, GetParam().maxLength), GetParam().shown);
}

// The character the variable names, shared by two cases.
const QString rightToLeftOverride = QString(QChar(0x202E));

// The empty prefix and the last lambda name each test FitToShow/<what>. gtest accepts only
// letters, digits and underscores in these names, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(, FitToShow, ::testing::Values(
    OutsideText{"PlainJapaneseAsItIs", QStringLiteral("はじめてのパック　第２集"), 60, QStringLiteral("はじめてのパック　第２集")},
    OutsideText{"LineBreaksAndTabsBecomeOneSpace", QStringLiteral("山と谷\r\n\n第二集\tｻﾞﾑ"), 60, QStringLiteral("山と谷 第二集 ｻﾞﾑ")},
    OutsideText{"UnicodeLineSeparators", QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x0085) + QStringLiteral("c"), 60, QStringLiteral("a b c")},
    OutsideText{"OtherControlsGo", QStringLiteral("a\x1b[31mb") + QChar(0x7F) + QChar(0x9B) + QChar(0) + QStringLiteral("c"), 60, QStringLiteral("a[31mbc")},
    OutsideText{"RightToLeftOverrideGoes", QStringLiteral("usb-pc") + rightToLeftOverride + QStringLiteral("cod.exe"), 60, QStringLiteral("usb-pccod.exe")},
    OutsideText{"EveryDirectionMarkGoes",
                QString(QChar(0x202A)) + QChar(0x202B) + QChar(0x202C) + QChar(0x202D) + QChar(0x2066) + QChar(0x2067)
                    + QChar(0x2068) + QChar(0x2069) + QChar(0x200E) + QChar(0x200F) + QChar(0x061C) + QStringLiteral("ok"),
                60, QStringLiteral("ok")},
    OutsideText{"SpacesAtTheEndsGo", QStringLiteral("\n  タイトル \n"), 60, QStringLiteral("タイトル")},
    OutsideText{"NothingButControls", QStringLiteral("\n\r\t") + rightToLeftOverride, 60, QString()},
    OutsideText{"HalfAPairIsMarkedAsNoCharacter", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), 60, QStringLiteral("a\uFFFDb")},
    OutsideText{"ExactlyTheLengthStaysWhole", QStringLiteral("あいうえお"), 5, QStringLiteral("あいうえお")},
    OutsideText{"OneMoreIsCutWithAnEllipsis", QStringLiteral("あいうえおか"), 5, QStringLiteral("あいうえ…")},
    OutsideText{"TenThousandCharacters", QString(10000, QLatin1Char('x')), 60, QString(59, QLatin1Char('x')) + u'…'},
    OutsideText{"AnEmojiIsOneCharacterAndNeverHalved", QStringLiteral("😀😀😀😀"), 3, QStringLiteral("😀😀…")},
    OutsideText{"AMarkStaysWithItsLetter", QStringLiteral("か\u3099か\u3099か\u3099"), 3, QStringLiteral("か\u3099か\u3099か\u3099")},
    OutsideText{"CutBeforeALetterWithItsMark", QStringLiteral("か\u3099か\u3099か\u3099か\u3099"), 3, QStringLiteral("か\u3099か\u3099…")}),
    [](const auto &testInfo) { return std::string(testInfo.param.what); });

} // namespace
