// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace zam {

// One connection of its own to one SQLite file. Qt keeps its connections in a registry for the
// whole process, by name: each connection here gets a name no other has, and goes out of the
// registry with the object, once the last query on it is gone.
class SqliteConnection {
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit SqliteConnection(const QString &path, Access access = Access::ReadWrite);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // The file is made when it is missing (its folder is not), unless read only.
    bool open();
    QSqlDatabase &database() { return db_; }
    QString name() const { return name_; }

    // Whether Qt found the SQLite driver plugin at all.
    static bool driverAvailable();

private:
    QString name_;
    QSqlDatabase db_;
};

} // namespace zam
