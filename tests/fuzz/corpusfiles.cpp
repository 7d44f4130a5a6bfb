// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/corpusfiles.h"

#include <QDir>
#include <QFile>

#include <cctype>

namespace zam::fuzz {

std::vector<std::string> corpusFiles(const char *folder)
{
    std::vector<std::string> names;
    // Only regular files are listed, sorted by name, so the test order stays stable and subfolders
    // are skipped.
    for (const QString &name : QDir(QString::fromUtf8(folder)).entryList(QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

QByteArray readCorpusFile(const char *folder, const std::string &name)
{
    QFile file(QDir(QString::fromUtf8(folder)).filePath(QString::fromStdString(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        // ADD_FAILURE marks the test failed but lets it go on with empty input.
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return {};
    }
    return file.readAll();
}

std::string corpusCaseName(const ::testing::TestParamInfo<std::string> &info)
{
    std::string name = info.param;
    // Test names may hold only letters, digits and underscores, so seed-01.txt becomes
    // seed_01_txt.
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace zam::fuzz
