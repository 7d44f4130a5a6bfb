// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/ghoststore.h"

#include "logic/storage/atomicsave.h"
#include "logic/storage/regularfile.h"
#include "logic/storage/saveleftovers.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace zam {

GhostStore::GhostStore(StageSet stages)
    : stages_(stages)
{
}

SlotGhosts GhostStore::readAll(Folder folder, const Belongs &belongs) const
{
    // Copies the set of slots it is given, so slots the set lacks get no read, write or removal in
    // any method below.
    const QList<int> slots = stages_.slots();
    QStringList files;
    for (const int slot : slots)
        files << stages_.ghostFilePath(slot);
    // Leftovers are cleared for every slot's path before the first read, so a half-written save
    // from a killed run is never parsed; a shared folder is only read.
    if (folder == Folder::Ours)
        removeSaveLeftovers(files);
    SlotGhosts ghosts;
    for (const int slot : slots) {
        const CappedRead file = readRegularFile(stages_.ghostFilePath(slot), ghostFileCap);
        // A failed read, or one cut at the cap, gives that slot no ghost; the other slots are
        // still read.
        if (file.status != CappedRead::Status::Read || file.cut)
            continue;
        auto ghost = parseGhostFile(slot, file.bytes);
        if (ghost && belongs(slot, *ghost))
            ghosts[slot] = std::move(ghost);
    }
    return ghosts;
}

// Most ghosts are already on the disk as they are: those are left alone.
std::optional<GhostWriteFailure> GhostStore::writeChanged(const KeptGhosts &kept) const
{
    std::optional<GhostWriteFailure> failed;
    for (const int slot : stages_.slots()) {
        if (!kept[slot])
            continue;
        const Ghost &ghost = *kept[slot];
        const QString path = stages_.ghostFilePath(slot);
        const QByteArray content = formatGhostFile(slot, ghost);
        const CappedRead onDisk = readRegularFile(path, ghostFileCap);
        // A file that already holds exactly these bytes is not rewritten; a cut or failed read
        // never matches, so that file is written again.
        if (onDisk.status == CappedRead::Status::Read && !onDisk.cut && onDisk.bytes == content)
            continue;
        const SaveOutcome saved = saveFileAtomically(path, content);
        // Only the first failure is kept, but the loop goes on and tries every later slot.
        if (!saved && !failed)
            failed = GhostWriteFailure{slot, ghost.lap, path, saved.failure};
    }
    return failed;
}

void GhostStore::removeStale(const KeptGhosts &kept) const
{
    for (const int slot : stages_.slots()) {
        const QString path = stages_.ghostFilePath(slot);
        // Only a regular file is removed; a missing path or a folder of that name is left alone,
        // and a failed removal is not reported.
        if (!kept[slot] && QFileInfo(path).isFile())
            QFile::remove(path);
    }
}

} // namespace zam
