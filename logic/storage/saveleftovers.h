// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace zam {

// Removes the leftovers of killed saves of the given files, all lying in one folder, in one look
// at the folder: regular files named like one of them plus the save's mark and six letters or
// digits (savemark.h). Nothing else. Only safe while no other game saves into the same folder.
void removeSaveLeftovers(const QStringList &paths);

} // namespace zam
