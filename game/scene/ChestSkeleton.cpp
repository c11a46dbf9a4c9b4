/*
 * Cuts two parts out of one sheet and pairs them with three keyframed animations. Timelines find
 * their part by name, so "base" and "lid" must match the names given in ChestBoxSkeleton. The
 * opening clip ends with the base at scale 1.1 and the lid at alpha 0, the pose the opened clip
 * holds; change one and the other must follow, or the box will jump between them.
 */
#include "game/scene/ChestSkeleton.hpp"

#include "engine/ui/SkeletonGraphic.hpp"

#include <utility>
#include <vector>

namespace spritz {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::KeyEase;
using engine::Keyframe;
using engine::PartTimeline;

constexpr float kPartWidth = 360.0f;
constexpr float kPartHeight = 240.0f;
// The lid sits on the base with this much overlap (both drawn 0.5×).
constexpr float kLidRise = 70.0f;
constexpr float kDrawScale = 0.5f;

PartTimeline Line(const char* part, AnimatedProperty property, std::vector<Keyframe> keys) {
    return PartTimeline{part, property, AnimationCurve(std::move(keys))};
}

// Each timeline ends on the value it starts with, so the clip can repeat without a jump.
engine::SkeletonAnimation Idle() {
    return {"idle4",
            {Line("base", AnimatedProperty::ScaleY,
                  {{0.0f, 1.0f, KeyEase::QuadInOut}, {0.6f, 0.96f, KeyEase::QuadInOut}, {1.2f, 1.0f}}),
             Line("lid", AnimatedProperty::PositionY,
                  {{0.0f, 0.0f, KeyEase::QuadInOut}, {0.6f, -4.0f, KeyEase::QuadInOut}, {1.2f, 0.0f}}),
             Line("lid", AnimatedProperty::RotationZ,
                  {{0.0f, 0.0f, KeyEase::QuadInOut}, {0.6f, 2.0f, KeyEase::QuadInOut}, {1.2f, 0.0f}})}};
}

engine::SkeletonAnimation Open() {
    // Shakes for a quarter second, then the lid flies up and off as the box bursts.
    std::vector<Keyframe> shake;
    // Seven keys 0.04 s apart swing between -7 and 7 degrees, from -7 at 0 s to -7 again at 0.24
    // s. The key at 0.267 s brings the box upright.
    for (int i = 0; i <= 6; ++i) {
        shake.push_back({0.04f * static_cast<float>(i), i % 2 == 0 ? -7.0f : 7.0f});
    }
    shake.push_back({0.267f, 0.0f});
    // The lid shares the shake with the base and then turns on to -35 degrees, so it needs its own
    // copy of the keys. Its flight starts at 0.267 s, just as the shake ends.
    std::vector<Keyframe> lidTurn = shake;
    lidTurn.push_back({0.7f, -35.0f});
    return {"open phase1",
            {Line("base", AnimatedProperty::RotationZ, shake),
             Line("lid", AnimatedProperty::RotationZ, lidTurn),
             Line("lid", AnimatedProperty::PositionY,
                  {{0.267f, 0.0f, KeyEase::QuadOut}, {0.5f, 150.0f, KeyEase::QuadIn}, {0.7f, 120.0f}}),
             Line("lid", AnimatedProperty::PositionX, {{0.267f, 0.0f, KeyEase::QuadOut}, {0.7f, 60.0f}}),
             Line("lid", AnimatedProperty::Alpha, {{0.4f, 1.0f}, {0.7f, 0.0f}}),
             Line("base", AnimatedProperty::Scale,
                  {{0.267f, 1.0f, KeyEase::QuadOut}, {0.4f, 1.2f, KeyEase::QuadIn}, {0.7f, 1.1f}})}};
}

// Two equal keys hold each value still for the whole second.
engine::SkeletonAnimation Opened() {
    return {"idle2",
            {Line("lid", AnimatedProperty::Alpha, {{0.0f, 0.0f}, {1.0f, 0.0f}}),
             Line("base", AnimatedProperty::Scale, {{0.0f, 1.1f}, {1.0f, 1.1f}})}};
}

} // namespace

std::shared_ptr<const engine::SkeletonData> ChestBoxSkeleton(std::shared_ptr<const engine::Sprite> sheet) {
    if (!sheet || !sheet->texture) {
        return nullptr;
    }
    // Copies the sheet's sprite and narrows it to one 360 x 240 picture. sheetY counts from the
    // sheet's own corner, so the sheet may itself be part of a larger texture. y is the centre of
    // the drawn part.
    auto part = [&](const char* name, float sheetY, float y) {
        auto sprite = std::make_shared<engine::Sprite>(*sheet);
        sprite->pixels = engine::UiRect{sheet->pixels.x, sheet->pixels.y + sheetY, kPartWidth, kPartHeight};
        const float w = kPartWidth * kDrawScale;
        const float h = kPartHeight * kDrawScale;
        return engine::SkeletonPart{name, std::move(sprite), engine::UiRect{-w / 2.0f, y - h / 2.0f, w, h}};
    };
    auto data = std::make_shared<engine::SkeletonData>();
    // Drawn at half size, each part is 180 x 120. The base is centred at -35 and spans -95 to 25,
    // the lid at 35 spans -25 to 95, so they overlap by 50.
    data->parts.push_back(part("base", 0.0f, -kLidRise / 2.0f));
    data->parts.push_back(part("lid", kPartHeight, kLidRise / 2.0f));
    data->animations = {Idle(), Open(), Opened()};
    return data;
}

} // namespace spritz
