#pragma once

namespace engine {

// The sound output. Open() once at start: with no usable device (CI, SSH, no
// sound card) the game runs silent after one log line and every audio call
// does nothing. Tests use SDL_AUDIODRIVER=dummy.
class AudioDevice {
  public:
    static bool Open();
    static void Close();
    static bool isOpen();
    // Channels for overlapping one-shots (besides the looping ones).
    static constexpr int kChannels = 24;
};

} // namespace engine
