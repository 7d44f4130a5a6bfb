// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/lapchart/lapchartloader.h"

#include "logic/diagnostics.h"

#include "logic/messagedetails.h"
#include "widgets/lapchart/lapchartplugin.h"
#include "widgets/lapchart/wholemodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <utility>

namespace zam {

LapChartLoader::LapChartLoader(QStringList folders)
    : folders_(std::move(folders))
{
}

QStringList LapChartLoader::gameFolders()
{
    // The folder the running program's file is in.
    const QString program = QCoreApplication::applicationDirPath();
    // The relative path is joined to the program's folder, and cleanPath folds away any . or ..
    // steps the join left in it.
    return {program, QDir::cleanPath(program + QLatin1Char('/') + QStringLiteral(ZAM_CHART_MODULE_FROM_PROGRAM))};
}

QString LapChartLoader::moduleFileName()
{
    return QStringLiteral(ZAM_CHART_MODULE_FILE);
}

LapChartPlugin *LapChartLoader::plugin()
{
    // The search runs once only: after a failure, later calls return null at once and failure()
    // keeps the reasons from that first search.
    if (!tried_) {
        tried_ = true;
        load();
    }
    return plugin_;
}

void LapChartLoader::load()
{
    QStringList reasons;
    for (const QString &folder : folders_) {
        // A relative folder would be looked up from the current folder, so it is passed over
        // without a reason.
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString path = QDir(folder).filePath(moduleFileName());
        // A folder without the file gives no reason, so reasons come only from files that exist.
        if (!QFileInfo(path).isFile())
            continue;
        // A truncated file is refused before QPluginLoader maps it. Its reason is kept, and the
        // next folder is tried.
        if (const QString cut = cutShortModule(path); !cut.isEmpty()) {
            reasons << whereAndWhy(path, cut);
            continue;
        }
        QPluginLoader loader(path);
        QObject *module = loader.instance();
        if (auto *found = qobject_cast<LapChartPlugin *>(module)) {
            plugin_ = found;
            // Once a module loads, the reasons gathered from earlier folders are dropped and
            // failure() is empty.
            failure_.clear();
            return;
        }
        // A module that loaded but is not a chart plugin gets its own message; a module that
        // failed to load gets the loader's error.
        reasons << whereAndWhy(path, module ? QCoreApplication::translate("zam::LapChartLoader", "グラフの部品ではありません") : loader.errorString());
    }
    // No folder held the file at all, so the one reason names the file and every folder in the
    // list, relative ones included.
    if (reasons.isEmpty()) {
        QStringList searched;
        for (const QString &folder : folders_)
            searched << QDir::toNativeSeparators(folder);
        reasons << QCoreApplication::translate("zam::LapChartLoader", "グラフの部品 %1 が見つかりません。探した場所：\n%2").arg(moduleFileName(), searched.join(QLatin1Char('\n')));
    }
    failure_ = reasons.join(QLatin1Char('\n'));
    qCWarning(zamDiagnostics).noquote() << "the chart module could not be loaded:" << failure_;
}

} // namespace zam
