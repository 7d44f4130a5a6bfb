// SPDX-License-Identifier: GPL-3.0-or-later
// zam-firstdata PROGRAM_FOLDER: gives a new install an empty record file, saved the way the
// game saves it. A file that is already there holds a player's records and is left alone.

#include "logic/bestlapfile.h"
#include "logic/checkvalue.h"
#include "logic/datalocation.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: zam-firstdata PROGRAM_FOLDER\n", stderr);
        return 2;
    }
    const QString path = zam::DataLocation::portable(QString::fromLocal8Bit(argv[1])).recordFilePath();
    if (QFileInfo::exists(path))
        return 0;

    zam::RecordTable table = zam::RecordTable::fresh();
    table.besttimes[zam::checkValueSlot] = zam::checkValue(table);
    if (!zam::saveBestLapFile(path, table)) {
        std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
        return 1;
    }
    return 0;
}
