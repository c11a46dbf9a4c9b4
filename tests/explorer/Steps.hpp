#pragma once

#include "tests/explorer/PlayWorld.hpp"

#include <random>
#include <sstream>
#include <string>

namespace spritz::explorer {

// Takes the steps of an exploration, each chosen at random from what the
// screen offers: a tap on a visible, enabled button (mostly the newest
// screen's) or anywhere, the back key, a spray stroke (at the dirt still in
// sight), a wait of up to three seconds, or a kill of the game a few frames
// later followed by a start on the same record.
class Steps {
  public:
    Steps(PlayWorld& world, std::uint64_t seed) : m_world(world), m_random(seed) {}

    struct Step {
        std::string what;
        int killAfterFrames = 0; // a kill: the caller ends the run this many frames later
    };
    // Takes one step (a kill only drawn: the caller carries it out); says what it was.
    Step Take();
    // The generator's state, carried from one run of the game to the next.
    std::string SaveRandom() const;
    void LoadRandom(const std::string& state);

  private:
    std::string Tap();
    std::string TapAnywhere();
    std::string Back();
    std::string Stroke();
    std::string Wait();
    int Between(int low, int high); // inclusive
    double Chance();

    PlayWorld& m_world;
    std::mt19937_64 m_random;
};

} // namespace spritz::explorer
