// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include <variant>

namespace zam::online {

// A board's address as the player wrote it, checked: http:// or https:// with a host, no user
// name or password (the token is the only credential, and it travels in a header), no fragment.
// The path, if any, is kept as the prefix of every call; a trailing slash is dropped.
// Otherwise the reason, in the player's words.
std::variant<QUrl, QString> boardAddressFrom(const QString &text);

// The same address as a key (for the token file): scheme, host, port and path, lower-case host.
QString boardKey(const QUrl &address);

} // namespace zam::online
