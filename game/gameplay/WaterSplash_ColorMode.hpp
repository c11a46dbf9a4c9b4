#pragma once

#include "game/gameplay/WaterSplash.hpp"

#include <vector>

namespace spritz {

// The level component of paint levels: the stream paints instead of washing.
// Each surface gets a paint layer on "_ColorTex" (clear at start); every
// press picks a colour from the level's list, and the brush blends it in.
// The level is won once nearly all dirt texels (white in the targets) are
// covered; then every layer takes the last colour and the object shines.
// The rest (turning, aim, hits, pickups, cheers, the finish stored by game
// mode) is the cleaning surface's.
class WaterSplash_ColorMode : public WaterSplash {
  public:
    // The share of dirt texels that finishes a paint level; progress is
    // shown against the same share, so 100 % is the finish.
    static constexpr float kFinishShare = 0.99f;

    std::vector<engine::Color> m_ColorList; // content
    engine::Color m_CurrentColor{0.0f, 0.0f, 0.0f, 0.0f};

    WaterSplash_ColorMode();

    void Circle(int id, engine::Texture2D& tex, int cx, int cy, int r, engine::Color col) override;
    // Every texel of every layer takes the current colour.
    void RemoveMask() override;
    void PerfectMove() override;
    float FinishShare() const override { return kFinishShare; }
    bool PixelLeft(int surface, std::size_t index) const override;

  protected:
    void Start() override;
    const char* MaskProperty() const override { return "_ColorTex"; }
    engine::Color32 MaskStart() const override { return {0, 0, 0, 0}; }
    engine::Color BrushColor() const override { return m_CurrentColor; }
    engine::Color AimColor() const override;
    void OnPress() override;
    void AddSweepHit(const engine::RaycastHit& touched, const engine::Camera& camera) override;
    bool KeysBurst() const override { return false; }
    // A quicker spin and a higher hop that settles, a pause, then the slot.
    void FlyKey(engine::GameObject& go, engine::Vec3 target,
                std::shared_ptr<WaterSplashLinks> links) override;
};

} // namespace spritz
