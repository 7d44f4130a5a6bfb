// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

namespace zam::e2e {

// A step of the play-through that did not go as the game promises; ends the run.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString &what)
        : std::runtime_error(what.toStdString())
    {
    }
};

} // namespace zam::e2e
