// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the path fuzzer's seed corpus, read and replayed with any compiler, so the cases
// it found stay fixed.
#include "tests/fuzz/corpusfiles.h"
#include "tests/fuzz/pathreplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PathReplayCorpus : public ::testing::TestWithParam<std::string> {};

TEST(PathReplayCorpusFolder, IsFound)
{
    EXPECT_FALSE(zam::fuzz::corpusFiles(ZAM_PATH_CORPUS).empty()) << ZAM_PATH_CORPUS;
}

TEST_P(PathReplayCorpus, IsReadAndReplayedByTheirRules)
{
    const QByteArray input = zam::fuzz::readCorpusFile(ZAM_PATH_CORPUS, GetParam());
    const QStringList faults = zam::fuzz::pathReplayFaults(input);
    EXPECT_TRUE(faults.isEmpty()) << "input " << input.left(200).toStdString() << "\n" << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, PathReplayCorpus, ::testing::ValuesIn(zam::fuzz::corpusFiles(ZAM_PATH_CORPUS)), zam::fuzz::corpusCaseName);

} // namespace
