#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <vector>

namespace engine {
class CanvasScaler;
class GameObject;
class RectTransform;
} // namespace engine

namespace spritz {

// Fits the camera and the interface to the screen. Screens taller than 16:9
// get a wider field of view, the canvas matching the width, and on very tall
// screens the top bar moved down out of the notch. On wider screens (tablets,
// landscape windows) the camera frames the level object in the free area
// between the bottom edge and the rows of `m_Hud` at the top: as large as
// that area and the screen's width allow, never smaller than at 16:9. It fits
// again whenever the screen changes size.
class CameraScaler : public engine::Component {
  public:
    engine::CanvasScaler* m_Canvas = nullptr;
    std::vector<engine::GameObject*> m_TopBar;
    // The interface across the top of the play area, anchored to the top
    // edge of the canvas of `m_Canvas`.
    std::vector<engine::RectTransform*> m_Hud;

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    void Fit(int width, int height);
    // The screen pixels the rows of `m_Hud` take below the top edge.
    float HudDepth(int width, int height) const;
    void FrameInFreeArea(int width, int height);
    void DropTopBar(bool dropped);

    float m_BaseFieldOfView = 0.0f; // the camera's own: its view at 16:9
    engine::Quat m_BaseRotation = engine::kIdentity;
    int m_FittedWidth = 0;
    int m_FittedHeight = 0;
    bool m_TopBarDropped = false;
};

// The same field-of-view fit for a second camera (60 degrees at 16:9).
class CameraScaler2 : public engine::Component {
  protected:
    void Awake() override;
};

// The vertical field of view that keeps a 16:9 framing of `baseFov` degrees
// on a screen of height/width `ratio`.
float TallScreenFieldOfView(float ratio, float baseFov);

} // namespace spritz
