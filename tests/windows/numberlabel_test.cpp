// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/formkit.h"
#include "widgets/numberlabel.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

using namespace zam;

namespace {

// One row of the table: the text put on both labels and the point size of the game font it is
// drawn in.
struct Case {
    const char *text;
    double points;
};

// Lets gtest name a failing row by its text and size, such as "42" at 15.75 pt, rather than by the
// struct's raw bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << '"' << c.text << "\" at " << c.points << " pt";
}

class NumberLabelTest : public ::testing::TestWithParam<Case> {};

// The lap time's look: the game's bold face, white on dark green, in its single frame.
QImage drawn(QLabel &label, const QString &text, double points)
{
    // Both labels get the same fixed 137 by 33 rectangle, so the two grabbed images share one size
    // and each pixel can be compared with the pixel at the same place.
    label.setGeometry(0, 0, 137, 33);
    label.setFont(gameFont(points));
    label.setAlignment(Qt::AlignCenter);
    setForeground(&label, 0xFFFFFF);
    setBackground(&label, 0x004040);
    label.setText(text);
    return label.grab().toImage();
}

} // namespace

// Drawn from the looked-up glyphs, a number shows the very pixels a plain label shows.
TEST_P(NumberLabelTest, ShowsThePixelsOfAPlainLabel)
{
    const Case c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    QWidget window;
    window.resize(300, 100);
    FramedLabel plain(QString(), &window);
    NumberLabel number(&window);
    const QImage expected = drawn(plain, text, c.points);
    // The number label goes through the very same setup as the plain one, so any difference in the
    // images comes from how each draws its text.
    const QImage actual = drawn(number, text, c.points);
    ASSERT_EQ(expected.size(), actual.size());
    // Counts all differing pixels rather than stopping at the first one, so a failure reports how
    // many differ.
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differing += expected.pixel(x, y) != actual.pixel(x, y);
    EXPECT_EQ(differing, 0) << c.text;
}

// Rows run from one to seven digits at the usual size, add a smaller and a larger size, and end
// with empty text, a minus sign and half-width katakana, which the number label must also draw
// exactly as a plain label does.
INSTANTIATE_TEST_SUITE_P(Texts, NumberLabelTest,
                         ::testing::Values(Case{"0", 21.75}, Case{"7", 21.75}, Case{"10", 21.75},
                                           Case{"123", 21.75}, Case{"4567", 21.75}, Case{"89012", 21.75},
                                           Case{"999999", 21.75}, Case{"1111111", 21.75}, Case{"42", 15.75},
                                           Case{"3068", 27.75}, Case{"", 21.75}, Case{"-12", 21.75},
                                           Case{"ﾉｰﾏﾙ", 21.75}));
