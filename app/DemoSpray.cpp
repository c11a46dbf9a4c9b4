/*
 * Turns the jar and cleans it where the pointer aims. On each frame Update rotates the object,
 * then either sprays or stops the water, and at the end checks whether to celebrate. Spray casts a
 * ray from the screen, points the jet at the result and, on a hit, turns the texture coordinate
 * into a mask pixel for Stamp. The stamp count and the last hit point are kept for the
 * celebration.
 */
#include "app/DemoSpray.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

namespace spritz::demo {

using engine::Vec2;
using engine::Vec3;

// The particle systems are kept as plain pointers and not owned, so they must live as long as this
// component.
DemoSpray::DemoSpray(std::shared_ptr<engine::Texture2D> mask, engine::ParticleSystem& jet,
                     engine::ParticleSystem& splash)
    : m_mask(std::move(mask)), m_jet(&jet), m_splash(&splash) {}

// Works with squared distances, so no root is needed. With radius 22 and softEdge 0.35, r2 is 484
// and the hard core ends at 314.6, about 17.7 pixels out. At a squared distance of 400 the dirt
// left is (400 - 314.6) / 169.4, about 0.5. A disc wholly outside the mask changes nothing.
void DemoSpray::Stamp(engine::Texture2D& mask, int cx, int cy, int radius, float softEdge) {
    const engine::RectInt square{cx - radius, cy - radius, 2 * radius + 1, 2 * radius + 1};
    const engine::RectInt inside = engine::RectInt::Intersect(square, mask.bounds());
    if (inside.empty()) {
        return;
    }
    std::span<engine::Color32> pixels = mask.EditPixels(inside);
    const float r2 = static_cast<float>(radius * radius);
    const float hardCore = r2 * (1.0f - softEdge);
    for (int y = inside.y; y < inside.yMax(); ++y) {
        for (int x = inside.x; x < inside.xMax(); ++x) {
            const auto d2 = static_cast<float>((x - cx) * (x - cx) + (y - cy) * (y - cy));
            if (d2 > r2) {
                continue;
            }
            const float dirt = d2 <= hardCore ? 0.0f : (d2 - hardCore) / (r2 - hardCore);
            // The index counts from the corner of the whole texture, not of the edited square.
            engine::Color32& p = pixels[static_cast<std::size_t>(x + y * mask.width())];
            // Taking the minimum keeps a soft rim from putting dirt back on pixels that an earlier
            // stamp cleaned further.
            p = {255, 255, 255, std::min(p.a, engine::Color32::ToByte(dirt))};
        }
    }
    mask.Apply();
}

void DemoSpray::SetCelebration(std::vector<engine::ParticleSystem*> confetti, engine::ParticleSystem& stars) {
    m_confetti = std::move(confetti);
    m_stars = &stars;
}

void DemoSpray::Update() {
    transform().Rotate(engine::kUp, kTurnDegreesPerSecond * engine::Time::DeltaTime(), engine::Space::World);
    if (engine::Input::GetPointer()) {
        Spray();
    } else {
        StopSpray();
    }
    // Waits for the release, so the show never starts in the middle of a stroke. The flag set
    // below limits it to one time.
    if (engine::Input::GetPointerUp() && !m_celebrated && m_stamps >= kStampsToCelebrate &&
        m_stars != nullptr) {
        m_celebrated = true;
        for (engine::ParticleSystem* confetti : m_confetti) {
            confetti->Play();
        }
        m_stars->transform().SetPosition(m_lastHit);
        m_stars->Play();
    }
}

void DemoSpray::Spray() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const Vec2 finger = engine::Input::PointerPosition();
    // Aims above the finger so that it does not hide the spot: 57.6 pixels on a screen 960 high.
    const Vec2 aim = finger + Vec2(0.0f, kAimAbove * static_cast<float>(engine::Screen::height()));
    engine::RaycastHit hit;
    const bool onObject =
        engine::Physics::Raycast(camera->ScreenPointToRay(aim), hit) && hit.gameObject() == &gameObject();
    // The nozzle sits below the bottom of the screen, under the finger.
    const Vec3 nozzle =
        camera->ScreenToWorldPoint({finger.x, -0.08f * static_cast<float>(engine::Screen::height()), 2.6f});
    const Vec3 target = onObject ? hit.point : camera->ScreenToWorldPoint({aim.x, aim.y, 6.0f});
    const float distance = glm::distance(nozzle, target);
    m_jet->transform().SetPosition(nozzle);
    m_jet->transform().SetRotation(engine::LookRotation(target - nozzle));
    const float speed = m_jet->main.startSpeed.max;
    // Time is distance over speed, so drops die on reaching the target. At distance 5.5 and speed
    // 11 they live 0.46 to 0.5 s.
    m_jet->main.startLifetime = engine::MinMaxCurve(distance / speed * 0.92f, distance / speed);
    m_jet->Play();

    if (!onObject) {
        // Off the jar the jet keeps running, but nothing is splashed, stamped or counted.
        m_splash->Stop();
        return;
    }
    m_splash->transform().SetPosition(hit.point + hit.normal * 0.02f);
    m_lastHit = hit.point + hit.normal * 0.05f;
    m_splash->Play();
    const int cx = static_cast<int>(hit.textureCoord.x * static_cast<float>(m_mask->width()));
    const int cy = static_cast<int>(hit.textureCoord.y * static_cast<float>(m_mask->height()));
    Stamp(*m_mask, cx, cy, kBrushRadius, kSoftEdge);
    // The seam at u = 0/1: stamp the other side too so a stroke crosses it cleanly.
    Stamp(*m_mask, cx - m_mask->width(), cy, kBrushRadius, kSoftEdge);
    // Near the left edge, cx = 5 on a 512-wide mask becomes 517, whose disc covers columns 495 to
    // 511. The copy shifted the other way misses the mask and Stamp returns early.
    Stamp(*m_mask, cx + m_mask->width(), cy, kBrushRadius, kSoftEdge);
    // Counts once per frame with a hit, not once per Stamp call.
    ++m_stamps;
}

void DemoSpray::StopSpray() {
    m_jet->Stop();
    m_splash->Stop();
}

} // namespace spritz::demo
