/*
 * Runs a cleaning level from its first mask to its closing shine. Start switches the objects on,
 * builds one mask per surface and totals the dirt in m_Target, then sets the water colour. Circle
 * stamps a mask and raises m_Count; ProgressStep reports that growth, and FinishCheck compares the
 * cleaned share with FinishShare. FinishCheck and OnCheat both end in Complete, which m_bFinish
 * keeps to a single run. Disabling or destroying the component releases the masks.
 */
#include "game/gameplay/WaterSplash.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/gameplay/BrushStamp.hpp"
#include "game/gameplay/LevelRules.hpp"

#include <algorithm>
#include <cmath>

namespace spritz {
namespace {

// Alpha 0 is what PixelLeft reads as cleaned.
constexpr engine::Color32 kCleanMask{255, 255, 255, 0};
// Below this share of counted dirt, stamps keep the hand buzzing.
constexpr float kVibrateUntilShare = 0.96f;
constexpr float kVibrateEverySeconds = 0.3f;

// Both counts become floats first, since integer division would give 0 until the target is
// reached. With no dirt at all, 0/0 is NaN and comparisons with it are false, so FinishCheck does
// not complete the level.
float Share(int count, int target) {
    return static_cast<float>(count) / static_cast<float>(target);
}

} // namespace

// The plane holds the points p with dot(p, normal) + distance = 0. For normal (0,0,1), distance 2
// and a ray from z = -5 along +z, along is 1, fromPlane is 5 - 2 = 3, and the hit lies at enter =
// 3. A plane behind the ray returns false but still writes a negative enter.
bool SplashPlane::Raycast(const engine::Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    const float fromPlane = -glm::dot(ray.origin, normal) - distance;
    // A ray nearly parallel to the plane would divide by almost zero.
    if (std::fabs(along) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    enter = fromPlane / along;
    return enter > 0.0f;
}

// Gives a usable reference even when m_Links is empty, so callers need no null test; all such
// callers share one default-constructed object.
WaterSplashLinks& WaterSplash::Links() {
    static WaterSplashLinks none;
    return m_Links ? *m_Links : none;
}

void WaterSplash::Start() {
    if (auto hard = Links().HardLevelSetting(); hard && *hard == 1) {
        m_PercentToFinish = m_PercentToFinishHard;
    }
    CheckLevel();
    // Has to precede SetWaterColor, which does nothing until m_WaterTransform is set, and that may
    // happen in here.
    StartSurfaces();
    if (m_IsColorLevel) {
        engine::Color water = engine::Color::White();
        const engine::MeshRenderer* renderer = m_FinalObject.empty() || m_FinalObject[0] == nullptr
                                                   ? nullptr
                                                   : m_FinalObject[0]->GetComponent<engine::MeshRenderer>();
        if (renderer != nullptr && renderer->drawnMaterial() != nullptr) {
            water = renderer->drawnMaterial()->GetColor("_Color");
        } else {
            engine::Log::Warning(
                "{}: a colour level without a first final object to take the water colour from",
                gameObject().name());
        }
        SetWaterColor(water);
    } else {
        SetWaterColor(engine::Color::White());
    }
}

void WaterSplash::StartSurfaces() {
    m_MaskTexture.assign(m_ObjectList.size(), nullptr);
    m_TargetArray.clear();
    m_Target = 0;
    m_Count = 0;
    m_Flag.clear();
    BuildMasks();
    // A link that returns null keeps the transform the component already has; the canvas below
    // follows the same rule.
    if (engine::Transform* water = Links().WaterTransform()) {
        m_WaterTransform = water;
    }
    if (engine::Canvas* canvas = Links().MainCanvas()) {
        m_MainCanvas = canvas;
    }
    CountPickups();
    m_Plane = SplashPlane{};
    if (m_Target == 0) {
        engine::Log::Error("{}: no dirt pixel in any target; the level can only be finished by the cheat",
                           gameObject().name());
    }
}

void WaterSplash::BuildMasks() {
    for (std::size_t i = 0; i < m_ObjectList.size(); ++i) {
        engine::GameObject* surface = m_ObjectList[i];
        const engine::Texture2D* target = i < m_TargetTexture.size() ? m_TargetTexture[i].get() : nullptr;
        if (target == nullptr) {
            engine::Log::Error("{}: surface {} has no target texture; it cannot be cleaned",
                               gameObject().name(), i);
            // The empty entry keeps the lists aligned by surface index: if surface 1 has no
            // target, surface 2 still finds its pixels at index 2.
            m_TargetArray.emplace_back();
            m_Flag.push_back(true);
            continue;
        }
        // The mask takes the target's size, so one pixel index addresses the same spot in both, as
        // PixelLeft relies on.
        auto mask = std::make_shared<engine::Texture2D>(target->width(), target->height(), MaskStart(),
                                                        target->name() + " mask");
        mask->Apply();
        m_MaskTexture[i] = mask;
        if (auto* renderer = surface != nullptr ? surface->GetComponent<engine::MeshRenderer>() : nullptr) {
            renderer->material().SetTexture(MaskProperty(), mask);
        } else {
            engine::Log::Error("{}: surface {} has no renderer for its mask", gameObject().name(), i);
        }
        const std::vector<engine::Color32>& pixels = target->GetPixels32();
        m_TargetArray.push_back(pixels);
        // The total spans all surfaces: 300 dirt pixels on one and 700 on another make a target of
        // 1000.
        m_Target += static_cast<int>(std::count_if(pixels.begin(), pixels.end(), IsDirtPixel));
        m_Flag.push_back(true);
    }
}

void WaterSplash::CountPickups() {
    m_DiamondLeft = 0;
    m_KeyLeft = 0;
    if (const engine::GameObject* diamonds = gameObject().FindChild("Diamond")) {
        m_DiamondLeft = diamonds->transform().childCount();
    }
    if (const engine::GameObject* keys = gameObject().FindChild("Key")) {
        m_KeyLeft = keys->transform().childCount();
    }
}

void WaterSplash::CheckLevel() {
    auto show = [](engine::GameObject* object) {
        if (object == nullptr) {
            return;
        }
        if (!object->activeInHierarchy()) {
            object->SetActive(true);
        }
        if (auto* renderer = object->GetComponent<engine::MeshRenderer>(); renderer && !renderer->enabled()) {
            renderer->SetEnabled(true);
        }
    };
    std::for_each(m_ObjectList.begin(), m_ObjectList.end(), show);
    std::for_each(m_FinalObject.begin(), m_FinalObject.end(), show);
}

void WaterSplash::Circle(int id, engine::Texture2D& tex, int cx, int cy, int r, engine::Color col) {
    // Time adds up per stamp, not per frame, so the buzz pauses when stamping does. With one stamp
    // per 0.016 s frame, the 19th after a buzz passes 0.3 s and triggers the next.
    timeVibrate += engine::Time::DeltaTime();
    if (timeVibrate > kVibrateEverySeconds && Share(m_Count, m_Target) < kVibrateUntilShare) {
        timeVibrate = 0.0f;
        Links().VibrateHeavy();
    }
    if (id < 0 || static_cast<std::size_t>(id) >= m_TargetArray.size()) {
        engine::Log::Warning("{}: brush stamp on surface {}, which does not exist", gameObject().name(), id);
        return;
    }
    const int cleared =
        StampBrush(tex, m_TargetArray[static_cast<std::size_t>(id)], cx, cy, r, m_SoftEdge, col);
    // Only a mask other than the surface's own could count a pixel twice.
    m_Count = std::min(m_Count + cleared, m_Target);
}

float WaterSplash::Progress() const {
    return Share(m_Count, m_Target) / FinishShare();
}

// True while the pixel still counts as dirt in the target copy and its mask is not fully
// transparent. A bad surface or index, or a released mask, gives false.
bool WaterSplash::PixelLeft(int surface, std::size_t index) const {
    if (surface < 0 || static_cast<std::size_t>(surface) >= m_TargetArray.size() ||
        static_cast<std::size_t>(surface) >= m_MaskTexture.size()) {
        return false;
    }
    const auto& mask = m_MaskTexture[static_cast<std::size_t>(surface)];
    const auto& target = m_TargetArray[static_cast<std::size_t>(surface)];
    return mask && index < target.size() && index < mask->GetPixels32().size() &&
           IsDirtPixel(target[index]) && mask->GetPixels32()[index].a != 0;
}

// Acts only when the count has grown since the last report, so frames without new cleaning send no
// score.
void WaterSplash::ProgressStep() {
    if (m_Count <= m_LastCount) {
        return;
    }
    m_LastCount = m_Count;
    Links().UpdateScore(Progress());
    MoveQualityStep();
}

void WaterSplash::FinishCheck() {
    if (Share(m_Count, m_Target) > FinishShare() && !m_bFinish) {
        Complete();
    }
}

// Callers must test m_bFinish first. The flag is set before the win is stored and announced, so a
// call that leads back to FinishCheck or OnCheat does not complete the level again.
void WaterSplash::Complete() {
    Links().HideAim();
    RemoveMask();
    m_bFinish = true;
    StoreLevelWon(Links());
    Links().OnLevelComplete();
    StartCoroutine(coShine(), "coShine");
}

void WaterSplash::OnCheat() {
    // A second completion would run the level controller's sequence (and
    // its rewards) twice.
    if (m_bFinish) {
        engine::Log::Info("{}: already finished; the cheat does nothing", gameObject().name());
        return;
    }
    Complete();
}

// Clears the dirt that remains below the finish share from view; m_Count stays as it was.
void WaterSplash::RemoveMask() {
    for (const auto& mask : m_MaskTexture) {
        if (mask) {
            mask->Fill(kCleanMask);
            mask->Apply();
        }
    }
}

void WaterSplash::SetWaterColor(engine::Color c) {
    if (m_WaterTransform != nullptr) {
        Links().SetStreamColor(*m_WaterTransform, c);
    }
}

engine::Co WaterSplash::coShine() {
    float currentTime = 0.0f;
    const float speed = 1.0f / shiningTime;
    // Collected once, so the later steps touch just the renderers whose band was switched on.
    std::vector<engine::MeshRenderer*> renderers;
    for (engine::GameObject* object : m_FinalObject) {
        if (auto* renderer = object != nullptr ? object->GetComponent<engine::MeshRenderer>() : nullptr) {
            renderer->material().SetFloat("_Width", width);
            renderers.push_back(renderer);
        }
    }
    while (currentTime <= shiningTime) {
        currentTime += engine::Time::DeltaTime();
        // With a shiningTime of 2, speed is 0.5 and one second in gives t = 0.5; the clamp holds
        // the last frame's overshoot at 1.
        const float t = std::clamp(currentTime * speed, 0.0f, 1.0f);
        for (engine::MeshRenderer* renderer : renderers) {
            renderer->material().SetFloat("_TimeController", t);
        }
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::Seconds(1.0f);
    for (engine::MeshRenderer* renderer : renderers) {
        renderer->material().SetFloat("_Width", 0.0f);
    }
}

void WaterSplash::OnDisable() {
    ReleaseMasks();
}

// After an earlier OnDisable the mask pointers are already empty, and this pass skips them.
void WaterSplash::OnDestroy() {
    ReleaseMasks();
}

void WaterSplash::ReleaseMasks() {
    for (std::size_t i = 0; i < m_MaskTexture.size(); ++i) {
        if (!m_MaskTexture[i]) {
            continue;
        }
        engine::GameObject* surface = i < m_ObjectList.size() ? m_ObjectList[i] : nullptr;
        // The texture is taken off only if the renderer's own material still holds this very mask;
        // one assigned since then stays.
        if (auto* renderer = surface != nullptr ? surface->GetComponent<engine::MeshRenderer>() : nullptr;
            renderer != nullptr && renderer->hasOwnMaterial() &&
            renderer->material().GetTexture(MaskProperty()) == m_MaskTexture[i]) {
            renderer->material().SetTexture(MaskProperty(), nullptr);
        }
        m_MaskTexture[i].reset();
    }
}

} // namespace spritz
