// SPDX-License-Identifier: GPL-3.0-or-later
// The board's tests start real board processes: QProcess wants an application object.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <csignal>

int main(int argc, char *argv[])
{
    // A board may close a connection while a too large body is still being written to it.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
