// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests drive the real widgets on Qt's offscreen platform, also when CTest's test
// discovery starts the binary without the test's environment.
#include "process/runtimefolder.h"
#include "widgets/formkit.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The player's own settings stay out of the tests, and the tests' out of them.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // Where no session named a runtime folder (the build listing the tests, CI), one as the game
    // itself finds it, so Qt has nothing to say and the games a test starts share it.
    const zam::RuntimeFolder runtime;
    QApplication app(argc, argv);
    zam::installGameFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
