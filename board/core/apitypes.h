// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace zam::board {

// One HTTP request as the API sees it: what the HTTP library read, nothing of its own types.
struct ApiRequest {
    QString method;                             // "GET", "POST", …
    QString path;                               // decoded, without the query
    std::multimap<QString, QString> query;      // decoded
    QByteArray authorization;                   // the Authorization header as sent; never logged
    QByteArray body;
    QString peer;                               // the client's address
};

struct ApiResponse {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers; // besides Content-Type
};

} // namespace zam::board
