// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/core/api.h"
#include "board/core/boardoptions.h"

#include <httplib.h>

#include <functional>
#include <memory>
#include <optional>

namespace zam::board {

// The API over HTTP or HTTPS: bodies capped before they are read, slow and idle connections
// closed, the worker threads as many as asked.
class HttpServer {
public:
    HttpServer(Api &api, const BoardOptions &options, std::function<void()> atThreadEnd);

    // Binds the address; gives why it could not.
    std::optional<QString> bind();
    // The URL it listens on, e.g. http://127.0.0.1:8750, once bound.
    QString url() const;
    // Serves until stop(); false when it stopped for another reason.
    bool run();
    void stop();

private:
    void serve(const httplib::Request &request, httplib::Response &response, const QByteArray &body);

    Api &api_;
    BoardOptions options_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
};

} // namespace zam::board
