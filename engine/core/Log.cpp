/*
 * Filters log messages by level and writes each one to stderr and then to the registered sinks.
 * The settings live in one shared state, and each Log method here takes its mutex, so threads can
 * log and reconfigure at the same time. Write still holds that lock while it calls the sinks, so a
 * sink must not call back into Log.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool toStderr = true;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Off:
        break;
    }
    return "off";
}

} // namespace

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel Log::Level() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids rise from 1 and the map is sorted by them, so sinks are called in the order they were
    // added.
    const int id = State().nextSink++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

void Log::SetStderr(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

void Log::Write(LogLevel level, std::string_view message) {
    // Other threads (SDK callbacks) log too, so lines are written whole.
    std::lock_guard lock(State().mutex);
    if (level < State().level || level == LogLevel::Off) {
        return;
    }
    if (State().toStderr) {
        // A string_view need not end in a null byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    for (auto& [id, sink] : State().sinks) {
        sink(level, message);
    }
}

} // namespace engine
