#pragma once

#include "game/services/RewardVideoType.hpp"

namespace spritz {

// The screen that asked for a rewarded video, as the ad controller sees it.
// It hands itself over (as a weak pointer) with its request; the controller
// pays it once per earned video, on the main thread, and only while it can
// show what it pays: a reward earned while it is not up waits until it is.
class RewardRequester {
  public:
    virtual ~RewardRequester() = default;
    virtual bool CanTakeReward(RewardVideoType type) const = 0;
    virtual void TakeReward(RewardVideoType type) = 0;

  protected:
    RewardRequester() = default;
    RewardRequester(const RewardRequester&) = default;
    RewardRequester& operator=(const RewardRequester&) = default;
};

} // namespace spritz
