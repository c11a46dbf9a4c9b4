// The per-frame tick of the cleaning surface: turning, touch, aiming, hits,
// stamping and the stream, then progress and the finish.
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/gameplay/LevelRules.hpp"
#include "game/gameplay/WaterSplash.hpp"

#include <algorithm>
#include <cmath>

namespace spritz {
namespace {

constexpr float kSweepRadius = 0.05f;
constexpr float kNozzleBack = 1.4f;
const engine::Vec3 kNozzleAimCentre{0.0f, -0.5f, 0.0f};
const engine::Vec3 kNozzleUp{0.0f, 0.0f, -1.0f};

// A texture coordinate times the mask size, truncated toward zero; nothing
// for a coordinate so far off (or not finite) that no int holds it.
bool MaskPixel(float coordinate, int size, int& pixel) {
    const float scaled = coordinate * static_cast<float>(size);
    // The negated comparison also rejects NaN, for which every comparison is false. The limit lies
    // below the largest 32-bit int, so the cast stays defined. With size 512, 0.5 gives pixel 256
    // and -0.001 gives -0.512, which truncates to 0.
    if (!(std::fabs(scaled) < 1.0e9f)) {
        return false;
    }
    pixel = static_cast<int>(scaled);
    return true;
}

} // namespace

// Touch comes before spraying so that a press already has its aim offset, starting progress and
// colour when its first stamp is made in the same frame.
void WaterSplash::Update() {
    transform().Rotate(engine::kUp, -(m_RotateSpeed * engine::Time::DeltaTime()), engine::Space::World);
    TouchPhase();
    if (engine::Input::GetPointer() && !InterfaceSelected() && !m_bFinish) {
        // A hit on a surface that cannot be stamped skips the rest of the frame: the stream is
        // switched neither on nor off, and progress and finish wait for the next frame.
        if (!SprayFrame()) {
            return;
        }
    } else {
        StreamOff();
    }
    ProgressStep();
    FinishCheck();
}

void WaterSplash::TouchPhase() {
    if (PressAccepted(m_IsTouching)) {
        Links().HideTutorial();
        m_IsTouching = true;
        Links().ShowAim();
        m_TouchDelta = PressedTouchDelta();
        // Baseline for the cheers: MoveQualityStep measures the gain from here. The -1 below means
        // that the stream has not struck anything yet in this stroke.
        m_StartPercent = Progress();
        m_MovePerfectiton = -1;
        // Must run before AimColor() is read, because a paint level picks its new colour in
        // OnPress().
        OnPress();
        Links().SetAimColor(AimColor());
    }
    // Tested separately rather than as an else, so a press and release within one frame still end
    // with the touch off and the aim hidden.
    if (engine::Input::GetPointerUp()) {
        m_IsTouching = false;
        Links().HideAim();
        m_TouchDelta = ReleasedTouchDelta();
    }
}

bool WaterSplash::SprayFrame() {
    const engine::Vec2 aim = engine::Input::PointerPosition() + engine::Vec2(m_TouchDelta);
    // The canvas is kept once found; while there is none, it is asked for again in each sprayed
    // frame and the aim circle stays where it is.
    if (m_MainCanvas == nullptr) {
        m_MainCanvas = Links().MainCanvas();
    }
    if (engine::RectTransform* circle = Links().AimCircle(); circle != nullptr && m_MainCanvas != nullptr) {
        circle->SetAnchoredPosition(ScreenPointToCanvasPoint(*m_MainCanvas, engine::Vec3(aim, 0.0f)));
    }
    // True means that the surface has not been stamped in this frame yet.
    std::fill(m_Flag.begin(), m_Flag.end(), true);
    m_Hit.clear();
    GatherHits(aim);
    if (m_Hit.empty()) {
        Links().StopBGMusic();
        StreamOff();
        return true;
    }
    // Surfaces added after start have no flag and are not stamped.
    const std::size_t surfaces = std::min(m_ObjectList.size(), m_Flag.size());
    // Each surface takes its first hit, and the thin ray's hit comes first in the list. With
    // surfaces A and B listed once each, hits A, B, A give two stamps: the third finds A's flag
    // cleared and is skipped. Every accepted hit moves the nozzle, so the last one decides where
    // it stands.
    for (const engine::RaycastHit& hit : m_Hit) {
        const engine::GameObject* hitObject = hit.gameObject();
        std::size_t surface = 0;
        while (surface < surfaces && (m_ObjectList[surface] != hitObject || !m_Flag[surface])) {
            ++surface;
        }
        if (surface == surfaces) {
            continue;
        }
        m_Flag[surface] = false;
        SetGunTransform(hit.point);
        if (!StampHit(static_cast<int>(surface), hit)) {
            return false;
        }
    }
    // Reached whenever something was hit, even if no hit belonged to a listed surface; the nozzle
    // then keeps its former place.
    StreamOn();
    return true;
}

// Collects the thin ray's hit, then those of a sphere sweep, freeing touched pickups on the way.
// Without a main camera the list stays empty, which SprayFrame treats as a miss.
void WaterSplash::GatherHits(const engine::Vec2& aim) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay(aim);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit)) {
        m_Hit.push_back(hit);
    }
    // One surface hit by the thin ray needs no sweep, unless pickups wait.
    if (!m_Hit.empty() && m_ObjectList.size() <= 1 && m_DiamondLeft <= 0 && m_KeyLeft <= 0) {
        return;
    }
    for (const engine::RaycastHit& touched : engine::Physics::SphereCastAll(ray, kSweepRadius)) {
        // Comes before the pickup handling, which disables colliders: the recast made here still
        // has to see them.
        AddSweepHit(touched, *camera);
        engine::GameObject* object = touched.gameObject();
        if (object == nullptr) {
            continue;
        }
        // The tag sits on a child, and its parent is the diamond that flies. A tagged object
        // without a parent is ignored.
        if (object->CompareTag("Diamond")) {
            if (engine::Transform* diamond = object->transform().parent()) {
                HandleDiamondFree(diamond->gameObject());
            }
        } else if (object->CompareTag("Key")) {
            HandleKeyFree(*object);
        }
    }
}

// Projects the contact point to the screen and casts a thin ray through it, so the stored hit is
// whatever lies in front at that pixel, possibly another object than the one touched. Repeated
// hits on a surface are harmless, since SprayFrame's flags drop them.
void WaterSplash::AddSweepHit(const engine::RaycastHit& touched, const engine::Camera& camera) {
    const engine::Vec3 screen = camera.WorldToScreenPoint(touched.point);
    if (engine::RaycastHit recast;
        engine::Physics::Raycast(camera.ScreenPointToRay({screen.x, screen.y}), recast)) {
        m_Hit.push_back(recast);
    }
}

bool WaterSplash::StampHit(int surface, const engine::RaycastHit& hit) {
    engine::GameObject& object = *m_ObjectList[static_cast<std::size_t>(surface)];
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr || !renderer->sharedMaterial() || !renderer->sharedMaterial()->mainTexture() ||
        dynamic_cast<engine::MeshCollider*>(hit.collider) == nullptr) {
        return false;
    }
    const std::shared_ptr<engine::Texture2D> mask = renderer->material().GetTexture(MaskProperty());
    if (!mask) {
        return true; // released with the component's disabling
    }
    int cx = 0;
    int cy = 0;
    // Coordinates are scaled but not clamped: on a 512x512 mask (0.25, 0.5) gives (128, 256),
    // while 1.5 gives 768 and reaches Circle like that.
    if (MaskPixel(hit.textureCoord.x, mask->width(), cx) &&
        MaskPixel(hit.textureCoord.y, mask->height(), cy)) {
        Circle(surface, *mask, cx, cy, m_BrushSize, BrushColor());
    }
    return true;
}

void WaterSplash::StreamOn() {
    if (m_WaterTransform != nullptr) {
        m_WaterTransform->gameObject().SetActive(true);
    }
    Links().SprayOn();
    // The first hit after a press or a gap opens a new stroke, so cheers count only what is
    // cleaned from this moment on.
    if (m_MovePerfectiton == -1) {
        m_MovePerfectiton = 0;
        m_StartPercent = Progress();
    }
}

void WaterSplash::StreamOff() {
    if (m_WaterTransform != nullptr) {
        m_WaterTransform->gameObject().SetActive(false);
    }
    Links().SprayOff();
    // Losing the surface ends the stroke, and the gain collected towards the next cheer is
    // dropped.
    m_MovePerfectiton = -1;
}

// The state holds one more than the last cheer given in this stroke. If progress went from 0.20 to
// 0.45, MoveCheer gets a gain of 0.25; should it answer 1, the state becomes 2 and GreatMove()
// runs.
void WaterSplash::MoveQualityStep() {
    const std::optional<int> cheer = MoveCheer(Progress() - m_StartPercent, m_MovePerfectiton);
    if (!cheer) {
        return;
    }
    m_MovePerfectiton = *cheer + 1;
    if (*cheer == 0) {
        CoolMove();
    } else if (*cheer == 1) {
        GreatMove();
    } else {
        PerfectMove();
    }
}

void WaterSplash::CoolMove() {
    Links().Cheering(0);
}

void WaterSplash::GreatMove() {
    Links().Cheering(1);
}

void WaterSplash::PerfectMove() {
    Links().Cheering(2);
}

void WaterSplash::SetGunTransform(engine::Vec3 obj) {
    if (m_WaterTransform == nullptr) {
        return;
    }
    engine::Vec3 toward = kNozzleAimCentre - obj;
    // A hit right on the aim centre has no direction; the check avoids dividing by zero.
    const float length = glm::length(toward);
    toward = length > 0.00001f ? toward / length : engine::Vec3(0.0f);
    // Never up and never toward the camera.
    const engine::Vec3 aim{toward.x, -std::fabs(toward.y), std::fabs(toward.z)};
    engine::Transform& nozzle = *m_WaterTransform;
    nozzle.SetRotation(engine::LookRotation(aim, kNozzleUp));
    // Zeroing the local z angle removes the roll. The position is set last because it steps back
    // along the final forward direction.
    const engine::Vec3 euler = nozzle.localEulerAngles();
    nozzle.SetLocalEulerAngles({euler.x, euler.y, 0.0f});
    nozzle.SetPosition(obj - nozzle.forward() * kNozzleBack);
}

} // namespace spritz
