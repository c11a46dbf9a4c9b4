#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace spritz {

// The switchable log of the ad and remote-configuration code: lines reach the
// platform log only while GlobalConfig::isDebugMode is set. A context object
// adds its name to the line.
class DebugLog {
  public:
    static void Log(std::string_view msg, const engine::GameObject* context = nullptr);
    static void LogWarning(std::string_view msg, const engine::GameObject* context = nullptr);
    static void LogError(std::string_view msg, const engine::GameObject* context = nullptr);
};

} // namespace spritz
