// Diamonds and keys freed by the stream, and the screen and canvas points
// their flights aim at.
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/flow/Tweens.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/PoolNames.hpp"
#include "game/gameplay/LevelRules.hpp"
#include "game/gameplay/SelfRotate.hpp"
#include "game/gameplay/WaterSplash.hpp"

namespace spritz {
namespace {

constexpr float kDiamondFlight = 0.5f;
constexpr float kKeyRise = 0.5f;
constexpr float kKeyRiseHeight = 0.5f;
constexpr float kKeyFlight = 0.7f;
constexpr float kKeyEndScale = 0.3f;

// Tween callbacks hold only a weak reference, so an object destroyed before its tween ends is
// skipped here instead of being destroyed a second time.
void DestroyIfAlive(const std::weak_ptr<engine::GameObject>& weak) {
    if (auto object = weak.lock(); object && !object->isDestroyed()) {
        object->scene().Destroy(*object);
    }
}

} // namespace

// Scales the point from screen to canvas size, then shifts it by half the canvas so that the
// origin is the canvas centre. On a 1000x2000 screen with a 500x1000 canvas, (250, 1500) becomes
// (125 - 250, 750 - 500) = (-125, 250). A screen with no area gives the centre instead of a
// division by zero.
engine::Vec2 WaterSplash::ScreenPointToCanvasPoint(const engine::Canvas& canvas, engine::Vec3 p) {
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    const engine::Vec2 size = canvas.size();
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return engine::Vec2(0.0f);
    }
    return {p.x / screen.x * size.x - size.x * 0.5f, p.y / screen.y * size.y - size.y * 0.5f};
}

// The point is measured from the top-right corner, so places inside the canvas have negative
// coordinates; adding the size turns them into distances from the bottom-left before scaling. On a
// 500x1000 canvas and a 1000x2000 screen, (-50, -100) becomes (450 / 500 * 1000, 900 / 1000 *
// 2000) = (900, 1800).
engine::Vec3 WaterSplash::CanvasPointToScreenPointTopRight(const engine::Canvas& canvas, engine::Vec2 p) {
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    const engine::Vec2 size = canvas.size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return {screen.x, screen.y, 0.0f}; // a canvas with no area: its top-right corner is the screen's
    }
    return {(p.x + size.x) / size.x * screen.x, (p.y + size.y) / size.y * screen.y, 0.0f};
}

bool WaterSplash::KeyTarget(engine::Vec3& target, bool logScreenPoint) {
    const std::optional<engine::Vec3> point = KeySlotPoint(Links(), m_Plane, logScreenPoint);
    // The target is written only on success, so a caller can preload it with a fallback and still
    // use it after a false return.
    if (point) {
        target = *point;
    }
    return point.has_value();
}

void WaterSplash::SpawnKeyStars(engine::Vec3 position) {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    // The burst is optional: with no current runtime or no registered star pool nothing spawns,
    // and the key is freed all the same.
    if (runtime != nullptr && runtime->pool().IsRegistered(kEffectStarPool)) {
        runtime->pool().Spawn(kEffectStarPool, position, engine::kIdentity);
    }
}

// Expects the diamond's root, not the tagged collider object below it. The count drops at the
// touch, not at the landing, because GatherHits uses it to decide whether the sweep is still
// needed.
void WaterSplash::HandleDiamondFree(engine::GameObject& go) {
    --m_DiamondLeft;
    // The collider is looked for on the first child. It goes off at once so that the sweeps of the
    // following frames do not free and count the same diamond again during its flight.
    if (go.transform().childCount() > 0) {
        if (auto* collider = go.transform().GetChild(0)->gameObject().GetComponent<engine::Collider>()) {
            collider->SetEnabled(false);
        }
    }
    go.transform().SetParent(nullptr, true);
    // Preloaded with the diamond's own place: without a key slot the tween moves it nowhere, yet
    // still ends after 0.5 s and destroys it.
    engine::Vec3 target = go.transform().position();
    if (!KeyTarget(target, true)) {
        engine::Log::Debug("{}: no HUD key slot to fly the diamond to", gameObject().name());
    }
    // Gone once it reaches the HUD: freed diamonds would otherwise pile up in
    // the scene, level after level.
    std::weak_ptr<engine::GameObject> diamond = go.weak();
    engine::Tweens::Move(go, target, kDiamondFlight).SetEase(engine::Ease::Linear).OnComplete([diamond] {
        DestroyIfAlive(diamond);
    });
}

// Takes the tagged object itself, unlike the diamond handler. The key leaves the count here, but
// the payment waits for the end of the flight that FlyKey starts.
void WaterSplash::HandleKeyFree(engine::GameObject& go) {
    if (KeysBurst()) {
        SpawnKeyStars(go.transform().position());
    }
    --m_KeyLeft;
    if (auto* collider = go.GetComponent<engine::Collider>()) {
        collider->SetEnabled(false);
    }
    // Without a parent, local and world coordinates coincide. The flight depends on this, since it
    // hands world positions to local-axis moves.
    go.transform().SetParent(nullptr, true);
    engine::Vec3 target = go.transform().position();
    if (!KeyTarget(target, false)) {
        engine::Log::Debug("{}: no HUD key slot to fly the key to", gameObject().name());
    }
    // The flight outlives the level object when the next level comes first:
    // it holds the links and the key, never this component, and the key is
    // always paid.
    FlyKey(go, target, m_Links ? m_Links : std::make_shared<WaterSplashLinks>());
}

// Runs in two stages: a 0.5 s rise with one full turn, then a 0.7 s flight that shrinks and turns
// the key, so payment comes about 1.2 s after the touch.
void WaterSplash::FlyKey(engine::GameObject& go, engine::Vec3 target,
                         std::shared_ptr<WaterSplashLinks> links) {
    const float y0 = go.transform().position().y;
    std::weak_ptr<engine::GameObject> key = go.weak();
    engine::Tweens::RotateAround(go, {0.0f, 0.0f, 1.0f}, 360.0f, kKeyRise).SetEase(engine::Ease::InQuad);
    engine::Tweens::MoveLocalY(go, y0 + kKeyRiseHeight, kKeyRise)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([key, target, links] {
            // One of two paths pays: a key already gone when the rise ends is paid here, any other
            // is paid by FlyKeyToSlot on landing.
            auto object = key.lock();
            if (!object || object->isDestroyed()) {
                links->OnKeyCollected();
                return;
            }
            engine::GameObject& flying = *object;
            engine::Tweens::Scale(flying, engine::Vec3(kKeyEndScale), kKeyFlight)
                .SetEase(engine::Ease::InCubic);
            if (auto* spin = flying.GetComponent<SelfRotate>()) {
                spin->SetEnabled(false);
            }
            engine::Tweens::Rotate(flying, {0.0f, 90.0f, 0.0f}, kKeyFlight).SetEase(engine::Ease::OutCubic);
            FlyKeyToSlot(flying, target, kKeyFlight, 0.0f, links);
        });
}

// Each axis has its own tween so that the path bends: x starts fast and slows down, while y and z
// start slowly and speed up. The key must have no parent, because the world target is used for
// local moves.
void FlyKeyToSlot(engine::GameObject& key, engine::Vec3 target, float seconds, float delay,
                  std::shared_ptr<WaterSplashLinks> links) {
    std::weak_ptr<engine::GameObject> weak = key.weak();
    engine::Tweens::MoveLocalX(key, target.x, seconds).SetEase(engine::Ease::OutQuad).SetDelay(delay);
    engine::Tweens::MoveLocalY(key, target.y, seconds).SetEase(engine::Ease::InQuad).SetDelay(delay);
    // The three moves share duration and delay, so one callback is enough to mark the landing. It
    // pays even if the key has already been destroyed.
    engine::Tweens::MoveLocalZ(key, target.z, seconds)
        .SetEase(engine::Ease::InQuad)
        .SetDelay(delay)
        .OnComplete([weak, links] {
            DestroyIfAlive(weak);
            links->OnKeyCollected();
        });
}

} // namespace spritz
