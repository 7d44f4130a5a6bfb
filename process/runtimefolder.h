// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>

#include <optional>

namespace zam {

// Qt and the game's wake-up socket keep their sockets in the session's runtime folder. Started
// outside a desktop session's login (su, ssh, a service), XDG_RUNTIME_DIR is unset and Qt says so
// on stderr each time it falls back to a folder of its own. The game names that folder itself
// first, one per user, so a second start still finds the first game's socket. Only a folder
// that someone else made or opened to others is passed over for a fresh one of this process,
// which lives as long as this object.
class RuntimeFolder {
public:
    RuntimeFolder();

private:
    std::optional<QTemporaryDir> fresh_;
};

} // namespace zam
