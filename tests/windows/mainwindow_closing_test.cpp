// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the main window through its title bar while the course editor holds unsaved changes:
// the editor asks first; the game either stays whole or ends, never runs on with no window.
#include "tests/windows/mainwindow_fixture.h"
#include "courseeditor/coursepictureview.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

class ClosingWithTheEditor : public MainWindowTest {
protected:
    // The editor opened from the ステージ menu, with points clicked and not saved.
    QWidget *openChangedEditor()
    {
        window->findChild<QAction *>(QStringLiteral("menucourseeditor"))->trigger();
        QWidget *editor = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            editor = window->findChild<QWidget *>(QStringLiteral("courseeditor"));
            return editor && editor->isVisible();
        }, 10'000));
        if (!editor)
            return nullptr;
        auto *picture = editor->findChild<QWidget *>(QStringLiteral("coursepicture"));
        for (const zam::CoursePoint p : {zam::CoursePoint{60, 200}, zam::CoursePoint{540, 200}})
            QTest::mouseClick(picture, Qt::LeftButton, {}, zam::CoursePictureView::widgetPosition(p).toPoint());
        EXPECT_TRUE(editor->findChild<QAction *>(QStringLiteral("undo"))->isEnabled()) << "changed";
        return editor;
    }

    // No window of the game's is left on screen.
    static bool noWindowShown()
    {
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                return false;
        return true;
    }

    // Closes the main window as its title bar does, and answers the editor's question.
    bool closeAnswering(const QString &answer, QString *asked)
    {
        return clickOnModal([this] { window->windowHandle()->close(); }, answer, asked);
    }

    // The player's `steps` inside the application's own event loop, where the last window's
    // close ends the game as it does in play; the loop is left once they are done.
    static void inTheGame(const std::function<void()> &steps)
    {
        QTimer::singleShot(0, qApp, [&steps] {
            steps();
            QCoreApplication::exit(0);
        });
        QApplication::exec();
    }

    // The same, for steps that end the game: true when it left its loop by itself.
    static bool gameEndsAfter(const std::function<void()> &steps)
    {
        constexpr int stillRunning = 2;
        QTimer runsOn;
        runsOn.setSingleShot(true);
        QObject::connect(&runsOn, &QTimer::timeout, qApp, [] { QCoreApplication::exit(stillRunning); });
        QTimer::singleShot(0, qApp, [&] {
            steps();
            runsOn.start(10'000);
        });
        return QApplication::exec() != stillRunning;
    }
};

TEST_F(ClosingWithTheEditor, OnNoTheGameStaysWholeAndGoesOnAfterTheEditorCloses)
{
    openWindow();
    QPointer<QWidget> editor = openChangedEditor();
    ASSERT_TRUE(editor);

    inTheGame([&] {
        QString asked;
        ASSERT_TRUE(closeAnswering(QStringLiteral("いいえ"), &asked));
        EXPECT_TRUE(asked.contains(QStringLiteral("保存していない変更は消えます。よろしいですか？"))) << asked.toStdString();
        EXPECT_TRUE(window->isVisible()) << "the main window stays open";
        EXPECT_TRUE(editor && editor->isVisible()) << "and the editor with its changes";

        // The player gives the changes up in the editor itself: the game goes on in its window.
        ASSERT_TRUE(clickOnModal([&] { editor->close(); }, QStringLiteral("はい")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, 10'000));
        EXPECT_TRUE(window->isVisible());
        click(QStringLiteral("△R"));
        EXPECT_EQ(text(QStringLiteral("stageno")), QStringLiteral("1")) << "and plays on";
    });
}

TEST_F(ClosingWithTheEditor, OnYesBothWindowsGoAndTheGameEnds)
{
    openWindow();
    QPointer<QWidget> editor = openChangedEditor();
    ASSERT_TRUE(editor);

    QString asked;
    const bool ended = gameEndsAfter([&] { EXPECT_TRUE(closeAnswering(QStringLiteral("はい"), &asked)); });
    EXPECT_TRUE(asked.contains(QStringLiteral("保存していない変更は消えます。よろしいですか？"))) << asked.toStdString();
    EXPECT_TRUE(ended) << "the game ends with its last window";
    EXPECT_TRUE(noWindowShown());
}

// An editor without changes has nothing to ask: it goes with the game.
TEST_F(ClosingWithTheEditor, AnUnchangedEditorGoesWithTheGameUnasked)
{
    openWindow();
    window->findChild<QAction *>(QStringLiteral("menucourseeditor"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] {
        const QWidget *editor = window->findChild<QWidget *>(QStringLiteral("courseeditor"));
        return editor && editor->isVisible();
    }, 10'000));

    ModalWatch watch;
    const bool ended = gameEndsAfter([this] { window->windowHandle()->close(); });
    EXPECT_TRUE(ended);
    EXPECT_EQ(watch.opened, 0);
    EXPECT_TRUE(noWindowShown());
}

} // namespace
