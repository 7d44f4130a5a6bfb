// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the fuzzer's seed corpus, replayed through the same round trip with any
// compiler, so the cases it found stay fixed.
#include "tests/fuzz/roundtrip.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

std::vector<std::string> corpusFiles()
{
    std::vector<std::string> names;
    for (const QString &name : QDir(QStringLiteral(ZAM_FUZZ_CORPUS)).entryList(QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

// Parameters are plain strings so that CTest's list shows the file's name.
class RecordFileCorpus : public ::testing::TestWithParam<std::string> {};

TEST(RecordFileCorpusFolder, IsFound)
{
    EXPECT_FALSE(corpusFiles().empty()) << ZAM_FUZZ_CORPUS;
}

TEST_P(RecordFileCorpus, ReadSaveReadChangesNothing)
{
    QFile file(QDir(QStringLiteral(ZAM_FUZZ_CORPUS)).filePath(QString::fromStdString(GetParam())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray input = file.readAll();
    const QStringList faults = zam::fuzz::roundTripFaults(input);
    EXPECT_TRUE(faults.isEmpty()) << "input " << zam::fuzz::escaped(input).toStdString() << "\n"
                                  << faults.join(u'\n').toStdString();
}

std::string caseName(const ::testing::TestParamInfo<std::string> &info)
{
    std::string name = info.param;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(, RecordFileCorpus, ::testing::ValuesIn(corpusFiles()), caseName);

} // namespace
