// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/colour.h"
#include "logic/laptimes.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace zam {

inline QString modeLetterOf(Mode mode)
{
    //: The marks of the two ways round a stage: Reverse and Normal, one letter each.
    return mode == Mode::Reverse ? QCoreApplication::translate("zam::GameState", "Ｒ")
                                 : QCoreApplication::translate("zam::GameState", "Ｎ");
}

// The whole state of a game, alive from the main window's load until the program ends.
struct GameState {
    bool running = false;             // a run is on: the clock counts, walls count
    Colour pointcolor = 0;            // colour last read under the pointer
    std::int16_t curstage = 0;        // 0: title picture, else one of the set's stages
    Mode mode = Mode::Normal;
    LapTime laptime = 0;              // ticks of the current or last run
    Colour colorstart = colours::blue;
    Colour colorgoal = colours::red;
    Colour colorwall = colours::black;
    Colour colorrest = colours::green;
    std::int16_t bestlapcount = 0;    // 2 right after a record, 1 while its name is pending
    RecordTable records;              // besttimes and bestnames

    // The record slot of the stage and mode on screen.
    int currentSlot() const { return recordSlot(curstage, mode); }
};

} // namespace zam
