<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>zam::CourseCheck</name>
    <message>
        <source>道が絵の外枠にかかっています。</source>
        <translation>The road runs into the picture&apos;s frame.</translation>
    </message>
    <message>
        <source>休憩所（rest）が区間に収まりません。</source>
        <translation>The rest area (rest) does not fit on its piece of road.</translation>
    </message>
    <message>
        <source>スタート（start）が最初の区間より長くなっています。</source>
        <translation>The start (start) is longer than the first piece of road.</translation>
    </message>
    <message>
        <source>ゴール（goal）が最後の区間より長くなっています。</source>
        <translation>The goal (goal) is longer than the last piece of road.</translation>
    </message>
    <message>
        <source>区間が一つだけなので、スタートとゴールが重なっています。</source>
        <translation>With only one piece of road, the start and the goal overlap.</translation>
    </message>
</context>
<context>
    <name>zam::CourseCommands</name>
    <message>
        <source>点を置く</source>
        <translation>Place point</translation>
    </message>
    <message>
        <source>点を動かす</source>
        <translation>Move point</translation>
    </message>
    <message>
        <source>道幅を変える</source>
        <translation>Change width</translation>
    </message>
    <message>
        <source>休憩所を変える</source>
        <translation>Change rest area</translation>
    </message>
    <message>
        <source>スタートを変える</source>
        <translation>Change start</translation>
    </message>
    <message>
        <source>ゴールを変える</source>
        <translation>Change goal</translation>
    </message>
    <message>
        <source>枝道を足す</source>
        <translation>Add dead end</translation>
    </message>
    <message>
        <source>点を消す</source>
        <translation>Delete point</translation>
    </message>
</context>
<context>
    <name>zam::CourseEditorWindow</name>
    <message>
        <source>%1ティック</source>
        <extracomment>A lap in the clock&apos;s ticks (1 tick = 0.01 s), in a tooltip.</extracomment>
        <translation>%1 ticks</translation>
    </message>
    <message>
        <source>作者タイム
ﾉｰﾏﾙ：%1&#x3000;ﾘﾊﾞｰｽ：%2</source>
        <extracomment>The author&apos;s lap in each mode, normal and reverse, beside the picture.</extracomment>
        <translation>Author time
Norm: %1  Rev: %2</translation>
    </message>
    <message>
        <source>ステージを保存するパックのフォルダー</source>
        <translation>Pack folder to save the stage in</translation>
    </message>
    <message>
        <source>コースのファイルを開く</source>
        <translation>Open a course file</translation>
    </message>
    <message>
        <source>コース (*.course);;すべてのファイル (*)</source>
        <extracomment>The file dialog&apos;s filters: the editor&apos;s course files, then every file.</extracomment>
        <translation>Courses (*.course);;All files (*)</translation>
    </message>
    <message>
        <source>ステージを作る</source>
        <translation>Make a Stage</translation>
    </message>
    <message>
        <source>ファイル</source>
        <extracomment>The editor&apos;s File menu.</extracomment>
        <translation>File</translation>
    </message>
    <message>
        <source>新しいコース</source>
        <translation>New course</translation>
    </message>
    <message>
        <source>ゲームのステージから始める</source>
        <translation>Start from a game stage</translation>
    </message>
    <message>
        <source>ステージ%1</source>
        <translation>Stage %1</translation>
    </message>
    <message>
        <source>ファイルを開く…</source>
        <translation>Open file…</translation>
    </message>
    <message>
        <source>パックに保存…</source>
        <translation>Save to pack…</translation>
    </message>
    <message>
        <source>閉じる</source>
        <extracomment>Closes the editor&apos;s window.</extracomment>
        <translation>Close</translation>
    </message>
    <message>
        <source>編集</source>
        <extracomment>The editor&apos;s Edit menu.</extracomment>
        <translation>Edit</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>枝道を足す</source>
        <translation>Add dead end</translation>
    </message>
    <message>
        <source>点を消す</source>
        <translation>Delete point</translation>
    </message>
    <message>
        <source>選ぶのをやめる</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>試走</source>
        <extracomment>Runs the drawn course under the game&apos;s rules, as a menu of its own and a button.</extracomment>
        <translation>Trial run</translation>
    </message>
    <message>
        <source>選んだ区間</source>
        <translation>Selected piece</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>なし</source>
        <extracomment>A rest area of length 0: the piece has none.</extracomment>
        <translation>None</translation>
    </message>
    <message>
        <source>道幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>休憩所（緑）</source>
        <translation>Rest (green)</translation>
    </message>
    <message>
        <source>道の両端</source>
        <translation>Road ends</translation>
    </message>
    <message>
        <source>スタート（青）</source>
        <translation>Start (blue)</translation>
    </message>
    <message>
        <source>ゴール（赤）</source>
        <translation>Goal (red)</translation>
    </message>
    <message>
        <source>枝道の行き止まりにする所をクリックしてください。</source>
        <translation>Click where the dead end should end.</translation>
    </message>
    <message>
        <source>「試走」でノーマルのゴールまで走ると、パックに保存できます。</source>
        <translation>Run the trial to the Normal goal to save into a pack.</translation>
    </message>
    <message>
        <source>試走中はパックに保存できません。試走を閉じてください。</source>
        <translation>No saving during a trial run. Close the trial first.</translation>
    </message>
    <message>
        <source>ゴールできました。「パックに保存…」でステージにできます。</source>
        <translation>Goal reached. Make it a stage with &quot;Save to pack…&quot;.</translation>
    </message>
    <message>
        <source>コースの点は%1個までです。これ以上は置けません。</source>
        <translation>A course holds at most %1 points. No more can be placed.</translation>
    </message>
    <message>
        <source>保存していない変更は消えます。よろしいですか？</source>
        <translation>Unsaved changes will be lost. Continue?</translation>
    </message>
    <message>
        <source>コースのファイルが読み込めません。</source>
        <translation>The course file cannot be read.</translation>
    </message>
    <message>
        <source>このパックにはステージ%1がもうあります。上書きしますか？</source>
        <translation>This pack already has stage %1. Overwrite it?</translation>
    </message>
    <message>
        <source>このパックにはステージ%1がないので、ステージ%2はまだ遊べません。保存しますか？</source>
        <translation>This pack has no stage %1, so stage %2 cannot be played yet. Save it?</translation>
    </message>
    <message>
        <source>ステージを保存できませんでした。
%1
理由：%2</source>
        <translation>The stage could not be saved.
%1
Reason: %2</translation>
    </message>
    <message>
        <source>
パックは保存する前のままです。</source>
        <translation>
The pack is as it was before the save.</translation>
    </message>
    <message>
        <source>ステージ%1として保存しました。
%2</source>
        <translation>Saved as stage %1.
%2</translation>
    </message>
    <message>
        <source>－</source>
        <extracomment>No author time set yet.</extracomment>
        <translation>-</translation>
    </message>
</context>
<context>
    <name>zam::CourseFile</name>
    <message>
        <source>ファイルがありません。</source>
        <translation>The file does not exist.</translation>
    </message>
</context>
<context>
    <name>zam::CourseParser</name>
    <message>
        <source>「%1」</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1という言葉はコースにありません。</source>
        <translation>%1 is not a word a course knows.</translation>
    </message>
    <message>
        <source>%1の行には、ほかに何も書けません。</source>
        <translation>Nothing else may follow %1 on its line.</translation>
    </message>
    <message>
        <source>「road」は一つのコースに一つだけです。</source>
        <translation>A course has only one &quot;road&quot;.</translation>
    </message>
    <message>
        <source>%1は「road」か「branch」の後に書きます。</source>
        <translation>%1 comes after &quot;road&quot; or &quot;branch&quot;.</translation>
    </message>
    <message>
        <source>「from」は一本の道に一つだけです。枝道は「branch」から始めます。</source>
        <translation>A road has only one &quot;from&quot;. Start a side road with &quot;branch&quot;.</translation>
    </message>
    <message>
        <source>「to」の前に「from」が要ります。</source>
        <translation>&quot;to&quot; needs a &quot;from&quot; before it.</translation>
    </message>
    <message>
        <source>点が多すぎます。コースの点は%1個までです。</source>
        <translation>Too many points. A course holds at most %1 points.</translation>
    </message>
    <message>
        <source>%1には x と y が要ります。</source>
        <translation>%1 needs an x and a y.</translation>
    </message>
    <message>
        <source>x と y は整数で書きます。</source>
        <translation>Write x and y as whole numbers.</translation>
    </message>
    <message>
        <source>%1の後に数が要ります。</source>
        <translation>%1 needs a number after it.</translation>
    </message>
    <message>
        <source>%1には0より大きい整数が要ります。</source>
        <translation>%1 needs a whole number above 0.</translation>
    </message>
    <message>
        <source>休憩所（rest）は区間に付けます。「to」の行に書いてください。</source>
        <translation>A rest area (rest) belongs to a piece of road. Write it on a &quot;to&quot; line.</translation>
    </message>
    <message>
        <source>休憩所（rest）は道にだけ付けられます。枝道には付けられません。</source>
        <translation>A rest area (rest) can only be on the road, not on a side road.</translation>
    </message>
    <message>
        <source>「from」には道幅（width）が要ります。</source>
        <translation>&quot;from&quot; needs a road width (width).</translation>
    </message>
    <message>
        <source>「to」が一つ前と同じ点です。</source>
        <translation>&quot;to&quot; is the same point as the one before.</translation>
    </message>
    <message>
        <source>%1が二度書かれています。</source>
        <translation>%1 is written twice.</translation>
    </message>
    <message>
        <source>%1には0より大きい長さを一つ書きます。</source>
        <translation>%1 takes one length above 0.</translation>
    </message>
    <message>
        <source>その前の道に「to」がありません。</source>
        <translation>The road before this has no &quot;to&quot;.</translation>
    </message>
    <message>
        <source>「road」がありません。</source>
        <translation>There is no &quot;road&quot;.</translation>
    </message>
    <message>
        <source>「start」がありません。</source>
        <translation>There is no &quot;start&quot;.</translation>
    </message>
    <message>
        <source>「goal」がありません。</source>
        <translation>There is no &quot;goal&quot;.</translation>
    </message>
    <message>
        <source>%1行目：%2</source>
        <translation>Line %1: %2</translation>
    </message>
</context>
<context>
    <name>zam::DraftProblem</name>
    <message>
        <source>道が絵の外枠にかかっています。点を内側に動かすか、道幅を狭くしてください。</source>
        <translation>The road touches the picture&apos;s frame. Move the points inward or narrow the road.</translation>
    </message>
    <message>
        <source>休憩所（緑）が区間に収まりません。区間を長くするか、休憩所を短くしてください。</source>
        <translation>The rest area (green) does not fit its piece. Lengthen the piece or shorten the rest area.</translation>
    </message>
    <message>
        <source>スタート（青）が最初の区間より長くなっています。</source>
        <translation>The start (blue) is longer than the first piece.</translation>
    </message>
    <message>
        <source>ゴール（赤）が最後の区間より長くなっています。</source>
        <translation>The goal (red) is longer than the last piece.</translation>
    </message>
    <message>
        <source>区間が一つだけなので、スタートとゴールが重なっています。</source>
        <translation>With only one piece, the start and goal overlap.</translation>
    </message>
    <message>
        <source>絵をクリックして、スタートから順に道の点を置いてください。</source>
        <translation>Click the picture to place the road&apos;s points, from the start on.</translation>
    </message>
    <message>
        <source>もう一つ点を置くと道ができます。</source>
        <translation>One more point makes a road.</translation>
    </message>
    <message>
        <source>同じ所に点が二つ重なっています。</source>
        <translation>Two points lie on the same spot.</translation>
    </message>
</context>
<context>
    <name>zam::FileError</name>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>読み取りが許可されていません</source>
        <translation>Reading is not permitted</translation>
    </message>
    <message>
        <source>書き込む権限がありません</source>
        <translation>No permission to write</translation>
    </message>
    <message>
        <source>読み込み中に入出力エラーが起きました</source>
        <translation>An I/O error occurred while reading</translation>
    </message>
    <message>
        <source>ディスクの読み書きに失敗しました</source>
        <translation>The disk could not be read or written</translation>
    </message>
    <message>
        <source>ファイルかフォルダーが見つかりません</source>
        <translation>A file or folder is missing</translation>
    </message>
    <message>
        <source>ファイルではなくフォルダーです</source>
        <translation>It is a folder, not a file</translation>
    </message>
    <message>
        <source>フォルダーのあるべき場所にファイルがあります</source>
        <translation>A file is where a folder should be</translation>
    </message>
    <message>
        <source>リンクが循環しています</source>
        <translation>The links go round in a loop</translation>
    </message>
    <message>
        <source>パスが長すぎます</source>
        <translation>The path is too long</translation>
    </message>
    <message>
        <source>読み取り専用の場所です</source>
        <translation>The place is read-only</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>同じ名前のものがもうあります</source>
        <translation>Something of the same name is already there</translation>
    </message>
    <message>
        <source>フォルダーが空ではありません</source>
        <translation>The folder is not empty</translation>
    </message>
    <message>
        <source>フォルダーの中身が多すぎます</source>
        <translation>The folder holds too many things</translation>
    </message>
    <message>
        <source>ドライブをまたいで名前を変えられません</source>
        <translation>Cannot rename across drives</translation>
    </message>
    <message>
        <source>装置が見つかりません</source>
        <translation>The device is missing</translation>
    </message>
    <message>
        <source>ドライブにメディアが入っていません</source>
        <translation>There is no medium in the drive</translation>
    </message>
    <message>
        <source>メディアの種類が違います</source>
        <translation>The medium is of the wrong type</translation>
    </message>
    <message>
        <source>ほかで使われています</source>
        <translation>It is in use elsewhere</translation>
    </message>
    <message>
        <source>実行中のプログラムのファイルです</source>
        <translation>It is the file of a running program</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>Too many files are open</translation>
    </message>
    <message>
        <source>メモリーが足りません</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>一時的に使えません</source>
        <translation>Not available for the moment</translation>
    </message>
    <message>
        <source>途中で中断されました</source>
        <translation>It was cut off halfway</translation>
    </message>
    <message>
        <source>この場所ではできない操作です</source>
        <translation>That cannot be done in this place</translation>
    </message>
    <message>
        <source>この場所では使えない文字が名前にあります</source>
        <translation>The name has characters this place cannot take</translation>
    </message>
    <message>
        <source>プログラム内部の誤りです</source>
        <translation>An internal error of the program</translation>
    </message>
    <message>
        <source>読み書きの相手が閉じました</source>
        <translation>The other end closed</translation>
    </message>
    <message>
        <source>ファイルをロックできません</source>
        <translation>The file cannot be locked</translation>
    </message>
    <message>
        <source>ファイルシステムが壊れています</source>
        <translation>The file system is damaged</translation>
    </message>
    <message>
        <source>ネットワーク上のファイルが見えなくなりました</source>
        <translation>The file on the network is no longer there</translation>
    </message>
    <message>
        <source>ネットワーク先での読み書きに失敗しました</source>
        <translation>Reading or writing over the network failed</translation>
    </message>
    <message>
        <source>応答がなく時間切れになりました</source>
        <translation>No answer came in time</translation>
    </message>
    <message>
        <source>ネットワークの接続が切れています</source>
        <translation>The network connection is lost</translation>
    </message>
    <message>
        <source>ネットワークにつながりません</source>
        <translation>The network cannot be reached</translation>
    </message>
    <message>
        <source>ファイルを書き込めませんでした（エラー番号 %1）</source>
        <translation>The file could not be written (error number %1)</translation>
    </message>
    <message>
        <source>ファイルを読み込めませんでした（エラー番号 %1）</source>
        <translation>The file could not be read (error number %1)</translation>
    </message>
    <message>
        <source>ふつうのファイルではありません</source>
        <translation>It is not a regular file</translation>
    </message>
    <message>
        <source>一時ファイルを作れません</source>
        <translation>Cannot make a temporary file</translation>
    </message>
    <message>
        <source>一時フォルダーを作れません</source>
        <translation>Cannot make a temporary folder</translation>
    </message>
    <message>
        <source>リンク先のファイルがありません</source>
        <translation>The file the link points to is missing</translation>
    </message>
    <message>
        <source>保存先のフォルダーが分かりません</source>
        <translation>The folder to save in is unknown</translation>
    </message>
</context>
<context>
    <name>zam::FormKit</name>
    <message>
        <source>ザムロク</source>
        <extracomment>The game&apos;s name, in the title bar of every message and dialog.</extracomment>
        <translation>Zamroku</translation>
    </message>
    <message>
        <source>詳細を表示</source>
        <extracomment>The button that unfolds a message&apos;s details (where and why).</extracomment>
        <translation>Show details</translation>
    </message>
    <message>
        <source>詳細を隠す</source>
        <extracomment>The button that folds a message&apos;s details away again.</extracomment>
        <translation>Hide details</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The one button of a message.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>はい</source>
        <extracomment>The answer to a question that goes ahead.</extracomment>
        <translation>Yes</translation>
    </message>
    <message>
        <source>いいえ</source>
        <extracomment>The answer to a question that keeps things as they are.</extracomment>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>zam::Game</name>
    <message>
        <source>記録フォルダーを使えません。今回の記録は保存しません。</source>
        <translation>The record folder cannot be used. Records will not be saved this time.</translation>
    </message>
    <message>
        <source>記録ファイルが読み込めません。今回の記録は保存しません。</source>
        <translation>The record file cannot be read. Records will not be saved this time.</translation>
    </message>
    <message>
        <source>不正行為発覚！！！データを書き替えます。</source>
        <translation>Cheating detected!!! The data will be rewritten.</translation>
    </message>
    <message>
        <source>読み込めなかったファイルの上には保存しません</source>
        <translation>Nothing is saved over a file that could not be read</translation>
    </message>
    <message>
        <source>データを保存できませんでした。</source>
        <translation>The data could not be saved.</translation>
    </message>
    <message>
        <source>ＳＴＡＲＴ</source>
        <translation>START</translation>
    </message>
    <message>
        <source>ステージの絵が読み込めません。</source>
        <translation>The stage picture cannot be read.</translation>
    </message>
    <message>
        <source>ステージ%1：%2</source>
        <translation>Stage %1: %2</translation>
    </message>
    <message>
        <source>ＢＥＳＴ&#x3000;ＬＡＰ</source>
        <translation>BEST LAP</translation>
    </message>
    <message>
        <source>このベストラップのゴーストはありません。</source>
        <translation>This best lap has no ghost.</translation>
    </message>
    <message>
        <source>ゴーストを保存できませんでした。</source>
        <translation>The ghost could not be saved.</translation>
    </message>
</context>
<context>
    <name>zam::GameMenus</name>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>ベストラップ一覧</source>
        <translation>Best Laps</translation>
    </message>
    <message>
        <source>画面説明</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>ゴースト</source>
        <translation>Ghost</translation>
    </message>
    <message>
        <source>ゴースト表示</source>
        <translation>Show ghost</translation>
    </message>
    <message>
        <source>タイム差表示</source>
        <translation>Show time difference</translation>
    </message>
    <message>
        <source>ベストラップ再生</source>
        <translation>Replay best lap</translation>
    </message>
    <message>
        <source>ステージ</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>ステージセットを開く…</source>
        <translation>Open stage set…</translation>
    </message>
    <message>
        <source>ステージ一覧</source>
        <translation>Stage list</translation>
    </message>
    <message>
        <source>ステージを作る…</source>
        <translation>Make a stage…</translation>
    </message>
    <message>
        <source>元のステージ</source>
        <translation>Built-in stages</translation>
    </message>
    <message>
        <source>成績</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>このステージの成績</source>
        <translation>Results of this stage</translation>
    </message>
    <message>
        <source>履歴をCSVに書き出す…</source>
        <translation>Export history as CSV…</translation>
    </message>
    <message>
        <source>最近開いたステージセット</source>
        <translation>Recent stage sets</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>Japanese</translation>
    </message>
</context>
<context>
    <name>zam::GameOverWindow</name>
    <message>
        <source>ＧＡＭＥ  &#x3000;ＯＶＥＲ</source>
        <translation>GAME OVER</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zam::GameState</name>
    <message>
        <source>Ｒ</source>
        <extracomment>The marks of the two ways round a stage: Reverse and Normal, one letter each.</extracomment>
        <translation>R</translation>
    </message>
    <message>
        <source>Ｎ</source>
        <translation>N</translation>
    </message>
</context>
<context>
    <name>zam::HelpWindow</name>
    <message>
        <source>画面説明（リバース時は青と赤が入れ替わります）</source>
        <translation>Screen guide (Reverse swaps blue and red)</translation>
    </message>
    <message>
        <source>スタート地点</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>ここをクリックすれば始まります</source>
        <translation>Click here to begin</translation>
    </message>
    <message>
        <source>ゴール地点</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>ここに来ればゴールです</source>
        <translation>Reach here to finish</translation>
    </message>
    <message>
        <source>休憩所</source>
        <translation>Rest area</translation>
    </message>
    <message>
        <source>ここにいる間はタイムが止まります</source>
        <translation>Time stands still here</translation>
    </message>
    <message>
        <source>道</source>
        <translation>Road</translation>
    </message>
    <message>
        <source>ここを通ります</source>
        <translation>The way to go</translation>
    </message>
    <message>
        <source>壁</source>
        <translation>Wall</translation>
    </message>
    <message>
        <source>これに触ると終わりです</source>
        <translation>Touch it and you&apos;re out</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zam::History</name>
    <message>
        <source>ほかのプログラムが履歴ファイルを使っています</source>
        <translation>Another program is using the history file</translation>
    </message>
    <message>
        <source>履歴ファイルが読み取り専用です</source>
        <translation>The history file is read-only</translation>
    </message>
    <message>
        <source>履歴ファイルが壊れています</source>
        <translation>The history file is damaged</translation>
    </message>
    <message>
        <source>履歴ファイルを開けません</source>
        <translation>The history file cannot be opened</translation>
    </message>
    <message>
        <source>履歴ファイルを読み書きできませんでした（%1）</source>
        <translation>The history file could not be read or written (%1)</translation>
    </message>
    <message>
        <source>履歴ファイルが壊れていたので、別の名前で残して新しく始めます。</source>
        <translation>The history file was damaged, so it is kept under another name and a new one is started.</translation>
    </message>
    <message>
        <source>履歴を保存できませんでした。</source>
        <translation>The history could not be saved.</translation>
    </message>
    <message>
        <source>壊れた履歴ファイルを別の名前にできませんでした（%1）</source>
        <translation>The damaged history file could not be renamed (%1)</translation>
    </message>
    <message>
        <source>新しい版のザムロクが作った履歴ファイルです</source>
        <translation>The history file was made by a newer Zamroku</translation>
    </message>
    <message>
        <source>リンク先のファイルがありません</source>
        <translation>The file the link points to is missing</translation>
    </message>
    <message>
        <source>記録フォルダーがありません</source>
        <translation>There is no record folder</translation>
    </message>
    <message>
        <source>SQLite のドライバー（libqt6sql6-sqlite）が見つかりません</source>
        <translation>The SQLite driver (libqt6sql6-sqlite) is missing</translation>
    </message>
    <message>
        <source>フォルダーを作れません</source>
        <translation>Cannot make the folder</translation>
    </message>
</context>
<context>
    <name>zam::InfoDialog</name>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zam::LapChartLoader</name>
    <message>
        <source>グラフの部品ではありません</source>
        <translation>not a chart module</translation>
    </message>
    <message>
        <source>グラフの部品 %1 が見つかりません。探した場所：
%2</source>
        <translation>The chart module %1 was not found. Looked in:
%2</translation>
    </message>
</context>
<context>
    <name>zam::LapChartView</name>
    <message>
        <source>試行</source>
        <translation>Attempt</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Seconds</translation>
    </message>
</context>
<context>
    <name>zam::LockHolder</name>
    <message>
        <source>%1日</source>
        <translation>%1 d</translation>
    </message>
    <message>
        <source>%1時間</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1分</source>
        <translation>%1 min</translation>
    </message>
</context>
<context>
    <name>zam::Main</name>
    <message>
        <source>ザムロクはもう起動しています。</source>
        <translation>Zamroku is already running.</translation>
    </message>
</context>
<context>
    <name>zam::MainWindow</name>
    <message>
        <source>ベストラップ一覧</source>
        <translation>Best Laps</translation>
    </message>
    <message>
        <source>画面説明</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>ザムロクｖｅｒ%1</source>
        <translation>Zamroku ver%1</translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <extracomment>The caption, then the title of the stage pack in play.</extracomment>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>ゲームを終了しますか？</source>
        <translation>Quit the game?</translation>
    </message>
    <message>
        <source>言語は次に起動したときから変わります。</source>
        <translation>The language changes the next time the game starts.</translation>
    </message>
</context>
<context>
    <name>zam::Medal</name>
    <message>
        <source>作者</source>
        <extracomment>The medal for a lap as fast as the pack&apos;s author&apos;s.</extracomment>
        <translation>Author</translation>
    </message>
    <message>
        <source>金</source>
        <extracomment>Gold medal</extracomment>
        <translation>Gold</translation>
    </message>
    <message>
        <source>銀</source>
        <extracomment>Silver medal</extracomment>
        <translation>Silver</translation>
    </message>
    <message>
        <source>銅</source>
        <extracomment>Bronze medal</extracomment>
        <translation>Bronze</translation>
    </message>
</context>
<context>
    <name>zam::MessageDetails</name>
    <message>
        <source>%1
理由：%2</source>
        <translation>%1
Reason: %2</translation>
    </message>
</context>
<context>
    <name>zam::NameRules</name>
    <message>
        <source>名前を半角３文字で入れてください</source>
        <translation>Enter a name of 3 letters</translation>
    </message>
    <message>
        <source>卑猥な言葉は慎みましょう・・・</source>
        <translation>Let&apos;s keep it clean...</translation>
    </message>
    <message>
        <source>使えない文字が入っています</source>
        <translation>The name has a character that cannot be used</translation>
    </message>
</context>
<context>
    <name>zam::OtherLockQuestion</name>
    <message>
        <source>別のコンピューター（%1）で動いているザムロクの記録フォルダーです（%2前から）。
このまま遊びますか？</source>
        <translation>This record folder belongs to Zamroku running on another computer (%1) (for %2).
Play anyway?</translation>
    </message>
</context>
<context>
    <name>zam::PackDialogs</name>
    <message>
        <source>ステージセットを開く</source>
        <translation>Open stage set</translation>
    </message>
    <message>
        <source>ステージセットを開けません。</source>
        <translation>The stage set cannot be opened.</translation>
    </message>
    <message>
        <source>元のステージ</source>
        <translation>Built-in stages</translation>
    </message>
</context>
<context>
    <name>zam::PackInfo</name>
    <message>
        <source>%1。</source>
        <extracomment>A reason made a sentence of its own.</extracomment>
        <translation>%1.</translation>
    </message>
</context>
<context>
    <name>zam::PackStageDialog</name>
    <message>
        <source>パックに保存</source>
        <translation>Save to Pack</translation>
    </message>
    <message>
        <source>パックのフォルダー：</source>
        <translation>Pack folder:</translation>
    </message>
    <message>
        <source>ステージ番号：</source>
        <translation>Stage number:</translation>
    </message>
    <message>
        <source>パックの題名：</source>
        <translation>Pack title:</translation>
    </message>
    <message>
        <source>パックの作者：</source>
        <translation>Pack author:</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>やめる</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zam::PackWindow</name>
    <message>
        <source>－</source>
        <translation>-</translation>
    </message>
    <message>
        <source>ステージ一覧</source>
        <translation>Stage list</translation>
    </message>
    <message>
        <source>ステージ</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>モード</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>ベストラップ</source>
        <translation>Best lap</translation>
    </message>
    <message>
        <source>名前</source>
        <extracomment>The record holder&apos;s name.</extracomment>
        <translation>Name</translation>
    </message>
    <message>
        <source>作者タイム</source>
        <translation>Author time</translation>
    </message>
    <message>
        <source>メダル</source>
        <translation>Medal</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>リバース</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>ノーマル</source>
        <translation>Normal</translation>
    </message>
</context>
<context>
    <name>zam::PlayArea</name>
    <message>
        <source>%1ティック（1ティック＝0.01秒）</source>
        <translation>%1 ticks (1 tick = 0.01 s)</translation>
    </message>
    <message>
        <source>ＴＩＭＥ</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>ＬＡＰタイム</source>
        <translation>LAP TIME</translation>
    </message>
    <message>
        <source>ＢＥＳＴ&#x3000;ＴＩＭＥ</source>
        <translation>BEST TIME</translation>
    </message>
    <message>
        <source>ベストＬＡＰタイム記録保持者</source>
        <translation>Best lap record holder</translation>
    </message>
    <message>
        <source>記録保持者のベストＬＡＰタイム</source>
        <translation>The record holder&apos;s best lap time</translation>
    </message>
    <message>
        <source>この試走のベストＬＡＰタイム</source>
        <translation>Best lap time of this trial</translation>
    </message>
    <message>
        <source>ノーマル⇔リバース切り替え</source>
        <translation>Switch Normal ⇔ Reverse</translation>
    </message>
    <message>
        <source>あなたの名前を入力してください（半角で３文字まで）</source>
        <translation>Enter your name (up to 3 letters)</translation>
    </message>
    <message>
        <source>半角３文字まで</source>
        <translation>Up to 3 letters</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>決定</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>ＳＴＡＧＥ&#x3000;ＳＥＬＥＣＴ</source>
        <translation>STAGE SELECT</translation>
    </message>
    <message>
        <source>ノーマル⇔リバース</source>
        <translation>Normal ⇔ Reverse</translation>
    </message>
    <message>
        <source>ＳＴＡＧＥ</source>
        <translation>STAGE</translation>
    </message>
    <message>
        <source>ＬＡＰタイム&#x3000;%1</source>
        <translation>LAP TIME  %1</translation>
    </message>
    <message>
        <source>ゴール！&#x3000;タイム %1</source>
        <translation>Goal!  Time %1</translation>
    </message>
    <message>
        <source>ゲームオーバー</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>ﾘﾊﾞｰｽ</source>
        <translation>Rev</translation>
    </message>
    <message>
        <source>ﾉｰﾏﾙ</source>
        <translation>Norm</translation>
    </message>
    <message>
        <source>この試走のベストＬＡＰタイム&#x3000;%1</source>
        <translation>Best lap time of this trial  %1</translation>
    </message>
</context>
<context>
    <name>zam::RankingWindow</name>
    <message>
        <source>０１２３４５６７８９</source>
        <extracomment>The ten digits the ranking&apos;s stage captions are written in, 0 to 9.</extracomment>
        <translation>0123456789</translation>
    </message>
    <message>
        <source>ＳＴＡＧＥ&#x3000;%1</source>
        <translation>STAGE %1</translation>
    </message>
    <message>
        <source>ＳＴＡＧＥ%1</source>
        <translation>STAGE %1</translation>
    </message>
    <message>
        <source>ＲＡＮＫＩＮＧ&#x3000;ＤＡＴＡ</source>
        <translation>RANKING DATA</translation>
    </message>
    <message>
        <source>ノーマル</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>表示モード</source>
        <translation>Mode shown</translation>
    </message>
    <message>
        <source>Ｎ</source>
        <extracomment>The button that shows the normal mode&apos;s records: its initial.</extracomment>
        <translation>N</translation>
    </message>
    <message>
        <source>ノーマルモード表示</source>
        <translation>Show normal mode</translation>
    </message>
    <message>
        <source>Ｒ</source>
        <extracomment>The button that shows the reverse mode&apos;s records: its initial.</extracomment>
        <translation>R</translation>
    </message>
    <message>
        <source>リバースモード表示</source>
        <translation>Show reverse mode</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>リバース</source>
        <translation>Reverse</translation>
    </message>
</context>
<context>
    <name>zam::RunReplay</name>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>-%1.%2秒</source>
        <translation>-%1.%2s</translation>
    </message>
    <message>
        <source>%1、%2 で</source>
        <translation>At %1, %2: </translation>
    </message>
    <message>
        <source>道のりがありません。</source>
        <translation>There is no path.</translation>
    </message>
    <message>
        <source>道のりの点が多すぎます（%1点）。記録できるのは一時間（%2点）までの走りです。</source>
        <translation>The path has too many points (%1). Only a run of up to one hour (%2 points) can be recorded.</translation>
    </message>
    <message>
        <source>赤</source>
        <extracomment>The colour of the start: red when the stage is run backwards, else blue.</extracomment>
        <translation>red</translation>
    </message>
    <message>
        <source>青</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>最初の点 %1 がスタートを押した時（ティック 0）ではありません（ティック %2）。</source>
        <translation>The first point %1 is not the press on the start (tick 0) but tick %2.</translation>
    </message>
    <message>
        <source>最初の点 %1 が絵の外です。</source>
        <translation>The first point %1 is outside the picture.</translation>
    </message>
    <message>
        <source>最初の点 %1 がスタート（%2）の上にありません。</source>
        <translation>The first point %1 is not on the start (%2).</translation>
    </message>
    <message>
        <source>%1番目の点 %2 のティック %3 が、前の点のティック %4 より進んでいません。</source>
        <translation>Point %1 at %2 has tick %3, no later than the tick %4 of the point before.</translation>
    </message>
    <message>
        <source>%1を過ぎても、%2 へ走りが続いています。記録できるのは一時間までの走りです。</source>
        <translation>Past %1 the run goes on to %2. Only a run of up to one hour can be recorded.</translation>
    </message>
    <message>
        <source>%1、点 %2 が絵から遠く離れています。</source>
        <translation>At %1, point %2 is far away from the picture.</translation>
    </message>
    <message>
        <source>絵の外に出ました。</source>
        <translation>Left the picture.</translation>
    </message>
    <message>
        <source>壁に当たりました。</source>
        <translation>Hit a wall.</translation>
    </message>
    <message>
        <source>ゴールしたのに、道のりがその先へ続いています。</source>
        <translation>Reached the goal, but the path goes on past it.</translation>
    </message>
    <message>
        <source>ゴールする道のりですが、届いたタイムは%1です。</source>
        <translation>The path reaches the goal, but the time sent was %1.</translation>
    </message>
    <message>
        <source>道のりが終わっています。ゴールに着いていません。</source>
        <translation>The path ends here, short of the goal.</translation>
    </message>
</context>
<context>
    <name>zam::SingleGame</name>
    <message>
        <source>読み取り専用のドライブです</source>
        <translation>The drive is read-only</translation>
    </message>
    <message>
        <source>書き込みが許可されていません</source>
        <translation>Writing is not permitted</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>ロックファイルを書き込めません</source>
        <translation>The lock file cannot be written</translation>
    </message>
    <message>
        <source>記録フォルダーの場所が決まりません</source>
        <translation>The record folder has no place</translation>
    </message>
    <message>
        <source>フォルダーを作れません</source>
        <translation>Cannot make the folder</translation>
    </message>
    <message>
        <source>ロックファイルの場所にあるものを消せません</source>
        <translation>What is in the lock file&apos;s place cannot be removed</translation>
    </message>
</context>
<context>
    <name>zam::StageCheck</name>
    <message>
        <source>このステージの絵では遊べません。</source>
        <translation>This stage picture cannot be played.</translation>
    </message>
    <message>
        <source>このステージの絵には気になる所があります。</source>
        <translation>This stage picture has something worth a look.</translation>
    </message>
    <message>
        <source>・%1</source>
        <extracomment>A finding&apos;s mark before its summary, one to a line.</extracomment>
        <translation>• %1</translation>
    </message>
    <message>
        <source>&#x3000;%1</source>
        <extracomment>The finding&apos;s details under its summary, set in as far as the mark.</extracomment>
        <translation>  %1</translation>
    </message>
    <message>
        <source>絵が大きすぎます（%1×%2、最大%3×%4）</source>
        <translation>The picture is too large (%1×%2, at most %3×%4)</translation>
    </message>
    <message>
        <source>%1。</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>600×400以内で描いてください。</source>
        <translation>Draw it within 600×400.</translation>
    </message>
    <message>
        <source>スタート（青）がありません。</source>
        <translation>There is no start (blue).</translation>
    </message>
    <message>
        <source>スタートは青（#0000FF）で塗ってください。</source>
        <translation>Paint the start blue (#0000FF).</translation>
    </message>
    <message>
        <source>ゴール（赤）がありません。</source>
        <translation>There is no goal (red).</translation>
    </message>
    <message>
        <source>ゴールは赤（#FF0000）で塗ってください。</source>
        <translation>Paint the goal red (#FF0000).</translation>
    </message>
    <message>
        <source>スタートからゴールまで道がつながっていません。</source>
        <translation>No road leads from the start to the goal.</translation>
    </message>
    <message>
        <source>道（灰色）と休憩所（緑）で、縦・横・斜めのどれかにつながるように塗ってください。</source>
        <translation>Paint road (grey) and rest areas (green) so they join up, across, down or diagonally.</translation>
    </message>
    <message>
        <source>絵の大きさが600×400ではありません（%1×%2）。</source>
        <translation>The picture is not 600×400 (%1×%2).</translation>
    </message>
    <message>
        <source>描かれた大きさのまま遊びます。絵の外は壁です。</source>
        <translation>It is played at the size drawn. Outside the picture is wall.</translation>
    </message>
    <message>
        <source>決まった5色以外の色が %1 点あります（%2）。</source>
        <translation>%1 pixels are not one of the 5 colours (%2).</translation>
    </message>
    <message>
        <source>絵を描くソフトが色の境目をなめらかにすると、こうした色ができます。ゲームでは道と同じに扱います。</source>
        <translation>Paint programs make such colours when they smooth the edges between colours. The game treats them as road.</translation>
    </message>
    <message>
        <source>スタートとゴールが接しています。</source>
        <translation>The start touches the goal.</translation>
    </message>
    <message>
        <source>一度動かすだけでゴールできてしまいます。</source>
        <translation>One move would reach the goal.</translation>
    </message>
</context>
<context>
    <name>zam::StageClearWindow</name>
    <message>
        <source>ＳＴＡＧＥ&#x3000;ＣＬＥＡＲ</source>
        <translation>STAGE CLEAR</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zam::StagePack</name>
    <message>
        <source>フォルダーがありません。</source>
        <translation>The folder is missing.</translation>
    </message>
    <message>
        <source>ステージの絵（%1）がありません。</source>
        <translation>The stage picture (%1) is missing.</translation>
    </message>
    <message>
        <source>%1。</source>
        <translation>%1.</translation>
    </message>
</context>
<context>
    <name>zam::StagePictureFile</name>
    <message>
        <source>ファイルが途中で切れています</source>
        <translation>The file is cut short</translation>
    </message>
    <message>
        <source>絵として読めません</source>
        <translation>It cannot be read as a picture</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>The file is missing</translation>
    </message>
</context>
<context>
    <name>zam::StageToPack</name>
    <message>
        <source>フォルダーではありません。</source>
        <translation>It is not a folder.</translation>
    </message>
    <message>
        <source>フォルダーがありません。</source>
        <translation>The folder does not exist.</translation>
    </message>
</context>
<context>
    <name>zam::StatsActions</name>
    <message>
        <source>ステージ%1&#x3000;%2</source>
        <translation>Stage %1  %2</translation>
    </message>
    <message>
        <source>リバース</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>ノーマル</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>履歴をCSVに書き出す</source>
        <translation>Export history as CSV</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>CSVを書き出しました: %1</source>
        <translation>CSV written: %1</translation>
    </message>
    <message>
        <source>履歴を書き出せませんでした。</source>
        <translation>The history could not be written out.</translation>
    </message>
</context>
<context>
    <name>zam::StatsWindow</name>
    <message>
        <source>%1 ティック</source>
        <translation>%1 ticks</translation>
    </message>
    <message>
        <source>成績</source>
        <translation>Stats</translation>
    </message>
    <message>
        <source>負けた場所</source>
        <translation>Where runs were lost</translation>
    </message>
    <message>
        <source>試行</source>
        <extracomment>How many runs were started.</extracomment>
        <translation>Runs</translation>
    </message>
    <message>
        <source>クリア</source>
        <extracomment>How many runs reached the goal.</extracomment>
        <translation>Clears</translation>
    </message>
    <message>
        <source>クリア率</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>ベスト</source>
        <extracomment>The best lap.</extracomment>
        <translation>Best</translation>
    </message>
    <message>
        <source>順位</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>タイム</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>読み込み中…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>履歴を読み込めませんでした。</source>
        <translation>The history could not be read.</translation>
    </message>
    <message>
        <source>範囲外の記録 %1 件は除きました</source>
        <translation>%1 runs out of range left out</translation>
    </message>
    <message>
        <source>グラフを表示できません。</source>
        <translation>The chart cannot be shown.</translation>
    </message>
</context>
<context>
    <name>zam::TrialWindow</name>
    <message>
        <source>試走</source>
        <translation>Trial run</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>試走を閉じて、コースの編集に戻る（Esc）</source>
        <translation>Close the trial and go back to editing the course (Esc)</translation>
    </message>
</context>
<context>
    <name>zam::VersionWindow</name>
    <message>
        <source>ザムロク</source>
        <extracomment>The game&apos;s name, in big letters at the top of the version window.</extracomment>
        <translation>Zamroku</translation>
    </message>
</context>
<context>
    <name>zam::WholeModule</name>
    <message>
        <source>ファイルが途中で切れています（%1 バイト）</source>
        <translation>The file is cut short (%1 bytes)</translation>
    </message>
</context>
</TS>
