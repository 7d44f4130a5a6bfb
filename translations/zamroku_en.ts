<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
