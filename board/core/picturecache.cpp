// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/picturecache.h"

namespace zam::board {

PictureCache::Picture PictureCache::get(const QString &pack, int stage,
                                        const std::function<std::optional<StagePicture>()> &load)
{
    const Key key{pack, stage};
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = kept_.find(key); found != kept_.end()) {
            used_.splice(used_.begin(), used_, found->second.second);
            return found->second.first;
        }
    }
    // Decoded outside the lock: two threads missing at once both decode, and the first kept wins.
    std::optional<StagePicture> loaded = load();
    if (!loaded)
        return nullptr;
    auto picture = std::make_shared<const StagePicture>(std::move(*loaded));
    const std::lock_guard lock(mutex_);
    if (const auto found = kept_.find(key); found != kept_.end())
        return found->second.first;
    used_.push_front(key);
    kept_.emplace(key, std::make_pair(picture, used_.begin()));
    while (kept_.size() > most_ && !used_.empty()) {
        kept_.erase(used_.back());
        used_.pop_back();
    }
    return picture;
}

} // namespace zam::board
