// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/laptimes.h"
#include "logic/stageset.h"
#include "windows/infodialog.h"

#include <array>
#include <cstdint>

class QLabel;

namespace zam {

// The best lap of every stage of a set and who holds it, one mode at a time. It shows the records
// it is given, as the file holds them after the save, and never judges them: the check value is
// the game's business. The rows of stages the set does not have are hidden.
class RankingWindow : public InfoDialog {
    Q_DECLARE_TR_FUNCTIONS(zam::RankingWindow)
public:
    RankingWindow(const RecordTable &records, const StageSet &stages, QWidget *parent = nullptr);

    // The same window shown again: these records, from the normal table.
    void showTable(const RecordTable &records);

private:
    void showNormalTable();
    void showReverseTable();
    void showRecords(int firstSlot);

    // The records shown, in the record table's slot layout.
    std::array<std::int32_t, slotArraySize> ranktimes{};
    std::array<QString, slotArraySize> ranknames{};

    QLabel *rankingtitile = nullptr;
    QLabel *modename = nullptr;
    int stageCount_ = StageSet::mostStages;
    std::array<QLabel *, StageSet::mostStages> blname{};
    std::array<QLabel *, StageSet::mostStages> rankinglap{};
};

} // namespace zam
