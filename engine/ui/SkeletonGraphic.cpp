/*
 * Plays keyed animations on numbered tracks and draws the posed parts as quads. Tick moves each
 * track's clock, hands over to queued entries and calls Apply, which writes curve values into one
 * pose per part; BuildMesh later combines those poses with the parts' setup rectangles. Tracks
 * share the poses and are applied in index order, so where two key the same property of a part,
 * the higher track wins. Nothing resets a pose between animations except SetToSetupPose.
 */
#include "engine/ui/SkeletonGraphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Texture2D.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// The end of the longest curve; with no timelines it is 0.
float SkeletonAnimation::duration() const {
    float longest = 0.0f;
    for (const PartTimeline& t : timelines) {
        longest = std::max(longest, t.curve.length());
    }
    return longest;
}

const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const SkeletonAnimation& a : animations) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

int SkeletonData::FindPart(std::string_view name) const {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    m_data = std::move(data);
    // Entries hold bare pointers into the animations of the previous data, so they must not
    // outlive it.
    m_tracks.clear();
    SetToSetupPose();
}

SkeletonGraphic::Track* SkeletonGraphic::TrackAt(int track, bool create) {
    if (track < 0 || track > 15) {
        Log::Warning("SkeletonGraphic '{}': track {} is out of range", gameObject().name(), track);
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(track);
    if (index >= m_tracks.size()) {
        if (!create) {
            return nullptr;
        }
        // Creating track 3 also creates any missing lower tracks, which stay idle. Growing the
        // vector can move the tracks, so a pointer from an earlier call must not be kept across
        // this one.
        m_tracks.resize(index + 1);
    }
    return &m_tracks[index];
}

bool SkeletonGraphic::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletonAnimation* animation = m_data ? m_data->FindAnimation(name) : nullptr;
    if (animation == nullptr) {
        Log::Warning("SkeletonGraphic '{}': no animation '{}'", gameObject().name(), name);
        return false;
    }
    Track* t = TrackAt(track, true);
    if (t == nullptr) {
        return false;
    }
    t->current = {animation, loop, 0.0f, 0.0f};
    t->queue.clear();
    // Poses the parts at time 0 now, so a mesh built before the next Tick already shows the new
    // animation. Properties it does not key keep their present values.
    Apply(t->current);
    return true;
}

bool SkeletonGraphic::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const SkeletonAnimation* animation = m_data ? m_data->FindAnimation(name) : nullptr;
    if (animation == nullptr) {
        Log::Warning("SkeletonGraphic '{}': no animation '{}' to queue", gameObject().name(), name);
        return false;
    }
    Track* t = TrackAt(track, true);
    if (t == nullptr) {
        return false;
    }
    const Entry entry{animation, loop, std::max(0.0f, delay), 0.0f};
    // On an idle track the entry becomes current at once and its delay runs from now; otherwise
    // the delay starts when the entry reaches the front and the one before it has ended.
    if (t->current.animation == nullptr) {
        t->current = entry;
    } else {
        t->queue.push_back(entry);
    }
    return true;
}

void SkeletonGraphic::ClearTracks() {
    // The poses are left alone, so the parts freeze as they last stood.
    m_tracks.clear();
}

void SkeletonGraphic::SetToSetupPose() {
    // Keeps one pose per part, at the same index. The tracks go on playing, so the next Tick
    // writes their keyed properties again.
    m_pose.assign(m_data ? m_data->parts.size() : 0, Pose{});
}

std::string SkeletonGraphic::currentAnimation(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size()) {
        return {};
    }
    const Entry& e = m_tracks[static_cast<std::size_t>(track)].current;
    // An entry still waiting out its delay does not count as playing.
    return e.animation != nullptr && e.delay <= 0.0f ? e.animation->name : std::string{};
}

float SkeletonGraphic::trackTime(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size()) {
        return 0.0f;
    }
    return m_tracks[static_cast<std::size_t>(track)].current.time;
}

void SkeletonGraphic::Update() {
    Tick(Time::DeltaTime());
}

void SkeletonGraphic::Tick(float seconds) {
    for (Track& t : m_tracks) {
        float left = std::max(0.0f, seconds);
        // A long frame may finish an animation and start the queued one.
        for (int step = 0; step < 8 && t.current.animation != nullptr; ++step) {
            Entry& e = t.current;
            if (e.delay > 0.0f) {
                // Only the part of the frame beyond the delay reaches the animation: with 0.1
                // seconds of delay and a frame of 0.25, it starts at 0.15.
                const float waited = std::min(e.delay, left);
                e.delay -= waited;
                left -= waited;
                if (e.delay > 0.0f) {
                    break;
                }
            }
            const float duration = e.animation->duration();
            e.time += left;
            left = 0.0f;
            if (e.time < duration || t.queue.empty()) {
                // A loop wraps only while nothing is queued, so a queued entry waits for the end
                // of the current pass. The duration check keeps fmod from dividing by zero, which
                // would give NaN.
                if (e.loop && duration > 0.0f) {
                    e.time = std::fmod(e.time, duration);
                }
                break;
            }
            // Played through (a looping one once): the queued entry takes over.
            left = e.time - duration;
            // The final pose is applied before the handover because the next entry may key other
            // parts or wait out a delay, and the parts should then rest at the end of this
            // animation. The overrun carries on: at 0.9 of a 1.0 second animation, a 0.3 second
            // frame leaves 0.2 for the next entry.
            e.time = duration;
            Apply(e);
            t.current = t.queue.front();
            t.queue.pop_front();
        }
        if (t.current.animation != nullptr && t.current.delay <= 0.0f) {
            Apply(t.current);
        }
    }
}

void SkeletonGraphic::Apply(const Entry& entry) {
    if (!m_data || entry.animation == nullptr) {
        return;
    }
    // Past its end, an animation that does not loop holds its last pose.
    const float t = std::min(entry.time, entry.animation->duration());
    for (const PartTimeline& timeline : entry.animation->timelines) {
        const int index = m_data->FindPart(timeline.part);
        if (index < 0 || static_cast<std::size_t>(index) >= m_pose.size()) {
            continue; // an animation keyed for a part this skeleton lacks
        }
        Pose& pose = m_pose[static_cast<std::size_t>(index)];
        const float v = timeline.curve.Evaluate(t);
        switch (timeline.property) {
        case AnimatedProperty::PositionX:
            pose.offset.x = v;
            break;
        case AnimatedProperty::PositionY:
            pose.offset.y = v;
            break;
        case AnimatedProperty::Scale:
            // Sets both axes, so with ScaleX or ScaleY on the same part the timeline listed later
            // wins.
            pose.scale = Vec2{v};
            break;
        case AnimatedProperty::ScaleX:
            pose.scale.x = v;
            break;
        case AnimatedProperty::ScaleY:
            pose.scale.y = v;
            break;
        case AnimatedProperty::RotationZ:
            pose.rotation = v;
            break;
        case AnimatedProperty::Alpha:
            pose.alpha = std::clamp(v, 0.0f, 1.0f);
            break;
        }
    }
}

std::shared_ptr<Texture2D> SkeletonGraphic::mainTexture() const {
    if (!m_data) {
        return nullptr;
    }
    // The first texture found stands for the whole skeleton; BuildMesh compares each part's
    // texture with it.
    for (const SkeletonPart& part : m_data->parts) {
        if (part.sprite && part.sprite->texture) {
            return part.sprite->texture;
        }
    }
    return nullptr;
}

void SkeletonGraphic::BuildMesh(UiMesh& mesh) const {
    if (!m_data) {
        return;
    }
    const Color tint = DrawColor();
    const auto texture = mainTexture();
    for (std::size_t i = 0; i < m_data->parts.size() && i < m_pose.size(); ++i) {
        const SkeletonPart& part = m_data->parts[i];
        const Pose& pose = m_pose[i];
        Color color = Multiply(part.color, tint);
        color.a *= pose.alpha;
        // A fully transparent part adds no vertices, so quads in the mesh need not match part
        // indices.
        if (color.a <= 0.0f) {
            continue;
        }
        const bool textured = part.sprite && part.sprite->texture == texture && texture;
        // A part without this texture gets the same coordinate, (0, 0), at all four corners.
        const UiRect uv = textured ? part.sprite->uvRect() : UiRect{0.0f, 0.0f, 0.0f, 0.0f};
        const Vec2 centre = part.rect.center() + pose.offset;
        const Vec2 half = part.rect.size() * 0.5f * pose.scale;
        const float radians = glm::radians(pose.rotation);
        // Half the width and height as turned vectors, so scale applies before rotation and both
        // act about the centre. At 90 degrees, a half size of 20 by 10 gives axisX of about (0,
        // 20) and axisY of about (-10, 0).
        const Vec2 axisX = Vec2{std::cos(radians), std::sin(radians)} * half.x;
        const Vec2 axisY = Vec2{-std::sin(radians), std::cos(radians)} * half.y;
        // Bottom left, bottom right, top left, top right: the corner order RectMask::Clip relies
        // on to recognise an upright quad.
        mesh.vertices.push_back({centre - axisX - axisY, {uv.x, uv.y}, color});
        mesh.vertices.push_back({centre + axisX - axisY, {uv.x + uv.width, uv.y}, color});
        mesh.vertices.push_back({centre - axisX + axisY, {uv.x, uv.y + uv.height}, color});
        mesh.vertices.push_back({centre + axisX + axisY, {uv.x + uv.width, uv.y + uv.height}, color});
    }
}

} // namespace engine
