#pragma once

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

#include <memory>

namespace engine {

// A sprite (or, without one, a plain rectangle of its colour) in its rectangle.
// Sliced images keep the sprite's borders at their size and stretch the
// middle; filled images show only a part of the sprite, for progress bars,
// timers and pictures that fill up.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }
    Type type() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    float fillAmount() const { return m_fillAmount; }
    // Clamped into 0..1.
    void SetFillAmount(float amount);
    void SetFillOrigin(FillOrigin origin);
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    // Sliced: the borders scaled with the rectangle's height against the
    // sprite's, both ways alike, so a pill's round caps stay round at any size.
    bool bordersFollowHeight() const { return m_bordersFollowHeight; }
    void SetBordersFollowHeight(bool follow) { m_bordersFollowHeight = follow; }
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

    // Sizes the rectangle to the sprite's own size (and pins the anchors
    // together, as a size only means something then). Without a sprite: no change.
    void SetNativeSize();

    void BuildMesh(UiMesh& mesh) const override;
    std::shared_ptr<Texture2D> mainTexture() const override;

  private:
    UiRect DrawRect() const;
    void BuildSliced(UiMesh& mesh, const UiRect& area, Color color) const;
    void BuildFilled(UiMesh& mesh, const UiRect& area, Color color) const;
    void BuildRadial(UiMesh& mesh, const UiRect& area, const UiRect& uv, Color color) const;

    std::shared_ptr<const Sprite> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.0f;
    FillOrigin m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_bordersFollowHeight = false;
    bool m_preserveAspect = false;
};

} // namespace engine
