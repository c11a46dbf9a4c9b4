#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;

// The primary pointer as the platform sees it this frame.
struct PointerSample {
    Vec2 position{0.0f}; // screen pixels, origin bottom left
    bool held = false;   // finger down or left mouse button held
    bool present = true; // false for a touch screen with no finger on it
};

// Routes the pointer to the interface: finds what lies under it, sends enter,
// exit, down, up and click to the handlers, and keeps the selected element.
//
// Gameplay asks two things before a press acts on the world: IsPointerOverUI() (the
// press landed on an element that catches the pointer) and selected() (an
// element took the press and holds it). A press on a button selects it until
// the finger lifts: a touch screen has no focus to keep, so the selection
// ends with the release. Right after a tap on a button that closes a popup,
// nothing is selected, and the next press on the world acts at once. An
// element that becomes inactive, is destroyed or stops being interactable is
// never reported as selected.
//
// The pointer is read once per frame, at the first of Update or a question
// (selected, IsPointerOverUI): the answers hold for the press of this very
// frame whatever order the components run in.
class EventSystem : public Component {
  public:
    using PointerSource = std::function<PointerSample()>;

    // The most recently enabled event system of the scene, or null.
    static EventSystem* Current();

    // Where Update reads the pointer; without a source, the platform's Input.
    // Tests feed ProcessPointer by hand.
    void SetPointerSource(PointerSource source) { m_source = std::move(source); }

    // One sample of pointer input: runs the enter/exit/down/up/click events.
    // Counts as this frame's reading (tests feed samples by hand).
    void ProcessPointer(const PointerSample& sample);

    // The top graphic that catches the pointer at a screen point: canvases by
    // sorting order, then hierarchy order, honouring raycast targets and
    // canvas groups. Null when the point is over the game only.
    Graphic* RaycastTop(Vec2 screen) const;

    // Over an interface element at this frame's pointer position, or at a point.
    bool IsPointerOverUI();
    bool IsPointerOverUI(Vec2 screen) const { return RaycastTop(screen) != nullptr; }

    // The selected element, or null when there is none or it is gone.
    GameObject* selected();
    void SetSelected(GameObject* object);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    std::vector<Graphic*> Raycast(Vec2 screen, bool firstOnly) const;
    // Reads the pointer unless this frame's reading is done.
    void ReadPointerOnce();
    void UpdateHover(GameObject* hit, Vec2 position);
    void Release(Vec2 position, GameObject* hit);

    PointerSource m_source;
    std::optional<PointerSample> m_last;
    std::vector<std::weak_ptr<GameObject>> m_hovered; // the hit object and its parents
    std::weak_ptr<GameObject> m_pressTarget;          // nearest press handler at the press
    std::weak_ptr<GameObject> m_clickTarget;          // nearest click handler at the press
    std::weak_ptr<GameObject> m_selected;
    bool m_selectedByPointer = false;
    std::int64_t m_readFrame = -1;
    // Lists the hit test refills at every pointer read, kept to allocate nothing.
    mutable std::vector<Canvas*> m_canvasScratch;
    mutable std::vector<Graphic*> m_graphicScratch;
};

} // namespace engine
