// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/core/apitypes.h"
#include "board/core/builtinpack.h"
#include "board/core/picturecache.h"
#include "board/core/ratelimit.h"
#include "board/core/store.h"

#include <QString>

#include <optional>

namespace zam::board {

struct PlayerRow;

// The board's API as a function of a request. It keeps nothing between requests but the rate
// limits: the database is the only state the boards on it share.
class Api {
public:
    struct Limits {
        int perAddress = 600; // requests a minute
        int perPlayer = 60;   // runs and packs a minute
    };

    Api(Store &store, BuiltinPack builtin, Limits limits);

    // Asked before the body is read: the address's rate, then the body's size from its
    // Content-Length (nothing when the request gave none). An answer means: send it, read nothing.
    std::optional<ApiResponse> admit(const QString &method, const QString &path, const QString &peer,
                                     std::optional<qint64> contentLength);
    ApiResponse handle(const ApiRequest &request);

private:
    ApiResponse health();
    ApiResponse webFile(const QString &name);
    ApiResponse addPlayer(const ApiRequest &request);
    ApiResponse addRun(const ApiRequest &request);
    ApiResponse run(const QString &id);
    ApiResponse top(const ApiRequest &request, const QString &pack, const QString &stage, const QString &mode);
    ApiResponse packs();
    ApiResponse pack(const QString &id);
    ApiResponse packPicture(const QString &pack, const QString &stage);
    ApiResponse addPack(const ApiRequest &request);

    // The player of the request's token, or the answer to give.
    std::variant<PlayerRow, ApiResponse> player(const ApiRequest &request);
    // The same for a request that sends something, within the player's rate.
    std::variant<PlayerRow, ApiResponse> sendingPlayer(const ApiRequest &request);
    // The pack's stage count: nothing when there is no such pack.
    Stored<std::optional<int>> stageCount(const QString &pack);

    // The stage's picture as the replay reads it, or the answer to give.
    std::variant<PictureCache::Picture, ApiResponse> stagePicture(const QString &pack, int stage);

    Store &store_;
    BuiltinPack builtin_;
    PictureCache pictures_{32};
    RateLimit addressLimit_;
    RateLimit playerLimit_;
};

} // namespace zam::board
