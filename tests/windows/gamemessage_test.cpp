// SPDX-License-Identifier: GPL-3.0-or-later
// The game's messages open without waiting once the game runs; only before its event loop does
// a message wait for its OK.
#include "tests/windows/modal.h"
#include "widgets/formkit.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zam;

namespace {

// The message in front, once it is there.
QMessageBox *openMessage()
{
    return qobject_cast<QMessageBox *>(activeModal());
}

TEST(GameMessage, OpensWithoutWaitingAndGoesOnceClosed)
{
    QWidget owner;
    bool closed = false;
    showGameMessage(&owner, QStringLiteral("ステージ1として保存しました。"), QStringLiteral("どこに"), [&] { closed = true; });
    QPointer<QMessageBox> box = openMessage();
    ASSERT_TRUE(box) << "open after the call returned";
    EXPECT_EQ(box->text(), QStringLiteral("ステージ1として保存しました。"));
    EXPECT_EQ(box->detailedText(), QStringLiteral("どこに"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("ザムロク"));
    EXPECT_FALSE(closed);

    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_TRUE(closed) << "heard of its close";
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 10'000)) << "gone once closed";
}

// Called while the event loop runs, the form meant for before it does not wait: the call
// returns with the message open, the loop goes on and answers it.
TEST(GameMessage, TheFormForBeforeTheEventLoopWaitsNotInsideIt)
{
    QEventLoop game;
    int levelInside = -1;
    bool returnedOpen = false;
    QTimer::singleShot(0, &game, [&] {
        levelInside = QThread::currentThread()->loopLevel();
        // Were it to wait, its OK is clicked from inside: the test then fails instead of hanging.
        onNextModal([](QWidget *message) { message->close(); });
        showGameMessageBeforeEventLoop(nullptr, QStringLiteral("ザムロクはもう起動しています。"));
        returnedOpen = QApplication::activeModalWidget() != nullptr;
    });
    // Leaves once the message is answered and gone from the modal stack, or after ten seconds.
    QTimer::singleShot(10'000, &game, &QEventLoop::quit);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &game, [&] {
        if (returnedOpen && !QApplication::activeModalWidget())
            game.quit();
    });
    watch.start(10);
    game.exec();
    EXPECT_EQ(levelInside, 1);
    EXPECT_TRUE(returnedOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "answered from the running loop";
}

} // namespace
