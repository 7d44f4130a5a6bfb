// SPDX-License-Identifier: GPL-3.0-or-later
// A save into a pack killed between its renames, as by a power cut or a kill: whatever it left,
// an author time is only ever shown on the picture it was set on, and the pack's next opening
// clears away the killed save's files.
#include "logic/packs/packinfo.h"
#include "logic/packs/stagepack.h"
#include "tests/logic/testfiles.h"
#include "tests/windows/packprobe.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zam {
namespace {

const QByteArray oldPicture(720 * 1024, 'o');

class KilledPackSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            GTEST_FAIL() << "strace is missing; scripts/install-deps installs it";
        ASSERT_TRUE(dir.isValid());
        pack = dir.filePath(QStringLiteral("pack"));
        // Stage 1 as the author saved it before: a harder picture with a slower time.
        ASSERT_TRUE(writeAll(packPicturePath(pack, 1), oldPicture));
        ASSERT_TRUE(writeAll(packCoursePath(pack, 1), "the old course\n"));
        PackInfo info;
        info.title = QStringLiteral("山と谷");
        info.setAuthorTime(1, Mode::Normal, 5000);
        info.pictureDigests[1] = packPictureDigest(oldPicture);
        ASSERT_TRUE(writePackInfo(pack, info).isNull());
    }

    // The probe's save, killed at its `when`th rename; the probe's exit code, -1 when killed.
    int saveKilledAtRename(int when)
    {
        QProcess process;
        // LeakSanitizer cannot run under ptrace; nothing else reads the variable.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        // The scratch copies a killed save leaves stay in the test's own folder.
        QDir(dir.path()).mkdir(QStringLiteral("tmp"));
        environment.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
        process.setProcessEnvironment(environment);
        process.start(strace, {"-f", "-o", "/dev/null", "-e",
                               QStringLiteral("inject=rename,renameat,renameat2:signal=KILL:when=%1").arg(when),
                               ZAM_PACK_PROBE, pack});
        EXPECT_TRUE(process.waitForFinished(60000));
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QStringList leftovers() const
    {
        return QDir(pack).entryList({QStringLiteral("*.zamroku-save-*")}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
    QString strace;
    QString pack;
};

TEST_F(KilledPackSave, NeverShowsATimeOnAPictureItWasNotSetOn)
{
    const QByteArray newPicture = packProbeStage().picture;
    bool mixedOnDisk = false;
    int when = 1;
    for (; when <= 10; ++when) {
        SCOPED_TRACE(::testing::Message() << "killed at rename " << when);
        const int exit = saveKilledAtRename(when);
        const QByteArray picture = readAll(packPicturePath(pack, 1));
        ASSERT_TRUE(picture == oldPicture || picture == newPicture) << "one picture whole, never a mix";
        const bool isNew = picture == newPicture;
        // What the disk holds: the new time may lie beside the old picture.
        const PackInfoRead onDisk = readPackInfo(pack);
        mixedOnDisk = mixedOnDisk || (!isNew && onDisk.info.authorTime(1, Mode::Normal) == 3000);

        const auto opened = openStagePack(pack);
        ASSERT_TRUE(std::holds_alternative<StagePack>(opened));
        const PackInfo &shown = std::get<StagePack>(opened).info;
        const auto normal = shown.authorTime(1, Mode::Normal);
        if (isNew) {
            EXPECT_TRUE(!normal || *normal == 3000) << "the old time on the new picture: " << *normal;
        } else {
            EXPECT_TRUE(!normal || *normal == 5000) << "the new time on the old picture: " << *normal;
            EXPECT_FALSE(shown.authorTime(1, Mode::Reverse).has_value());
        }
        EXPECT_EQ(shown.title, QStringLiteral("山と谷"));
        EXPECT_EQ(leftovers().join(u' ').toStdString(), "") << "the killed save's files are gone once the pack is opened";
        if (exit == 0) {
            EXPECT_TRUE(isNew);
            EXPECT_EQ(normal, 3000);
            EXPECT_EQ(shown.authorTime(1, Mode::Reverse), 3100);
            break;
        }
        EXPECT_EQ(exit, -1) << "the save was killed";
    }
    EXPECT_LE(when, 10) << "the save went through in the end";
    EXPECT_TRUE(mixedOnDisk) << "some kill left the new time beside the old picture on the disk";
}

} // namespace
} // namespace zam
