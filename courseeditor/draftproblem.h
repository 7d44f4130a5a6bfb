// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "courseeditor/coursedraft.h"

#include <QString>

#include <optional>

namespace zam {

// Why a draft cannot be played yet, in the author's words, and where on the picture it is.
struct DraftProblem {
    QString text;
    std::optional<PieceRef> piece; // the piece to mark, when it is about one
    std::optional<PointRef> point; // the point to mark, when it is about one

    bool operator==(const DraftProblem &) const = default;
};

// The first thing that keeps the draft from being a stage: a road not drawn yet, two points in
// one place, then whatever the course checker refuses (the same checks the stage tool makes).
std::optional<DraftProblem> problemOf(const CourseDraft &draft);

} // namespace zam
