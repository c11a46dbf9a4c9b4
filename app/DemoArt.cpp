/*
 * Builds the demo jar's geometry and paints its textures from formulas, with no art file read
 * here. The jar starts as a hand-placed outline, which SmoothProfile refines with CatmullRom and
 * MakeJarMesh sweeps around the y axis. The textures come from small functions that map (u, v) to
 * a colour and go through Paint; the grime also uses Noise, which rests on Hash. Nothing is kept
 * between calls.
 */
#include "app/DemoArt.hpp"

#include "engine/render/PaintedTexture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace spritz::demo {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Radius and height along the jar from the bottom centre to the top centre.
constexpr std::array<Vec2, 12> kProfile{{
    {0.00f, -1.20f},
    {0.62f, -1.20f},
    {0.86f, -1.08f},
    {1.02f, -0.78f},
    {1.10f, -0.30f},
    {1.06f, 0.22f},
    {0.90f, 0.62f},
    {0.66f, 0.88f},
    {0.58f, 1.00f},
    {0.64f, 1.10f},
    {0.52f, 1.22f},
    {0.00f, 1.26f},
}};

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve, so neighbouring spans
// meet without a kink.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Yields stepsPerSpan points for each of the 11 spans plus the end point: 6 steps give 67 points.
std::vector<Vec2> SmoothProfile(int stepsPerSpan) {
    std::vector<Vec2> points;
    const int last = static_cast<int>(kProfile.size()) - 1;
    for (int i = 0; i < last; ++i) {
        // The first and last spans lack an outer neighbour, so the end point stands in for it.
        const Vec2 p0 = kProfile[static_cast<std::size_t>(std::max(i - 1, 0))];
        const Vec2 p1 = kProfile[static_cast<std::size_t>(i)];
        const Vec2 p2 = kProfile[static_cast<std::size_t>(i + 1)];
        const Vec2 p3 = kProfile[static_cast<std::size_t>(std::min(i + 2, last))];
        for (int s = 0; s < stepsPerSpan; ++s) {
            Vec2 p = CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / static_cast<float>(stepsPerSpan));
            // A spline can swing past its control points, and a negative radius would turn the
            // ring inside out.
            p.x = std::max(p.x, 0.0f);
            points.push_back(p);
        }
    }
    // Spans stop short of their own end, which is the next span's start, so the last point is
    // added here.
    points.push_back(kProfile.back());
    return points;
}

// Unsigned arithmetic wraps by definition, so the same cell and seed give the same value, from 0
// to 1 inclusive.
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Tiling value noise in 0..1 at `cells` cells across.
float Noise(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells);
    const float y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float tx = x - static_cast<float>(x0);
    const float ty = y - static_cast<float>(y0);
    // The % operator keeps the sign, hence the second step: with 8 cells, -1 becomes 7 and 8
    // becomes 0. That makes the right edge continue into the left.
    const auto wrap = [cells](int c) { return ((c % cells) + cells) % cells; };
    // Eased weights have no slope at the cell borders, which hides the grid that plain linear
    // blending would show.
    const float sx = tx * tx * (3.0f - 2.0f * tx);
    const float sy = ty * ty * (3.0f - 2.0f * ty);
    const float a = Hash(wrap(x0), wrap(y0), seed);
    const float b = Hash(wrap(x0 + 1), wrap(y0), seed);
    const float c = Hash(wrap(x0), wrap(y0 + 1), seed);
    const float d = Hash(wrap(x0 + 1), wrap(y0 + 1), seed);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

template <typename Shade>
std::shared_ptr<engine::Texture2D> Paint(int size, const char* name, Shade shade) {
    return engine::PaintTexture(size, name, [&shade](Vec2 uv) { return shade(uv.x, uv.y); });
}

} // namespace

std::shared_ptr<engine::Mesh> MakeJarMesh() {
    const std::vector<Vec2> profile = SmoothProfile(6);
    constexpr int kAround = 72;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Jar";
    std::vector<float> along(profile.size(), 0.0f);
    // Measures v by distance along the outline, not by height, so the painted bands keep their
    // width where the wall runs nearly flat.
    for (std::size_t i = 1; i < profile.size(); ++i) {
        along[i] = along[i - 1] + glm::distance(profile[i - 1], profile[i]);
    }
    for (std::size_t i = 0; i < profile.size(); ++i) {
        // The slope is taken across both neighbours for smooth shading; at the two ends the point
        // itself replaces the missing one.
        const Vec2 prev = profile[i == 0 ? 0 : i - 1];
        const Vec2 next = profile[std::min(i + 1, profile.size() - 1)];
        const Vec2 tangent = glm::normalize(next - prev);
        const Vec2 outward(tangent.y, -tangent.x); // right of the upward profile
        // The seam column is stored twice, with u = 0 and u = 1. Sharing it would squeeze the
        // whole texture backwards into the last strip.
        for (int j = 0; j <= kAround; ++j) {
            const float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(kAround);
            const Vec3 radial(std::cos(angle), 0.0f, std::sin(angle));
            mesh->positions.push_back(radial * profile[i].x + Vec3(0.0f, profile[i].y, 0.0f));
            mesh->normals.push_back(glm::normalize(radial * outward.x + Vec3(0.0f, outward.y, 0.0f)));
            mesh->uvs.emplace_back(static_cast<float>(j) / static_cast<float>(kAround),
                                   along[i] / along.back());
        }
    }
    const auto row = static_cast<std::uint32_t>(kAround + 1);
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kAround); ++j) {
            // A ring holds 73 vertices, so the first quad is a = 0, b = 73, c = 1, d = 74.
            const std::uint32_t a = i * row + j;
            const std::uint32_t b = a + row;
            const std::uint32_t c = a + 1;
            const std::uint32_t d = b + 1;
            // Clockwise seen from outside, the engine's front face.
            mesh->indices.insert(mesh->indices.end(), {a, b, c, b, d, c});
        }
    }
    return mesh;
}

std::shared_ptr<engine::Texture2D> MakeCeramicTexture(int size) {
    return Paint(size, "ceramic", [](float u, float v) {
        const Color glaze{0.98f, 0.95f, 0.88f};
        const Color teal{0.16f, 0.66f, 0.70f};
        const Color coral{0.97f, 0.45f, 0.38f};
        const Color sun{0.99f, 0.78f, 0.25f};
        // For centre 0.20 and half 0.045 the band is solid from 0.161 to 0.239 and gone at 0.149
        // and 0.251.
        const auto band = [v](float centre, float half) {
            return 1.0f - glm::smoothstep(half - 0.006f, half + 0.006f, std::abs(v - centre));
        };
        Color c = glaze;
        c = Color::Lerp(c, teal, band(0.20f, 0.045f));
        c = Color::Lerp(c, coral, band(0.30f, 0.012f));
        // A wave of sun yellow around the belly.
        const float wave = 0.52f + 0.05f * std::sin(u * glm::two_pi<float>() * 6.0f);
        // Six whole waves fit around the jar, so the line closes at the seam; its centre swings
        // between 0.47 and 0.57.
        c = Color::Lerp(c, sun, band(wave, 0.025f));
        c = Color::Lerp(c, coral, band(0.70f, 0.012f));
        c = Color::Lerp(c, teal, band(0.80f, 0.05f));
        // Dots between the bands.
        const float du = std::fmod(u * 16.0f, 1.0f) - 0.5f;
        // One row of 16 dots: du repeats around the jar while dv does not. The differing scales
        // make up for u and v covering different lengths on the surface.
        const float dv = (v - 0.40f) * 16.0f * 0.85f;
        c = Color::Lerp(c, teal, 1.0f - glm::smoothstep(0.16f, 0.22f, std::sqrt(du * du + dv * dv)));
        const float dv2 = (v - 0.63f) * 16.0f * 0.85f;
        c = Color::Lerp(c, coral, 1.0f - glm::smoothstep(0.12f, 0.18f, std::sqrt(du * du + dv2 * dv2)));
        return c;
    });
}

std::shared_ptr<engine::Texture2D> MakeGrimeTexture(int size) {
    return Paint(size, "grime", [](float u, float v) {
        // The weights add up to 1, which keeps n within 0..1 for the thresholds below.
        const float n = 0.5f * Noise(u, v, 8, 1) + 0.3f * Noise(u, v, 24, 2) + 0.2f * Noise(u, v, 64, 3);
        const Color mud{0.46f, 0.36f, 0.23f};
        const Color moss{0.36f, 0.38f, 0.20f};
        const Color dark{0.27f, 0.21f, 0.14f};
        Color c = Color::Lerp(mud, moss, glm::smoothstep(0.45f, 0.75f, Noise(u, v, 5, 4)));
        c = Color::Lerp(c, dark, glm::smoothstep(0.35f, 0.9f, n) * 0.8f);
        // Specks sit on a fixed 512 by 512 grid whatever the texture size.
        const float speck = Hash(static_cast<int>(u * 512.0f), static_cast<int>(v * 512.0f), 5);
        if (speck > 0.985f) {
            c = Color::Lerp(c, dark, 0.7f);
        }
        return c;
    });
}

std::shared_ptr<engine::Texture2D> MakeConfettiTexture(int size) {
    return Paint(size, "confetti", [](float u, float v) {
        // A strip twice as long as wide, with soft edges, shaded a little across.
        const float inX = 1.0f - glm::smoothstep(0.44f, 0.5f, std::abs(u - 0.5f));
        const float inY = 1.0f - glm::smoothstep(0.2f, 0.26f, std::abs(v - 0.5f));
        const float shade = 0.85f + 0.15f * std::cos((v - 0.5f) * 6.0f);
        return Color{shade, shade, shade, inX * inY};
    });
}

std::shared_ptr<engine::Texture2D> MakeShadowTexture(int size) {
    return Paint(size, "shadow", [](float u, float v) {
        // The distance r reaches 1 at the middle of the edges, where the alpha is already 0, so
        // the quad's square outline stays invisible.
        const float r = glm::length(Vec2(u - 0.5f, v - 0.5f)) * 2.0f;
        const float falloff = 1.0f - glm::smoothstep(0.15f, 1.0f, r);
        return Color{0.1f, 0.16f, 0.26f, 0.6f * falloff * falloff};
    });
}

} // namespace spritz::demo
