// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue is installed on an application object, as the game installs it.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    const QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
