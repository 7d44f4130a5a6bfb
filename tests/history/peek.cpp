// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/history/peek.h"

#include <QSqlError>
#include <QSqlRecord>

Peek::Peek(const QString &path)
    : connection_(path)
{
    // The open result is kept only for isOpen; later statements run on the same connection whether
    // or not the open worked.
    open_ = connection_.open();
}

std::optional<QStringList> Peek::rows(const QString &statement)
{
    QSqlQuery query(connection_.database());
    // A failed statement keeps its error text for lastError and returns no list, so callers can
    // tell a failure from an empty result.
    if (!query.exec(statement)) {
        lastError_ = query.lastError().text();
        return std::nullopt;
    }
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
        rows << fields.join(u'|');
    }
    return rows;
}

std::optional<QStringList> Peek::column(const QString &statement)
{
    QSqlQuery query(connection_.database());
    if (!query.exec(statement)) {
        lastError_ = query.lastError().text();
        return std::nullopt;
    }
    QStringList values;
    // Only column 0 is read, and NULL is not marked as it is in rows.
    while (query.next())
        values << query.value(0).toString();
    return values;
}

bool Peek::exec(const QString &statement)
{
    // Goes through rows, so a failure sets lastError in the same way; any rows returned are
    // discarded.
    return rows(statement).has_value();
}
