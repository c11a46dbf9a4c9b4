/*
 * Plays controller states by writing clip values to the object and its children. Enter sets the
 * state and resets the time, so a pose write has to follow it; ApplyPose samples the clip at
 * m_time for that. Tick moves by triggers first, then by clip ends, and writes the pose last.
 * RecordRestPose runs ahead of these writes, because the values it reads are what OnEnable puts
 * back.
 */
#include "engine/ui/Animator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const std::string kNoState;

// Takes one child per path part: "Card/Title" finds "Card", then "Title" under it. A part that is
// not found ends the walk with null.
GameObject* FindPath(GameObject& root, std::string_view path) {
    GameObject* current = &root;
    while (!path.empty() && current != nullptr) {
        const auto slash = path.find('/');
        current = current->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

void Write(GameObject& target, AnimatedProperty property, float value) {
    Transform& t = target.transform();
    switch (property) {
    case AnimatedProperty::Scale:
        t.SetLocalScale({value, value, t.localScale().z});
        break;
    case AnimatedProperty::ScaleX:
        t.SetLocalScale({value, t.localScale().y, t.localScale().z});
        break;
    case AnimatedProperty::ScaleY:
        t.SetLocalScale({t.localScale().x, value, t.localScale().z});
        break;
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
        if (auto* rt = target.GetComponent<RectTransform>()) {
            Vec2 p = rt->anchoredPosition();
            (property == AnimatedProperty::PositionX ? p.x : p.y) = value;
            rt->SetAnchoredPosition(p);
        } else {
            Vec3 p = t.localPosition();
            (property == AnimatedProperty::PositionX ? p.x : p.y) = value;
            t.SetLocalPosition(p);
        }
        break;
    case AnimatedProperty::RotationZ: {
        Vec3 euler = t.localEulerAngles();
        euler.z = value;
        t.SetLocalEulerAngles(euler);
        break;
    }
    case AnimatedProperty::Alpha:
        if (auto* group = target.GetComponent<CanvasGroup>()) {
            group->SetAlpha(value);
        } else {
            for (Graphic* g : target.GetComponents<Graphic>()) {
                // Back easings can carry a curve outside 0..1, so the value is clamped here;
                // CanvasGroup clamps its own.
                g->SetAlpha(std::clamp(value, 0.0f, 1.0f));
            }
        }
        break;
    }
}

float Read(const GameObject& target, AnimatedProperty property) {
    const Transform& t = target.transform();
    switch (property) {
    case AnimatedProperty::Scale:
    case AnimatedProperty::ScaleX:
        return t.localScale().x;
    case AnimatedProperty::ScaleY:
        return t.localScale().y;
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY: {
        const auto* rt = target.GetComponent<RectTransform>();
        const Vec2 p = rt != nullptr ? rt->anchoredPosition() : Vec2(t.localPosition());
        return property == AnimatedProperty::PositionX ? p.x : p.y;
    }
    case AnimatedProperty::RotationZ:
        return t.localEulerAngles().z;
    case AnimatedProperty::Alpha:
        if (const auto* group = target.GetComponent<CanvasGroup>()) {
            return group->alpha();
        }
        if (const auto* graphic = target.GetComponent<Graphic>()) {
            return graphic->alpha();
        }
        return 1.0f;
    }
    return 0.0f;
}

} // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Letting go of the old controller may free the states m_state points into, so nothing may
    // read m_state until Enter replaces it below.
    m_controller = std::move(controller);
    m_triggers.clear();
    m_restPose.clear();
    m_restComplete = false;
    RecordRestPose();
    Enter(m_controller ? m_controller->defaultState() : nullptr);
    ApplyPose();
}

void Animator::OnEnable() {
    m_triggers.clear();
    // Recording first picks up targets built since the last time and leaves the values already
    // kept alone. Restoring comes before ApplyPose, since the default clip writes only the
    // properties it has tracks for.
    RecordRestPose();
    RestoreRestPose();
    Enter(m_controller ? m_controller->defaultState() : nullptr);
    ApplyPose();
}

void Animator::RecordRestPose() {
    // A target made after the controller was set (a popup's card, built after
    // its frame) is recorded the first time it is there, before any clip has
    // written to it.
    if (!m_controller || m_restComplete) {
        return;
    }
    // One missing target keeps the search open, so later calls try again; once all are found, the
    // early return saves the walk over the tracks.
    bool complete = true;
    for (const AnimatorState& state : m_controller->states()) {
        if (!state.clip) {
            continue;
        }
        for (const AnimationTrack& track : state.clip->tracks) {
            // Clips may share a property. The first reading must stand, since a clip may have
            // changed the value by a later call.
            const bool known = std::any_of(m_restPose.begin(), m_restPose.end(), [&](const RestValue& r) {
                return r.path == track.path && r.property == track.property;
            });
            if (known) {
                continue;
            }
            if (GameObject* target = FindPath(gameObject(), track.path)) {
                m_restPose.push_back({track.path, track.property, Read(*target, track.property)});
            } else {
                complete = false;
            }
        }
    }
    m_restComplete = complete;
}

void Animator::RestoreRestPose() const {
    for (const RestValue& rest : m_restPose) {
        if (GameObject* target = FindPath(gameObject(), rest.path)) {
            Write(*target, rest.property, rest.value);
        }
    }
}

void Animator::Update() {
    Tick(m_unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!IsTriggerPending(trigger)) {
        m_triggers.emplace_back(trigger);
    }
}

bool Animator::IsTriggerPending(std::string_view trigger) const {
    return std::find(m_triggers.begin(), m_triggers.end(), trigger) != m_triggers.end();
}

// Pending triggers are left alone, so the next tick tries them from the state entered here.
// Playing the current state starts it over.
void Animator::Play(std::string_view state) {
    const AnimatorState* found = m_controller ? m_controller->FindState(state) : nullptr;
    if (found == nullptr) {
        Log::Warning("Animator '{}': no state '{}'", gameObject().name(), state);
        return;
    }
    RecordRestPose();
    Enter(found);
    ApplyPose();
}

const std::string& Animator::currentStateName() const {
    return m_state != nullptr ? m_state->name : kNoState;
}

void Animator::Enter(const AnimatorState* state) {
    m_state = state;
    m_time = 0.0f;
}

// Makes at most one move per call, for the earliest-set trigger the current state responds to.
// Triggers passed over stay listed: with A then B pending in a state that listens to B alone, B
// fires and the next call tries A from where B led.
bool Animator::FireTriggers() {
    for (auto it = m_triggers.begin(); it != m_triggers.end(); ++it) {
        const AnimatorTransition* transition = m_controller->TriggerTransition(currentStateName(), *it);
        if (transition == nullptr) {
            continue;
        }
        const AnimatorState* target = m_controller->FindState(transition->to);
        m_triggers.erase(it);
        if (target == nullptr) {
            Log::Warning("Animator '{}': transition to a missing state '{}'", gameObject().name(),
                         transition->to);
            return false;
        }
        Enter(target);
        return true;
    }
    return false;
}

void Animator::Tick(float seconds) {
    if (!m_controller || m_state == nullptr) {
        return;
    }
    RecordRestPose();
    // A chain of trigger moves settles in one tick; the bound stops a cycle.
    for (int i = 0; i < 8 && FireTriggers(); ++i) {
    }
    m_triggers.clear();
    float left = std::max(0.0f, seconds) * m_state->speed;
    // A state with no clip or a zero-length one ends at once if it has a clip-end transition, so a
    // ring of such states would spin forever without this bound.
    for (int moves = 0; moves < 8; ++moves) {
        const float length = m_state->clip ? m_state->clip->length() : 0.0f;
        if (m_state->clip && m_state->clip->loop && length > 0.0f) {
            // A looping clip wraps and does not take a clip-end transition: length 1.0, time 0.9
            // and 0.3 to go gives 0.2.
            m_time = std::fmod(m_time + left, length);
            break;
        }
        const AnimatorTransition* after = m_controller->ClipEndTransition(m_state->name);
        if (after == nullptr || m_time + left < length) {
            m_time += left;
            break;
        }
        const AnimatorState* next = m_controller->FindState(after->to);
        if (next == nullptr) {
            m_time = length;
            break;
        }
        // Time past the end carries into the next state: at 0.9 of a 1.0 clip with 0.3 to go, 0.2
        // is left. This must be worked out before m_time changes.
        left = m_time + left - length;
        m_time = length;
        // The next clip may lack some of this one's tracks, and those properties would otherwise
        // stop short of their last key.
        ApplyPose(); // the clip's last pose, before the next state takes over
        Enter(next);
    }
    ApplyPose();
}

void Animator::ApplyPose() const {
    if (m_state == nullptr || !m_state->clip) {
        return;
    }
    const float length = m_state->clip->length();
    // Without a clip-end transition m_time runs on past the end, so it is capped here and the last
    // pose holds.
    const float t = std::min(m_time, length);
    for (const AnimationTrack& track : m_state->clip->tracks) {
        GameObject* target = FindPath(gameObject(), track.path);
        if (target == nullptr) {
            // Poses are written every tick, so the warning comes once per animator, whichever
            // target is missing; the other tracks still play.
            if (!m_reportedMissing) {
                m_reportedMissing = true;
                Log::Warning("Animator '{}': clip '{}' animates '{}', which is not there",
                             gameObject().name(), m_state->clip->name, track.path);
            }
            continue;
        }
        Write(*target, track.property, track.curve.Evaluate(t));
    }
}

} // namespace engine
