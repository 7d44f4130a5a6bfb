// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the run body fuzzer's seed corpus, replayed with any compiler.
#include "tests/fuzz/roundtrip.h"
#include "tests/fuzz/runbodycheck.h"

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
    for (const QString &name : QDir(QStringLiteral(ZAM_RUNBODY_CORPUS)).entryList(QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

class RunBodyCorpus : public ::testing::TestWithParam<std::string> {};

TEST(RunBodyCorpusFolder, IsFound)
{
    EXPECT_FALSE(corpusFiles().empty()) << ZAM_RUNBODY_CORPUS;
}

TEST_P(RunBodyCorpus, IsRefusedWithAFieldOrTakenWhole)
{
    QFile file(QDir(QStringLiteral(ZAM_RUNBODY_CORPUS)).filePath(QString::fromStdString(GetParam())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray input = file.readAll();
    const QStringList faults = zam::fuzz::runBodyFaults(input);
    EXPECT_TRUE(faults.isEmpty()) << "input " << zam::fuzz::escaped(input.left(2000)).toStdString() << "\n"
                                  << faults.join(u'\n').toStdString();
}

// Bodies the corpus cannot hold as files of a sensible size.
TEST(RunBodyLimits, ABodyOverTheCapIsRefusedUnread)
{
    QByteArray huge = "{\"id\": \"" + QByteArray(8 * 1024 * 1024, 'a') + "\"}";
    EXPECT_TRUE(zam::fuzz::runBodyFaults(huge).isEmpty());
}

std::string caseName(const ::testing::TestParamInfo<std::string> &info)
{
    std::string name = info.param;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(, RunBodyCorpus, ::testing::ValuesIn(corpusFiles()), caseName);

} // namespace
