// SPDX-License-Identifier: GPL-3.0-or-later
// The game's program as a terminal sees it: its options, its version, and what it says when
// there is no display to open a window on.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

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

const QStringList noDisplay{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")};
// A Wayland session whose compositor is gone: Qt alone would abort.
const QList<QPair<QString, QString>> deadWayland{{QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("zam-no-such-wayland")},
                                                 {QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/nonexistent")}};
// The language: named by the locale, with no settings file to choose another; or chosen in one.
const QList<QPair<QString, QString>> inEnglish{{QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8")}, {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent")}};
const QList<QPair<QString, QString>> inJapanese{{QStringLiteral("LC_ALL"), QStringLiteral("ja_JP.UTF-8")}, {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/nonexistent")}};
const QList<QPair<QString, QString>> englishChosen{{QStringLiteral("LC_ALL"), QStringLiteral("ja_JP.UTF-8")},
                                                   {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(ZAM_ENGLISH_CONFIG)}};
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
    Start{"NoDisplay", {}, noDisplay, {}, 1, QStringLiteral(""), {}, noDisplayLine, {}},
    Start{"EmptyDisplayIsNoDisplay", {}, noDisplay, {{QStringLiteral("DISPLAY"), QStringLiteral("")}}, 1, QStringLiteral(""), {}, noDisplayLine, {}},
    Start{"WaylandDesktopNotThere", {}, noDisplay, deadWayland, 1, QStringLiteral(""), {},
          QStringLiteral("zamroku: no display to open the window on (no Wayland desktop runs at "
          "WAYLAND_DISPLAY=zam-no-such-wayland, and DISPLAY is not set); start the game from a "
          "desktop session.\n"), {}},
    // Asking for the version or the options needs no screen.
    Start{"VersionWithoutDisplay", {QStringLiteral("--version")}, noDisplay, {}, 0,
          QStringLiteral("ザムロク %1\n").arg(version), {}, QStringLiteral(""), {}},
    Start{"VersionOffscreen", {QStringLiteral("--version")}, {}, {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}}, 0,
          QStringLiteral("ザムロク %1\n").arg(version), {}, {}, {}},
    // Started outside a session's login, Qt would say so on stderr: the game gives it a folder.
    Start{"VersionWithoutRuntimeFolder", {QStringLiteral("--version")}, {QStringLiteral("XDG_RUNTIME_DIR")},
          {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}}, 0, QStringLiteral("ザムロク %1\n").arg(version), {}, QStringLiteral(""), {}},
    Start{"HelpWithoutDisplay", {QStringLiteral("--help")}, noDisplay, {}, 0, {}, QStringLiteral("--version"), QStringLiteral(""), {}},
    // Qt's own words on the command line are in the game's language.
    Start{"HelpInEnglish", {QStringLiteral("--help")}, noDisplay, inEnglish, 0, {}, QStringLiteral("Displays version information."), QStringLiteral(""), {}},
    Start{"HelpInJapanese", {QStringLiteral("--help")}, noDisplay, inJapanese, 0, {}, QStringLiteral("バージョン情報を表示する。"), QStringLiteral(""), {}},
    Start{"HelpInTheChosenLanguage", {QStringLiteral("--help")}, noDisplay, englishChosen, 0, {}, QStringLiteral("Displays version information."),
          QStringLiteral(""), {}},
    Start{"UnknownOption", {QStringLiteral("--fast")}, noDisplay, inEnglish, 1, QStringLiteral(""), {}, {}, QStringLiteral("Unknown option 'fast'")},
    Start{"UnknownOptionInJapanese", {QStringLiteral("--fast")}, noDisplay, inJapanese, 1, QStringLiteral(""), {}, {},
          QStringLiteral("'fast' は未知のオプションです。")}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
