#pragma once

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position{0.0f};           // screen pixels
    GameObject* pressed = nullptr; // the object that took the press, if any
    // A finger (or the mouse button) is down. A mouse also enters by hovering;
    // handlers that act on a touch check this.
    bool held = false;
};

// Components that want pointer events implement the ones they need. The event
// system hands each event to the nearest object, from the graphic under the
// pointer up through its parents, that has a handler of that kind.
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

} // namespace engine
