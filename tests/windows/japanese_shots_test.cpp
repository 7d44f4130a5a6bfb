// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the game in Japanese, pixel for pixel as the pictures in shots/ show it: a
// change in what the player sees shows up here. With ZAM_RECORD_SHOTS=1 the pictures are
// written instead of compared (after a deliberate change of a window's look).
// The main window is compared by its client area and by its menu bar up to the end of the last
// menu there is now: menus added after it do not count. The bar is one picture in every state.
#include "tests/windows/windowtour.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace {

bool recording()
{
    return qEnvironmentVariable("ZAM_RECORD_SHOTS") == QStringLiteral("1");
}

// Where two pictures of one size differ: how many pixels and the rectangle around them.
struct Difference {
    int pixels = 0;
    QRect area;
};

Difference differenceOf(const QImage &a, const QImage &b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if ((lineA[x] & 0xFFFFFF) != (lineB[x] & 0xFFFFFF)) {
                ++d.pixels;
                d.area |= QRect(x, y, 1, 1);
            }
    }
    return d;
}

// Whether a test other than this one has started in this process.
bool anotherTestRanBefore()
{
    const auto *tests = ::testing::UnitTest::GetInstance();
    for (int s = 0; s < tests->total_test_suite_count(); ++s) {
        const ::testing::TestSuite *suite = tests->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            const ::testing::TestInfo *test = suite->GetTestInfo(t);
            if (test != tests->current_test_info() && test->result()->start_timestamp() != 0)
                return true;
        }
    }
    return false;
}

class JapaneseShots : public WindowTour {
protected:
    void SetUp() override
    {
        // Qt's font engines keep what they measured for the windows of the tests before, and a
        // title laid out after another in the same face comes out a shade apart: each test runs
        // in a process of its own, as CTest runs them.
        if (anotherTestRanBefore())
            GTEST_SKIP() << "compares only as the first test of its process (run it alone, or through ctest)";
        WindowTour::SetUp();
    }

    void look(const QString &name, QWidget *shown) override
    {
        ASSERT_NE(shown, nullptr) << name.toStdString();
        if (shown == window.get()) {
            compare(name, window->centralWidget());
            // Up to the right end of 成績, the last menu of the bar as these pictures were taken.
            QMenuBar *bar = window->menuBar();
            auto *last = window->findChild<QMenu *>(QStringLiteral("menustats"));
            ASSERT_NE(last, nullptr);
            const QRect lastItem = bar->actionGeometry(last->menuAction());
            ASSERT_TRUE(lastItem.isValid()) << "the 成績 menu is not on the bar";
            compare(QStringLiteral("main-menubar"), bar, QRect(0, 0, lastItem.right() + 1, bar->height()));
        } else {
            compare(name, shown);
        }
    }

private:
    static void compare(const QString &name, QWidget *widget, const QRect &area = QRect(QPoint(0, 0), QSize(-1, -1)))
    {
        const QImage shot = widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        const QString reference = QStringLiteral(ZAM_SHOTS_DIR "/%1.png").arg(name);
        if (recording()) {
            ASSERT_TRUE(shot.save(reference, "PNG", 0)) << reference.toStdString();
            return;
        }
        const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << "no picture " << reference.toStdString()
                                        << " (ZAM_RECORD_SHOTS=1 writes it)";
        // What was seen instead, beside the build, to look at.
        const QString seenFolder = QStringLiteral(ZAM_SHOTS_SEEN_DIR);
        const QString seen = seenFolder + QStringLiteral("/%1.png").arg(name);
        const auto keepSeen = [&] {
            QDir().mkpath(seenFolder);
            shot.save(seen, "PNG");
        };
        if (shot.size() != expected.size()) {
            keepSeen();
            ADD_FAILURE() << name.toStdString() << ": " << shot.width() << "x" << shot.height() << " instead of "
                          << expected.width() << "x" << expected.height() << "; seen: " << seen.toStdString();
            return;
        }
        const Difference d = differenceOf(shot, expected);
        if (d.pixels > 0) {
            keepSeen();
            ADD_FAILURE() << name.toStdString() << ": " << d.pixels << " pixels differ within " << d.area.x() << ","
                          << d.area.y() << " " << d.area.width() << "x" << d.area.height()
                          << "; seen: " << seen.toStdString();
        }
    }
};

TEST_F(JapaneseShots, TheMainWindowAtTheTitle)
{
    tourTitle();
}

TEST_F(JapaneseShots, ARunOnTheRestAndTheGameOverWindow)
{
    tourRunAndGameOver();
}

TEST_F(JapaneseShots, TheStageClearWindowAndTheNameEntry)
{
    tourBestLap();
}

TEST_F(JapaneseShots, TheRankingHelpVersionAndQuitWindows)
{
    tourInfoWindows();
}

TEST_F(JapaneseShots, TheStatsWindowWithoutItsChart)
{
    tourStats();
}

TEST_F(JapaneseShots, TheStageLists)
{
    tourStageList();
}

TEST_F(JapaneseShots, TheCourseEditorItsTrialAndItsPackDialog)
{
    tourCourseEditor();
}

} // namespace
