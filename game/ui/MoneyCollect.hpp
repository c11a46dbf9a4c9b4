#pragma once

#include "engine/core/Math.hpp"
#include "engine/flow/Behaviour.hpp"
#include "game/core/PoolNames.hpp"

#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

namespace spritz {

// One flying coin of a reward. Money is never paid in one sum: the paying
// popup flies one pooled coin per kValue money, and each coin adds its share
// when it lands, so the balance grows coin by coin and every landing is stored.
//
// A coin whose flight is cut short (its popup hidden or deactivated, the scene
// torn down) still pays its share at that moment and goes back to the pool:
// the reward was granted when the coins were launched, so none of it is lost.
class MoneyCollect : public engine::Behaviour {
  public:
    // The pool template's name and the money one coin carries.
    static constexpr int kValue = 5;
    static constexpr float kFlightSeconds = 1.0f;

    // Flies from the current local position to target (in the parent's space)
    // along P, P, M, T, T, then pays, plays the collect sound, pulses the money
    // icon and returns to the pool. dir is the coin's index in its batch.
    engine::Co FlyToTarget(engine::Vec3 target, int dir, bool dontdown = false);
    // Starts FlyToTarget on this coin.
    void Fly(engine::Vec3 target, int dir, bool dontdown = false);

    // The offset of the middle control point from the start: even coins rise,
    // odd coins swing right and down (right and up with dontdown).
    static engine::Vec2 MiddleOffset(int dir, bool dontdown);
    // The five control points of a flight.
    static std::vector<engine::Vec3> FlightPath(engine::Vec3 start, engine::Vec3 target, int dir,
                                                bool dontdown);

    // The coin brings home money already owed (OwedMoney): paying it settles its share.
    void SetOwed(bool owed) { m_Owed = owed; }

  protected:
    void OnDisable() override;

  private:
    // Pays this coin's share, once per flight.
    void Pay();
    void ReturnToPool();

    bool m_InFlight = false;
    bool m_Owed = false;
};

// The coins of a batch that are not yet launched. A popup that goes away in
// the middle of a launch (the back key closes it) pays the rest at once, so a
// reward granted is a reward paid.
struct CoinBatch {
    int unlaunched = 0;
    // The batch brings home a reward stored as owed when it was earned.
    bool owed = false;
    void PayUnlaunched();
};

// Takes `count` coins from the pool, one every 0.03 s, makes each a child of
// `parent` at `from` (local) with scale 1 and starts its flight to `to`. The
// caller runs it on a behaviour of the paying popup, so it stops with it; the
// coins already launched still pay, and those not yet launched are counted in
// `batch` for the popup to pay. Without a parent or a coin template the whole
// sum is paid at once.
engine::Co CoLaunchCoins(engine::Transform* parent, int count, engine::Vec3 from, engine::Vec3 to,
                         bool dontdown, CoinBatch* batch = nullptr);

// Pulses the money icon of the key chest (scale 1.2 and back, 0.1 s each way),
// unless it is already being tweened.
void PulseMoneyIcon();

} // namespace spritz
