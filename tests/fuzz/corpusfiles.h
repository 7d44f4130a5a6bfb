// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zam::fuzz {

// A fuzzer's seed corpus replayed as ordinary tests: one test a file, named after it. Parameters
// are plain file names so that CTest's list shows them.
std::vector<std::string> corpusFiles(const char *folder);
// The file's bytes; fails the test when it cannot be read.
QByteArray readCorpusFile(const char *folder, const std::string &name);
std::string corpusCaseName(const ::testing::TestParamInfo<std::string> &info);

} // namespace zam::fuzz
