// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/history/sqlitereason.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace zam {

// One read: `sql` with `values` bound in order, each row handed to `eachRow`. The reason it could
// not be read in the player's words, or a null text when it was.
template<typename EachRow>
QString selectBound(const QSqlDatabase &database, const QString &sql, const QVariantList &values, EachRow eachRow)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return reasonForSqlError(query.lastError());
    while (query.next())
        eachRow(query);
    return {};
}

} // namespace zam
