// SPDX-License-Identifier: GPL-3.0-or-later
// The stage renderer, run as the build runs it: a course it draws into a picture the game would
// refuse is no stage, and the tool says why in the game's words.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct RenderCase {
    const char *name;
    const char *course;
    bool drawn;        // exits 0 with the picture written
    QString mentions;  // what its error output says; empty: nothing at all
};

void PrintTo(const RenderCase &c, std::ostream *os) { *os << c.name; }

class StageRenderer : public ::testing::TestWithParam<RenderCase> {};

TEST_P(StageRenderer, WritesOnlyAPlayablePictureAndSaysWhatItFound)
{
    const RenderCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString coursePath = dir.filePath(QStringLiteral("my.course"));
    const QString picturePath = dir.filePath(QStringLiteral("my.bmp"));
    QFile course(coursePath);
    ASSERT_TRUE(course.open(QIODevice::WriteOnly));
    course.write(c.course);
    course.close();

    QProcess tool;
    tool.start(QStringLiteral(ZAM_STAGERENDER_TOOL), {coursePath, picturePath});
    ASSERT_TRUE(tool.waitForFinished(60'000));
    const QString said = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_EQ(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0, c.drawn) << said.toStdString();
    EXPECT_EQ(QFile::exists(picturePath), c.drawn);
    EXPECT_FALSE(QFile::exists(picturePath + QStringLiteral(".part")));
    if (c.mentions.isEmpty())
        EXPECT_EQ(said, QString());
    else
        EXPECT_TRUE(said.contains(c.mentions)) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, StageRenderer, ::testing::Values(
    RenderCase{"APlainCourse",
               "road\nfrom 100 100 width 20\nto 500 100\nstart 30\ngoal 30\n", true, {}},
    // The way back paints its goal over the whole start.
    RenderCase{"ACourseFoldedBackOverItsStart",
               "road\nfrom 100 100 width 20\nto 300 100\nto 100 100\nstart 30\ngoal 30\n", false,
               QStringLiteral("このステージの絵では遊べません。\n・スタート（青）がありません。")},
    // The way back runs right beside the way out: the picture plays, and the tool warns.
    RenderCase{"ACourseWhoseGoalLiesBesideItsStart",
               "road\nfrom 100 100 width 20\nto 300 100\nto 300 120\nto 100 120\nstart 30\ngoal 30\n", true,
               QStringLiteral("このステージの絵には気になる所があります。\n・スタートとゴールが接しています。")}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
