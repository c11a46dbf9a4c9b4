/*
 * Turns one pointer sample per frame into enter, exit, down, up and click calls and keeps track of
 * the selected element. Update, selected() and the no-argument IsPointerOverUI() go through
 * ReadPointerOnce, which feeds ProcessPointer. That finds the top graphic under the pointer,
 * compares held with the previous sample to detect a press or a release, and runs press, hover and
 * release in that order. Objects are remembered between samples as weak pointers, so a handler may
 * destroy one and later steps find it gone.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/core/CurrentOf.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

#include <algorithm>

namespace engine {

namespace {

bool Usable(const std::weak_ptr<GameObject>& weak) {
    auto object = weak.lock();
    return object && !object->isDestroyed() && object->activeInHierarchy();
}

// The nearest object, from `from` up through its parents, with an active
// handler of kind T.
template <typename T>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from != nullptr ? &from->transform() : nullptr; t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (dynamic_cast<T*>(component.get()) != nullptr && component->isActiveAndEnabled()) {
                return &t->gameObject();
            }
        }
    }
    return nullptr;
}

// Calls the handlers of kind T on this one object, without climbing to parents; FindHandler
// chooses the target where that matters. Activity is tested again before each call, so a handler
// that disables a later component on the same object also keeps it from being called.
template <typename T, typename Call>
void Send(GameObject* target, Call call) {
    if (target == nullptr) {
        return;
    }
    // The handler may deactivate or destroy things: hold the components.
    const auto components = target->components();
    for (const auto& component : components) {
        if (auto* handler = dynamic_cast<T*>(component.get());
            handler != nullptr && component->isActiveAndEnabled()) {
            call(*handler);
        }
    }
}

std::weak_ptr<GameObject> WeakOf(GameObject* object) {
    return object != nullptr ? object->weak() : std::weak_ptr<GameObject>{};
}

} // namespace

EventSystem* EventSystem::Current() {
    return CurrentOf<EventSystem>::Get();
}

void EventSystem::OnEnable() {
    CurrentOf<EventSystem>::Join(this);
}

// Forgets the pointer without sending exit or up. With m_last empty, a finger still down when the
// system is enabled again counts as a new press.
void EventSystem::OnDisable() {
    CurrentOf<EventSystem>::Leave(this);
    m_hovered.clear();
    m_pressTarget.reset();
    m_clickTarget.reset();
    m_selected.reset();
    m_last.reset();
}

void EventSystem::Update() {
    ReadPointerOnce();
}

void EventSystem::ReadPointerOnce() {
    // ProcessPointer stamps the frame before it calls any handler, so a handler that asks
    // selected() or IsPointerOverUI() returns here instead of starting a second reading.
    if (m_readFrame == Time::FrameCount()) {
        return;
    }
    if (m_source) {
        ProcessPointer(m_source());
        return;
    }
    const Vec2 position = Input::PointerPosition();
    // Press and release are found by comparing successive samples. A tap that is already over
    // would show held as false twice and be lost, so a held sample goes first and the one below
    // releases it.
    if (Input::GetPointerDown() && !Input::GetPointer()) {
        ProcessPointer({position, true}); // a tap that went down and up within this frame
    }
    ProcessPointer({position, Input::GetPointer()});
}

Graphic* EventSystem::RaycastTop(Vec2 screen) const {
    const auto hits = Raycast(screen, true);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Graphic*> EventSystem::Raycast(Vec2 screen, bool firstOnly) const {
    std::vector<Graphic*> hits;
    std::vector<Canvas*>& canvases = m_canvasScratch;
    Canvas::InDrawOrder(scene(), canvases);
    // Canvases and their graphics are listed in draw order, so walking both backwards meets the
    // topmost first. That makes the first hit the answer for RaycastTop.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        (*canvas)->Refresh();
        std::vector<Graphic*>& graphics = m_graphicScratch;
        (*canvas)->GraphicsInDrawOrder(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if ((*g)->HitBy(screen)) {
                hits.push_back(*g);
                if (firstOnly) {
                    return hits;
                }
            }
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverUI() {
    ReadPointerOnce();
    if (!m_last || !m_last->present) {
        return false;
    }
    return IsPointerOverUI(m_last->position);
}

GameObject* EventSystem::selected() {
    ReadPointerOnce();
    // The state is checked at each question and m_selected is left as it is. A button that is
    // disabled and then enabled again during the same press is reported again.
    if (!Usable(m_selected)) {
        return nullptr;
    }
    GameObject* object = m_selected.lock().get();
    if (const Button* button = object->GetComponent<Button>();
        button != nullptr && !button->IsInteractable()) {
        return nullptr;
    }
    return object;
}

void EventSystem::SetSelected(GameObject* object) {
    m_selected = WeakOf(object);
    // Marks the selection as set by code, so Release leaves it alone. The next press still
    // replaces it, with nothing if it lands on no interactable button.
    m_selectedByPointer = false;
}

// Compares the new chain, from the hit object up to the root, with the previous one. Moving from
// one button to its sibling in a panel sends exit to the first and enter to the second, while the
// panel, present in both chains, gets neither. Exits go out before enters.
void EventSystem::UpdateHover(GameObject* hit, Vec2 position) {
    std::vector<GameObject*> chain;
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        chain.push_back(&t->gameObject());
    }
    // ProcessPointer has already stored the current sample in m_last, and Release has not run yet.
    // On the releasing sample, held is therefore false while pressed still names the press target.
    const PointerEventData event{position, m_pressTarget.lock().get(), m_last && m_last->held};
    std::vector<std::weak_ptr<GameObject>> previous;
    previous.swap(m_hovered);
    for (const auto& weak : previous) {
        auto object = weak.lock();
        if (object && std::find(chain.begin(), chain.end(), object.get()) == chain.end()) {
            Send<PointerExitHandler>(object.get(), [&](PointerExitHandler& h) { h.OnPointerExit(event); });
        }
    }
    for (GameObject* object : chain) {
        const bool was = std::any_of(previous.begin(), previous.end(),
                                     [object](const auto& weak) { return weak.lock().get() == object; });
        m_hovered.push_back(object->weak());
        if (!was) {
            Send<PointerEnterHandler>(object, [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
        }
    }
}

void EventSystem::ProcessPointer(const PointerSample& sample) {
    m_readFrame = Time::FrameCount();
    const bool wasHeld = m_last && m_last->held;
    m_last = sample;
    Graphic* top = sample.present ? RaycastTop(sample.position) : nullptr;
    GameObject* hit = top != nullptr ? &top->gameObject() : nullptr;

    if (sample.held && !wasHeld) {
        // Down and click targets are looked up separately because they can be different objects: a
        // child may handle the press while its parent handles the click.
        GameObject* pressTarget = FindHandler<PointerDownHandler>(hit);
        m_pressTarget = WeakOf(pressTarget);
        m_clickTarget = WeakOf(FindHandler<PointerClickHandler>(hit));
        const PointerEventData event{sample.position, pressTarget, true};
        Send<PointerDownHandler>(pressTarget, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
        GameObject* selectable = FindHandler<Button>(hit);
        const Button* button = selectable != nullptr ? selectable->GetComponent<Button>() : nullptr;
        m_selected = WeakOf(button != nullptr && button->IsInteractable() ? selectable : nullptr);
        m_selectedByPointer = true;
    }
    // Enter and exit after the press, so a finger that lands on an element
    // reaches its enter handler with the press already known.
    UpdateHover(hit, sample.position);
    // Runs while both targets are still set. A release sample with present false has no hit, so it
    // sends up but no click.
    if (!sample.held && wasHeld) {
        Release(sample.position, hit);
    }
    if (!sample.present) {
        m_hovered.clear();
    }
}

// Up goes to the object that took the press, wherever the pointer is now. Click also needs the
// lookup under the pointer to find the same object as at the press: press A, slide to B and lift,
// and neither is clicked; slide back to A before lifting, and A is.
void EventSystem::Release(Vec2 position, GameObject* hit) {
    auto pressTarget = m_pressTarget.lock();
    const PointerEventData event{position, pressTarget.get(), false};
    Send<PointerUpHandler>(pressTarget.get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // Locked after the up handlers have run, so an object they destroyed or deactivated gets no
    // click.
    auto clickTarget = m_clickTarget.lock();
    if (clickTarget && Usable(m_clickTarget) && FindHandler<PointerClickHandler>(hit) == clickTarget.get()) {
        Send<PointerClickHandler>(clickTarget.get(),
                                  [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    }
    m_pressTarget.reset();
    m_clickTarget.reset();
    // Cleared after the click, so selected() can still name the button inside OnPointerClick. A
    // SetSelected call made there resets the flag and its choice survives.
    if (m_selectedByPointer) {
        m_selected.reset();
    }
}

} // namespace engine
