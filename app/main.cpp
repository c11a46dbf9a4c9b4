#include "app/ArtSheet.hpp"
#include "app/Options.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/store/DataFolder.hpp"
#include "engine/store/Prefs.hpp"
#include "game/scene/SceneBuilder.hpp"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace {

std::atomic<bool> g_quit{false};

void RequestQuit(int) {
    g_quit = true;
}

// Keeps this run's log next to the player record, for bug reports.
class LogFile {
  public:
    explicit LogFile(const std::filesystem::path& folder) {
        if (folder.empty()) {
            return;
        }
        m_out.open(folder / "spritz.log", std::ios::trunc);
        if (!m_out) {
            engine::Log::Warning("Cannot write the log file in {}", folder.string());
            return;
        }
        m_sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
            m_out << line << '\n' << std::flush;
        });
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() {
        if (m_sink != 0) {
            engine::Log::RemoveSink(m_sink);
        }
    }

  private:
    std::ofstream m_out;
    int m_sink = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (auto exitCode = spritz::app::RunArtSheetCommand(argc, argv)) {
        return *exitCode;
    }
    spritz::app::Options options;
    if (auto exitCode = spritz::app::ParseOptions(argc, argv, options)) {
        return *exitCode;
    }
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    engine::Random::Seed(options.seed);
    // The player record lives in the data folder; without one it stays in
    // memory for this run (Prefs says so in the log).
    const std::filesystem::path dataFolder = engine::UserDataFolder(options.dataDir, "Larkspire", "Spritz");
    LogFile logFile(dataFolder);
    engine::Prefs::OpenIn(dataFolder);

    engine::Runtime runtime;
    spritz::BuildPlayScene(runtime.scene());

    if (!options.headless) {
        engine::Log::Info("No window yet: running the headless loop (Ctrl+C to stop)");
    }
    for (std::int64_t frame = 0; !g_quit && (!options.frames || frame < *options.frames); ++frame) {
        runtime.Step(engine::Time::kFixedStep);
    }
    engine::Log::Info("Ran {} frames", engine::Time::FrameCount());
    return 0;
}
