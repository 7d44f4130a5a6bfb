// SPDX-License-Identifier: GPL-3.0-or-later
// The course renderer, the BMP writer and the game hold one and the same stage picture: a course
// is drawn in exactly the colours the game judges by, whichever headers a file happens to see.

#include "assets/imagepicture.h"
#include "stages/course/bmpfile.h"
#include "stages/course/courseparser.h"
#include "stages/course/courserender.h"
#include "tests/common/textpicture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zam::test {
namespace {

// One piece with a rest band in its middle; every colour the renderer draws has a known pixel.
StagePicture drawnCourse()
{
    const CourseParse parsed = parseCourse("road\nfrom 50 100 width 20\nto 450 100 rest 10\nstart 30\ngoal 40\n");
    EXPECT_TRUE(parsed.ok()) << parsed.errorLine << ": " << parsed.error;
    return renderCourse(parsed.course);
}

StagePicture readBackFromBmp(const StagePicture &picture)
{
    const std::vector<std::uint8_t> bytes = encodeBmp(picture);
    QImage image;
    EXPECT_TRUE(image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP"));
    return toStagePicture(image);
}

struct LegendPixel {
    char legend;
    QPoint where;

    friend void PrintTo(const LegendPixel &p, std::ostream *out)
    {
        *out << "'" << p.legend << "' at " << p.where.x() << "," << p.where.y();
    }
};

class DrawnColour : public testing::TestWithParam<LegendPixel> {};

TEST_P(DrawnColour, IsTheLegendColourTheGameReads)
{
    const auto [legend, where] = GetParam();
    const Colour drawn = drawnCourse().at(where);
    EXPECT_EQ(drawn, legendColour(legend));
    EXPECT_EQ(drawn, textPicture({std::string(1, legend).c_str()}).at({0, 0}));
}

TEST_P(DrawnColour, ComesBackFromTheBmpFileUnchanged)
{
    const auto [legend, where] = GetParam();
    EXPECT_EQ(readBackFromBmp(drawnCourse()).at(where), legendColour(legend));
}

INSTANTIATE_TEST_SUITE_P(, DrawnColour,
                         testing::Values(LegendPixel{'#', {300, 200}}, LegendPixel{'.', {80, 100}},
                                         LegendPixel{'r', {250, 100}}, LegendPixel{'s', {60, 100}},
                                         LegendPixel{'g', {420, 100}}),
                         [](const testing::TestParamInfo<LegendPixel> &p) {
                             switch (p.param.legend) {
                             case '#': return "wall";
                             case '.': return "road";
                             case 'r': return "rest";
                             case 's': return "start";
                             default: return "goal";
                             }
                         });

TEST(DrawnPicture, TheGameReadsBackEveryPixelTheRendererDrew)
{
    const StagePicture drawn = drawnCourse();
    EXPECT_EQ(readBackFromBmp(drawn), drawn);
}

} // namespace
} // namespace zam::test
