#pragma once

#include "colour.h"
#include "laptimes.h"

#include <QString>

#include <cstdint>

namespace zam {

// The whole state of a game, alive from the main window's load until the program ends.
struct GameState : RecordTable {
    std::int16_t playflag = 0;        // 1 while a run is active
    Colour pointcolor = 0;            // colour last read under the pointer
    std::int16_t curstage = 0;        // 0: title picture, else 1..10
    std::int16_t recordcount = recordSlots;
    std::int16_t modeflag = 0;        // 0 normal, 1 reverse
    std::int16_t modeoffset = 0;      // modeflag * 10
    QString modeletter;               // "Ｎ" or "Ｒ"
    LapTime laptime = 0;              // ticks of the current or last run
    Colour colorstart = colours::blue;
    Colour colorgoal = colours::red;
    Colour colorwall = colours::black;
    Colour colorrest = colours::green;
    std::int16_t bestlapcount = 0;    // 2 right after a record, 1 while its name is pending

    int currentSlot() const { return curstage + modeoffset; }
};

} // namespace zam
