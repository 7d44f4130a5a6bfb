// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/tokenstore.h"

#include "logic/playerfolders.h"
#include "logic/storage/fileerror.h"
#include "logic/storage/regularfile.h"
#include "online/boardaddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zam::online {
namespace {

// The file's shape is {"boards": {<board key>: {"player": …, "token": …}}}.
const QLatin1String boardsKey("boards");
const QLatin1String playerKey("player");
const QLatin1String tokenKey("token");

// The board's tokens are 43 characters of base64url; anything else in the file is not one.
bool looksLikeToken(const QString &token)
{
    // The length must be 16 to 256, and only ASCII letters, ASCII digits, '-' and '_' are allowed.
    // The unicode() < 128 test rejects non-ASCII letters that isLetterOrNumber accepts. A
    // base64url token passes; one holding '+', '/' or '=' does not.
    if (token.size() < 16 || token.size() > 256)
        return false;
    for (const QChar c : token)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_'))
            return false;
    return true;
}

// The boards and their identities, or nothing when the file is missing or damaged.
std::optional<QJsonObject> readBoards(const QString &path)
{
    // An empty path means there is no settings folder.
    if (path.isEmpty())
        return std::nullopt;
    const CappedRead read = readRegularFile(path, TokenStore::fileCap);
    // A file that is unreadable or longer than fileCap (read.cut) counts as damaged, not partly
    // read.
    if (read.status != CappedRead::Status::Read || read.cut)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(read.bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue boards = document.object().value(boardsKey);
    if (!boards.isObject())
        return std::nullopt;
    return boards.toObject();
}

// The file is made for its owner alone before a byte of a token is in it: the save replaces it
// keeping its mode.
QString madeOwnersOnly(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Gives an empty string on success, and otherwise the reason. O_EXCL creates the file only
    // when it is absent, with mode 0600 from the start; EEXIST means it was already there.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    if (errno != EEXIST)
        return reasonForError(errno, FileAccess::Write);
    struct stat there {};
    // An existing regular file open to group or others is narrowed to 0600. A file that is not
    // regular, or that stat cannot see, is left for the save to meet.
    if (::stat(name.constData(), &there) == 0 && S_ISREG(there.st_mode) && (there.st_mode & 0077) != 0
        && ::chmod(name.constData(), 0600) != 0)
        return reasonForError(errno, FileAccess::Write);
    return {};
}

} // namespace

QString TokenStore::defaultPath()
{
    const QString config = playerConfigFolder();
    return config.isEmpty() ? QString() : config + QStringLiteral("/zamroku/board-tokens.json");
}

TokenStore::TokenStore(QString path)
    : path_(std::move(path))
{
}

std::optional<BoardIdentity> TokenStore::identityFor(const QUrl &board) const
{
    // Read afresh at each look-up, so a token saved by another store shows at once.
    const auto boards = readBoards(path_);
    if (!boards)
        return std::nullopt;
    // A board with no entry gives an empty object, whose empty token fails looksLikeToken.
    const QJsonObject entry = boards->value(boardKey(board)).toObject();
    const QString token = entry.value(tokenKey).toString();
    if (!looksLikeToken(token))
        return std::nullopt;
    return BoardIdentity{entry.value(playerKey).toString(), token};
}

SaveOutcome TokenStore::save(const QUrl &board, const BoardIdentity &identity) const
{
    if (path_.isEmpty())
        return {QCoreApplication::translate("zam::online::TokenStore", "設定フォルダーがありません")};
    // A missing or damaged file starts from no boards. insert replaces any entry already kept for
    // this board.
    QJsonObject boards = readBoards(path_).value_or(QJsonObject());
    boards.insert(boardKey(board), QJsonObject{{playerKey, identity.player}, {tokenKey, identity.token}});
    const QByteArray content = QJsonDocument(QJsonObject{{boardsKey, boards}}).toJson(QJsonDocument::Indented);

    // Recorded before madeOwnersOnly creates the file, so a failed save removes only a file this
    // save made.
    const bool existed = QFile::exists(path_);
    const QString folder = path_.left(path_.lastIndexOf(QLatin1Char('/')));
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    if (const QString failed = madeOwnersOnly(path_); !failed.isEmpty())
        return {failed};
    SaveOutcome saved = saveFileAtomically(path_, content);
    if (!saved && !existed)
        QFile::remove(path_);
    return saved;
}

} // namespace zam::online
