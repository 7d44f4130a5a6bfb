// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace zam {

// Why a typed record holder's name is turned down; the message says it to the player.
struct NameRefusal {
    QString message;
};

// The tests run in this order: empty, a rude word, then characters the file cannot hold
// (outside the Japanese Windows code page, or control characters that would break its lines).
std::optional<NameRefusal> refusalFor(const QString &name);

} // namespace zam
