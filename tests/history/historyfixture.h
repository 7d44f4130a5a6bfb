// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/history/runhistory.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Failures name the texts, not their bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A run history in a temporary folder, and what it told the player.
class HistoryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // One line for the box, where and why under it; kept here as the box shows them unfolded.
        history.setMessenger([this](const QString &message, const QString &details) {
            EXPECT_FALSE(message.contains(u'\n')) << message.toStdString();
            told << message + u'\n' + details;
        });
    }

    QString path() const { return dir.filePath(QStringLiteral("history.sqlite")); }

    // A moment of play, `seconds` after 2026-12-13 08:04:05.123 UTC.
    static QDateTime at(int seconds)
    {
        return QDateTime(QDate(2026, 12, 13), QTime(8, 4, 5, 123), Qt::UTC).addSecs(seconds);
    }

    static zam::RunEnding wallRun(int stage, int lap, QDateTime started = at(0))
    {
        return {stage, zam::Mode::Normal, std::move(started), zam::RunEnding::How::Wall, lap, QPoint(5, 0), {}};
    }
    static zam::RunEnding clearRun(int stage, int lap, QDateTime started = at(0))
    {
        return {stage, zam::Mode::Normal, std::move(started), zam::RunEnding::How::Clear, lap, QPoint(8, 1),
                {{0, {1, 1}}, {1, {2, 1}}, {lap, {8, 1}}}};
    }

    QTemporaryDir dir;
    QStringList told;
    zam::RunHistory history{path()};
};
