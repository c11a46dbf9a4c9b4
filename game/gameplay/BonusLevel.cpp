/*
 * Turns a texture into a picture of diamonds and lets the held pointer sweep them up until enough
 * are taken to win. Start finds the world point the diamonds fly to, then builds the picture and
 * with it m_Target. Each frame then runs press, sweep, score and win test in that order: the sweep
 * raises m_Count, and the last two steps work from its ratio to m_Target. Once m_bFinish is set,
 * nothing more is collected and the win is not stored again.
 */
#include "game/gameplay/BonusLevel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/flow/Tweens.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/gameplay/LevelRules.hpp"
#include "game/level/LevelLoader.hpp"
#include "game/services/DebugLog.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace spritz {
namespace {

// Shared by the three axis tweens of a flight, so they end together.
constexpr float kFlightSeconds = 0.5f;

// All four channels must match exactly: a pixel that differs only in alpha still becomes a
// diamond.
bool IsBackground(engine::Color32 pixel) {
    return pixel.r == kBonusBackground[0] && pixel.g == kBonusBackground[1] &&
           pixel.b == kBonusBackground[2] && pixel.a == kBonusBackground[3];
}

} // namespace

WaterSplashLinks& BonusLevel::Links() {
    // One shared stand-by object when no links are set, so callers need no null check.
    static WaterSplashLinks none;
    return m_Links ? *m_Links : none;
}

void BonusLevel::Start() {
    m_MainCanvas = Links().MainCanvas();
    // Set before GetTargetPoint, which casts the key slot's ray onto this plane.
    m_Plane = SplashPlane{};
    GetTargetPoint();
    LoadLevel();
}

void BonusLevel::GetTargetPoint() {
    if (const std::optional<engine::Vec3> point = KeySlotPoint(Links(), m_Plane, false)) {
        m_TargetPoint = *point;
    } else {
        engine::Log::Debug("{}: no HUD key slot; diamonds fly to the origin", gameObject().name());
    }
}

void BonusLevel::LoadLevel() {
    // Cleared ahead of the early return, so a failed load leaves no old diamonds or totals behind.
    m_Target = 0;
    m_Count = 0;
    m_DiamondList.clear();
    if (!m_Texture || !m_DiamondPrefab) {
        engine::Log::Error("{}: a bonus level without its picture or diamond", gameObject().name());
        return;
    }
    const int w = m_Texture->width();
    const int h = m_Texture->height();
    // Under the level object, so the picture goes with it when the next level comes.
    m_Picture = &scene().CreateObject("Picture", &transform());
    engine::Transform& root = m_Picture->transform();
    for (int n = 0; n < h; ++n) {
        for (int i = 0; i < w; ++i) {
            // Row h - 1 of the texture is the top of the picture: n = 0 reads it and gets the
            // highest y below.
            const engine::Color32 pixel = m_Texture->GetPixel32(i, h - 1 - n);
            DebugLog::Log(fmt::format("({}, {}): {} {} {} {}", i, n, pixel.r, pixel.g, pixel.b, pixel.a));
            if (IsBackground(pixel)) {
                continue;
            }
            engine::GameObject& diamond = m_DiamondPrefab(scene(), root);
            // Centres the grid on the root: with w = 4, columns 0 to 3 lie at -1.5, -0.5, 0.5 and
            // 1.5 spacings.
            diamond.transform().SetLocalPosition(
                {kSpacing * (static_cast<float>(i) - static_cast<float>(w - 1) / 2.0f),
                 kSpacing * (static_cast<float>(h - 1) / 2.0f - static_cast<float>(n)), 0.0f});
            diamond.transform().SetLocalScale(engine::Vec3(kDiamondScale));
            diamond.transform().SetLocalEulerAngles({-180.0f, 0.0f, 0.0f});
            m_DiamondList.push_back(&diamond);
            ++m_Target;
        }
    }
    root.SetLocalEulerAngles({kTilt, 0.0f, 0.0f});
}

void BonusLevel::Update() {
    TouchPhase();
    Collect();
    ProgressStep();
    FinishCheck();
}

void BonusLevel::TouchPhase() {
    if (PressAccepted(m_IsTouching)) {
        Links().HideTutorial();
        m_IsTouching = true;
        Links().ShowAim();
        Links().SetAimColor(engine::Color::White());
        m_TouchDelta = PressedTouchDelta();
        // The baseline that ProgressStep subtracts, so a move is measured from its own press.
        m_StartPercent = Progress();
        m_MovePerfectiton = -1;
    }
    if (engine::Input::GetPointerUp()) {
        m_IsTouching = false;
        Links().HideAim();
        m_TouchDelta = ReleasedTouchDelta();
    }
}

void BonusLevel::Collect() {
    if (!engine::Input::GetPointer() || InterfaceSelected() || m_bFinish) {
        return;
    }
    // The circle and the sweep both use this shifted point, so diamonds go where the aim is drawn,
    // not under the finger.
    const engine::Vec2 aim = engine::Input::PointerPosition() + engine::Vec2(m_TouchDelta);
    // Start may have found no canvas yet, so it is looked up again until there is one.
    if (m_MainCanvas == nullptr) {
        m_MainCanvas = Links().MainCanvas();
    }
    if (engine::RectTransform* circle = Links().AimCircle(); circle != nullptr && m_MainCanvas != nullptr) {
        circle->SetAnchoredPosition(
            WaterSplash::ScreenPointToCanvasPoint(*m_MainCanvas, engine::Vec3(aim, 0.0f)));
    }
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    for (const engine::RaycastHit& touched :
         engine::Physics::SphereCastAll(camera->ScreenPointToRay(aim), kSweepRadius)) {
        engine::GameObject* object = touched.gameObject();
        // A diamond with several colliders is reported once per collider:
        // only the first takes it out of the picture and counts.
        if (object != nullptr && object->CompareTag("Diamond") && HandleDiamondFree(*object)) {
            ++m_Count;
        }
    }
}

bool BonusLevel::HandleDiamondFree(engine::GameObject& go) {
    const auto entry = std::find(m_DiamondList.begin(), m_DiamondList.end(), &go);
    if (entry == m_DiamondList.end()) {
        return false;
    }
    *entry = nullptr;
    // Later sweeps must not hit the diamond while it flies.
    for (engine::Collider* collider : go.GetComponents<engine::Collider>()) {
        collider->SetEnabled(false);
    }
    // m_TargetPoint is a world point and the tweens move local coordinates; the two agree only
    // without a parent.
    go.transform().SetParent(nullptr, true);
    // The flight may outlast the diamond, so the callback holds a weak reference and checks it
    // before destroying.
    std::weak_ptr<engine::GameObject> diamond = go.weak();
    // Different easing bends the path: halfway through the time, x has covered 75% of its way but
    // y and z only 25%.
    engine::Tweens::MoveLocalX(go, m_TargetPoint.x, kFlightSeconds).SetEase(engine::Ease::OutQuad);
    engine::Tweens::MoveLocalY(go, m_TargetPoint.y, kFlightSeconds).SetEase(engine::Ease::InQuad);
    engine::Tweens::MoveLocalZ(go, m_TargetPoint.z, kFlightSeconds)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([diamond] {
            if (auto object = diamond.lock(); object && !object->isDestroyed()) {
                object->scene().Destroy(*object);
            }
        });
    return true;
}

float BonusLevel::Progress() const {
    return static_cast<float>(m_Count) / static_cast<float>(m_Target) / m_PercentToFinish;
}

void BonusLevel::ProgressStep() {
    // Reports only when the count has grown; several diamonds taken in one frame make one report.
    if (m_Count <= m_LastCount) {
        return;
    }
    m_LastCount = m_Count;
    const float progress = Progress();
    Links().UpdateScore(progress);
    if (const std::optional<int> cheer = MoveCheer(progress - m_StartPercent, m_MovePerfectiton)) {
        m_MovePerfectiton = *cheer + 1;
        if (*cheer == 2) {
            engine::Log::Debug("PERFECT");
        }
        Links().Cheering(*cheer);
    }
}

void BonusLevel::FinishCheck() {
    // Without diamonds the ratio is 0 / 0, a NaN that fails every comparison; the negated test
    // then returns, so an empty picture is not won.
    if (m_bFinish || !(static_cast<float>(m_Count) / static_cast<float>(m_Target) >= m_PercentToFinish)) {
        return;
    }
    engine::Log::Debug("{} {}", m_Count, m_Target);
    Links().HideAim();
    m_bFinish = true;
    StoreLevelWon(Links());
    Links().OnLevelComplete();
}

} // namespace spritz
