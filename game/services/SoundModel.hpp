#pragma once

#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace spritz {

// The game's sound effects, by the value content and callers use.
enum class SoundName : std::int32_t {
    ButtonClick = 0,
    Win,
    Water,
    Collect,
    Break,
    Unlock,
    UnlockCollection,
    Ting,
    Collect2
};

// One entry of the effect table.
struct SoundModel {
    std::string strName; // for whoever fills the table; the game never reads it
    SoundName soundName = SoundName::ButtonClick;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1.0f; // one-shot volume scale
};

} // namespace spritz
