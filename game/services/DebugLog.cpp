/*
 * Sends the three severities through one helper that tests the debug switch for each line, so
 * switching it takes effect at once.
 */
#include "game/services/DebugLog.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/core/GlobalConfig.hpp"

#include <string>

namespace spritz {
namespace {

// The switch is tested before the line is built, so a silent log costs no string. With an object
// named Ads, "Reward found" becomes "Reward found (Ads)".
void Write(engine::LogLevel level, std::string_view msg, const engine::GameObject* context) {
    if (!GlobalConfig::isDebugMode) {
        return;
    }
    if (context == nullptr) {
        engine::Log::Write(level, msg);
        return;
    }
    std::string line(msg);
    line += " (";
    line += context->name();
    line += ')';
    engine::Log::Write(level, line);
}

} // namespace

void DebugLog::Log(std::string_view msg, const engine::GameObject* context) {
    Write(engine::LogLevel::Info, msg, context);
}

void DebugLog::LogWarning(std::string_view msg, const engine::GameObject* context) {
    Write(engine::LogLevel::Warning, msg, context);
}

void DebugLog::LogError(std::string_view msg, const engine::GameObject* context) {
    Write(engine::LogLevel::Error, msg, context);
}

} // namespace spritz
