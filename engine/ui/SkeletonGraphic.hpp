#pragma once

#include "engine/ui/AnimationClip.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One picture of a skeleton, placed around the graphic's pivot in its setup pose.
struct SkeletonPart {
    std::string name;
    std::shared_ptr<const Sprite> sprite; // parts of one skeleton share one texture (an atlas)
    UiRect rect;                          // local units, the pivot at the origin
    Color color = Color::White();
};

// A keyed change of one part: PositionX/Y move it from its setup place,
// Scale/ScaleX/ScaleY and RotationZ turn and size it about its centre, Alpha
// fades it.
struct PartTimeline {
    std::string part;
    AnimatedProperty property = AnimatedProperty::Scale;
    AnimationCurve curve;
};

struct SkeletonAnimation {
    std::string name;
    std::vector<PartTimeline> timelines;
    float duration() const;
};

// What content supplies for a chest box or a gift box: the parts and the
// named animations.
struct SkeletonData {
    std::vector<SkeletonPart> parts; // in drawing order
    std::vector<SkeletonAnimation> animations;
    const SkeletonAnimation* FindAnimation(std::string_view name) const;
    int FindPart(std::string_view name) const;
};

// A stand-in for a 2D skeletal animation runtime on the interface: tracks
// that play named animations once or looping, a queue per track, clearing,
// the setup pose, and a colour (Graphic's) over every part.
class SkeletonGraphic : public Graphic {
  public:
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);

    // Plays at once on the track, dropping what it played and queued. False
    // (with a log line) for an unknown name.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Plays after what the track plays or has queued ends, plus `delay` seconds.
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    void ClearTracks();
    // Every part back where content placed it.
    void SetToSetupPose();

    // The animation the track plays now ("" when it plays nothing).
    std::string currentAnimation(int track) const;
    // Seconds into the track's current animation.
    float trackTime(int track) const;

    // Advances every track and poses the parts. Update calls it with frame time.
    void Tick(float seconds);

    void BuildMesh(UiMesh& mesh) const override;
    std::shared_ptr<Texture2D> mainTexture() const override;

  protected:
    void Update() override;

  private:
    struct Entry {
        const SkeletonAnimation* animation = nullptr;
        bool loop = false;
        float delay = 0.0f;
        float time = 0.0f;
    };
    struct Track {
        Entry current;
        std::deque<Entry> queue;
    };
    struct Pose {
        Vec2 offset{0.0f};
        Vec2 scale{1.0f};
        float rotation = 0.0f;
        float alpha = 1.0f;
    };

    Track* TrackAt(int track, bool create);
    void Apply(const Entry& entry);

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Track> m_tracks;
    std::vector<Pose> m_pose;
};

} // namespace engine
