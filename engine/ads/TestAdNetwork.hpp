#pragma once

#include "engine/ads/AdNetwork.hpp"
#include "engine/ads/TestAdSettings.hpp"

#include <memory>
#include <optional>

namespace engine {

// A local ad network for desktop builds and tests: it serves full-screen ads
// that the game draws itself (TestAdScreen), answering each format as its
// TestAdSettings say. Its clock is the frame time handed to Advance, so loads,
// countdowns and rewards come at the same frame in every run. Completions and
// events are delivered on a callback thread of the network's own, as a phone
// SDK does; Advance waits for them, so a step has fully happened when it
// returns.
class TestAdNetwork : public AdNetwork {
  public:
    explicit TestAdNetwork(TestAdSettings settings = {});
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    void Initialize(InitCompletion completion) override;
    bool IsNetworkReachable() const override;
    void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
              LoadCompletion completion) override;

    // Main thread, once a frame.
    void Advance(double seconds);

    // The ad on screen, as its screen draws it.
    struct OnScreen {
        AdFormat format = AdFormat::Interstitial;
        double elapsed = 0.0;
        double length = 0.0;
        bool closable = false; // the close button is up
    };
    std::optional<OnScreen> onScreen() const;
    // The player's taps on the ad: the close button (ignored until it is up)
    // and the ad itself (counted as a click).
    void TapClose();
    void TapAd();

    // Loads asked for so far, of one format.
    int loadsStarted(AdFormat format) const;

    // Later loads and shows follow the new settings (a tester's switch).
    void SetSettings(const TestAdSettings& settings);
    TestAdSettings settings() const;

    // Shared with the ads it serves, which outlive neither it nor a step.
    struct Core;

  private:
    std::shared_ptr<Core> m_core;
};

} // namespace engine
