// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the path fuzzer's seed corpus, read and replayed with any compiler, so the cases
// it found stay fixed.
#include "tests/fuzz/pathreplay.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// The folder comes from the build macro ZAM_PATH_CORPUS, and only regular files are listed, sorted
// by name.
std::vector<std::string> corpusFiles()
{
    std::vector<std::string> names;
    for (const QString &name : QDir(QStringLiteral(ZAM_PATH_CORPUS)).entryList(QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

class PathReplayCorpus : public ::testing::TestWithParam<std::string> {};

// An empty or wrong folder would instantiate no parameterised test and pass silently; this test
// makes that case fail.
TEST(PathReplayCorpusFolder, IsFound)
{
    EXPECT_FALSE(corpusFiles().empty()) << ZAM_PATH_CORPUS;
}

TEST_P(PathReplayCorpus, IsReadAndReplayedByTheirRules)
{
    QFile file(QDir(QStringLiteral(ZAM_PATH_CORPUS)).filePath(QString::fromStdString(GetParam())));
    // ASSERT ends this test at once when the file cannot be opened.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray input = file.readAll();
    const QStringList faults = zam::fuzz::pathReplayFaults(input);
    // Only the first 200 bytes of the input are printed, to keep a failure message readable.
    EXPECT_TRUE(faults.isEmpty()) << "input " << input.left(200).toStdString() << "\n" << faults.join(u'\n').toStdString();
}

// Test names allow only letters, digits and underscores, so every other byte becomes '_'.
std::string caseName(const ::testing::TestParamInfo<std::string> &info)
{
    std::string name = info.param;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// The prefix is empty, and each case is named after its sanitized file name.
INSTANTIATE_TEST_SUITE_P(, PathReplayCorpus, ::testing::ValuesIn(corpusFiles()), caseName);

} // namespace
