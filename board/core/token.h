// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zam::board {

// A player's secret: 32 random bytes from the system, base64url without padding. The board
// keeps only its hash.
QString newToken();
// Hex SHA-256 of the token's text.
QString tokenHash(const QString &token);
// The token of an "Authorization: Bearer TOKEN" header; nothing for any other header.
std::optional<QString> bearerToken(const QByteArray &authorization);
// Equal texts, in a time that does not depend on where they differ.
bool sameInConstantTime(const QByteArray &a, const QByteArray &b);

// A new random UUID, lower-case with dashes.
QString newUuid();
// The UUID in lower case when `text` is one (8-4-4-4-12 hex digits).
std::optional<QString> uuidFrom(const QString &text);

} // namespace zam::board
