#pragma once

namespace engine {

// The sound output. Open() once at start: with no usable device (CI, SSH, no
// sound card) the game runs silent after one log line and every audio call
// does nothing. Tests use SDL_AUDIODRIVER=dummy.
class AudioDevice {
  public:
    static bool Open();
    static void Close();
    // At the process's end, instead of Close(): stops every sound and leaves
    // the device to the system, which closes it with the process. Close()
    // would wait for the audio thread to wake from its buffer's sleep (tens
    // of milliseconds) only to exit.
    static void StopForExit();
    static bool isOpen();
    // Silences everything at once, what plays now and what starts later, and
    // brings it back (a full-screen ad covers the game). Kept across Open.
    static void SetMuted(bool muted);
    static bool isMuted();
    // Channels for overlapping one-shots (besides the looping ones).
    static constexpr int kChannels = 24;
};

} // namespace engine
