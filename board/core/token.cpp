// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/token.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUuid>

#include <array>

namespace zam::board {
namespace {

// The 32 bytes are drawn as 8 quint32 words (32 / 4), so this count has to stay a multiple of 4.
constexpr int tokenBytes = 32;
// 32 bytes in base64url without padding.
constexpr qsizetype tokenLength = 43;

// Both letter cases are accepted here; uuidFrom lower-cases the text after this check passes.
bool hexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

QString newToken()
{
    std::array<quint32, tokenBytes / 4> words{};
    // The words are filled from the system generator and then read back as raw bytes. Base64url
    // without padding turns 32 bytes into 43 characters, which is the tokenLength that bearerToken
    // checks for.
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char *>(words.data()), tokenBytes);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString tokenHash(const QString &token)
{
    // A token is base64url, so it is plain ASCII and toLatin1 loses nothing. toHex gives 64
    // lower-case hex digits.
    return QString::fromLatin1(QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex());
}

std::optional<QString> bearerToken(const QByteArray &authorization)
{
    static const QByteArray scheme = "bearer ";
    // The header must be exactly 7 + 43 = 50 bytes long. The scheme is compared after
    // lower-casing, so "Bearer" and "BEARER" both pass, but an extra space or trailing whitespace
    // is refused.
    if (authorization.size() != scheme.size() + tokenLength
        || authorization.left(scheme.size()).toLower() != scheme)
        return std::nullopt;
    const QByteArray token = authorization.mid(scheme.size());
    for (const char c : token) {
        // Only the base64url alphabet is accepted, so '+', '/' and '=' padding are all refused.
        const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!fits)
            return std::nullopt;
    }
    return QString::fromLatin1(token);
}

bool sameInConstantTime(const QByteArray &a, const QByteArray &b)
{
    // Texts of different lengths return at once: the length is not hidden, only the position where
    // the texts differ.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference = static_cast<unsigned char>(difference | (a[i] ^ b[i]));
    return difference == 0;
}

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::optional<QString> uuidFrom(const QString &text)
{
    // The length is 36: 32 hex digits plus 4 dashes, at positions 8, 13, 18 and 23.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != u'-' : !hexDigit(text[i]))
            return std::nullopt;
    }
    // The same UUID written in either case yields one lower-case form.
    return text.toLower();
}

} // namespace zam::board
