// Explores the whole game the way a new player would, and checks after every
// step what must always hold (see Invariants.hpp).
//
//   spritz_explorer --start NAME --seed S --steps N   one exploration (a replay)
//   spritz_explorer --short                           CI: every start record, fixed seeds
//   SPRITZ_EXPLORER_STEPS=100000 spritz_explorer      the long form, spread over the
//                                                     start records and SPRITZ_EXPLORER_JOBS processes
//
// An exploration is one process: the same start record and seed take the same
// steps. A failure prints the seed, the start record and the steps, and writes
// a script that replays it.
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/Prefs.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayManager.hpp"
#include "tests/explorer/Invariants.hpp"
#include "tests/explorer/PlayWorld.hpp"
#include "tests/explorer/StartRecords.hpp"
#include "tests/explorer/Steps.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace spritz::explorer {
namespace {

// The short form: each start record with these seeds and steps.
constexpr int kShortSeeds = 1;
// Also the default of Options::steps, so a plain --start run and each exploration of the long form
// take 300 steps unless --steps says otherwise.
constexpr int kShortSteps = 300;
// Starts well above the short form's seeds, which count up from 1, so the long form walks other
// ways. SPRITZ_EXPLORER_SEED replaces it.
constexpr std::uint64_t kLongFirstSeed = 1000;

// What the command line and the environment ask for. The forked processes work on the copy they
// inherit, so it has to be complete before the first fork.
struct Options {
    std::string start;
    std::uint64_t seed = 1;
    int steps = kShortSteps;
    bool shortForm = false;
    bool trace = false;
    int jobs = 1;
    std::filesystem::path content = SPRITZ_TEST_CONTENT_DIR;
    std::filesystem::path out = std::filesystem::current_path();
    std::filesystem::path self;
};

// The three values that name a walk. They are also what the replay script passes back on its
// command line, so anything else that changes the walk would have to be added there too.
struct Exploration {
    std::string start;
    std::uint64_t seed = 0;
    int steps = 0;
};

// Each start record walks its own way from the same seed (FNV-1a of its name).
std::uint64_t StepSeed(const Exploration& run) {
    // The cast to unsigned char matters: where char is signed, a byte above 127 would otherwise
    // widen to a negative number and flip the upper bits of the hash as well.
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : run.start) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash ^ run.seed;
}

// The date is fixed so that a replay does not depend on the day it is run. The result is
// dereferenced unchecked, so the literal has to stay in a form that ParseLocalDateTime accepts.
WallClock::time_point StartClock() {
    return *ParseLocalDateTime("2026-12-20 10:00:00");
}

// The level counts of the timed collections, read off a scene built in memory.
ContentCounts CountContent(const Options& options, const std::filesystem::path& folder) {
    ContentCounts counts;
    // This world gets a store file of its own, so what it writes while starting does not end up in
    // prefs.sqlite, where the start record is about to be built.
    PlayWorld world(options.content, folder / "count.sqlite", StartClock(), 0);
    world.Start();
    world.Frames(1);
    // A missing manager leaves its list empty. The index in the list is the collection's id, the
    // value looked up later through DailyLevels and HolidayLevels.
    if (const DailyManager* daily = DailyManager::Instance()) {
        for (const auto& config : daily->m_DailyLevelConfig) {
            counts.dailyLevels.push_back(static_cast<int>(config.m_LevelObjects.size()));
        }
    }
    if (const HolidayManager* holiday = HolidayManager::Instance()) {
        for (const auto& config : holiday->m_HolidayLevelConfig) {
            counts.holidayLevels.push_back(static_cast<int>(config.m_LevelObjects.size()));
        }
    }
    return counts;
}

// Writes a shell script that takes the same walk again. The steps go in as shell comments, for
// reading only; the walk itself comes from the start record and the seed. The failure text has to
// be a single line, since a second one would fall outside the comment and run as a command.
std::filesystem::path WriteReplay(const Options& options, const Exploration& run, int failedAt,
                                  const std::string& failure, const std::vector<std::string>& steps) {
    const auto script = options.out / fmt::format("explorer-replay-{}-{}.sh", run.start, run.seed);
    std::ofstream file(script);
    file << "#!/bin/sh\n# The explorer found: " << failure << "\n";
    file << "# start record " << run.start << ", seed " << run.seed << ", failed at step " << failedAt
         << "; the steps:\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        file << "#   " << i + 1 << ". " << steps[i] << "\n";
    }
    // A check that fails at step 42 of 300 gives --steps 42. SPRITZ_EXPLORER can name another
    // binary, and "$@" comes last because Parse lets a later option replace an earlier one.
    file << "exec \"${SPRITZ_EXPLORER:-" << options.self.string() << "}\" --start " << run.start << " --seed "
         << run.seed << " --steps " << failedAt << " --trace \"$@\"\n";
    file.close();
    // perm_options::add keeps the read and write bits the file was created with; the default would
    // replace them all.
    std::filesystem::permissions(script,
                                 std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    return script;
}

// What one run of the game hands to the next: where the walk is, and what
// the checks have seen. Written as fields of "length:text".
struct Carry {
    int step = 0; // steps taken
    // Goes with seconds to PlayWorld::ResumeAfter in the next process, so that both go on counting
    // through the whole exploration.
    int starts = 0;
    double seconds = 0.0;
    // The state from Steps::SaveRandom. Without it the next run would draw its steps from the
    // beginning of the seed's sequence again.
    std::string random;
    std::string invariants;
    // Counted in the first run only and then carried, which spares the later ones the extra world
    // of CountContent.
    ContentCounts counts;

    std::string Write() const {
        std::string text;
        // The length in front lets a value hold spaces and colons: step 12 becomes "2:12", an
        // empty value "0:". A newline is not allowed, because Explore reads the whole record as
        // one line.
        const auto field = [&text](const std::string& value) {
            text += std::to_string(value.size()) + ":" + value;
        };
        field(std::to_string(step));
        field(std::to_string(starts));
        // 17 significant digits bring a double back exactly, so the time limits in Invariants are
        // measured from the same instant after a restart.
        field(fmt::format("{:.17g}", seconds));
        field(random);
        field(invariants);
        std::string daily;
        for (const int count : counts.dailyLevels) {
            daily += std::to_string(count) + " ";
        }
        std::string holiday;
        for (const int count : counts.holidayLevels) {
            holiday += std::to_string(count) + " ";
        }
        field(daily);
        field(holiday);
        return text;
    }

    // Takes the fields in the order Write puts them. Text without a colon where a length should
    // end, or with any number of fields other than seven, gives nullopt; a new field needs a
    // change in both methods and in that number.
    static std::optional<Carry> Read(const std::string& text) {
        std::vector<std::string> fields;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t colon = text.find(':', at);
            if (colon == std::string::npos) {
                return std::nullopt;
            }
            const std::size_t length = std::stoul(text.substr(at, colon - at));
            fields.push_back(text.substr(colon + 1, length));
            // Jumps over the value by its length instead of searching it, so colons inside it are
            // not taken for separators. From "2:12" at 0, the colon is at 1 and the next field
            // begins at 4.
            at = colon + 1 + length;
        }
        if (fields.size() != 7) {
            return std::nullopt;
        }
        Carry carry;
        carry.step = std::stoi(fields[0]);
        carry.starts = std::stoi(fields[1]);
        carry.seconds = std::stod(fields[2]);
        carry.random = fields[3];
        carry.invariants = fields[4];
        for (auto [source, target] : {std::pair{&fields[5], &carry.counts.dailyLevels},
                                      std::pair{&fields[6], &carry.counts.holidayLevels}}) {
            std::istringstream in(*source);
            for (int count = 0; in >> count;) {
                target->push_back(count);
            }
        }
        return carry;
    }
};

// Uses write directly, with no buffer in this process: what has reached the pipe can still be read
// after the sender is killed. The loop covers writes that take only part of the line. When a write
// fails the message is dropped, and the conductor judges by the exit status.
void Send(int fd, const std::string& message) {
    const std::string line = message + "\n";
    for (std::size_t sent = 0; sent < line.size();) {
        const ssize_t wrote = write(fd, line.data() + sent, line.size() - sent);
        if (wrote <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(wrote);
    }
}

// One run of the game, in a process of its own: the first builds the start
// record; each later one starts on what the killed one left. Tells the
// conductor (on `fd`) each step, then how the run ended: "K" and what the
// next run carries on with (it was killed), "F" and the failure, "D" done.
[[noreturn]] void RunOfTheGame(const Options& options, const Exploration& run, Carry carry,
                               const std::filesystem::path& folder, int fd) {
    const auto store = folder / "prefs.sqlite";
    // Step 0 marks the first run, since a kill is recorded with step 1 or later. The name needs no
    // check here because Explore has looked it up before forking.
    if (carry.step == 0) {
        carry.counts = CountContent(options, folder);
        engine::Prefs::Use(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(store)));
        FindStartRecord(run.start)->seed(carry.counts, StartClock());
        // Lets go of the store used for seeding before PlayWorld is given the same file.
        engine::Prefs::Use(nullptr);
    }
    PlayWorld world(options.content, store, StartClock(), run.seed);
    world.ResumeAfter(carry.starts, carry.seconds);
    Invariants invariants(carry.counts);
    world.SetWatch([&invariants] { invariants.Frame(); });
    world.Start();
    Steps steps(world, StepSeed(run));
    // Leaves through _exit, which runs no destructors and does not flush stdio; hence the explicit
    // flush, without which buffered trace lines would be lost.
    const auto fail = [&](int step, const std::string& failure) {
        Send(fd, fmt::format("F {} {}", step, failure));
        std::fflush(stdout);
        _exit(1);
    };
    // Begin takes its baseline from the store. After a kill, Load brings back the values seen
    // before it instead, so progress or money that the kill lost shows up as a difference in the
    // check that follows.
    if (carry.step == 0) {
        invariants.Begin();
    } else {
        invariants.Load(carry.invariants);
        steps.LoadRandom(carry.random);
        // The new run's first frame: its starts run and its level loads.
        world.Frames(1);
        if (const auto failure = invariants.AfterStep(world.seconds())) {
            fail(carry.step, *failure);
        }
    }
    for (int step = carry.step + 1; step <= run.steps; ++step) {
        const Steps::Step taken = steps.Take();
        // Sent before the checks, so that a step whose check fails is already the last one in the
        // printed list.
        Send(fd, "S " + taken.what);
        if (options.trace) {
            std::printf("%5d %8.2f s  %s\n", step, world.seconds(), taken.what.c_str());
        }
        if (taken.killAfterFrames > 0) {
            // All of this has to be sent before DieAfter, as the process has no chance to report
            // later. The time therefore includes in advance the frames still to be played: 30
            // frames add 30 times kFixedStep.
            carry.step = step;
            carry.starts = world.starts();
            carry.seconds =
                world.seconds() + taken.killAfterFrames * static_cast<double>(engine::Time::kFixedStep);
            carry.random = steps.SaveRandom();
            carry.invariants = invariants.Save();
            Send(fd, "K " + carry.Write());
            world.DieAfter(taken.killAfterFrames);
        }
        if (const auto failure = invariants.AfterStep(world.seconds())) {
            fail(step, *failure);
        }
    }
    Send(fd, fmt::format("D {:.0f} s of play, {} start(s), {}", world.seconds(), world.starts(),
                         invariants.WinsSeen()));
    std::fflush(stdout);
    _exit(0);
}

// Runs one exploration as a chain of runs of the game; 0 when nothing failed.
// This process builds nothing itself, so that each run can be forked clean.
int Explore(const Options& options, const Exploration& run) {
    if (FindStartRecord(run.start) == nullptr) {
        std::fprintf(stderr, "explorer: no start record '%s'\n", run.start.c_str());
        return 2;
    }
    // The process id, start record and seed in the name keep explorations running side by side out
    // of each other's stores. What an earlier process with the same id left is removed first.
    const auto folder = std::filesystem::temp_directory_path() /
                        fmt::format("spritz-explorer-{}-{}-{}", getpid(), run.start, run.seed);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto began = std::chrono::steady_clock::now();
    std::vector<std::string> taken;
    // An empty Carry, not nullopt, so that the loop is entered; its step of 0 asks for the start
    // record to be built.
    std::optional<Carry> carry = Carry{};
    std::string ending;
    int result = 0;
    while (carry) {
        int ends[2] = {-1, -1};
        if (pipe(ends) != 0) {
            std::fprintf(stderr, "explorer: no pipe\n");
            return 2;
        }
        // Text still in the buffer would be copied by fork and printed a second time when the
        // child flushes.
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            RunOfTheGame(options, run, *carry, folder, ends[1]);
        }
        // The parent must drop its copy of the write end, or the read below would never see the
        // end of the pipe.
        close(ends[1]);
        std::string received;
        char buffer[4096];
        // Reads to the end before waiting. The other way round, a child with more output than the
        // pipe holds would block in write while the parent waited for it to exit.
        for (ssize_t got = 0; (got = read(ends[0], buffer, sizeof buffer)) > 0;) {
            received.append(buffer, static_cast<std::size_t>(got));
        }
        close(ends[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        carry.reset();
        std::istringstream lines(received);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("S ", 0) == 0) {
                taken.push_back(line.substr(2));
            } else if (line.rfind("K ", 0) == 0) {
                carry = Carry::Read(line.substr(2));
            } else {
                ending = line;
            }
        }
        // A handover counts only if the process really died by SIGKILL. A "K" line followed by a
        // crash or an ordinary exit falls through to the verdict below.
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (carry && killed) {
            continue;
        }
        carry.reset();
        // Both the "D" line and exit status 0 are needed, so a process that reports success and
        // then dies is still a failure.
        if (ending.rfind("D ", 0) == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::printf("explorer: ok start=%s seed=%llu: %d steps, %s; %.1f s\n", run.start.c_str(),
                        static_cast<unsigned long long>(run.seed), run.steps, ending.substr(2).c_str(), wall);
            break;
        }
        // The verdict for a process that ended without saying why. The raw wait status is shown:
        // on Linux 0x100 is an exit with code 1, and 0xb is death by signal 11.
        int failedAt = static_cast<int>(taken.size());
        std::string failure = fmt::format("the game ended with status {:#x} after step {}", status, failedAt);
        // The failure's own step and text replace the default: "F 42 the player holds 4 keys"
        // gives step 42 and the rest of the line.
        if (ending.rfind("F ", 0) == 0) {
            std::istringstream fields(ending.substr(2));
            fields >> failedAt;
            std::getline(fields >> std::ws, failure);
        }
        std::printf("explorer: FAILED start=%s seed=%llu at step %d: %s\n", run.start.c_str(),
                    static_cast<unsigned long long>(run.seed), failedAt, failure.c_str());
        for (std::size_t i = 0; i < taken.size(); ++i) {
            std::printf("  %zu. %s\n", i + 1, taken[i].c_str());
        }
        std::printf("  replay: %s\n", WriteReplay(options, run, failedAt, failure, taken).c_str());
        result = 1;
    }
    std::fflush(stdout);
    std::filesystem::remove_all(folder);
    return result;
}

// Runs the explorations, each in a process of its own, `jobs` at a time.
int ExploreAll(const Options& options, const std::vector<Exploration>& runs) {
    int failures = 0;
    std::size_t next = 0;
    int running = 0;
    while (next < runs.size() || running > 0) {
        // Fills the free places, then waits for one child to end before filling again. The child
        // uses its own copy of next, so the parent can advance it right after the fork.
        while (running < options.jobs && next < runs.size()) {
            const pid_t pid = fork();
            if (pid == 0) {
                _exit(Explore(options, runs[next]));
            }
            ++next;
            ++running;
        }
        int status = 0;
        if (wait(&status) > 0) {
            --running;
            // A non-zero exit code and death by a signal each count as one failed exploration,
            // whatever the code was.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                ++failures;
            }
        }
    }
    std::printf("explorer: %zu exploration(s), %d failed\n", runs.size(), failures);
    return failures == 0 ? 0 : 1;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    // Made absolute so that the path written into the replay script does not depend on the
    // directory the script is started from.
    options.self = std::filesystem::absolute(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--start") {
            options.start = value();
        } else if (arg == "--seed") {
            options.seed = std::stoull(value());
        } else if (arg == "--steps") {
            options.steps = std::stoi(value());
        } else if (arg == "--short") {
            options.shortForm = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--jobs") {
            // At least 1: with 0, ExploreAll would never start a child and would wait forever.
            options.jobs = std::max(1, std::stoi(value()));
        } else if (arg == "--content") {
            options.content = value();
        } else if (arg == "--out") {
            options.out = value();
        } else {
            std::fprintf(stderr, "explorer: unknown option %s\n", arg.c_str());
            return std::nullopt;
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories(options.out, ignored);
    // Read after the arguments, so the variable wins over --jobs. Text that is not a number reads
    // as 0 and becomes 1.
    if (const char* jobs = std::getenv("SPRITZ_EXPLORER_JOBS")) {
        options.jobs = std::max(1, std::atoi(jobs));
    }
    return options;
}

} // namespace
} // namespace spritz::explorer

int main(int argc, char** argv) {
    using namespace spritz::explorer;
    const auto options = Parse(argc, argv);
    if (!options) {
        return 2;
    }
    engine::Log::SetStderr(std::getenv("SPRITZ_EXPLORER_LOG") != nullptr);
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    std::vector<Exploration> runs;
    // A named start record is explored directly and its result is the exit code; --short, the job
    // count and SPRITZ_EXPLORER_STEPS play no part.
    if (!options->start.empty()) {
        return Explore(*options, {options->start, options->seed, options->steps});
    }
    const char* longSteps = std::getenv("SPRITZ_EXPLORER_STEPS");
    const auto& records = StartRecords();
    if (longSteps != nullptr && !options->shortForm) {
        // The long form: the steps asked for, a few hundred per exploration.
        const long total = std::atol(longSteps);
        // With 0 steps per run, planned would never reach the total and the loop below would not
        // end.
        const int perRun = std::max(1, options->steps);
        std::uint64_t seed = kLongFirstSeed;
        if (const char* first = std::getenv("SPRITZ_EXPLORER_SEED")) {
            seed = std::strtoull(first, nullptr, 10);
        }
        // Goes through all start records with one seed before taking the next. The total is
        // rounded up to whole explorations: 100000 steps at 300 each make 334 of them, 100200
        // steps.
        for (long planned = 0; planned < total; ++seed) {
            for (const StartRecord& record : records) {
                if (planned >= total) {
                    break;
                }
                runs.push_back({record.name, seed, perRun});
                planned += perRun;
            }
        }
    } else {
        for (int seed = 1; seed <= kShortSeeds; ++seed) {
            for (const StartRecord& record : records) {
                runs.push_back({record.name, static_cast<std::uint64_t>(seed), options->steps});
            }
        }
    }
    return ExploreAll(*options, runs);
}
