#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound decoded into memory (WAV or OGG). Without an audio device a clip
// still loads as a silent placeholder with its name, so the game's
// references stay valid.
class AudioClip {
  public:
    // Null, with a log line, when the file is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return m_name; }
    // Seconds; 0 for a silent placeholder.
    float length() const;
    bool isSilent() const { return m_chunk == nullptr; }
    Mix_Chunk* chunk() const { return m_chunk; }

  private:
    AudioClip(std::string name, Mix_Chunk* chunk) : m_name(std::move(name)), m_chunk(chunk) {}

    std::string m_name;
    Mix_Chunk* m_chunk;
};

} // namespace engine
