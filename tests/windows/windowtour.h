// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every window of the game, opened the way a player opens it and held in a fixed state: the main
// window at the title, in a run, at the name entry after a best lap; the run-end, ranking, screen
// explanation, version, quit, stage list and 成績 windows; the course editor, its trial and its
// pack dialog. A test derives from the tour and says what it does with each window in look().
// Nothing shown depends on the clock, the machine's speed or the release: the lap counts and the
// version, which do, are set to a fixed text before a window is looked at.

#include "courseeditor/courseeditorwindow.h"
#include "courseeditor/packstagedialog.h"
#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "logic/history/runhistory.h"
#include "play/tickclock.h"
#include "process/preferences.h"
#include "tests/windows/mainwindow_fixture.h"
#include "windows/packwindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QStyleHints>

#include <functional>
#include <vector>

class WindowTour : public MainWindowTest {
protected:
    // What the test does with a window in the state the tour holds it in. The window stays as it
    // is until look() returns.
    virtual void look(const QString &name, QWidget *window) = 0;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A text cursor drawn steadily, not blinking on and off with the clock.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        // The 成績 window's dates in the same zone wherever the test runs.
        qputenv("TZ", "UTC");
        QFile::remove(zam::Preferences::filePath());
    }
    void TearDown() override
    {
        window.reset();
        QFile::remove(zam::Preferences::filePath());
    }

    // The names the records of the tour are held by, as players typed them.
    static QStringList holderNames() { return {QStringLiteral("ｻﾞﾑ"), QStringLiteral("ABC"), QStringLiteral("XYZ")}; }

    // ---- the tour, a part per test ----

    void tourTitle()
    {
        openWindow();
        lookAtMain(QStringLiteral("main-title"));
    }

    // On the rest colour, where the clock stands still; then into a wall.
    void tourRunAndGameOver()
    {
        openWindow();
        click(QStringLiteral("△R"));
        pressMap(start);
        moveMap(road);
        moveMap(rest);
        auto *clock = window->findChild<zam::TickClock *>(QStringLiteral("Timer"));
        ASSERT_NE(clock, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([clock] { return clock->interval() == 0; }, 10'000)) << "the clock stops on the rest";
        fixLapTexts({QStringLiteral("time")});
        lookAtMain(QStringLiteral("main-run"));

        ASSERT_TRUE(withNextModal([this] { moveMap(wall); }, [this](QWidget *over) {
            look(QStringLiteral("gameover"), over);
            QTest::mouseClick(over->findChild<QPushButton *>(QStringLiteral("gameoverokbutton")), Qt::LeftButton);
        })) << "no game over window";
    }

    // The clear window, then the name entry under a new best lap.
    void tourBestLap()
    {
        openWindow();
        click(QStringLiteral("△R"));
        runToGoal(1, [this] { look(QStringLiteral("stageclear"), QApplication::activeModalWidget()); });
        auto *nameBox = child(QStringLiteral("入力欄"));
        ASSERT_TRUE(nameBox->isVisible());
        fixLapTexts({QStringLiteral("time"), QStringLiteral("besttime")});
        // The desktop gives the main window back its activation (offscreen nobody does).
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow() && QApplication::focusWidget() == nameBox; },
                                    10'000));
        lookAtMain(QStringLiteral("main-nameentry"));
    }

    // The windows behind the main window's buttons, on a record file with a few records.
    void tourInfoWindows()
    {
        writeRecords();
        openWindow();
        ASSERT_TRUE(withNextModal([this] { click(QStringLiteral("rankingbutton")); }, [this](QWidget *ranking) {
            look(QStringLiteral("ranking"), ranking);
            QTest::mouseClick(ranking->findChild<QPushButton *>(QStringLiteral("△R")), Qt::LeftButton);
            look(QStringLiteral("ranking-reverse"), ranking);
            QTest::mouseClick(ranking->findChild<QPushButton *>(QStringLiteral("rankingokbuttomn")), Qt::LeftButton);
        })) << "no ranking";
        lookAtModal(QStringLiteral("helpbutton"), QStringLiteral("help"), QStringLiteral("helpokbutton"));
        // The version changes with every release: a fixed one stands in.
        lookAtModal(QStringLiteral("verbutton"), QStringLiteral("version"), QStringLiteral("verok"), [](QWidget *version) {
            auto *shown = version->findChild<QLabel *>(QStringLiteral("verver"));
            ASSERT_NE(shown, nullptr);
            shown->setText(QStringLiteral("ver 1.0"));
        });
        lookAtModal(QStringLiteral("endbutton"), QStringLiteral("quit"), QStringLiteral("いいえ"));
    }

    // The 成績 window of stage 1 on a history of a few runs, without its chart's module.
    void tourStats()
    {
        writeHistory();
        openWindow();
        window->setChartFolders({dir.filePath(QStringLiteral("no-chart-here"))});
        window->findChild<QAction *>(QStringLiteral("menustatswindow"))->trigger();
        auto *stats = window->findChild<QDialog *>(QStringLiteral("statswindow"));
        ASSERT_NE(stats, nullptr);
        auto *status = stats->findChild<QLabel *>(QStringLiteral("statsstatus"));
        auto *attempts = stats->findChild<QLabel *>(QStringLiteral("statsattempts"));
        ASSERT_NE(status, nullptr);
        ASSERT_NE(attempts, nullptr);
        // The figures come from a thread of the window's own.
        ASSERT_TRUE(QTest::qWaitFor([&] { return stats->isActiveWindow() && !attempts->text().isEmpty(); }, 10'000));
        look(QStringLiteral("stats"), stats);
        QTest::mouseClick(stats->findChild<QPushButton *>(QStringLiteral("statsok")), Qt::LeftButton);
    }

    // The stage list of the built-in stages, and one of a pack with every medal.
    void tourStageList()
    {
        writeRecords();
        openWindow();
        ASSERT_TRUE(withNextModal([this] { window->findChild<QAction *>(QStringLiteral("menupacklist"))->trigger(); },
                                  [this](QWidget *list) {
                                      look(QStringLiteral("stagelist"), list);
                                      QTest::mouseClick(list->findChild<QPushButton *>(QStringLiteral("packokbutton")),
                                                        Qt::LeftButton);
                                  }))
            << "no stage list";

        using zam::Medal;
        std::vector<zam::PackRow> rows;
        for (const Medal medal : {Medal::Author, Medal::Gold, Medal::Silver, Medal::Bronze, Medal::None})
            rows.push_back({.stage = static_cast<int>(rows.size()) + 1, .best = 1020 + 100 * static_cast<int>(rows.size()),
                            .holder = QStringLiteral("ABC"), .authorTime = 1000, .medal = medal});
        rows.push_back({.stage = 1, .mode = zam::Mode::Reverse});
        zam::PackWindow medals(QStringLiteral("MEDALS"), rows);
        medals.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&medals));
        look(QStringLiteral("stagelist-medals"), &medals);
    }

    // The course editor on the game's first stage, its trial, and the dialog that saves into a
    // pack, for a pack that has no title yet.
    void tourCourseEditor()
    {
        openWindow();
        window->findChild<QAction *>(QStringLiteral("menucourseeditor"))->trigger();
        auto *editor = window->findChild<zam::CourseEditorWindow *>(QStringLiteral("courseeditor"));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        editor->findChild<QAction *>(QStringLiteral("builtInCourse1"))->trigger();
        look(QStringLiteral("courseeditor"), editor);

        editor->findChild<QAction *>(QStringLiteral("trialRun"))->trigger();
        auto *trial = editor->findChild<QWidget *>(QStringLiteral("trialrun"));
        ASSERT_NE(trial, nullptr);
        trial->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(trial));
        look(QStringLiteral("trial"), trial);
        trial->close();

        const QString packFolder = dir.filePath(QStringLiteral("new-pack"));
        ASSERT_TRUE(QDir().mkpath(packFolder));
        zam::PackStageDialog numbering(packFolder, editor);
        // The temporary folder's name is random, and so would be the dialog's width.
        auto *shownFolder = numbering.findChild<QLabel *>(QStringLiteral("packFolder"));
        ASSERT_NE(shownFolder, nullptr);
        shownFolder->setText(QStringLiteral("/home/player/new-pack"));
        numbering.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&numbering));
        look(QStringLiteral("packstage"), &numbering);
    }

private:
    // The main window, once it is the active window again.
    void lookAtMain(const QString &name)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        look(name, window.get());
    }

    // The window a main-window button opens, `prepare`d, closed again with `closeButton`.
    void lookAtModal(const QString &button, const QString &name, const QString &closeButton,
                     const std::function<void(QWidget *)> &prepare = {})
    {
        ASSERT_TRUE(withNextModal([&] { click(button); }, [&](QWidget *opened) {
            if (prepare)
                prepare(opened);
            look(name, opened);
            auto *close = opened->findChild<QAbstractButton *>(closeButton);
            EXPECT_NE(close, nullptr) << closeButton.toStdString();
            if (close)
                QTest::mouseClick(close, Qt::LeftButton);
            else
                opened->close();
        })) << "no window behind " << button.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10'000));
    }

    // The lap labels count with the clock: how far depends on the machine, so a fixed number
    // stands in. The clock is stopped by then, so nothing writes over it.
    void fixLapTexts(const QStringList &labels)
    {
        for (const QString &name : labels)
            child<QLabel>(name)->setText(QStringLiteral("1234"));
    }

    // Stage 1 and 2 in normal mode and stage 1 in reverse hold records, with a valid check value.
    void writeRecords()
    {
        zam::RecordTable table = zam::RecordTable::fresh();
        const auto put = [&table](int stage, zam::Mode mode, zam::LapTime lap, const QString &name) {
            const auto slot = static_cast<std::size_t>(zam::recordSlot(stage, mode));
            table.besttimes[slot] = lap;
            table.bestnames[slot] = name;
        };
        const QStringList holders = holderNames();
        put(1, zam::Mode::Normal, 1234, holders[0]);
        put(2, zam::Mode::Normal, 2345, holders[1]);
        put(1, zam::Mode::Reverse, 1500, holders[2]);
        table.besttimes[zam::checkValueSlot] = zam::checkValue(table);
        ASSERT_TRUE(zam::saveBestLapFile(data().recordFilePath(), table));
    }

    // Stage 1 in normal mode: three clears and a wall, at fixed moments.
    void writeHistory()
    {
        using How = zam::RunEnding::How;
        const QDateTime first(QDate(2026, 12, 13), QTime(2, 20), Qt::UTC);
        const std::vector<zam::RunEnding> runs{
            {1, zam::Mode::Normal, first, How::Clear, 1500, goal, {}},
            {1, zam::Mode::Normal, first.addSecs(60), How::Wall, 40, wall, {}},
            {1, zam::Mode::Normal, first.addSecs(120), How::Clear, 1234, goal, {}},
            {1, zam::Mode::Normal, first.addSecs(180), How::Clear, 1350, goal, {}},
        };
        zam::RunHistory history(data().historyFilePath());
        for (const zam::RunEnding &run : runs)
            history.runEnded(run);
        ASSERT_FALSE(history.lastWriteFailed());
    }
};
