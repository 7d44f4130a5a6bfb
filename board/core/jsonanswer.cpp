// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/jsonanswer.h"

#include <QDateTime>
#include <QJsonDocument>

namespace zam::board {

ApiResponse jsonAnswer(int status, const QJsonObject &body)
{
    ApiResponse response;
    response.status = status;
    response.contentType = "application/json";
    response.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return response;
}

ApiResponse errorAnswer(int status, const QString &code, const QString &reason, const QJsonObject &extra)
{
    QJsonObject body = extra;
    body.insert(QLatin1String("error"), code);
    body.insert(QLatin1String("reason"), reason);
    return jsonAnswer(status, body);
}

ApiResponse databaseAnswer()
{
    ApiResponse response = errorAnswer(503, QStringLiteral("database"), QStringLiteral("記録を読み書きできません。しばらくしてからもう一度どうぞ"));
    response.headers.emplace_back("Retry-After", "5");
    return response;
}

QString utcText(qint64 msSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC).toString(Qt::ISODateWithMs);
}

} // namespace zam::board
