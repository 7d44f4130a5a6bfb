// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/gameassets.h"

#include "assetfiles.h"
#include "logic/colour.h"
#include "tests/assets/pixelcount.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace zam::assets {
namespace {

using test::countPixels;
using test::isColour;

// The picture is decoded once and shared, so each test does not decode it again.
const QImage &title()
{
    static const QImage picture = titlePicture();
    return picture;
}

QRgb qtColour(Colour c)
{
    return toQtRgb(c);
}

TEST(TitlePicture, IsSixHundredByFourHundred)
{
    ASSERT_FALSE(title().isNull());
    EXPECT_EQ(title().size(), QSize(600, 400));
}

TEST(TitlePicture, IsStoredAsAnUncompressed24BitBmp)
{
    // The resource file is read directly, not the decoded image, to check how the file itself is
    // stored.
    QFile file(QStringLiteral(":/assets/") + QLatin1String(files::title));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 54 bytes is a 14-byte file header plus a 40-byte info header, the least that the checks
    // below read.
    ASSERT_GE(bytes.size(), 54);
    const char *h = bytes.constData();

    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(qFromLittleEndian<quint32>(h + 2), quint32(bytes.size()));
    EXPECT_EQ(qFromLittleEndian<qint32>(h + 18), 600);
    // qAbs is needed because a negative BMP height only marks rows stored top down.
    EXPECT_EQ(qAbs(qFromLittleEndian<qint32>(h + 22)), 400);
    EXPECT_EQ(qFromLittleEndian<quint16>(h + 28), 24);
    EXPECT_EQ(qFromLittleEndian<quint32>(h + 30), 0u); // no compression
    const quint32 pixelsAt = qFromLittleEndian<quint32>(h + 10);
    // After the pixel offset come 600 * 3 * 400 = 720000 bytes. A 1800-byte row is already a
    // multiple of four, so no row padding is expected.
    EXPECT_EQ(bytes.size() - qsizetype(pixelsAt), qsizetype(600 * 3 * 400));
}

TEST(TitlePicture, HasPureBlueSpecklesBigEnoughToPressOn)
{
    const QRgb blue = qtColour(colours::blue);
    const auto isBlue = isColour(blue);
    ASSERT_GT(countPixels(title(), title().rect(), isBlue), 0);

    bool block = false;
    // y + 1 and x + 1 keep each 2 x 2 patch inside the picture; both loops end at the first
    // all-blue patch.
    for (int y = 0; y + 1 < title().height() && !block; ++y) {
        for (int x = 0; x + 1 < title().width() && !block; ++x)
            block = countPixels(title(), QRect(x, y, 2, 2), isBlue) == 4;
    }
    EXPECT_TRUE(block) << "no 2 x 2 patch of pure blue";
}

TEST(TitlePicture, PureBlackCoversAtLeastATenth)
{
    const int black = countPixels(title(), title().rect(), isColour(qtColour(colours::black)));
    // Multiplying instead of dividing: for 600 x 400 this asks for at least 24000 black pixels.
    EXPECT_GE(black * 10, title().width() * title().height());
}

TEST(TitlePicture, HasNoPureRedOrGreen)
{
    for (const Colour c : {colours::red, colours::green}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(countPixels(title(), title().rect(), isColour(qtColour(c))), 0);
    }
}

TEST(TitlePicture, WhiteLettersLieAcrossTheMiddle)
{
    const auto isWhite = isColour(qtColour(colours::white));
    const QRect middle(0, 100, 600, 200);
    const int inMiddle = countPixels(title(), middle, isWhite);
    const int everywhere = countPixels(title(), title().rect(), isWhite);

    // The band holds 120000 pixels, so more than 12000 must be white; the next check puts every
    // white pixel inside it.
    EXPECT_GT(inMiddle * 10, middle.width() * middle.height()) << "letters too small";
    EXPECT_EQ(everywhere, inMiddle);
}

QPointF centreOf(const QImage &picture, const std::function<bool(QRgb)> &test)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (test(picture.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    // Returns the mean position of the matching pixels, or (-1, -1) when none match, which avoids
    // dividing by zero.
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

TEST(TitlePicture, GreyShadowStandsOutBelowRightOfTheLetters)
{
    const auto isShadowGrey = [](QRgb p) {
        // Equal channels between 0x40 and 0xC0 inclusive give a mid grey, excluding pure black and
        // pure white.
        return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) >= 0x40 && qRed(p) <= 0xC0;
    };
    const QRect middle(0, 100, 600, 200);
    ASSERT_GT(countPixels(title(), middle, isShadowGrey), 2000);

    // A shadow to the right of and below the letters shows up as a larger mean x and a larger mean
    // y.
    const QPointF letters = centreOf(title(), isColour(qtColour(colours::white)));
    const QPointF shadow = centreOf(title(), isShadowGrey);
    EXPECT_GT(shadow.x(), letters.x());
    EXPECT_GT(shadow.y(), letters.y());
}

TEST(TitlePicture, MagentaCreditSitsNearTheBottom)
{
    const auto isMagenta = isColour(qRgb(0xFF, 0x00, 0xFF));
    const QRect bottom(0, 300, 600, 100);
    const int inBottom = countPixels(title(), bottom, isMagenta);
    EXPECT_GT(inBottom, 300);
    // Equal counts mean there is no magenta outside the bottom 100 rows.
    EXPECT_EQ(countPixels(title(), title().rect(), isMagenta), inBottom);
}

} // namespace
} // namespace zam::assets
