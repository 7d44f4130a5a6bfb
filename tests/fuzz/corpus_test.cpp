// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the fuzzer's seed corpus, replayed through the same round trip with any
// compiler, so the cases it found stay fixed.
#include "tests/fuzz/corpusfiles.h"
#include "tests/fuzz/roundtrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parameters are plain strings so that CTest's list shows the file's name.
class RecordFileCorpus : public ::testing::TestWithParam<std::string> {};

TEST(RecordFileCorpusFolder, IsFound)
{
    EXPECT_FALSE(zam::fuzz::corpusFiles(ZAM_FUZZ_CORPUS).empty()) << ZAM_FUZZ_CORPUS;
}

TEST_P(RecordFileCorpus, ReadSaveReadChangesNothing)
{
    const QByteArray input = zam::fuzz::readCorpusFile(ZAM_FUZZ_CORPUS, GetParam());
    const QStringList faults = zam::fuzz::roundTripFaults(input);
    EXPECT_TRUE(faults.isEmpty()) << "input " << zam::fuzz::escaped(input).toStdString() << "\n"
                                  << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, RecordFileCorpus, ::testing::ValuesIn(zam::fuzz::corpusFiles(ZAM_FUZZ_CORPUS)), zam::fuzz::corpusCaseName);

} // namespace
