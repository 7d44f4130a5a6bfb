#pragma once

#include "logic/colour.h"
#include "logic/laptimes.h"

#include <QString>

#include <cstdint>

namespace zam {

// Mode 0 is normal, 1 reverse; a mode's records lie ten slots on.
constexpr std::int16_t modeOffsetOf(std::int16_t modeflag)
{
    return static_cast<std::int16_t>(recordSlot(0, modeflag));
}

inline QString modeLetterOf(std::int16_t modeflag)
{
    return modeflag != 0 ? QStringLiteral("Ｒ") : QStringLiteral("Ｎ");
}

// The whole state of a game, alive from the main window's load until the program ends.
struct GameState {
    std::int16_t playflag = 0;        // 1 while a run is active
    Colour pointcolor = 0;            // colour last read under the pointer
    std::int16_t curstage = 0;        // 0: title picture, else one of the set's stages
    std::int16_t recordcount = recordSlots; // the slots the set's stages use, both modes
    std::int16_t modeflag = 0;        // 0 normal, 1 reverse
    std::int16_t modeoffset = 0;      // modeOffsetOf(modeflag), as last worked out
    QString modeletter;               // modeLetterOf(modeflag), as last worked out
    LapTime laptime = 0;              // ticks of the current or last run
    Colour colorstart = colours::blue;
    Colour colorgoal = colours::red;
    Colour colorwall = colours::black;
    Colour colorrest = colours::green;
    std::int16_t bestlapcount = 0;    // 2 right after a record, 1 while its name is pending
    RecordTable records;              // besttimes and bestnames

    // The record slot of the stage and mode on screen.
    int currentSlot() const { return recordSlot(curstage, modeflag); }
};

} // namespace zam
