// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "online/boardclient.h"

#include <QTest>

#include <optional>

namespace zam::test {

// Generous: CI is a loaded two-core machine, and a failing wait fails the test instead of hanging.
inline constexpr int answerWaitMs = 60'000;

// The result a call delivers to its callback, once the event loop has brought it.
template <typename Value>
class Awaited {
public:
    online::BoardClient::Done<Value> callback()
    {
        return [this](online::BoardResult<Value> result) {
            ++calls_;
            result_ = std::move(result);
        };
    }
    bool arrive(int timeoutMs = answerWaitMs)
    {
        return QTest::qWaitFor([this] { return result_.has_value(); }, timeoutMs);
    }
    int calls() const { return calls_; }
    const online::BoardResult<Value> &result() const { return *result_; }
    const Value *value() const { return std::get_if<Value>(&*result_); }
    const online::BoardRefusal *refusal() const { return std::get_if<online::BoardRefusal>(&*result_); }
    const online::BoardFailure *failure() const { return std::get_if<online::BoardFailure>(&*result_); }

private:
    std::optional<online::BoardResult<Value>> result_;
    int calls_ = 0;
};

} // namespace zam::test
