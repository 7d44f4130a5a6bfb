// SPDX-License-Identifier: GPL-3.0-or-later
// The game's program as a terminal sees it: its options, its version, and what it says when
// there is no display to open a window on.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Start {
    const char *name;
    QStringList arguments;
    QStringList unset;                   // removed from the environment
    QList<QPair<QString, QString>> set;  // put in the environment
    int status;
    QString out;                         // the whole of stdout; null: anything
    QString outPart;                     // stdout must hold it
    QString errLine;                     // the whole of stderr; null: anything
    QString errPart;                     // stderr must hold it
};

void PrintTo(const Start &s, std::ostream *os) { *os << s.name; }

const QStringList noDisplay{u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s};
// A Wayland session whose compositor is gone: Qt alone would abort.
const QList<QPair<QString, QString>> deadWayland{{u"WAYLAND_DISPLAY"_s, u"zam-no-such-wayland"_s},
                                                 {u"XDG_RUNTIME_DIR"_s, u"/nonexistent"_s}};
// The language: named by the locale, with no settings file to choose another; or chosen in one.
const QList<QPair<QString, QString>> inEnglish{{u"LC_ALL"_s, u"en_US.UTF-8"_s}, {u"XDG_CONFIG_HOME"_s, u"/nonexistent"_s}};
const QList<QPair<QString, QString>> inJapanese{{u"LC_ALL"_s, u"ja_JP.UTF-8"_s}, {u"XDG_CONFIG_HOME"_s, u"/nonexistent"_s}};
const QList<QPair<QString, QString>> englishChosen{{u"LC_ALL"_s, u"ja_JP.UTF-8"_s},
                                                   {u"XDG_CONFIG_HOME"_s, QStringLiteral(ZAM_ENGLISH_CONFIG)}};
const QString version = QStringLiteral(ZAM_VERSION);
const QString noDisplayLine = QStringLiteral(
    "zamroku: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
    "start the game from a desktop session.\n");

class Program : public ::testing::TestWithParam<Start> {};

TEST_P(Program, AnswersAsAPlayerExpects)
{
    const Start &c = GetParam();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : c.unset)
        env.remove(name);
    for (const auto &[name, value] : c.set)
        env.insert(name, value);
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(ZAM_PROGRAM), c.arguments);
    ASSERT_TRUE(game.waitForFinished(60000)) << "still running";
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "no abort, no crash";
    EXPECT_EQ(game.exitCode(), c.status);
    const QString out = QString::fromUtf8(game.readAllStandardOutput());
    const QString err = QString::fromUtf8(game.readAllStandardError());
    if (!c.out.isNull()) {
        EXPECT_EQ(out.toStdString(), c.out.toStdString());
    }
    EXPECT_TRUE(out.contains(c.outPart)) << out.toStdString();
    if (!c.errLine.isNull()) {
        EXPECT_EQ(err.toStdString(), c.errLine.toStdString());
    }
    EXPECT_TRUE(err.contains(c.errPart)) << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, Program, ::testing::Values(
    Start{"NoDisplay", {}, noDisplay, {}, 1, u""_s, {}, noDisplayLine, {}},
    Start{"EmptyDisplayIsNoDisplay", {}, noDisplay, {{u"DISPLAY"_s, u""_s}}, 1, u""_s, {}, noDisplayLine, {}},
    Start{"WaylandDesktopNotThere", {}, noDisplay, deadWayland, 1, u""_s, {},
          u"zamroku: no display to open the window on (no Wayland desktop runs at "
          "WAYLAND_DISPLAY=zam-no-such-wayland, and DISPLAY is not set); start the game from a "
          "desktop session.\n"_s, {}},
    // Asking for the version or the options needs no screen.
    Start{"VersionWithoutDisplay", {u"--version"_s}, noDisplay, {}, 0,
          QStringLiteral("ザムロク %1\n").arg(version), {}, u""_s, {}},
    Start{"VersionOffscreen", {u"--version"_s}, {}, {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}}, 0,
          QStringLiteral("ザムロク %1\n").arg(version), {}, {}, {}},
    // Started outside a session's login, Qt would say so on stderr: the game gives it a folder.
    Start{"VersionWithoutRuntimeFolder", {u"--version"_s}, {u"XDG_RUNTIME_DIR"_s},
          {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}}, 0, QStringLiteral("ザムロク %1\n").arg(version), {}, u""_s, {}},
    Start{"HelpWithoutDisplay", {u"--help"_s}, noDisplay, {}, 0, {}, u"--version"_s, u""_s, {}},
    // Qt's own words on the command line are in the game's language.
    Start{"HelpInEnglish", {u"--help"_s}, noDisplay, inEnglish, 0, {}, u"Displays version information."_s, u""_s, {}},
    Start{"HelpInJapanese", {u"--help"_s}, noDisplay, inJapanese, 0, {}, u"バージョン情報を表示する。"_s, u""_s, {}},
    Start{"HelpInTheChosenLanguage", {u"--help"_s}, noDisplay, englishChosen, 0, {}, u"Displays version information."_s,
          u""_s, {}},
    Start{"UnknownOption", {u"--fast"_s}, noDisplay, inEnglish, 1, u""_s, {}, {}, u"Unknown option 'fast'"_s},
    Start{"UnknownOptionInJapanese", {u"--fast"_s}, noDisplay, inJapanese, 1, u""_s, {}, {},
          u"'fast' は未知のオプションです。"_s}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
