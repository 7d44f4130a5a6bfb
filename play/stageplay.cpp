// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/stageplay.h"


namespace zam {

StagePlay::StagePlay(GameView &view, const DataLocation &builtIn, const QString &savingOff)
    : location_(builtIn)
    , stages_(StageSet::builtIn(location_))
    , pictures_(stages_)
    , history_(savingOff.isNull() ? std::make_unique<RunHistory>(location_.historyFilePath()) : nullptr)
    , game_(view, pictures_, stages_, savingOff)
{
    keepHistory();
}

StagePlay::StagePlay(GameView &view, const DataLocation &builtIn, const StagePack &pack, const QString &savingOff)
    : pack_(pack)
    , location_(DataLocation::pack(pack.folder, packRecordFolder(builtIn, pack)))
    , stages_(StageSet::of(pack.stageCount, location_).value_or(StageSet::builtIn(location_)))
    , pictures_(stages_, pack.pictures)
    , history_(savingOff.isNull() ? std::make_unique<RunHistory>(location_.historyFilePath()) : nullptr)
    , game_(view, pictures_, stages_, savingOff)
{
    keepHistory();
}

std::variant<StagePicture, StagePictureRefusal> StagePlay::pictureOf(int stage) const
{
    return (pack_ ? FileStagePictures(stages_, pack_->pictures) : FileStagePictures(stages_)).load(stage);
}

void StagePlay::keepHistory()
{
    if (!history_)
        return;
    // What the history has to tell (a failed write, a damaged file) waits its turn with the
    // game's own messages, after the run's window.
    history_->setMessenger([this](const QString &message, const QString &details) {
        game_.tellPlayer(message, details);
    });
    game_.setRunLog(history_.get());
}

QString StagePlay::packRecordFolder(const DataLocation &builtIn, const StagePack &pack)
{
    // No records folder (no home) stays none: saves then fail and say so, as they do today.
    if (builtIn.recordFolder().isEmpty())
        return {};
    return packRecordsFolder(builtIn.recordFolder(), pack.recordsName);
}

} // namespace zam
