// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/storage/fileerror.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace zam {
namespace {

// Named once so that the EFBIG and EOVERFLOW rows and fileTooLargeReason give one sentence.
// QT_TRANSLATE_NOOP only marks the text for the translation tools; said() translates it when it is
// shown.
constexpr char fileTooLargeWords[] = QT_TRANSLATE_NOOP("zam::FileError", "ファイルが大きすぎます");

QString said(const char *words)
{
    // Uses the context the table's texts were marked with; under any other context the lookup
    // finds no translation and returns the source text as it stands.
    return QCoreApplication::translate("zam::FileError", words);
}

// The words for each number the game's reads and writes can meet: open, read, write, sync,
// close, rename, making folders, on a local disk or a network folder. `writing` is null where
// reading and writing are said alike.
struct ErrorWords {
    // An errno value. The lookup takes the first row with a number, so a number listed twice would
    // only ever get its first row's words.
    int number;
    const char *reading;
    // Null by default, so a row given only two fields answers writes with `reading`.
    const char *writing = nullptr;
};

// Several numbers share one sentence, such as ENOSPC with EDQUOT and EMFILE with ENFILE, so
// related causes read alike to the player.
constexpr ErrorWords errorWords[] = {
    {EACCES, QT_TRANSLATE_NOOP("zam::FileError", "読み取りが許可されていません"), QT_TRANSLATE_NOOP("zam::FileError", "書き込む権限がありません")},
    {EPERM, QT_TRANSLATE_NOOP("zam::FileError", "読み取りが許可されていません"), QT_TRANSLATE_NOOP("zam::FileError", "書き込む権限がありません")},
    {EIO, QT_TRANSLATE_NOOP("zam::FileError", "読み込み中に入出力エラーが起きました"), QT_TRANSLATE_NOOP("zam::FileError", "ディスクの読み書きに失敗しました")},
    {ENOENT, QT_TRANSLATE_NOOP("zam::FileError", "ファイルかフォルダーが見つかりません")},
    {EISDIR, QT_TRANSLATE_NOOP("zam::FileError", "ファイルではなくフォルダーです")},
    {ENOTDIR, QT_TRANSLATE_NOOP("zam::FileError", "フォルダーのあるべき場所にファイルがあります")},
    {ELOOP, QT_TRANSLATE_NOOP("zam::FileError", "リンクが循環しています")},
    {EFBIG, fileTooLargeWords},
    {EOVERFLOW, fileTooLargeWords},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("zam::FileError", "パスが長すぎます")},
    {EROFS, QT_TRANSLATE_NOOP("zam::FileError", "読み取り専用の場所です")},
    {ENOSPC, QT_TRANSLATE_NOOP("zam::FileError", "ディスクに空きがありません")},
    {EDQUOT, QT_TRANSLATE_NOOP("zam::FileError", "ディスクに空きがありません")},
    {EEXIST, QT_TRANSLATE_NOOP("zam::FileError", "同じ名前のものがもうあります")},
    {ENOTEMPTY, QT_TRANSLATE_NOOP("zam::FileError", "フォルダーが空ではありません")},
    {EMLINK, QT_TRANSLATE_NOOP("zam::FileError", "フォルダーの中身が多すぎます")},
    {EXDEV, QT_TRANSLATE_NOOP("zam::FileError", "ドライブをまたいで名前を変えられません")},
    {ENXIO, QT_TRANSLATE_NOOP("zam::FileError", "装置が見つかりません")},
    {ENODEV, QT_TRANSLATE_NOOP("zam::FileError", "装置が見つかりません")},
    {ENOMEDIUM, QT_TRANSLATE_NOOP("zam::FileError", "ドライブにメディアが入っていません")},
    {EMEDIUMTYPE, QT_TRANSLATE_NOOP("zam::FileError", "メディアの種類が違います")},
    {EBUSY, QT_TRANSLATE_NOOP("zam::FileError", "ほかで使われています")},
    {ETXTBSY, QT_TRANSLATE_NOOP("zam::FileError", "実行中のプログラムのファイルです")},
    {EMFILE, QT_TRANSLATE_NOOP("zam::FileError", "開いているファイルが多すぎます")},
    {ENFILE, QT_TRANSLATE_NOOP("zam::FileError", "開いているファイルが多すぎます")},
    {ENOMEM, QT_TRANSLATE_NOOP("zam::FileError", "メモリーが足りません")},
    {EAGAIN, QT_TRANSLATE_NOOP("zam::FileError", "一時的に使えません")},
    {EINTR, QT_TRANSLATE_NOOP("zam::FileError", "途中で中断されました")},
    {ECANCELED, QT_TRANSLATE_NOOP("zam::FileError", "途中で中断されました")},
    {EINVAL, QT_TRANSLATE_NOOP("zam::FileError", "この場所ではできない操作です")},
    {EOPNOTSUPP, QT_TRANSLATE_NOOP("zam::FileError", "この場所ではできない操作です")},
    {ENOSYS, QT_TRANSLATE_NOOP("zam::FileError", "この場所ではできない操作です")},
    {EILSEQ, QT_TRANSLATE_NOOP("zam::FileError", "この場所では使えない文字が名前にあります")},
    {EBADF, QT_TRANSLATE_NOOP("zam::FileError", "プログラム内部の誤りです")},
    {EFAULT, QT_TRANSLATE_NOOP("zam::FileError", "プログラム内部の誤りです")},
    {EPIPE, QT_TRANSLATE_NOOP("zam::FileError", "読み書きの相手が閉じました")},
    {ENOLCK, QT_TRANSLATE_NOOP("zam::FileError", "ファイルをロックできません")},
    {EDEADLK, QT_TRANSLATE_NOOP("zam::FileError", "ファイルをロックできません")},
    {EUCLEAN, QT_TRANSLATE_NOOP("zam::FileError", "ファイルシステムが壊れています")},
    {ESTALE, QT_TRANSLATE_NOOP("zam::FileError", "ネットワーク上のファイルが見えなくなりました")},
    {EREMOTEIO, QT_TRANSLATE_NOOP("zam::FileError", "ネットワーク先での読み書きに失敗しました")},
    {ETIMEDOUT, QT_TRANSLATE_NOOP("zam::FileError", "応答がなく時間切れになりました")},
    {ENOTCONN, QT_TRANSLATE_NOOP("zam::FileError", "ネットワークの接続が切れています")},
    {ECONNRESET, QT_TRANSLATE_NOOP("zam::FileError", "ネットワークの接続が切れています")},
    {ECONNABORTED, QT_TRANSLATE_NOOP("zam::FileError", "ネットワークの接続が切れています")},
    {ENETDOWN, QT_TRANSLATE_NOOP("zam::FileError", "ネットワークにつながりません")},
    {ENETUNREACH, QT_TRANSLATE_NOOP("zam::FileError", "ネットワークにつながりません")},
    {EHOSTDOWN, QT_TRANSLATE_NOOP("zam::FileError", "ネットワークにつながりません")},
    {EHOSTUNREACH, QT_TRANSLATE_NOOP("zam::FileError", "ネットワークにつながりません")},
};

} // namespace

// A linear search of the table. For Write it takes the row's writing words when it has some, else
// its reading words: EACCES on a write gets its own sentence, while ENOENT, whose row has one
// sentence, reads the same either way.
QString reasonForError(int errorNumber, FileAccess access)
{
    const bool writing = access == FileAccess::Write;
    const auto found = std::find_if(std::begin(errorWords), std::end(errorWords),
                                    [errorNumber](const ErrorWords &words) { return words.number == errorNumber; });
    // Every row has reading words, so the choice never passes null to said().
    if (found != std::end(errorWords))
        return said(writing && found->writing ? found->writing : found->reading);
    // A number the table does not know: the system's text would be in another language, so only
    // the number goes with it, for someone who helps.
    return (writing ? QCoreApplication::translate("zam::FileError", "ファイルを書き込めませんでした（エラー番号 %1）")
                    : QCoreApplication::translate("zam::FileError", "ファイルを読み込めませんでした（エラー番号 %1）"))
        .arg(errorNumber);
}

// No errno row: readRegularFile and saveFileAtomically give it when a stat shows a file that is
// neither regular nor a folder.
QString notARegularFileReason()
{
    return QCoreApplication::translate("zam::FileError", "ふつうのファイルではありません");
}

// Passes the same constant through said(), so it matches what EFBIG and EOVERFLOW give for a read
// or a write.
QString fileTooLargeReason()
{
    return said(fileTooLargeWords);
}

// Fixed words with no error number, unlike reasonForError.
QString noScratchFileReason()
{
    return QCoreApplication::translate("zam::FileError", "一時ファイルを作れません");
}

// Fixed words likewise; the folder counterpart of noScratchFileReason.
QString noScratchFolderReason()
{
    return QCoreApplication::translate("zam::FileError", "一時フォルダーを作れません");
}

} // namespace zam
