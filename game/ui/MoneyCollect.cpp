/*
 * Pays a reward coin by coin as pooled coins fly to a target. CoLaunchCoins counts the batch as
 * unlaunched, then takes one off the count for each coin it sends through Fly. From there the coin
 * answers for its share: FlyToTarget pays on landing, OnDisable pays if the flight is cut short.
 * PayUnlaunched covers what the batch still counts. The m_InFlight flag and the unlaunched count
 * together keep a share from being paid twice.
 */
#include "game/ui/MoneyCollect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/flow/MainThreadDispatcher.hpp"
#include "engine/flow/ObjectPool.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/flow/Tweens.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/OwedMoney.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/core/PoolNames.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/PlayScene.hpp"

namespace spritz {

namespace {
constexpr float kLaunchInterval = 0.03f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.1f;
} // namespace

engine::Vec2 MoneyCollect::MiddleOffset(int dir, bool dontdown) {
    if (dir % 2 == 0) {
        return dontdown ? engine::Vec2{-100.0f, 200.0f} : engine::Vec2{0.0f, 200.0f};
    }
    return dontdown ? engine::Vec2{100.0f, 200.0f} : engine::Vec2{100.0f, -100.0f};
}

// From (0, 0) to (300, 500) with dir 1 and no dontdown, the middle point is (100, -100), so the
// path dips first. The end always has z 0, while the middle keeps the start's z.
std::vector<engine::Vec3> MoneyCollect::FlightPath(engine::Vec3 start, engine::Vec3 target, int dir,
                                                   bool dontdown) {
    const engine::Vec2 offset = MiddleOffset(dir, dontdown);
    const engine::Vec3 middle{start.x + offset.x, start.y + offset.y, start.z};
    const engine::Vec3 end{target.x, target.y, 0.0f};
    return {start, start, middle, end, end};
}

void MoneyCollect::Fly(engine::Vec3 target, int dir, bool dontdown) {
    StartCoroutine(FlyToTarget(target, dir, dontdown), "FlyToTarget");
}

engine::Co MoneyCollect::FlyToTarget(engine::Vec3 target, int dir, bool dontdown) {
    m_InFlight = true;
    engine::Tweens::MoveSplineLocal(
        gameObject(), FlightPath(transform().localPosition(), target, dir, dontdown), kFlightSeconds)
        .SetEase(engine::Ease::InQuad);
    co_await engine::Wait::Seconds(kFlightSeconds);
    // The tween lasts exactly as long as the wait above; one more frame gives it room for its last
    // step before ReturnToPool cancels it.
    co_await engine::Wait::NextFrame();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySoundFx(SoundName::Collect);
    }
    // Paying comes first because it clears m_InFlight: if returning the coin switches it off,
    // OnDisable then leaves at once instead of queuing a second return.
    Pay();
    ReturnToPool();
    PulseMoneyIcon();
}

void MoneyCollect::Pay() {
    if (!m_InFlight) {
        return;
    }
    m_InFlight = false;
    if (PlayerInfo* player = CurrentPlayer()) {
        if (m_Owed) {
            OwedMoney::Pay(*player, kValue, "coin");
        } else {
            // A negative amount consumed is money gained, here 5 per coin.
            player->ConsumeMoney(-kValue, "coin");
        }
    } else {
        engine::Log::Warning("MoneyCollect: no player record; a coin of {} was not paid", kValue);
    }
}

void MoneyCollect::ReturnToPool() {
    engine::Tweens::Cancel(gameObject());
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
        runtime->pool().Return(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

void MoneyCollect::OnDisable() {
    // Destroyed with the scene (the game closing): like a run that ends, only
    // the coins that landed count.
    if (!m_InFlight || gameObject().isDestroyed() || gameObject().activeInHierarchy()) {
        return;
    }
    // Cut short by its popup going away: the coin pays now. It goes back to
    // the pool next frame, as the hierarchy that switched it off is still
    // being walked.
    Pay();
    engine::Tweens::Cancel(gameObject());
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
        // The coin or the runtime may be gone by the time this runs, so it holds only a weak
        // handle and looks the runtime up again.
        runtime->dispatcher().Enqueue([coin = gameObject().weak()] {
            auto live = coin.lock();
            engine::Runtime* current = engine::Runtime::TryCurrent();
            if (live && !live->isDestroyed() && current != nullptr) {
                current->pool().Return(*live);
            }
        });
    }
}

void CoinBatch::PayUnlaunched() {
    if (unlaunched <= 0) {
        return;
    }
    if (PlayerInfo* player = CurrentPlayer()) {
        if (owed) {
            OwedMoney::Pay(*player, unlaunched * MoneyCollect::kValue, "coin");
        } else {
            player->ConsumeMoney(-unlaunched * MoneyCollect::kValue, "coin");
        }
    }
    // Emptying the count makes a repeated call harmless, as when a launch pays the rest itself and
    // its popup is closed later.
    unlaunched = 0;
}

engine::Co CoLaunchCoins(engine::Transform* parent, int count, engine::Vec3 from, engine::Vec3 to,
                         bool dontdown, CoinBatch* batch) {
    // Without a batch the count lives and dies with this coroutine, so a caller that may stop it
    // midway has to pass one that outlives it.
    CoinBatch local;
    CoinBatch& pending = batch != nullptr ? *batch : local;
    // The whole count goes in before the first launch. Stopped after 3 of 20 coins, the batch
    // still holds 17, worth 85 money.
    pending.unlaunched += count;
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* coin = runtime != nullptr && parent != nullptr
                                       ? runtime->pool().Spawn(kMoneyCollectPool, from)
                                       : nullptr;
        auto* flight = coin != nullptr ? coin->GetComponent<MoneyCollect>() : nullptr;
        if (flight == nullptr) {
            // No coin to show: the money still arrives, in one sum.
            engine::Log::Error("CoLaunchCoins: no \"{}\" coin to fly; {} money paid at once",
                               kMoneyCollectPool, pending.unlaunched * MoneyCollect::kValue);
            if (coin != nullptr) {
                runtime->pool().Return(*coin);
            }
            pending.PayUnlaunched();
            co_return;
        }
        // No await lies between here and Fly, so the launch cannot be suspended while the share
        // passes from batch to coin.
        pending.unlaunched -= 1;
        coin->transform().SetParent(parent, false);
        // FlyToTarget reads the local position as the start of its path, so parent and position
        // must be set before Fly.
        coin->transform().SetLocalPosition(from);
        coin->transform().SetLocalScale(engine::Vec3{1.0f});
        // Set on every launch, since a pooled coin keeps the flag of its previous flight.
        flight->SetOwed(pending.owed);
        flight->Fly(to, i, dontdown);
        co_await engine::Wait::Seconds(kLaunchInterval);
    }
}

void PulseMoneyIcon() {
    PlayScene* playScene = PlayScene::Instance();
    if (playScene == nullptr || playScene->m_MoneyIcon == nullptr) {
        return;
    }
    engine::GameObject& icon = playScene->m_MoneyIcon->gameObject();
    // Coins can land 0.03 s apart while a pulse takes 0.2 s, so landings during a pulse let it
    // finish.
    if (engine::Tweens::IsTweening(icon)) {
        return;
    }
    engine::GameObject* iconObject = &icon;
    engine::Tweens::Scale(icon, engine::Vec3{kPulseScale}, kPulseSeconds).OnComplete([iconObject] {
        engine::Tweens::Scale(*iconObject, engine::Vec3{1.0f}, kPulseSeconds);
    });
}

} // namespace spritz
