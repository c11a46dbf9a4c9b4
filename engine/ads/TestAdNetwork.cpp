/*
 * Simulates a full-screen ad network on its own clock, which moves only when Advance is called.
 * Load, Show, Initialize and the taps record their work in a shared Core under one mutex; Advance
 * then moves the clock, gathers what has come due into a list, and runs that list on a short-lived
 * thread after releasing the mutex. Nobody hears of a load, an event or a reward until the next
 * Advance. Ads hold the Core weakly, so they may outlive the network and then do nothing when
 * shown.
 */
#include "engine/ads/TestAdNetwork.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <array>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The codes a mediation SDK reports.
constexpr int kInternalError = 0;
constexpr int kNetworkError = 2;
constexpr int kNoFill = 3;
constexpr int kNotReady = 4;
// In millionths of the currency unit, so 1500 is 0.0015 USD.
constexpr std::int64_t kPaidMicros = 1500; // what one test impression pretends to earn

const char* FormatName(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded" : "interstitial";
}

class TestAd;

} // namespace

// State shared by the network and its ads, guarded by the mutex throughout. The Core owns the ad
// on screen while that ad points back weakly, which avoids an ownership cycle.
struct TestAdNetwork::Core {
    struct PendingLoad {
        AdFormat format;
        // On the Core's clock, fixed when the load is made: asked for at 10 with a delay of 2, it
        // is due at 12, even if the settings change meanwhile.
        double due;
        LoadCompletion completion;
    };

    mutable std::mutex mutex;
    TestAdSettings settings;
    double now = 0.0;
    std::vector<PendingLoad> loads;
    // Slot 0 counts interstitial loads, slot 1 rewarded ones.
    std::array<int, 2> loadsStarted{};
    // Completions and events due, run on the callback thread at the end of a step.
    std::vector<std::function<void()>> outbox;

    std::shared_ptr<TestAd> shown;
    double shownAt = 0.0;
    bool earned = false;
    bool closeTapped = false;
    std::function<void()> onEarned;
};

namespace {

class TestAd : public Ad, public std::enable_shared_from_this<TestAd> {
  public:
    TestAd(std::weak_ptr<TestAdNetwork::Core> core, AdFormat format)
        : m_core(std::move(core)), m_format(format) {}

    AdFormat format() const override { return m_format; }

    void SetEvents(AdEvents events) override {
        std::lock_guard lock(m_eventsMutex);
        m_events = std::move(events);
    }

    bool CanShow() const override {
        auto core = m_core.lock();
        if (!core) {
            return false;
        }
        std::lock_guard lock(core->mutex);
        return m_state == State::Ready;
    }

    void Show(std::function<void()> onEarned) override {
        auto core = m_core.lock();
        if (!core) {
            return;
        }
        std::lock_guard lock(core->mutex);
        auto self = shared_from_this();
        // One ad at a time: while another is up this one is refused but stays Ready, so it can be
        // shown later.
        if (m_state != State::Ready || core->shown) {
            // The captured self keeps the ad alive until the callback has run, even if the caller
            // drops its last reference.
            core->outbox.push_back([self] { self->Failed({kNotReady, "The ad is not ready to be shown"}); });
            return;
        }
        // Set before the simulated failure below, so an ad that fails that way is spent as well.
        m_state = State::Used;
        if (core->settings.For(m_format).showFails) {
            core->outbox.push_back([self] { self->Failed({kInternalError, "The ad could not be shown"}); });
            return;
        }
        Log::Info("Test ads: showing the {} ad", FormatName(m_format));
        core->shown = self;
        core->shownAt = core->now;
        core->earned = false;
        core->closeTapped = false;
        core->onEarned = m_format == AdFormat::Rewarded ? std::move(onEarned) : std::function<void()>{};
        core->outbox.push_back([self] {
            self->Fire(&AdEvents::opened);
            self->Fire(&AdEvents::impression);
            self->Paid();
        });
    }

    // Removing an ad that is on screen drops its unearned reward and fires no closed event. Events
    // already queued for it still run, but find their handlers cleared.
    void Destroy() override {
        if (auto core = m_core.lock()) {
            std::lock_guard lock(core->mutex);
            m_state = State::Destroyed;
            if (core->shown.get() == this) {
                core->shown.reset();
                core->onEarned = nullptr;
            }
        }
        // Done after the core's mutex is released, so the two mutexes are not held together here.
        SetEvents({});
    }

    // Copies the handler under the lock and calls it after unlocking; the mutex is not recursive,
    // so a handler that calls SetEvents or Destroy on this ad would otherwise deadlock.
    void Fire(std::function<void()> AdEvents::*event) {
        std::function<void()> handler;
        {
            std::lock_guard lock(m_eventsMutex);
            handler = m_events.*event;
        }
        if (handler) {
            handler();
        }
    }

    void Failed(const AdError& error) {
        std::function<void(const AdError&)> handler;
        {
            std::lock_guard lock(m_eventsMutex);
            handler = m_events.failedToShow;
        }
        if (handler) {
            handler(error);
        }
    }

  private:
    enum class State { Ready, Used, Destroyed };

    void Paid() {
        std::function<void(const AdValue&)> handler;
        {
            std::lock_guard lock(m_eventsMutex);
            handler = m_events.paid;
        }
        if (handler) {
            handler(AdValue{kPaidMicros, "USD"});
        }
    }

    std::weak_ptr<TestAdNetwork::Core> m_core;
    const AdFormat m_format;
    State m_state = State::Ready; // guarded by the core's mutex
    std::mutex m_eventsMutex;
    AdEvents m_events;
};

} // namespace

TestAdNetwork::TestAdNetwork(TestAdSettings settings) : m_core(std::make_shared<Core>()) {
    m_core->settings = settings;
}

TestAdNetwork::~TestAdNetwork() = default;

void TestAdNetwork::Initialize(InitCompletion completion) {
    std::lock_guard lock(m_core->mutex);
    // Read now, so the completion reports reachability as it was at this call, not at the step
    // that delivers it.
    const bool reachable = m_core->settings.networkReachable;
    m_core->outbox.push_back([completion = std::move(completion), reachable] {
        if (completion) {
            completion({AdapterStatus{"LocalTestAds", reachable,
                                      reachable ? "Serves local test ads" : "No network connection"}});
        }
    });
}

bool TestAdNetwork::IsNetworkReachable() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->settings.networkReachable;
}

void TestAdNetwork::Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                         LoadCompletion completion) {
    std::lock_guard lock(m_core->mutex);
    Log::Info("Test ads: {} ad asked for, unit \"{}\" ({} keyword(s))", FormatName(format), adUnitId,
              request.keywords.size());
    ++m_core->loadsStarted[format == AdFormat::Rewarded ? 1 : 0];
    m_core->loads.push_back(
        {format, m_core->now + m_core->settings.For(format).loadDelay, std::move(completion)});
}

// Runs its callbacks to the end before returning, so the caller must not hold a lock that a
// callback takes.
void TestAdNetwork::Advance(double seconds) {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(m_core->mutex);
        Core& core = *m_core;
        // A negative step never turns the clock back; a step of 0 still delivers whatever is
        // queued or due.
        core.now += std::max(0.0, seconds);
        const TestAdSettings& settings = core.settings;
        // Loads complete in the order they were made.
        auto firstLater =
            std::stable_partition(core.loads.begin(), core.loads.end(),
                                  [&core](const Core::PendingLoad& load) { return load.due <= core.now; });
        for (auto load = core.loads.begin(); load != firstLater; ++load) {
            // The outcome follows the settings at completion, not at the request. An unreachable
            // network outranks a load error, which outranks a missing fill.
            const TestAdBehaviour& behaviour = settings.For(load->format);
            std::optional<AdError> error;
            if (!settings.networkReachable) {
                error = AdError{kNetworkError, "No network connection"};
            } else if (behaviour.loadError) {
                error = AdError{kInternalError, "The ad server answered with an error"};
            } else if (!behaviour.fill) {
                error = AdError{kNoFill, "No fill"};
            }
            std::shared_ptr<Ad> ad;
            if (!error) {
                ad = std::make_shared<TestAd>(m_core, load->format);
            }
            due.push_back([completion = std::move(load->completion), ad, error] {
                if (completion) {
                    completion(ad, error);
                }
            });
        }
        core.loads.erase(core.loads.begin(), firstLater);

        if (core.shown) {
            const TestAdBehaviour& behaviour = settings.For(core.shown->format());
            const double elapsed = core.now - core.shownAt;
            // The flag makes the reward fire once: with a length of 5 and steps ending at 4, 6 and
            // 8, it is queued at 6 only. Checking it before the close puts the reward ahead of the
            // closed event.
            if (!core.earned && elapsed >= behaviour.length) {
                core.earned = true;
                if (core.onEarned) {
                    due.push_back(std::move(core.onEarned));
                    core.onEarned = nullptr;
                }
            }
            if (core.closeTapped) {
                auto ad = core.shown;
                core.shown.reset();
                core.onEarned = nullptr;
                Log::Info("Test ads: the {} ad was closed after {:.1f} s", FormatName(ad->format()), elapsed);
                due.push_back([ad] { ad->Fire(&AdEvents::closed); });
            }
        }
        // What Show and Initialize queued goes first: it happened before this step.
        due.insert(due.begin(), std::make_move_iterator(core.outbox.begin()),
                   std::make_move_iterator(core.outbox.end()));
        core.outbox.clear();
    }
    if (due.empty()) {
        return;
    }
    // The mutex is free by now, so callbacks may call Load, Show or Destroy; what those queue
    // waits for the next step.
    std::thread callbacks([&due] {
        for (auto& callback : due) {
            callback();
        }
    });
    // The thread uses the local list by reference, so it must finish before this function returns.
    callbacks.join();
}

std::optional<TestAdNetwork::OnScreen> TestAdNetwork::onScreen() const {
    std::lock_guard lock(m_core->mutex);
    if (!m_core->shown) {
        return std::nullopt;
    }
    const TestAdBehaviour& behaviour = m_core->settings.For(m_core->shown->format());
    const double elapsed = m_core->now - m_core->shownAt;
    return OnScreen{m_core->shown->format(), elapsed, behaviour.length, elapsed >= behaviour.closeAfter};
}

// Only marks the tap; the ad stays on screen until the next Advance. A tap before closeAfter is
// forgotten, not kept for later: with closeAfter at 5, a tap at 3 does nothing.
void TestAdNetwork::TapClose() {
    std::lock_guard lock(m_core->mutex);
    if (m_core->shown &&
        m_core->now - m_core->shownAt >= m_core->settings.For(m_core->shown->format()).closeAfter) {
        m_core->closeTapped = true;
    }
}

void TestAdNetwork::TapAd() {
    std::shared_ptr<TestAd> ad;
    {
        std::lock_guard lock(m_core->mutex);
        ad = m_core->shown;
        if (ad) {
            m_core->outbox.push_back([ad] { ad->Fire(&AdEvents::clicked); });
        }
    }
}

int TestAdNetwork::loadsStarted(AdFormat format) const {
    std::lock_guard lock(m_core->mutex);
    return m_core->loadsStarted[format == AdFormat::Rewarded ? 1 : 0];
}

// Also affects loads still waiting and the ad on screen, since their behaviour is looked up again
// at each step.
void TestAdNetwork::SetSettings(const TestAdSettings& settings) {
    std::lock_guard lock(m_core->mutex);
    m_core->settings = settings;
}

TestAdSettings TestAdNetwork::settings() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->settings;
}

} // namespace engine
