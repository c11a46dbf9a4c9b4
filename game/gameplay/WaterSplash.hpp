#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Ray.hpp"
#include "engine/flow/Behaviour.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Texture2D.hpp"
#include "game/gameplay/WaterSplashLinks.hpp"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Transform;
} // namespace engine

namespace spritz {

// A plane as a unit normal and the distance of the origin from it along the
// normal (points p on it satisfy dot(normal, p) + distance = 0).
struct SplashPlane {
    engine::Vec3 normal{0.0f, 0.0f, 1.0f};
    float distance = 0.0f;

    // Where the ray meets the plane, if it does in front of its origin.
    bool Raycast(const engine::Ray& ray, float& enter) const;
};

// The last leg of a key's flight, after `delay` seconds: to the world point
// `target` in `seconds`; there it is destroyed and paid through `links`.
void FlyKeyToSlot(engine::GameObject& key, engine::Vec3 target, float seconds, float delay,
                  std::shared_ptr<WaterSplashLinks> links);

// The cleaning surface of a normal level, on the level object's root. At
// start it gives every dirty surface a mask texture (alpha 255 dirty, 0
// clean) and counts the dirt pixels of their targets; each frame it turns
// the object, follows the finger, stamps the brush where the stream meets
// the surfaces, frees the diamonds and keys the stream touches, reports
// progress and cheers, and finishes the level once enough dirt is gone.
class WaterSplash : public engine::Behaviour {
  public:
    // --- set in content (the level factory) ---
    std::vector<std::shared_ptr<engine::Texture2D>> m_TargetTexture;
    // --- created at start, same index as the surface ---
    std::vector<std::shared_ptr<engine::Texture2D>> m_MaskTexture;
    int m_BrushSize = 20;
    std::vector<std::vector<engine::Color32>> m_TargetArray;
    int m_Target = 0;
    int m_Count = 0;
    int m_LastCount = 0;
    engine::Transform* m_WaterTransform = nullptr;
    float m_PercentToFinish = 0.99f;
    float m_PercentToFinishHard = 0.99f;
    float m_RotateSpeed = 30.0f;
    bool m_bFinish = false;
    std::vector<engine::GameObject*> m_ObjectList;
    std::vector<engine::GameObject*> m_FinalObject;
    std::vector<bool> m_Flag;
    std::vector<engine::RaycastHit> m_Hit;
    float shiningTime = 1.0f;
    float width = 0.3f;
    engine::Canvas* m_MainCanvas = nullptr;
    bool m_IsTouching = false;
    engine::Vec3 m_TouchDelta{0.0f};
    float m_SoftEdge = 0.0f;
    int m_DiamondLeft = 0;
    int m_KeyLeft = 0;
    SplashPlane m_Plane;
    float m_StartPercent = 0.0f;
    int m_MovePerfectiton = -1;
    bool m_IsColorLevel = false;
    float timeVibrate = 0.0f;

    // Where the surface reaches the rest of the game (the level factory hands
    // in the play scene's); none when unset.
    std::shared_ptr<WaterSplashLinks> m_Links;

    // Makes every surface and final object visible.
    void CheckLevel();
    // The brush stamp on surface `id`'s mask, centred on mask pixel (cx, cy).
    virtual void Circle(int id, engine::Texture2D& tex, int cx, int cy, int r, engine::Color col);
    // Clears every mask completely.
    virtual void RemoveMask();
    void SetWaterColor(engine::Color c);
    // Finishes the level at once (a developer shortcut).
    void OnCheat();

    // Places the nozzle 1.4 units back from the world point, aimed at it.
    void SetGunTransform(engine::Vec3 obj);
    void HandleDiamondFree(engine::GameObject& go);
    void HandleKeyFree(engine::GameObject& go);
    void CoolMove();
    void GreatMove();
    virtual void PerfectMove();

    // Cleaned share of the dirt over the finish threshold: 1 at the threshold.
    float Progress() const;
    // The share of the dirt pixels that finishes the level.
    virtual float FinishShare() const { return m_PercentToFinish; }
    // Whether pixel `index` of surface `surface` still waits for the stream
    // (dirt not yet washed off); false for a pixel or surface that does not exist.
    virtual bool PixelLeft(int surface, std::size_t index) const;

    static engine::Vec2 ScreenPointToCanvasPoint(const engine::Canvas& canvas, engine::Vec3 p);
    static engine::Vec3 CanvasPointToScreenPointTopRight(const engine::Canvas& canvas, engine::Vec2 p);

    // The shine over the final objects, started at the finish.
    engine::Co coShine();

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The material property the surfaces' masks are bound to, and what every
    // mask pixel holds at start.
    virtual const char* MaskProperty() const { return "_MaskTex"; }
    virtual engine::Color32 MaskStart() const { return {0, 255, 0, 255}; }
    // The colour each stamp puts on the masks.
    virtual engine::Color BrushColor() const { return {1.0f, 1.0f, 1.0f, 0.0f}; }
    // The aim circle's colour while the finger is down.
    virtual engine::Color AimColor() const { return engine::Color::White(); }
    // After the other actions of an accepted press.
    virtual void OnPress() {}
    // Whether a freed key bursts into stars where it was.
    virtual bool KeysBurst() const { return true; }
    // The freed key's flight to the HUD's key slot at `target`; the key is
    // paid through `links` when it lands, or at once if it is gone first.
    virtual void FlyKey(engine::GameObject& go, engine::Vec3 target, std::shared_ptr<WaterSplashLinks> links);
    // One collider touched by the sweep: the hit the stamp uses, if any.
    virtual void AddSweepHit(const engine::RaycastHit& touched, const engine::Camera& camera);
    // Masks, targets, dirt count, stream, canvas, pickups and the key plane.
    void StartSurfaces();
    WaterSplashLinks& Links();
    // The world point on m_Plane under the HUD's key slot.
    bool KeyTarget(engine::Vec3& target, bool logScreenPoint);

  private:
    void BuildMasks();
    void CountPickups();
    void TouchPhase();
    // Aim, hits, stamps and the stream of a frame with the pointer held;
    // false when a hit on an incomplete surface ended the frame.
    bool SprayFrame();
    void GatherHits(const engine::Vec2& aim);
    // False when the surface lacks what stamping needs.
    bool StampHit(int surface, const engine::RaycastHit& hit);
    void StreamOn();
    void StreamOff();
    void ProgressStep();
    void MoveQualityStep();
    void FinishCheck();
    void Complete();
    void ReleaseMasks();
    void SpawnKeyStars(engine::Vec3 position);
};

} // namespace spritz
