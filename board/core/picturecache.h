// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/stagepicture.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace zam::board {

// Stage pictures decoded once and replayed on many times. A pack's id is the hash of its
// pictures, so a picture under (pack, stage) never changes and a copy kept by one board process
// is right for every other. The fewest used go first once `most` are kept (each is about a
// megabyte).
class PictureCache {
public:
    using Picture = std::shared_ptr<const StagePicture>;
    explicit PictureCache(std::size_t most) : most_(most) {}

    // The picture kept under the key, or the one `load` gives, kept from then on. Nothing when
    // `load` gives nothing; that is not kept.
    Picture get(const QString &pack, int stage, const std::function<std::optional<StagePicture>()> &load);

private:
    using Key = std::pair<QString, int>;
    std::mutex mutex_;
    std::size_t most_;
    std::list<Key> used_; // the latest used first
    std::map<Key, std::pair<Picture, std::list<Key>::iterator>> kept_;
};

} // namespace zam::board
