// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/messagedetails.h"
#include "logic/namerules.h"
#include "logic/storage/fileerror.h"
#include "process/language.h"
#include "process/lockholder.h"
#include "process/otherlockquestion.h"
#include "stages/course/courseparser.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace zam {
namespace {

// A sentence of the game's as each language says it. The Japanese is the game's own text,
// byte for byte: what the board and a game without a catalogue say too.
struct SaidCase {
    const char *name;
    // A function rather than a stored string, because it is called once after each language switch
    // and must build the sentence anew each time so the current catalogue is used.
    std::function<QString()> say;
    const char *japanese;
    const char *english;
};

// GoogleTest calls this to name a failing case; a std::function member cannot be printed, so only
// the case's name is written.
void PrintTo(const SaidCase &c, std::ostream *out)
{
    *out << c.name;
}

class Sentences : public testing::TestWithParam<SaidCase> {
protected:
    // The next case starts from the game's own language.
    void TearDown() override { useLanguage(Language::Japanese); }
};

TEST_P(Sentences, ComeInEachLanguage)
{
    const SaidCase &c = GetParam();
    // English comes first, so the Japanese check also proves that switching back undoes the
    // English catalogue; ASSERT stops the case if a switch fails, rather than reporting mismatched
    // sentences.
    ASSERT_TRUE(useLanguage(Language::English));
    EXPECT_EQ(c.say(), QString::fromUtf8(c.english));
    ASSERT_TRUE(useLanguage(Language::Japanese));
    EXPECT_EQ(c.say(), QString::fromUtf8(c.japanese));
}

// The last argument names each generated test after SaidCase::name, so a failure reads as
// Game/Sentences.ComeInEachLanguage/DiskFull.
INSTANTIATE_TEST_SUITE_P(Game, Sentences, testing::Values(
    SaidCase{"NameRefused", [] { return refusalFor(QString())->message; },
             "名前を半角３文字で入れてください", "Enter a name of 3 letters"},
    SaidCase{"DiskFull", [] { return reasonForError(ENOSPC, FileAccess::Write); },
             "ディスクに空きがありません", "The disk is full"},
    SaidCase{"ReadAndWriteSaidApart", [] { return reasonForError(EACCES, FileAccess::Write); },
             "書き込む権限がありません", "No permission to write"},
    SaidCase{"UnknownErrorNumber", [] { return reasonForError(4242, FileAccess::Read); },
             "ファイルを読み込めませんでした（エラー番号 4242）", "The file could not be read (error number 4242)"},
    SaidCase{"WhereAndWhy", [] { return whereAndWhy(QStringLiteral("/tmp/x.dat"), QStringLiteral("?")); },
             "/tmp/x.dat\n理由：?", "/tmp/x.dat\nReason: ?"},
    SaidCase{"CourseLineFault",
             [] { return QString::fromStdString(parseCourse("# a course\nroad 2\n").message()); },
             "2行目：「road」の行には、ほかに何も書けません。", "Line 2: Nothing else may follow \"road\" on its line."},
    SaidCase{"CourseWordQuoted",
             [] { return QString::fromStdString(parseCourse("bend 3\n").message()); },
             "1行目：「bend」という言葉はコースにありません。", "Line 1: \"bend\" is not a word a course knows."},
    SaidCase{"OtherComputer",
             [] {
                 LockHolder holder;
                 holder.kind = LockHolder::Kind::OtherComputer;
                 holder.host = QStringLiteral("kumo");
                 // 2 * 60 * 60 = 7200 seconds, which both expected sentences show as two hours
                 // ("2時間", "2 h").
                 holder.ageSeconds = 2 * 60 * 60;
                 return otherComputerQuestion(holder);
             },
             "別のコンピューター（kumo）で動いているザムロクの記録フォルダーです（2時間前から）。\nこのまま遊びますか？",
             "This record folder belongs to Zamroku running on another computer (kumo) (for 2 h).\nPlay anyway?"}),
    [](const testing::TestParamInfo<SaidCase> &testInfo) { return std::string(testInfo.param.name); });

TEST(Catalogue, OneCallReplacesTheLast)
{
    const auto ours = [] {
        // Counts only the translators that are direct children of the application object, where
        // the test expects the catalogue's translators to be.
        return qApp->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    ASSERT_TRUE(useLanguage(Language::English));
    // The same language twice in a row must leave exactly one translator, not two stacked.
    ASSERT_TRUE(useLanguage(Language::English));
    EXPECT_EQ(ours(), 1);
    ASSERT_TRUE(useLanguage(Language::Japanese));
    // At most one, and zero is allowed: the game's own text is Japanese and needs no catalogue.
    EXPECT_LE(ours(), 1);
    // Shows that the English translator no longer answers once Japanese is chosen.
    EXPECT_EQ(reasonForError(ENOSPC, FileAccess::Write), QStringLiteral("ディスクに空きがありません"));
}

// Qt's own buttons and the command line's words speak the game's language; English is Qt's own.
TEST(Catalogue, QtsOwnWordsFollow)
{
    ASSERT_TRUE(useLanguage(Language::Japanese));
    // "QPlatformTheme" is the context of Qt's standard button labels; the streamed message is
    // printed only on failure.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"))
        << "Qt's Japanese translations (Debian package qt6-translations-l10n) did not load";
    ASSERT_TRUE(useLanguage(Language::English));
    // In English the source text comes back as it is.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // Left unchecked, since it only puts the game's own language back for later tests.
    useLanguage(Language::Japanese);
}

} // namespace
} // namespace zam
