#include "ghoststore.h"

#include "atomicsave.h"
#include "regularfile.h"
#include "saveleftovers.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace zam {

GhostStore::GhostStore(const DataLocation &data)
    : data_(data)
{
}

SlotGhosts GhostStore::readAll(Folder folder, const Belongs &belongs) const
{
    QStringList files;
    for (int slot = 1; slot <= recordSlots; ++slot)
        files << data_.ghostFilePath(slot);
    if (folder == Folder::Ours)
        removeSaveLeftovers(files);
    SlotGhosts ghosts;
    for (int slot = 1; slot <= recordSlots; ++slot) {
        const CappedRead file = readRegularFile(files[slot - 1], ghostFileCap);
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
    for (int slot = 1; slot <= recordSlots; ++slot) {
        if (!kept[slot])
            continue;
        const Ghost &ghost = *kept[slot];
        const QString path = data_.ghostFilePath(slot);
        const QByteArray content = formatGhostFile(slot, ghost);
        const CappedRead onDisk = readRegularFile(path, ghostFileCap);
        if (onDisk.status == CappedRead::Status::Read && !onDisk.cut && onDisk.bytes == content)
            continue;
        const SaveOutcome saved = saveFileAtomically(path, content);
        if (!saved && !failed)
            failed = GhostWriteFailure{slot, ghost.lap, path, saved.failure};
    }
    return failed;
}

void GhostStore::removeStale(const KeptGhosts &kept) const
{
    for (int slot = 1; slot <= recordSlots; ++slot) {
        const QString path = data_.ghostFilePath(slot);
        if (!kept[slot] && QFileInfo(path).isFile())
            QFile::remove(path);
    }
}

} // namespace zam
