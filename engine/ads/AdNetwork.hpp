#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The interface of a full-screen ad network with mediation, as the game uses
// it. Completions and events may arrive on a thread other than the caller's;
// a caller that touches its own state from them must hand the work over to
// its main thread.

enum class AdFormat { Interstitial, Rewarded };

struct AdError {
    int code = 0;
    std::string message;
};

// What an ad request carries besides its ad unit.
struct AdRequest {
    std::vector<std::string> keywords;
};

// One mediation adapter as the network's initialisation reports it.
struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
};

// The revenue an impression earned, in millionths of the currency unit.
struct AdValue {
    std::int64_t micros = 0;
    std::string currency;
};

// What happens to an ad once it is shown. Unset members are not called.
struct AdEvents {
    std::function<void(const AdValue&)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
};

// A loaded ad. Safe from any thread.
class Ad {
  public:
    virtual ~Ad() = default;
    virtual AdFormat format() const = 0;
    virtual void SetEvents(AdEvents events) = 0;
    // Ready to go on screen (loaded, not yet shown, not destroyed).
    virtual bool CanShow() const = 0;
    // Puts the ad on screen. A rewarded ad calls onEarned once, when it has
    // been watched to the end; other formats ignore it.
    virtual void Show(std::function<void()> onEarned = {}) = 0;
    // Takes the ad off screen if it is up and frees it; it never shows again.
    virtual void Destroy() = 0;
};

class AdNetwork {
  public:
    using InitCompletion = std::function<void(const std::vector<AdapterStatus>&)>;
    // Exactly one of ad and error is set.
    using LoadCompletion = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

    virtual ~AdNetwork() = default;
    virtual void Initialize(InitCompletion completion) = 0;
    // The device can reach the network at all.
    virtual bool IsNetworkReachable() const = 0;
    virtual void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                      LoadCompletion completion) = 0;
};

} // namespace engine
