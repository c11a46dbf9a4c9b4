#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/UiMesh.hpp"

#include <memory>

namespace engine {

class Canvas;
class RectTransform;
class Texture2D;

// Something the canvas draws inside its object's RectTransform. The colour is
// the author's; the tint belongs to the controls (a button's pressed or
// disabled look) and multiplies it, so neither overwrites the other.
class Graphic : public Component {
  public:
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    Color tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }
    // Whether the pointer can hit this graphic.
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    RectTransform& rectTransform() const;
    // Colour times tint times the alpha of the canvas groups above.
    Color DrawColor() const;

    // Triangles in the object's local space; empty when there is nothing to draw.
    virtual void BuildMesh(UiMesh& mesh) const = 0;
    // The texture of those triangles; null draws them in plain colour.
    virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }
    // Called once per drawn frame before BuildMesh, with the canvas's scale
    // (text uses it to rasterise at the real pixel size).
    virtual void Prepare(float /*canvasScale*/) {}

    // The pointer hits this graphic at that screen point.
    bool HitBy(Vec2 screen) const;

  protected:
    void Awake() override;

  private:
    Color m_color = Color::White();
    Color m_tint = Color::White();
    bool m_raycastTarget = true;
};

} // namespace engine
