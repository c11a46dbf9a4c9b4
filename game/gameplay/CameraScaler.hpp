#pragma once

#include "engine/core/Component.hpp"

#include <vector>

namespace engine {
class CanvasScaler;
class GameObject;
} // namespace engine

namespace spritz {

// Fits the camera and the interface to tall screens: widens the field of
// view on screens taller than 16:9, makes the canvas match the width, and on
// very tall screens moves the top bar down out of the notch. It fits again
// whenever the screen changes size (a desktop window being resized or
// switched to full screen); narrower shapes keep the camera's own view.
class CameraScaler : public engine::Component {
  public:
    engine::CanvasScaler* m_Canvas = nullptr;
    std::vector<engine::GameObject*> m_TopBar;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void Fit(int width, int height);
    void DropTopBar(bool dropped);

    float m_BaseFieldOfView = 0.0f; // the camera's own, for 16:9 and wider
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
