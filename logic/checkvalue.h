// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"

namespace zam {

// The check value guarding the twenty times against editing by hand. It mixes the times in
// slot order, so that changing one time, swapping two, or moving ticks from one slot to
// another all give a different value. Names and slot 21 take no part.
std::int32_t checkValue(const RecordTable &table);

} // namespace zam
