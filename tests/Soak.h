// A seeded run of the whole game as the program runs it, without a window:
// Main started by the start-up procedure, every tick through the game timer,
// every pointer action through the stage's dispatch. Two pairs of hands play:
// a player who gives kittens the genes to walk to the exit, clears the
// victory level so that the game starts over and now and then lets a first
// level run out of time, and random hands that press, drag, release and click
// anywhere. After every tick the run checks what must
// always hold of the kitten lists, the physics world and the stage.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quillowan::testing {

struct SoakResult {
    long ticks = 0;
    // Broken rules, each with its tick; the run stops after the first few.
    std::vector<std::string> faults;
    // Each change of the running level, with its tick: "1234 Level2"; the
    // levels are "Level1" to "Level4", "Win" and "Loss".
    std::vector<std::string> journal;
    // How often the random hands did each kind of thing: "press on a kitten",
    // "press elsewhere", "drag past the red disc", "click on a panel row",
    // "click on the entrance", "click elsewhere", "lone release".
    std::map<std::string, int> actions;
    // CPU seconds of the game's thread spent in the game itself (its ticks
    // and the pointer dispatch), leaving out the checks.
    double gameSeconds = 0;
};

// CPU seconds of the calling thread, the clock of the soak's timing.
double threadSeconds();

// Plays the game for the given number of ticks from a fresh start, the game's
// generator and the hands seeded from seed. Leaves no stage behind.
SoakResult soak(std::uint64_t seed, long ticks);

}  // namespace quillowan::testing
