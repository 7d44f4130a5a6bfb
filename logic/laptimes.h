// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace zam {

// A lap is a count of 10 ms clock ticks.
using LapTime = std::int32_t;

// What an empty record slot holds: any real lap beats it.
inline constexpr LapTime noRecord = 9999999;

// The record file's layout, the same for every set of stages: room for ten stages in each of two
// modes, then the check line; so no set of stages anywhere holds more than slotsPerMode. A set of
// fewer leaves its unused slots at noRecord: every record file is read, checked and written alike.
inline constexpr int slotsPerMode = 10;
inline constexpr int recordSlots = 2 * slotsPerMode;
inline constexpr int checkValueSlot = recordSlots + 1; // the last line of the file
inline constexpr int slotArraySize = checkValueSlot + 1; // slot 0 is never used

// The best laps and their holders, slot = stage + 10 * mode; slot 21 carries the
// check value and a name that is written back as it was read.
struct RecordTable {
    std::array<LapTime, slotArraySize> besttimes{};
    std::array<QString, slotArraySize> bestnames{};
    // The check line's name travels through byte for byte, whatever it holds.
    QByteArray checkLineName;
    // A name whose bytes the code page cannot show as they are (edited by hand) keeps those bytes
    // here; it is written back unchanged for as long as its slot still shows it.
    std::array<QByteArray, slotArraySize> keptNameBytes{};

    static RecordTable fresh()
    {
        RecordTable t;
        for (int slot = 1; slot <= recordSlots; ++slot)
            t.besttimes[slot] = noRecord;
        return t;
    }
};

// A stage is run from blue to red in normal mode, from red to blue in reverse.
enum class Mode { Normal, Reverse };

constexpr int recordSlot(int stage, Mode mode)
{
    return stage + (mode == Mode::Reverse ? slotsPerMode : 0);
}

} // namespace zam
