// SPDX-License-Identifier: GPL-3.0-or-later
// Which platform the window opens on, for each kind of desktop the game can be started in.
#include "process/desktopsession.h"

#include <gtest/gtest.h>

using namespace zam;

namespace {

struct Desktop {
    const char *name;
    DesktopSession session;
    const char *platforms; // for QT_QPA_PLATFORM; empty: Qt's own choice or none
    const char *problem;   // a part of the reason given; null: none
};

void PrintTo(const Desktop &d, std::ostream *os) { *os << d.name; }

DesktopSession session(bool chosen, bool x11, bool waylandRunning, bool plugin, const char *wayland = "wayland-0")
{
    return {chosen, x11, QString::fromLatin1(waylandRunning ? wayland : ""), waylandRunning, plugin};
}

class Platform : public ::testing::TestWithParam<Desktop> {};

TEST_P(Platform, FitsTheDesktop)
{
    const Desktop &d = GetParam();
    const PlatformChoice choice = choosePlatform(d.session);
    EXPECT_EQ(choice.platforms.toStdString(), d.platforms);
    if (d.problem) {
        EXPECT_TRUE(choice.problem.contains(QLatin1String(d.problem))) << choice.problem.toStdString();
        EXPECT_TRUE(choice.problem.startsWith(QLatin1String("zamroku: "))) << choice.problem.toStdString();
        EXPECT_FALSE(choice.problem.contains(QLatin1Char('\n'))) << "one line";
    } else {
        EXPECT_TRUE(choice.problem.isEmpty()) << choice.problem.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(, Platform, ::testing::Values(
    // A platform named by the player is never overruled.
    Desktop{"ChosenByThePlayer", session(true, false, false, false), "", nullptr},
    Desktop{"ChosenOnWayland", session(true, true, true, true), "", nullptr},
    // On Wayland the game's own window, even with XWayland there; X11 should Wayland fail.
    Desktop{"WaylandWithXWayland", session(false, true, true, true), "wayland;xcb", nullptr},
    Desktop{"WaylandOnly", session(false, false, true, true), "wayland", nullptr},
    // Without Qt's Wayland platform: through XWayland, or the game's own line, never Qt's abort.
    Desktop{"WaylandWithoutPluginButXWayland", session(false, true, true, false), "xcb", nullptr},
    Desktop{"WaylandOnlyWithoutPlugin", session(false, false, true, false), "", "qt6-wayland"},
    Desktop{"X11", session(false, true, false, true), "xcb", nullptr},
    Desktop{"X11WithoutWaylandPlugin", session(false, true, false, false), "xcb", nullptr},
    Desktop{"WaylandSocketGone", {false, false, QStringLiteral("wayland-7"), false, true}, "", "WAYLAND_DISPLAY=wayland-7"},
    Desktop{"WaylandSocketGoneButX11", {false, true, QStringLiteral("wayland-7"), false, true}, "xcb", nullptr},
    Desktop{"Nothing", session(false, false, false, true), "", "neither DISPLAY nor WAYLAND_DISPLAY"}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
