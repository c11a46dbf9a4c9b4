#include "app/ArtSheet.hpp"
#include "app/ContactSheet.hpp"
#include "app/ContentFolder.hpp"
#include "app/Demo.hpp"
#include "app/GameIcon.hpp"
#include "app/GameIdentity.hpp"
#include "app/MemoryReport.hpp"
#include "app/Options.hpp"
#include "app/UiDemo.hpp"
#include "engine/assets/Resources.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/InputRecorder.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/platform/WindowSize.hpp"
#include "engine/render/GameLoop.hpp"
#include "engine/store/DataFolder.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "game/autoplay/AutoplayBot.hpp"
#include "game/core/Settings.hpp"
#include "game/scene/SceneBuilder.hpp"
#include "game/scene/SceneContext.hpp"
#include "game/services/LocalDateTime.hpp"
#include "game/ui/UICanvas.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPopup.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

namespace {

std::atomic<bool> g_quit{false};

void RequestQuit(int) {
    g_quit = true;
}

// Keeps this run's log next to the player record, for bug reports, and the
// previous run's beside it: after a crash the next start would otherwise
// empty the one log that tells what happened.
class LogFile {
  public:
    explicit LogFile(const std::filesystem::path& folder) {
        if (folder.empty()) {
            return;
        }
        const std::filesystem::path file = folder / "spritz.log";
        std::error_code error;
        if (std::filesystem::exists(file, error)) {
            std::filesystem::rename(file, folder / "spritz.log.1", error);
            if (error) {
                engine::Log::Warning("Cannot keep the previous log as spritz.log.1: {}", error.message());
            }
        }
        m_out.open(file, std::ios::trunc);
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

// The window opens at the size asked on the command line, else at the size
// it had when last closed; a run that ends at another size remembers it.
void PlaceWindow(engine::GameLoopSettings& loop, const std::optional<engine::WindowSize>& asked,
                 const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder.empty() ? dataFolder : dataFolder / "window.txt";
    const engine::WindowSize opening =
        asked ? *asked : engine::WindowSize::Load(file).value_or(engine::WindowSize{});
    loop.window.width = opening.width;
    loop.window.height = opening.height;
    if (loop.headless && asked) {
        engine::Screen::SetSize(opening.width, opening.height);
    }
    if (file.empty()) {
        return;
    }
    loop.windowSizeAtEnd = [file, opening](int width, int height) {
        const auto closing = engine::WindowSize::Of(width, height);
        if (closing && *closing != opening) {
            closing->Save(file);
        }
    };
}

// What a game run holds from start to end: the player's folder and log, the
// scene and its interface, the bot and the input recorder.
struct GameSession {
    explicit GameSession(const spritz::app::Options& options)
        // The player record lives in the data folder; without one it stays in
        // memory for this run (Prefs says so in the log).
        : dataFolder(engine::UserDataFolder(options.dataDir, spritz::app::kPublisher, spritz::app::kTitle)),
          logFile(dataFolder) {
        engine::Prefs::OpenIn(dataFolder);
    }

    void Build(const spritz::app::Options& options, engine::Resources content) {
        context.resources = std::move(content);
        context.dataDir = dataFolder;
        context.settings = spritz::LoadDeploymentSettings(dataFolder, context.resources.Root());
        context.language = options.language;
        context.developer = options.developer;
        context.headless = options.headless;
        context.showFrameTime = options.fps;
        context.levelFolder = options.level;
        if (!options.clock.empty()) {
            context.clockStart = spritz::ParseLocalDateTime(options.clock);
        }
        if (options.autoplay > 0) {
            bot.emplace(options.autoplay, [](const std::string& line) {
                std::fputs((line + "\n").c_str(), stdout);
                std::fflush(stdout);
            });
            if (!options.report.empty()) {
                bot->ReportTo(&report);
            }
        }
        if (!options.recordInput.empty()) {
            recorder.emplace();
        }
        spritz::BuildPlayScene(runtime.scene(), context);
    }

    std::filesystem::path dataFolder;
    LogFile logFile;
    std::optional<engine::InputScript> script;
    spritz::SceneContext context;
    std::optional<spritz::AutoplayBot> bot;
    spritz::BalanceReport report;
    std::optional<engine::InputRecorder> recorder;
    engine::Runtime runtime;
    engine::UiRenderer ui;
};

} // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Threads that decode and load ahead would each get a heap of their own,
    // which keeps what they freed: two heaps shared by every thread keep
    // the start's peak memory where it was before they came.
    mallopt(M_ARENA_MAX, 2);
    // A fixed threshold keeps the large buffers (a level's pixels, meshes and
    // sounds) in pages of their own that go back to the system when freed.
    // Left to itself glibc raises the threshold after the first such frees;
    // the next level's buffers then land in the heap, whose holes kept resident
    // memory 3 MB higher for hundreds of levels at a time. Smaller thresholds
    // cost a system call per mid-sized buffer and are no flatter.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
    spritz::app::Options options;
    if (auto exitCode = spritz::app::ParseOptions(argc, argv, options)) {
        return *exitCode;
    }
    // The demo scenes draw their own art; everything else needs the content.
    std::optional<engine::Resources> content;
    if (!options.demo && !options.uiDemo) {
        content = spritz::app::DiscoverContent(options.contentDir);
        if (!content) {
            return 1;
        }
    }
    if (!options.artSheet.empty()) {
        return spritz::app::WriteArtSheet(*content, options.artSheet) ? 0 : 1;
    }
    if (!options.contactSheet.empty()) {
        return spritz::app::WriteContactSheet(content->Root() / "levels", options.contactSheet);
    }
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    engine::Random::Seed(options.seed);
    const int frames = static_cast<int>(std::clamp<std::int64_t>(options.frames.value_or(0), 0, INT32_MAX));
    if (options.demo) {
        spritz::demo::DemoOptions demo;
        demo.frames = frames > 0 ? frames : demo.frames;
        demo.script = options.script;
        demo.headless = options.headless;
        demo.screenshot = options.screenshot;
        demo.screenshotFrame = options.screenshotFrame;
        return spritz::demo::RunDemo(demo);
    }

    engine::GameLoopSettings loop;
    loop.window.title = spritz::app::kTitle;
    if (content && !options.headless) {
        loop.window.icon = spritz::app::GameIcon(*content);
    }
    loop.headless = options.headless;
    loop.frames = frames;
    loop.stopRequested = [] { return g_quit.load(); };
    loop.screenshot = options.screenshot;
    loop.screenshotFrame = options.screenshotFrame;
    if (options.uiDemo) {
        PlaceWindow(loop, options.window, {});
        return spritz::app::RunUiDemo(loop);
    }

    // On the heap: in a browser the page calls each frame after main has left its stack.
    auto session = std::make_unique<GameSession>(options);
    PlaceWindow(loop, options.window, session->dataFolder);
    if (!options.script.empty()) {
        session->script = engine::InputScript::Load(options.script);
        if (!session->script) {
            return 2;
        }
        loop.script = &*session->script;
    }
    if (!options.headless) {
        engine::AudioDevice::Open(); // silent, with one log line, when there is no device
    }
    session->Build(options, std::move(*content));
    GameSession* run = session.get();
    if (run->bot || run->recorder) {
        loop.feedInput = [run](int frame) {
            if (run->bot) {
                run->bot->Feed(frame);
            }
            if (run->recorder) {
                run->recorder->Capture(frame);
            }
        };
    }
    // The screens are drawn over the stage each frame.
    loop.drawOverlay = [run](engine::Renderer& renderer) { run->ui.Draw(renderer, run->runtime.scene()); };
    loop.frameLog = options.frameLog;
    loop.describeScreen = [] {
        const spritz::UIManager* manager = spritz::UIManager::Instance();
        const spritz::UIPopup* top = manager != nullptr && manager->m_CurrentCanvas != nullptr
                                         ? manager->m_CurrentCanvas->TopPopup()
                                         : nullptr;
        return std::string(top != nullptr ? spritz::ToString(top->m_PopUpName) : "Play");
    };
    int exitCode = engine::RunGameLoop(run->runtime, loop);
    if (run->recorder && !run->recorder->Save(options.recordInput)) {
        exitCode = std::max(exitCode, 1);
    }
    if (run->bot) {
        if (!run->bot->done()) {
            engine::Log::Error("Autoplay stopped after {} of {} levels", run->bot->levelsPlayed(),
                               options.autoplay);
        }
        exitCode = std::max(exitCode, run->bot->done() ? run->bot->exitCode() : 1);
        if (!options.report.empty() && !run->report.Write(options.report)) {
            exitCode = std::max(exitCode, 1);
        }
    }
    // How much the run kept, for bug reports and for watching memory stay flat.
    if (const auto memory = spritz::app::MemoryLine()) {
        engine::Log::Info("{}", *memory);
    }
    engine::AudioDevice::StopForExit();
    return exitCode;
}
