// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/storage/fileerror.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace zam {
namespace {

constexpr char fileTooLargeWords[] = "ファイルが大きすぎます";

// The words for each number the game's reads and writes can meet: open, read, write, sync,
// close, rename, making folders, on a local disk or a network folder. `writing` is null where
// reading and writing are said alike.
struct ErrorWords {
    int number;
    const char *reading;
    const char *writing = nullptr;
};

constexpr ErrorWords errorWords[] = {
    {EACCES, "読み取りが許可されていません", "書き込む権限がありません"},
    {EPERM, "読み取りが許可されていません", "書き込む権限がありません"},
    {EIO, "読み込み中に入出力エラーが起きました", "ディスクの読み書きに失敗しました"},
    {ENOENT, "ファイルかフォルダーが見つかりません"},
    {EISDIR, "ファイルではなくフォルダーです"},
    {ENOTDIR, "フォルダーのあるべき場所にファイルがあります"},
    {ELOOP, "リンクが循環しています"},
    {EFBIG, fileTooLargeWords},
    {EOVERFLOW, fileTooLargeWords},
    {ENAMETOOLONG, "パスが長すぎます"},
    {EROFS, "読み取り専用の場所です"},
    {ENOSPC, "ディスクに空きがありません"},
    {EDQUOT, "ディスクに空きがありません"},
    {EEXIST, "同じ名前のものがもうあります"},
    {ENOTEMPTY, "フォルダーが空ではありません"},
    {EMLINK, "フォルダーの中身が多すぎます"},
    {EXDEV, "ドライブをまたいで名前を変えられません"},
    {ENXIO, "装置が見つかりません"},
    {ENODEV, "装置が見つかりません"},
    {ENOMEDIUM, "ドライブにメディアが入っていません"},
    {EMEDIUMTYPE, "メディアの種類が違います"},
    {EBUSY, "ほかで使われています"},
    {ETXTBSY, "実行中のプログラムのファイルです"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "開いているファイルが多すぎます"},
    {ENOMEM, "メモリーが足りません"},
    {EAGAIN, "一時的に使えません"},
    {EINTR, "途中で中断されました"},
    {ECANCELED, "途中で中断されました"},
    {EINVAL, "この場所ではできない操作です"},
    {EOPNOTSUPP, "この場所ではできない操作です"},
    {ENOSYS, "この場所ではできない操作です"},
    {EILSEQ, "この場所では使えない文字が名前にあります"},
    {EBADF, "プログラム内部の誤りです"},
    {EFAULT, "プログラム内部の誤りです"},
    {EPIPE, "読み書きの相手が閉じました"},
    {ENOLCK, "ファイルをロックできません"},
    {EDEADLK, "ファイルをロックできません"},
    {EUCLEAN, "ファイルシステムが壊れています"},
    {ESTALE, "ネットワーク上のファイルが見えなくなりました"},
    {EREMOTEIO, "ネットワーク先での読み書きに失敗しました"},
    {ETIMEDOUT, "応答がなく時間切れになりました"},
    {ENOTCONN, "ネットワークの接続が切れています"},
    {ECONNRESET, "ネットワークの接続が切れています"},
    {ECONNABORTED, "ネットワークの接続が切れています"},
    {ENETDOWN, "ネットワークにつながりません"},
    {ENETUNREACH, "ネットワークにつながりません"},
    {EHOSTDOWN, "ネットワークにつながりません"},
    {EHOSTUNREACH, "ネットワークにつながりません"},
};

} // namespace

QString reasonForError(int errorNumber, FileAccess access)
{
    const bool writing = access == FileAccess::Write;
    const auto found = std::find_if(std::begin(errorWords), std::end(errorWords),
                                    [errorNumber](const ErrorWords &words) { return words.number == errorNumber; });
    if (found != std::end(errorWords))
        return QString::fromUtf8(writing && found->writing ? found->writing : found->reading);
    // A number the table does not know: the system's text would be in another language, so only
    // the number goes with it, for someone who helps.
    return (writing ? QStringLiteral("ファイルを書き込めませんでした（エラー番号 %1）")
                    : QStringLiteral("ファイルを読み込めませんでした（エラー番号 %1）"))
        .arg(errorNumber);
}

QString notARegularFileReason()
{
    return QStringLiteral("ふつうのファイルではありません");
}

QString fileTooLargeReason()
{
    return QString::fromUtf8(fileTooLargeWords);
}

QString noScratchFileReason()
{
    return QStringLiteral("一時ファイルを作れません");
}

QString noScratchFolderReason()
{
    return QStringLiteral("一時フォルダーを作れません");
}

} // namespace zam
