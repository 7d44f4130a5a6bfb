// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/http/httpserver.h"

#include "board/core/bodycaps.h"
#include "board/core/jsonanswer.h"
#include "board/http/workerpool.h"

#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace zam::board {
namespace {

// A request is read within this, and an answer written; a kept-alive connection waits this
// long for the next request.
constexpr time_t readWriteSeconds = 10;
constexpr time_t keepAliveSeconds = 5;
constexpr std::size_t requestsPerConnection = 100;
// A body trickled in slower than this in all holds a worker thread no longer: each read has its
// own timeout, but a byte every few seconds would meet every one of them.
constexpr auto wholeBodyTime = std::chrono::seconds(30);

QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The Content-Length header as a number; -1 when it is there but not a number.
std::optional<qint64> contentLength(const httplib::Request &request)
{
    if (!request.has_header("Content-Length"))
        return std::nullopt;
    const std::string text = request.get_header_value("Content-Length");
    bool ok = false;
    const qint64 length = QByteArray::fromStdString(text).toLongLong(&ok);
    return ok && length >= 0 ? length : -1;
}

void answer(httplib::Response &response, const ApiResponse &api)
{
    response.status = api.status;
    for (const auto &[name, value] : api.headers)
        response.set_header(name.toStdString(), value.toStdString());
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_content(api.body.constData(), static_cast<std::size_t>(api.body.size()), api.contentType.constData());
}

QString errnoText()
{
    return errno == 0 ? QStringLiteral("the address is not available") : QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

HttpServer::HttpServer(Api &api, const BoardOptions &options, std::function<void()> atThreadEnd)
    : api_(api), options_(options)
{
    if (options.tlsCert.isEmpty())
        server_ = std::make_unique<httplib::Server>();
    else
        server_ = std::make_unique<httplib::SSLServer>(QFile::encodeName(options.tlsCert).constData(),
                                                       QFile::encodeName(options.tlsKey).constData());

    const int threads = options.threads;
    // The HTTP library takes the queue over and deletes it; it offers no other way to hand it one.
    server_->new_task_queue = [threads, atThreadEnd] { return new WorkerPool(threads, atThreadEnd); };
    server_->set_read_timeout(readWriteSeconds);
    server_->set_write_timeout(readWriteSeconds);
    server_->set_keep_alive_timeout(keepAliveSeconds);
    server_->set_keep_alive_max_count(requestsPerConnection);
    server_->set_payload_max_length(static_cast<std::size_t>(largestBodyCap()));
    // Answers go out at once: with Nagle's algorithm a kept-alive connection's every answer after
    // the first waited for the client's delayed acknowledgement, 40 ms.
    server_->set_tcp_nodelay(true);
    // SO_REUSEADDR only: the library's default adds SO_REUSEPORT, with which a second board
    // would share a port already taken instead of saying it is.
    server_->set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });

    // Runs before any body is read: a body larger than its route takes is answered 413 from its
    // Content-Length alone, and an address over its limit 429.
    server_->set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
        const auto length = contentLength(request);
        if (length && *length < 0) {
            answer(response, errorAnswer(400, QStringLiteral("length"), QStringLiteral("Content-Length が読めません")));
            return httplib::Server::HandlerResponse::Handled;
        }
        const auto refusal = api_.admit(fromStd(request.method), fromStd(request.path), fromStd(request.remote_addr), length);
        if (!refusal)
            return httplib::Server::HandlerResponse::Unhandled;
        answer(response, *refusal);
        return httplib::Server::HandlerResponse::Handled;
    });

    auto withBody = [this](const httplib::Request &request, httplib::Response &response,
                           const httplib::ContentReader &reader) {
        // Chunked or compressed bodies have no length to check beforehand: they are read up
        // to the route's cap and no further.
        const auto cap = static_cast<std::size_t>(bodyCapFor(fromStd(request.method), fromStd(request.path)));
        QByteArray body;
        bool tooLarge = false;
        bool tooSlow = false;
        const auto deadline = std::chrono::steady_clock::now() + wholeBodyTime;
        const bool read = reader([&](const char *data, std::size_t length) {
            if (static_cast<std::size_t>(body.size()) + length > cap) {
                tooLarge = true;
                return false;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                tooSlow = true;
                return false;
            }
            body.append(data, static_cast<qsizetype>(length));
            return true;
        });
        if (tooLarge) {
            answer(response, errorAnswer(413, QStringLiteral("size"), QStringLiteral("送られたデータが大きすぎます")));
            return;
        }
        if (tooSlow) {
            answer(response, errorAnswer(408, QStringLiteral("slow"), QStringLiteral("送るのに時間がかかりすぎました")));
            return;
        }
        if (!read) {
            answer(response, errorAnswer(400, QStringLiteral("body"), QStringLiteral("送られたデータを読めません")));
            return;
        }
        serve(request, response, body);
    };
    auto withoutBody = [this](const httplib::Request &request, httplib::Response &response) {
        serve(request, response, {});
    };
    server_->Get(".*", withoutBody);
    server_->Options(".*", withoutBody);
    server_->Post(".*", withBody);
    server_->Put(".*", withBody);
    server_->Patch(".*", withBody);
    server_->Delete(".*", withBody);
}

void HttpServer::serve(const httplib::Request &request, httplib::Response &response, const QByteArray &body)
{
    ApiRequest api;
    api.method = fromStd(request.method);
    api.path = fromStd(request.path);
    for (const auto &[name, value] : request.params)
        api.query.emplace(fromStd(name), fromStd(value));
    api.authorization = QByteArray::fromStdString(request.get_header_value("Authorization"));
    api.body = body;
    api.peer = fromStd(request.remote_addr);
    answer(response, api_.handle(api));
}

std::optional<QString> HttpServer::bind()
{
    if (!server_->is_valid()) {
        if (!QFileInfo(options_.tlsCert).isReadable())
            return QStringLiteral("cannot read the certificate %1").arg(options_.tlsCert);
        if (!QFileInfo(options_.tlsKey).isReadable())
            return QStringLiteral("cannot read the private key %1").arg(options_.tlsKey);
        return QStringLiteral("the certificate %1 and key %2 are not a PEM certificate and its key").arg(options_.tlsCert, options_.tlsKey);
    }
    const std::string host = options_.host.toStdString();
    errno = 0;
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(host);
        if (port_ <= 0)
            return QStringLiteral("cannot listen on %1: %2").arg(options_.host, errnoText());
    } else {
        if (!server_->bind_to_port(host, options_.port))
            return QStringLiteral("cannot listen on %1:%2: %3").arg(options_.host).arg(options_.port).arg(errnoText());
        port_ = options_.port;
    }
    return std::nullopt;
}

QString HttpServer::url() const
{
    const QString host = options_.host.contains(u':') ? u'[' + options_.host + u']' : options_.host;
    return QStringLiteral("%1://%2:%3").arg(options_.tlsCert.isEmpty() ? QStringLiteral("http") : QStringLiteral("https"), host).arg(port_);
}

bool HttpServer::run()
{
    return server_->listen_after_bind();
}

void HttpServer::stop()
{
    server_->stop();
}

} // namespace zam::board
