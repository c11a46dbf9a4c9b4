#pragma once

#include "engine/core/Math.hpp"
#include "engine/flow/Behaviour.hpp"
#include "engine/render/Texture2D.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "game/gameplay/WaterSplashLinks.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace spritz {

// The bonus level: a picture made of diamonds, one per pixel of `m_Texture`
// that is not the background, laid out on a grid centred on the level object
// and tilted back. The player sweeps the aim over it; every diamond touched
// flies to the HUD's key slot. Collecting them all wins the level. No stream,
// no nozzle, no turning.
class BonusLevel : public engine::Behaviour {
  public:
    // One diamond, its root carrying a collider tagged "Diamond", made under `parent`.
    using DiamondFactory = std::function<engine::GameObject&(engine::Scene&, engine::Transform& parent)>;

    // Grid spacing, scale and tilt of the picture, in the level object's space.
    static constexpr float kSpacing = 0.077f;
    static constexpr float kDiamondScale = 0.77f;
    static constexpr float kTilt = 50.0f;
    static constexpr float kSweepRadius = 0.1f;

    DiamondFactory m_DiamondPrefab; // content
    bool m_bFinish = false;
    bool m_IsTouching = false;
    engine::Vec3 m_TouchDelta{0.0f};
    engine::Canvas* m_MainCanvas = nullptr;
    std::shared_ptr<engine::Texture2D> m_Texture; // content
    float m_PercentToFinish = 1.0f;
    int m_Target = 0;
    int m_Count = 0;
    int m_LastCount = 0;
    float m_StartPercent = 0.0f;
    int m_MovePerfectiton = 0;
    // The placed diamonds in placement order (rows from the top); a collected
    // one's entry is cleared, since it is gone once it reaches the HUD.
    std::vector<engine::GameObject*> m_DiamondList;
    SplashPlane m_Plane;
    engine::Vec3 m_TargetPoint{0.0f};
    // The picture's root, a child of the level object.
    engine::GameObject* m_Picture = nullptr;

    std::shared_ptr<WaterSplashLinks> m_Links;

    // Builds the diamond picture under the level object.
    void LoadLevel();
    void GetTargetPoint();
    // Collects one diamond of the picture: it flies to the target point and
    // is destroyed there. False for an object that is not (or no longer) in the picture.
    bool HandleDiamondFree(engine::GameObject& go);
    float Progress() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    void TouchPhase();
    void Collect();
    void ProgressStep();
    void FinishCheck();
    WaterSplashLinks& Links();
};

} // namespace spritz
