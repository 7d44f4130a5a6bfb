// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace zam {

class LapChartPlugin;

// Finds the 成績 chart's module in the folders given, in their order, the first time it is asked
// for, and keeps what it found (or that it found nothing) from then on. Code is loaded only from
// the absolute folders given: never from the current folder, never from a folder the environment
// names.
class LapChartLoader {
public:
    explicit LapChartLoader(QStringList folders);

    // Where the game itself lives: beside the program (the portable build folder), then where
    // an installed game keeps its modules, relative to the program.
    static QStringList gameFolders();
    // The module's file name in those folders.
    static QString moduleFileName();

    // Null when no folder holds a module that loads; failure() then says why.
    LapChartPlugin *plugin();
    const QString &failure() const { return failure_; }

private:
    void load();

    QStringList folders_;
    bool tried_ = false;
    LapChartPlugin *plugin_ = nullptr; // Qt's plugin loader keeps it for the rest of the game
    QString failure_;
};

} // namespace zam
