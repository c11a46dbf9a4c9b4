#pragma once

#include "engine/core/Component.hpp"

#include <vector>

namespace engine {
class CanvasScaler;
class GameObject;
} // namespace engine

namespace spritz {

// Fits the camera and the interface to screens taller than 16:9: widens the
// field of view, makes the canvas match the width, and on very tall screens
// moves the top bar down out of the notch.
class CameraScaler : public engine::Component {
  public:
    engine::CanvasScaler* m_Canvas = nullptr;
    std::vector<engine::GameObject*> m_TopBar;

  protected:
    void Awake() override;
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
