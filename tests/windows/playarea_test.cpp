// SPDX-License-Identifier: GPL-3.0-or-later
// The play area on its own, with no window around it, in both its layouts: it shows a game,
// hands it the player's pointer and says what came of a run; and the main window and the trial
// window each answer a run through theirs.
#include "logic/laptext.h"
#include "assets/imagepicture.h"
#include "courseeditor/trialwindow.h"
#include "play/playarea.h"
#include "tests/windows/mainwindow_fixture.h"

#include <QSignalSpy>

using namespace zam;

namespace {

// The fixture's course on the one stage of a set.
class CoursePictures : public StagePictureSource {
public:
    std::variant<StagePicture, StagePictureRefusal> load(int) override
    {
        return toStagePicture(MainWindowTest::coursePicture());
    }
};

QPoint onMap(QPoint picturePoint)
{
    return picturePoint + QPoint(StageMap::border, StageMap::border);
}

// From the start to the goal on `map`, the clock run for a tick or more on the way.
void runStartToGoal(StageMap *map, const std::function<bool()> &clockRan, const std::function<void()> &reachGoal)
{
    QTest::mousePress(map, Qt::LeftButton, {}, onMap(MainWindowTest::start));
    QTest::mouseRelease(map, Qt::LeftButton, {}, onMap(MainWindowTest::start));
    QTest::mouseMove(map, onMap(MainWindowTest::road));
    EXPECT_TRUE(QTest::qWaitFor(clockRan, 10'000)) << "the clock runs";
    QTest::mouseMove(map, onMap(MainWindowTest::afterRest));
    reachGoal();
}

struct LayoutCase {
    const char *name;
    PlayLayout layout;
    QSize size;
    // How the lap reads on the time label.
    QString (*lapShown)(LapTime lap);
};

void PrintTo(const LayoutCase &layout, std::ostream *os)
{
    *os << layout.name;
}

QString ticksShown(LapTime lap)
{
    return QString::number(lap);
}

class PlayAreaAlone : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(records.isValid());
        area.build(GetParam().layout);
        area.setHolderName(QStringLiteral("作者"));
        area.setGame(&game);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        game.load();
    }
    void TearDown() override { area.setGame(nullptr); }

    template<typename W = QWidget>
    W *child(const char *name) const
    {
        W *w = area.findChild<W *>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }

    QTemporaryDir records;
    DataLocation data = DataLocation::pack(records.path(), records.filePath(QStringLiteral("records")));
    StageSet stages = *StageSet::of(1, data);
    CoursePictures pictures;
    PlayArea area;
    Game game{area, pictures, stages, QString()};
};

// The whole game asks for the holder's name after the clear window; one stage tried over and
// over files the lap under the name it was given and says the run's end in a line.
TEST_P(PlayAreaAlone, ARunToTheGoalIsReportedWithItsLapAndFiledUnderTheHoldersName)
{
    const LayoutCase &layout = GetParam();
    EXPECT_EQ(area.size(), layout.size);
    const bool whole = layout.layout == PlayLayout::WholeGame;
    if (whole)
        QTest::mouseClick(child<QPushButton>("△R"), Qt::LeftButton);
    else
        game.nextStage();
    ASSERT_EQ(text("modestatus"), QStringLiteral("ﾉｰﾏﾙ"));

    QSignalSpy laps(&area, &PlayArea::lapFinished);
    QSignalSpy guard(&area, &PlayArea::guardChanged);
    auto *map = child<StageMap>("stagemap");
    const auto clockRan = [this] { return game.state().laptime >= 1; };
    runStartToGoal(map, clockRan, [&] {
        if (!whole) {
            QTest::mouseMove(map, onMap(MainWindowTest::goal));
            return;
        }
        EXPECT_TRUE(withNextModal([&] { QTest::mouseMove(map, onMap(MainWindowTest::goal)); }, [](QWidget *clear) {
            EXPECT_EQ(clear->objectName(), QStringLiteral("Form5"));
            QTest::mouseClick(clear->findChild<QPushButton *>(QStringLiteral("stageclearokbutton")), Qt::LeftButton);
        })) << "no stage-clear window";
    });

    ASSERT_EQ(laps.count(), 1);
    EXPECT_EQ(laps.at(0).at(0).value<Mode>(), Mode::Normal);
    const auto lap = laps.at(0).at(1).value<LapTime>();
    EXPECT_GE(lap, 1);
    EXPECT_EQ(text("time"), layout.lapShown(lap));
    ASSERT_TRUE(QTest::qWaitFor([&] { return guard.count() >= 1; }, 10'000)) << "a new record waits for its name";
    EXPECT_TRUE(guard.at(0).at(0).toBool());

    if (whole) {
        auto *nameBox = child<QLineEdit>("入力欄");
        ASSERT_TRUE(QTest::qWaitFor([nameBox] { return nameBox->isVisible(); }, 10'000));
        nameBox->setText(QStringLiteral("ABC"));
        QTest::mouseClick(child<QPushButton>("入力欄okbutton"), Qt::LeftButton);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return guard.count() == 2; }, 10'000)) << "the name was given";
    EXPECT_FALSE(guard.at(1).at(0).toBool());
    EXPECT_EQ(game.state().records.bestnames[recordSlot(1, Mode::Normal)], whole ? QStringLiteral("ABC") : QStringLiteral("作者"));
    EXPECT_EQ(text("besttime"), layout.lapShown(lap));
    if (!whole) {
        EXPECT_EQ(text("trialresult"), QStringLiteral("ゴール！　タイム %1").arg(secondsText(lap)));
        QTest::mouseClick(child<QPushButton>("modeselectbutton"), Qt::LeftButton);
        EXPECT_EQ(text("trialresult"), QString()) << "a new try starts from a blank line";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlayAreaAlone,
                         ::testing::Values(LayoutCase{"WholeGame", PlayLayout::WholeGame, {705, 653}, ticksShown},
                                           LayoutCase{"OneStage", PlayLayout::OneStage, {620, 549}, secondsText}),
                         [](const auto &test) { return std::string(test.param.name); });

// The main window's play area says the lap of a clear as the time label shows it.
TEST_F(MainWindowTest, TheMainWindowsPlayAreaReportsTheLapOfAClear)
{
    openWindow();
    auto *area = window->findChild<PlayArea *>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(window->centralWidget(), area);
    QSignalSpy laps(area, &PlayArea::lapFinished);
    click(QStringLiteral("△R"));
    runToGoal(2);
    ASSERT_EQ(laps.count(), 1);
    EXPECT_EQ(QString::number(laps.at(0).at(1).value<LapTime>()), text(QStringLiteral("time")));
}

// A clear in the trial window reaches whoever listens to the window, with the lap its play area
// reported and showed.
TEST_F(MainWindowTest, TheTrialWindowPassesOnTheLapOfAClear)
{
    auto trial = std::make_unique<TrialWindow>(toStagePicture(coursePicture()));
    trial->setAttribute(Qt::WA_DeleteOnClose, false);
    trial->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(trial.get()));
    auto *area = trial->findChild<PlayArea *>();
    ASSERT_NE(area, nullptr);
    QSignalSpy areaLaps(area, &PlayArea::lapFinished);
    QSignalSpy windowLaps(trial.get(), &TrialWindow::lapFinished);
    auto *time = trial->findChild<QLabel *>(QStringLiteral("time"));
    auto *map = trial->findChild<StageMap *>(QStringLiteral("stagemap"));
    runStartToGoal(map, [time] { return time->text() != secondsText(0); },
              [map] { QTest::mouseMove(map, onMap(MainWindowTest::goal)); });
    ASSERT_EQ(windowLaps.count(), 1);
    ASSERT_EQ(areaLaps.count(), 1);
    EXPECT_EQ(windowLaps.at(0).at(0).value<Mode>(), areaLaps.at(0).at(0).value<Mode>());
    EXPECT_EQ(windowLaps.at(0).at(1).value<LapTime>(), areaLaps.at(0).at(1).value<LapTime>());
    EXPECT_EQ(secondsText(windowLaps.at(0).at(1).value<LapTime>()), time->text());
}

} // namespace
