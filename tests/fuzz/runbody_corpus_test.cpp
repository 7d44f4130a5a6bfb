// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the run body fuzzer's seed corpus, replayed with any compiler.
#include "tests/fuzz/corpusfiles.h"
#include "tests/fuzz/roundtrip.h"
#include "tests/fuzz/runbodycheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RunBodyCorpus : public ::testing::TestWithParam<std::string> {};

TEST(RunBodyCorpusFolder, IsFound)
{
    EXPECT_FALSE(zam::fuzz::corpusFiles(ZAM_RUNBODY_CORPUS).empty()) << ZAM_RUNBODY_CORPUS;
}

TEST_P(RunBodyCorpus, IsRefusedWithAFieldOrTakenWhole)
{
    const QByteArray input = zam::fuzz::readCorpusFile(ZAM_RUNBODY_CORPUS, GetParam());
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

INSTANTIATE_TEST_SUITE_P(, RunBodyCorpus, ::testing::ValuesIn(zam::fuzz::corpusFiles(ZAM_RUNBODY_CORPUS)), zam::fuzz::corpusCaseName);

} // namespace
