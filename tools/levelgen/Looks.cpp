/*
 * Works out the colour of a surface point twice, clean and dirty, from its position, its normal
 * and procedural noise. CleanColor turns a Look and a position into a colour; DirtColor takes such
 * a colour as its clean argument and lays dirt over a darkened trace of it, so the clean colour
 * has to be computed first. Neither keeps state, so equal arguments give equal colours, and both
 * clamp their result to 0..1.
 */
#include "tools/levelgen/Looks.hpp"

#include "tools/levelgen/Noise.hpp"

#include <cmath>

namespace levelgen {
namespace {

// Eases from 0 at edge0 to 1 at edge1, flat at both ends. The edges may be given in falling order,
// which reverses the ramp, but they must differ because their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = glm::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// t is not clamped here, so a share outside 0..1 runs past the two colours.
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

} // namespace

Vec3 Rgb(int r, int g, int b) {
    return Vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)) / 255.0f;
}

Vec3 CleanColor(const Look& look, Vec3 p, Vec3 n, float occlusion) {
    const float f = look.frequency;
    Vec3 color = look.base;
    switch (look.pattern) {
    case Pattern::Solid:
        break;
    case Pattern::Stripes: {
        // The sine repeats every 1 / f along y, and the thresholds below leave a little under half
        // of each period to the accent.
        const float band = 0.5f + 0.5f * std::sin(p.y * f * 6.2831f);
        color = Mix(look.base, look.accent, Smooth(0.55f, 0.62f, band));
        break;
    }
    case Pattern::Rings: {
        // Adding part of the height lets the rings change along an upright wall too, where the
        // radius alone would give one flat colour.
        const float r = std::sqrt(p.x * p.x + p.z * p.z) + std::abs(p.y) * 0.3f;
        const float band = 0.5f + 0.5f * std::sin(r * f * 6.2831f);
        color = Mix(look.base, look.accent, Smooth(0.7f, 0.78f, band));
        break;
    }
    case Pattern::Dots: {
        const float d = CellDistance(p * f, 7u);
        color = Mix(look.base, look.accent, 1.0f - Smooth(0.22f, 0.27f, d));
        break;
    }
    case Pattern::Checker: {
        const Vec3 c = glm::floor(p * f);
        // The low bit tells odd from even for negative sums as well: -1 & 1 is 1, so the checks
        // carry on unbroken through the origin.
        const bool odd = (static_cast<int>(c.x + c.y + c.z) & 1) != 0;
        color = odd ? look.accent : look.base;
        break;
    }
    case Pattern::Wood: {
        const float r = std::sqrt(p.x * p.x + p.z * p.z) * f + Fbm(p * 3.0f, 11u, 3) * 1.5f;
        const float grain = 0.5f + 0.5f * std::sin(r * 6.2831f);
        color = Mix(look.base, look.accent, grain * 0.6f + Fbm(p * Vec3(2, 30, 2), 5u, 2) * 0.25f);
        break;
    }
    case Pattern::Gold: {
        // Warm metal: a soft sweep of brighter and deeper tones.
        const float sweep = Fbm(p * 1.5f, 21u, 3);
        color = Mix(look.accent, look.base, 0.55f + 0.45f * sweep);
        // Without the max, squaring would brighten downward faces as much as upward ones.
        color += Vec3(0.12f, 0.09f, 0.02f) * std::pow(std::max(n.y, 0.0f), 2.0f);
        break;
    }
    case Pattern::Crystal: {
        // Clear ice-blue glass: light bands as if refracted through cut
        // faces, deeper blue towards the bottom, glints on top.
        const Vec3 across = glm::normalize(Vec3(0.6f, 1.0f, 0.35f));
        const float wobble = Fbm(p * 1.3f, 31u, 3);
        // The eighth power squeezes the sine into narrow bands: a middling 0.5 drops to about
        // 0.004.
        const float band =
            std::pow(0.5f + 0.5f * std::sin((glm::dot(p, across) * f + wobble * 2.5f) * 6.2831f), 8.0f);
        const float glint = std::pow(
            0.5f + 0.5f * std::sin((glm::dot(p, Vec3(-0.8f, 0.4f, 0.5f)) * f * 1.7f) * 6.2831f), 16.0f);
        color = Mix(look.base * 0.78f, look.base, Smooth(-1.0f, 0.9f, p.y));
        color = Mix(color, look.accent, 0.55f * band + 0.4f * glint);
        color = Mix(color, look.accent, 0.3f * std::pow(std::max(n.y, 0.0f), 3.0f));
        break;
    }
    case Pattern::Gradient:
        color = Mix(look.accent, look.base, Smooth(-0.9f, 0.9f, p.y));
        break;
    case Pattern::Marble: {
        // Veins lie where the sine crosses zero. Here f is not multiplied by a full turn, so
        // unlike in Stripes it does not count periods per unit.
        const float vein = std::abs(std::sin(p.x * f + p.y * f * 0.7f + Fbm(p * 2.0f, 9u, 4) * 6.0f));
        color = Mix(look.accent, look.base, Smooth(0.0f, 0.25f, vein));
        break;
    }
    case Pattern::Fabric: {
        // weave stays within 0..1, which together with the noise holds the accent share to 0.22 at
        // most; the look's frequency plays no part.
        const float weave = 0.5f + 0.25f * (std::sin(p.x * 90.0f) + std::sin(p.y * 90.0f + p.z * 90.0f));
        color = Mix(look.base, look.accent, 0.12f * weave + 0.1f * Fbm(p * 6.0f, 3u, 2));
        break;
    }
    }
    // A touch of baked occlusion gives creases depth without darkening the whole.
    return glm::clamp(color * (0.72f + 0.28f * occlusion), 0.0f, 1.0f);
}

// Picks a dirt colour from several noise layers, then blends it by cover over 35 percent of the
// clean colour. The offsets added to seed give the layers unlike noise, so blotches, streaks and
// crust do not line up.
Vec3 DirtColor(Dirt dirt, Vec3 clean, Vec3 p, Vec3 n, float occlusion, std::uint32_t seed) {
    const float blotch = Fbm(p * 2.2f, seed, 5);
    const float fine = Fbm(p * 14.0f, seed + 7u, 3);
    const float speck = HashUnit(static_cast<std::uint32_t>(std::floor(p.x * 180.0f)),
                                 static_cast<std::uint32_t>(std::floor(p.y * 180.0f)),
                                 static_cast<std::uint32_t>(std::floor(p.z * 180.0f)), seed);
    Vec3 color;
    float cover = 0.85f;
    switch (dirt) {
    case Dirt::Grime: {
        // Greasy film with darker streaks running down.
        const float streak = Fbm(Vec3(p.x * 7.0f, p.y * 0.8f, p.z * 7.0f), seed + 5u, 4);
        color = Mix(Rgb(104, 90, 66), Rgb(52, 44, 34), Smooth(0.3f, 0.7f, blotch));
        color = Mix(color, Rgb(36, 30, 24), Smooth(0.55f, 0.75f, streak) * 0.7f);
        color = Mix(color, Rgb(138, 120, 84), Smooth(0.6f, 0.8f, fine) * 0.5f);
        cover = 0.74f + 0.26f * Smooth(0.2f, 0.6f, blotch);
        break;
    }
    case Dirt::Mud: {
        // Wet dark mud with dried, cracked crust and splashes, thicker low down.
        const float crust = Smooth(0.5f, 0.62f, Fbm(p * 3.5f, seed + 9u, 4));
        const float crack = 1.0f - Smooth(0.0f, 0.07f, CellEdge(p * 7.0f, seed));
        const float splash = 1.0f - Smooth(0.08f, 0.12f, CellDistance(p * 14.0f, seed + 4u));
        color = Mix(Rgb(88, 60, 36), Rgb(54, 36, 22), Smooth(0.35f, 0.65f, blotch));
        color = Mix(color, Rgb(150, 116, 78), crust * 0.85f);
        // The factor crust confines the cracks to the dried parts.
        color = Mix(color, Rgb(40, 26, 16), crack * crust * 0.8f);
        color = Mix(color, Rgb(70, 48, 30), splash * 0.8f);
        // The edges fall, so cover grows downwards: 0.8 from y = 0.6 up, 1.0 from y = -0.8 down.
        cover = 0.8f + 0.2f * Smooth(0.6f, -0.8f, p.y);
        break;
    }
    case Dirt::Moss: {
        // Green where rain and shade reach: upper faces and hollows.
        const float green = Smooth(0.35f, 0.65f, blotch + 0.25f * n.y + 0.2f * (1.0f - occlusion));
        color = Mix(Rgb(84, 72, 52), Mix(Rgb(74, 112, 38), Rgb(46, 80, 30), fine), green);
        cover = 0.84f + 0.16f * green;
        break;
    }
    case Dirt::Rust: {
        const float pits = Smooth(0.62f, 0.7f, fine);
        color = Mix(Rgb(160, 82, 34), Rgb(104, 48, 22), blotch);
        color = Mix(color, Rgb(60, 30, 18), pits * 0.8f);
        color = Mix(color, Rgb(196, 120, 60), Smooth(0.7f, 0.9f, blotch) * 0.5f);
        cover = 0.9f;
        break;
    }
    case Dirt::Soot:
        color = Mix(Rgb(58, 54, 52), Rgb(30, 28, 28), blotch);
        color = Mix(color, Rgb(86, 80, 74), Smooth(0.6f, 0.8f, fine) * 0.5f);
        cover = 0.88f;
        break;
    case Dirt::Dust:
        color = Mix(Rgb(150, 140, 122), Rgb(110, 100, 88), blotch);
        color = Mix(color, Rgb(96, 86, 70), Smooth(0.55f, 0.8f, fine) * 0.6f);
        cover = 0.84f;
        break;
    }
    color *= 0.9f + 0.2f * speck;
    const Vec3 under = clean * 0.35f;
    return glm::clamp(Mix(under, color, cover) * (0.8f + 0.2f * occlusion), 0.0f, 1.0f);
}

} // namespace levelgen
