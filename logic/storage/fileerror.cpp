// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/storage/fileerror.h"

#include <cerrno>

namespace zam {

QString reasonForError(int errorNumber, FileAccess access)
{
    const bool writing = access == FileAccess::Write;
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return writing ? QStringLiteral("書き込む権限がありません") : QStringLiteral("読み取りが許可されていません");
    case EIO:
        return writing ? QStringLiteral("ディスクの読み書きに失敗しました")
                       : QStringLiteral("読み込み中に入出力エラーが起きました");
    case EISDIR:
        return QStringLiteral("ファイルではなくフォルダーです");
    case ENOTDIR:
        return QStringLiteral("フォルダーのあるべき場所にファイルがあります");
    case ELOOP:
        return QStringLiteral("リンクが循環しています");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます");
    case ENAMETOOLONG:
        return QStringLiteral("パスが長すぎます");
    case EROFS:
        return QStringLiteral("読み取り専用の場所です");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクに空きがありません");
    default:
        // The system's own text, in whatever language it speaks, still helps someone who helps.
        return (writing ? QStringLiteral("ファイルを書き込めませんでした（%1）")
                        : QStringLiteral("ファイルを読み込めませんでした（%1）"))
            .arg(qt_error_string(errorNumber));
    }
}

} // namespace zam
