// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime folder the game names when the session named none: Qt's own fallback when that is
// a private folder of this user, never one that someone else could have put or opened there.
#include "process/runtimefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace {

// One arrangement left at the fallback path before the game starts, and whether the game should
// then use that path as its runtime folder.
struct Found {
    const char *what;
    std::function<void(const QString &shared)> put; // what lies at /tmp/runtime-USER beforehand
    bool shared;                                    // whether the game may use it
};

void PrintTo(const Found &f, std::ostream *os) { *os << f.what; }

// Read, write and execute for the owner alone; the test below masks out Qt's separate "User" bits
// and then expects exactly these.
const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Only an absent path or a real owner-only folder may be shared; a folder others can enter, a link
// (even to a private folder) or a plain file must be passed over.
const Found founds[] = {
    {"Nothing", [](const QString &) {}, true},
    {"PrivateFolder", [](const QString &p) { QDir().mkdir(p, ownerOnly); }, true},
    {"FolderOpenToOthers", [](const QString &p) {
         QDir().mkdir(p, ownerOnly | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
     }, false},
    {"LinkToAPrivateFolder", [](const QString &p) {
         QDir().mkdir(p + QStringLiteral(".real"), ownerOnly);
         // The link's target is itself owner-only, so the link alone is what sets this case apart
         // from PrivateFolder.
         QFile::link(p + QStringLiteral(".real"), p);
     }, false},
    {"File", [](const QString &p) { QFile f(p); f.open(QIODevice::WriteOnly); }, false},
};

class NoRuntimeFolder : public ::testing::TestWithParam<Found> {
protected:
    // Qt's fallback lives under the temporary folder, and that folder follows TMPDIR, so pointing
    // TMPDIR at `tmp` keeps every case inside it; XDG_RUNTIME_DIR is unset so that RuntimeFolder
    // has to choose a folder itself.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        savedTmp = qgetenv("TMPDIR");
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // An empty saved value is restored as unset, not as an empty variable.
    void TearDown() override
    {
        qputenv("TMPDIR", savedTmp);
        if (savedRuntime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
    // The path Qt's fallback would use, runtime-<user name> inside `tmp`; with no password entry,
    // the name part is empty.
    QString sharedFolder() const
    {
        const passwd *me = ::getpwuid(::geteuid());
        return tmp.filePath(QStringLiteral("runtime-") + QFile::decodeName(me ? me->pw_name : ""));
    }
    QTemporaryDir tmp;
    QByteArray savedTmp;
    QByteArray savedRuntime;
};

TEST_P(NoRuntimeFolder, IsGivenAPrivateOneOfThisUser)
{
    const Found &f = GetParam();
    f.put(sharedFolder());
    const QFileInfo before(sharedFolder());

    // Held in an optional so that the refused cases can destroy the folder partway through and
    // check what it removed.
    std::optional<zam::RuntimeFolder> folder;
    folder.emplace();
    const QString named = qEnvironmentVariable("XDG_RUNTIME_DIR");
    ASSERT_FALSE(named.isEmpty());
    const QFileInfo info(named);
    EXPECT_TRUE(info.isDir() && !info.isSymLink()) << named.toStdString();
    EXPECT_EQ(info.ownerId(), ::geteuid());
    // QFileInfo reports the User bits for the calling user as well as the Owner bits, so they are
    // masked out first; what remains must be the owner bits with no group or other bits.
    EXPECT_EQ(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), ownerOnly)
        << "nobody else may enter it";
    if (f.shared) {
        EXPECT_EQ(named, sharedFolder()) << "a second start must find the first game's socket";
    } else {
        EXPECT_NE(named, sharedFolder());
        EXPECT_EQ(QFileInfo(sharedFolder()).permissions(), before.permissions()) << "what was there is left alone";
        folder.reset();
        EXPECT_FALSE(QFileInfo::exists(named)) << "the game's own folder goes with it";
    }
}

INSTANTIATE_TEST_SUITE_P(, NoRuntimeFolder, ::testing::ValuesIn(founds),
                         [](const auto &testInfo) { return std::string(testInfo.param.what); });

TEST(RuntimeFolder, OneTheSessionNamedIsKept)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/zam-session");
    const zam::RuntimeFolder folder;
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), "/run/user/zam-session");
    qputenv("XDG_RUNTIME_DIR", saved);
}

} // namespace
