// SPDX-License-Identifier: GPL-3.0-or-later
// The player's tokens on disk: for the player's eyes only, one per board, a damaged file not
// trusted and not written over until a new token is saved.
#include "online/tokenstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zam::online {
namespace {

const QString token = QStringLiteral("ZV-0K81-4T6ZO14MMmWzx6MHqAcWSdHiT9zCT8GZjFc");
const QString otherToken = QStringLiteral("A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6Q7r8S9t0U1v");
// The board has no trailing slash, yet a lookup with "/" finds it while port 8751 does not, so the
// store treats a trailing slash as the same board but a different port as another board.
const QUrl board(QStringLiteral("http://127.0.0.1:8750"));
const QUrl otherBoard(QStringLiteral("https://board.example"));

mode_t modeOf(const QString &path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Masking to 07777 keeps only the permission bits and drops the file-type bits, so a regular
    // file compares equal to 0600.
    return info.st_mode & 07777;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that returns a
    // value; a failed open yields an empty result.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A fatal failure here returns only from this helper; the test itself goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

class Tokens : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // The "zamroku" folder does not exist at first, so the first save has to create it.
    QString path() const { return folder.filePath(QStringLiteral("zamroku/board-tokens.json")); }
};

TEST_F(Tokens, AreKeptPerBoardForThePlayerAlone)
{
    ASSERT_TRUE(folder.isValid());
    const TokenStore store(path());
    EXPECT_FALSE(store.identityFor(board));
    ASSERT_TRUE(store.save(board, {QStringLiteral("p1"), token}));
    ASSERT_TRUE(store.save(otherBoard, {QStringLiteral("p2"), otherToken}));
    // The mode is checked after the second save, so rewriting the file keeps it at 0600.
    EXPECT_EQ(modeOf(path()), 0600u);

    const auto first = store.identityFor(QUrl(QStringLiteral("http://127.0.0.1:8750/")));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->token, token);
    EXPECT_EQ(first->player, QStringLiteral("p1"));
    // A fresh store on the same path proves the entry reached the disk and was not only held in
    // memory.
    const auto second = TokenStore(path()).identityFor(otherBoard);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->token, otherToken);
    EXPECT_FALSE(store.identityFor(QUrl(QStringLiteral("http://127.0.0.1:8751"))));
}

TEST_F(Tokens, AFileOthersCouldReadIsClosedOnTheNextSave)
{
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("zamroku"))));
    write(path(), "{\"boards\":{}}");
    // 0644 leaves the file readable by group and others; the save must tighten it back to 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
    ASSERT_TRUE(TokenStore(path()).save(board, {QStringLiteral("p1"), token}));
    EXPECT_EQ(modeOf(path()), 0600u);
}

TEST_F(Tokens, ADamagedFileIsNotTrustedNorWrittenOver)
{
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("zamroku"))));
    // This is valid JSON with a well-formed entry, but the padding alone is fileCap bytes, so the
    // file is refused on its size only.
    const QByteArray tooLarge = "{\"boards\":{\"http://127.0.0.1:8750\":{\"token\":\"" + token.toUtf8() + "\"}},\"pad\":\""
                                + QByteArray(TokenStore::fileCap, 'x') + "\"}";
    // In order: JSON cut short, a top-level array, a token that is not of a token's form, a token
    // that is a number, and a file over the cap.
    const QList<QByteArray> damaged{
        "{\"boards\":{\"http://127.0.0.1:8750\":{\"token\":\"" + token.toUtf8() + "\"}", // cut short
        "[\"" + token.toUtf8() + "\"]",
        "{\"boards\":{\"http://127.0.0.1:8750\":{\"token\":\"not a token; rm -rf\"}}}",
        "{\"boards\":{\"http://127.0.0.1:8750\":{\"token\":42}}}",
        tooLarge,
    };
    for (const QByteArray &content : damaged) {
        SCOPED_TRACE(content.left(80).toStdString());
        write(path(), content);
        const TokenStore store(path());
        EXPECT_FALSE(store.identityFor(board));
        // Reading must leave the damaged file byte for byte as it was.
        EXPECT_EQ(contentOf(path()), content);
    }
    // A new token is saved over it and read back.
    ASSERT_TRUE(TokenStore(path()).save(board, {QStringLiteral("p1"), otherToken}));
    const auto saved = TokenStore(path()).identityFor(board);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->token, otherToken);
}

TEST_F(Tokens, AFolderInThePlaceOfTheFileIsRefusedAndLeft)
{
    ASSERT_TRUE(folder.isValid());
    // mkpath puts a folder where the file should be.
    ASSERT_TRUE(QDir().mkpath(path()));
    const TokenStore store(path());
    EXPECT_FALSE(store.identityFor(board));
    const SaveOutcome saved = store.save(board, {QStringLiteral("p1"), token});
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.failure.isEmpty());
    // The failure text must be non-empty and must not contain the token it failed to save.
    EXPECT_FALSE(saved.failure.contains(token));
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST(TokenFile, LivesInTheSettingsFolder)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // Kept so the variable can be put back for the tests that follow.
    const QByteArray kept = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // defaultPath is built from XDG_CONFIG_HOME.
    EXPECT_EQ(TokenStore::defaultPath(), config.path() + QStringLiteral("/zamroku/board-tokens.json"));
    qputenv("XDG_CONFIG_HOME", kept);
}

} // namespace
} // namespace zam::online
