#include "engine/ui/EventSystem.hpp"

#include "engine/core/CurrentOf.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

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
    if (m_readFrame == Time::FrameCount()) {
        return;
    }
    if (m_source) {
        ProcessPointer(m_source());
        return;
    }
    const Vec2 position = Input::PointerPosition();
    if (Input::GetPointerDown() && !Input::GetPointer()) {
        ProcessPointer({position, true}); // a tap that went down and up within this frame
    }
    ProcessPointer({position, Input::GetPointer()});
}

float EventSystem::MinimumTargetPixels() {
    return kMinimumTargetPoints * Screen::pixelsPerPoint();
}

UiRect EventSystem::TouchRect(const Graphic& graphic) {
    const UiRect drawn = graphic.rectTransform().ScreenRect();
    const float least = MinimumTargetPixels();
    const float width = std::max(drawn.width, least);
    const float height = std::max(drawn.height, least);
    const Vec2 center = drawn.center();
    return {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
}

bool EventSystem::IsTouchTarget(const Graphic& graphic) {
    GameObject* object = &const_cast<Graphic&>(graphic).gameObject();
    return FindHandler<PointerClickHandler>(object) != nullptr ||
           FindHandler<PointerDownHandler>(object) != nullptr;
}

// Front to back, the first graphic drawn under the point wins, unless the
// point is only inside the grown area of a small touch target in front of
// it: a finger is wider than a small button, and a target smaller than a
// fingertip takes the taps that miss it narrowly. What is drawn over a
// target still hides it, and a target's own rectangle beats a neighbour's
// grown area.
Graphic* EventSystem::RaycastTop(Vec2 screen) const {
    std::vector<Canvas*>& canvases = m_canvasScratch;
    Canvas::InDrawOrder(scene(), canvases);
    Graphic* nearMiss = nullptr;
    float nearMissDistance = 0.0f;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        (*canvas)->Refresh();
        std::vector<Graphic*>& graphics = m_graphicScratch;
        (*canvas)->GraphicsInDrawOrder(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic& graphic = **g;
            if (!graphic.Catches()) {
                continue;
            }
            if (graphic.rectTransform().ContainsScreenPoint(screen)) {
                return nearMiss != nullptr && !IsTouchTarget(graphic) ? nearMiss : &graphic;
            }
            if (!IsTouchTarget(graphic) || !TouchRect(graphic).Contains(screen)) {
                continue;
            }
            const UiRect drawn = graphic.rectTransform().ScreenRect();
            const Vec2 outside{std::max({drawn.x - screen.x, screen.x - drawn.max().x, 0.0f}),
                               std::max({drawn.y - screen.y, screen.y - drawn.max().y, 0.0f})};
            const float distance = outside.x * outside.x + outside.y * outside.y;
            if (nearMiss == nullptr || distance < nearMissDistance) {
                nearMiss = &graphic;
                nearMissDistance = distance;
            }
        }
    }
    return nearMiss;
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
    m_selectedByPointer = false;
}

void EventSystem::UpdateHover(GameObject* hit, Vec2 position) {
    std::vector<GameObject*> chain;
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        chain.push_back(&t->gameObject());
    }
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
    if (!sample.held && wasHeld) {
        Release(sample.position, hit);
    }
    if (!sample.present) {
        m_hovered.clear();
    }
}

void EventSystem::Release(Vec2 position, GameObject* hit) {
    auto pressTarget = m_pressTarget.lock();
    const PointerEventData event{position, pressTarget.get(), false};
    Send<PointerUpHandler>(pressTarget.get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    auto clickTarget = m_clickTarget.lock();
    if (clickTarget && Usable(m_clickTarget) && FindHandler<PointerClickHandler>(hit) == clickTarget.get()) {
        Send<PointerClickHandler>(clickTarget.get(),
                                  [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    }
    m_pressTarget.reset();
    m_clickTarget.reset();
    if (m_selectedByPointer) {
        m_selected.reset();
    }
}

} // namespace engine
