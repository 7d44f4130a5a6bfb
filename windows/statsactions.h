// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace zam {

class StagePlay;
class StatsWindow;

// The 成績 menu's work for the main window: the window of a stage's own runs, and the history
// written out as CSV and what came of it.
class StatsActions : public QObject {
    Q_OBJECT
public:
    // Where the CSV is written, offered `suggested` first; a file dialog unless set (tests).
    using CsvFileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;

    explicit StatsActions(QWidget *window);
    ~StatsActions() override;

    void setCsvFileChooser(CsvFileChooser chooser) { chooseCsvFile_ = std::move(chooser); }
    // Where the chart's module is looked for; the game's own folders unless set (tests).
    // Heeded until the 成績 window is first opened.
    void setChartFolders(QStringList folders) { chartFolders_ = std::move(folders); }

    // The figures of one stage in one mode of the set in play, which keeps a history.
    void showStats(StagePlay &play, int stage, Mode mode);
    // Asks without waiting; `chosen` hears the file once the player picks one.
    void chooseCsvFile(std::function<void(const QString &path)> chosen);
    // Where it went, or why it did not (`failure` not null): the main window has no status line
    // to say it in.
    void tellExport(const QString &path, const QString &failure);

private:
    QWidget *window_;
    CsvFileChooser chooseCsvFile_;
    QStringList chartFolders_;
    // Shown again at every opening: each new one added memory.
    StatsWindow *stats_ = nullptr;
    std::unique_ptr<QMessageBox> message_;
};

} // namespace zam
