/*
 * Builds small models from primitives through Builder, and computes small images pixel by pixel.
 * Each model function adds its looks first, because pieces refer to them by the number AddLook
 * returns, then places primitives by matrix and lets Build fit the whole to a height and width.
 * The dimensions inside are therefore proportions, not final sizes. Images that have an up and a
 * down keep row 0 at the bottom.
 */
#include "tools/levelgen/Extras.hpp"

#include "content/Tools.hpp"
#include "tools/levelgen/Bake.hpp"
#include "tools/levelgen/Shapes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace levelgen {

ObjectSpec MakeDiamond() {
    Builder b("Diamond", Dirt::Dust, Finish::Normal);
    const int gem = b.AddLook({Rgb(120, 220, 255), Rgb(240, 252, 255), Pattern::Crystal, 6.0f, 0.98f, 0.0f});
    Piece stone =
        Lathe({{0, 0}, {0.5f, 0.62f}, {0.5f, 0.62f}, {0.36f, 0.82f}, {0.36f, 0.82f}, {0, 0.82f}}, 8);
    MakeFaceted(stone);
    b.Add(std::move(stone), gem);
    return b.Build(0.82f, 1.0f);
}

ObjectSpec MakeKey() {
    Builder b("Key", Dirt::Dust, Finish::Normal);
    const int gold = b.AddLook({Rgb(255, 210, 80), Rgb(200, 140, 40), Pattern::Gold, 4.0f, 0.85f, 1.0f});
    // Lying flat, its face up: on an object its up is the surface's normal,
    // so the key's spin about its up keeps it lying on the surface.
    const Mat4 flat = RotateX(90.0f);
    // Matrices apply from right to left: the ring is first turned into the plane of an upright
    // key, moved above the shaft, and only then tipped flat with the rest.
    b.Add(Torus(0.28f, 0.08f, 28, 10), gold, flat * Translate({0, 0.55f, 0}) * RotateX(90.0f));
    // The shaft runs from -0.72 to 0.28 and so ends inside the ring's tube, whose lowest centre
    // lies at 0.55 - 0.28 = 0.27.
    b.Add(Cylinder(0.07f, 1.0f, 16), gold, flat * Translate({0, -0.72f, 0}));
    b.Add(RoundedBox({0.28f, 0.1f, 0.1f}, 0.03f), gold, flat * Translate({0.12f, -0.55f, 0}));
    b.Add(RoundedBox({0.22f, 0.1f, 0.1f}, 0.03f), gold, flat * Translate({0.1f, -0.35f, 0}));
    return b.Build(1.0f, 1.0f);
}

// Scans the vertices for the smallest y, measured from the origin, so the object should already be
// fitted. The search starts at 0: a lowest vertex at -0.4 yields 0.4, and an object wholly above
// the origin yields 0.
float DepthBelowCentre(const ObjectSpec& object) {
    float lowest = 0.0f;
    for (const SurfaceSpec& surface : object.surfaces) {
        for (const Piece& piece : surface.pieces) {
            for (const Vec3& p : piece.mesh.positions) {
                lowest = std::min(lowest, p.y);
            }
        }
    }
    return -lowest;
}

// Derives the whole design from the id by remainders, so the same id gives the same tool. The id
// must not be negative, since it indexes the colour table.
ObjectSpec MakeNozzle(int id) {
    // Nine starting and shop colours, then box tools with metal and crystal finishes.
    static const std::array<Vec3, 9> colors = {Rgb(240, 90, 70),  Rgb(60, 150, 230),  Rgb(90, 190, 100),
                                               Rgb(250, 190, 50), Rgb(160, 100, 220), Rgb(250, 130, 170),
                                               Rgb(60, 200, 200), Rgb(250, 140, 50),  Rgb(120, 130, 150)};
    const bool box = id >= spritz::content::kShopToolCount;
    const Finish finish = box && id % 6 == 3   ? Finish::Gold
                          : box && id % 6 == 5 ? Finish::Crystal
                                               : Finish::Normal;
    Builder b("Tool" + std::to_string(id), Dirt::Dust, finish);
    const Vec3 main = colors[static_cast<std::size_t>(id) % colors.size()];
    const Vec3 second = colors[static_cast<std::size_t>(id * 4 + 3) % colors.size()];
    const Pattern pattern = !box ? Pattern::Solid
                                 : (id % 3 == 0   ? Pattern::Stripes
                                    : id % 3 == 1 ? Pattern::Dots
                                                  : Pattern::Checker);
    const int body = b.AddLook({main, second, pattern, 6.0f, 0.8f, 0.0f});
    const int accent = b.AddLook({second, main, Pattern::Solid, 6.0f, 0.8f, 0.0f});
    const int metal = b.AddLook({Rgb(210, 214, 222), Rgb(150, 156, 168), Pattern::Gold, 3.0f, 0.85f, 0.9f});
    const int grip = b.AddLook({Rgb(50, 52, 60), Rgb(30, 30, 36), Pattern::Fabric, 1.0f, 0.3f, 0.0f});
    // Three builds of sprayer, spread so that tools sharing a colour or a
    // finish (gold 9, 15, 21; crystal 11, 17, 23) differ in build: a pistol,
    // a pistol with a tank on its back, and a lance whose thin wand carries
    // the mouth far out.
    enum class Build { Pistol, Tank, Lance };
    // Finishes recur every six ids, a multiple of three, so id % 3 alone would give all gold tools
    // one build. Adding id / 6 shifts it each round: 9, 15 and 21 give 10, 17 and 24, hence tank,
    // lance and pistol.
    const auto build = static_cast<Build>((id / 6 + id) % 3);
    // The barrel points along +z, towards where the water goes.
    const float length = 1.2f + 0.08f * static_cast<float>(id % 4);
    const float girth = 0.16f + 0.02f * static_cast<float>(id % 3);
    const float bodyLength = build == Build::Lance ? length * 0.55f : length;
    b.Add(Lathe(SmoothProfile({{0, 0},
                               {girth, 0.05f},
                               {girth * 1.15f, bodyLength * 0.4f},
                               {girth * 0.8f, bodyLength * 0.9f},
                               {girth * 0.5f, bodyLength},
                               {0, bodyLength}},
                              4),
                32),
          body, RotateX(90.0f));
    if (build == Build::Lance) {
        // The wand starts 0.05 inside the body to leave no gap and still ends at the full length:
        // with length 1.2 it runs from 0.61 to 1.2, where the mouth begins.
        b.Add(Cylinder(0.045f, length - bodyLength + 0.05f, 16), metal,
              Translate({0, 0, bodyLength - 0.05f}) * RotateX(90.0f));
        b.Add(Torus(0.07f, 0.025f, 20, 8), accent, Translate({0, 0, length * 0.8f}) * RotateX(90.0f));
    }
    if (build == Build::Tank) {
        // A capsule on the barrel's back, in the second colour.
        const float tank = girth * 0.85f;
        const float tankLength = length * 0.42f;
        // The tank's centre lies less than its own radius above the girth, so the capsule sinks
        // slightly into the barrel instead of floating over it.
        const Mat4 along = Translate({0, girth + tank * 0.8f, length * 0.12f});
        b.Add(Cylinder(tank, tankLength, 24), accent, along * RotateX(90.0f));
        b.Add(Sphere(tank, 16), accent, along);
        b.Add(Sphere(tank, 16), accent, along * Translate({0, 0, tankLength}));
        b.Add(Cylinder(0.03f, 0.12f, 10), metal, along * Translate({0, tank * 0.7f, tankLength * 0.5f}));
    }
    const float flare = id % 2 == 0 ? 0.14f : 0.08f;
    // Placed by the full length and not the body's, so that on a lance the mouth sits at the
    // wand's end.
    b.Add(Cone(0.09f, flare, 0.35f, 24), metal, Translate({0, 0, length}) * RotateX(90.0f));
    b.Add(RoundedBox({0.18f, 0.75f, 0.26f}, 0.08f), grip, Translate({0, -0.42f, 0.25f}) * RotateX(-15.0f));
    b.Add(RoundedBox({0.08f, 0.28f, 0.1f}, 0.03f), metal, Translate({0, -0.2f, 0.5f}) * RotateX(10.0f));
    if (box) {
        b.Add(Torus(girth * 1.1f, 0.035f, 24, 8), metal,
              Translate({0, 0, bodyLength * 0.55f}) * RotateX(90.0f));
    }
    return b.Build(1.0f, 2.0f);
}

// Turns a drawing made of letters into an image, one pixel per letter. An unknown name makes the
// map lookup throw std::out_of_range.
spritz::LevelImage MakePicture(const std::string& name) {
    static const std::map<std::string, std::vector<const char*>> pictures = {
        {"Heart",
         {"..rr...rr..", ".rrrr.rrrr.", "rrpprrrrrrr", "rrprrrrrrrr", "rrrrrrrrrrr", ".rrrrrrrrr.",
          "..rrrrrrr..", "...rrrrr...", "....rrr....", ".....x....."}},
        {"Star",
         {".....y.....", "....yyy....", "....yyy....", "yyyyyoyyyyy", ".yyyoooyyy.", "..yyyoyyy..",
          "..yyyyyyy..", ".yyyy.yyyy.", ".yyy...yyy.", "yy.......yy"}},
        {"Gem",
         {"..bbbbbbb..", ".bccbbbccb.", "bbbbbbbbbbb", ".bbccbccbb.", "..bbbcbbb..", "...bbcbb...",
          "....bbb....", ".....z....."}},
        {"Smile",
         {"...yyyyy...", ".yyyyyyyyy.", "yyykyyykyyy", "yyykyyykyyy", "yyyyyyyyyyy", "yykyyyyykyy",
          "yyykkkkkyyy", ".yyyyyyyyy.", "...yyyyy..."}},
        {"Crown",
         {"y....y....y", "yy..yyy..yy", "yyyyyyyyyyy", "yyryyyyyryy", "yyyyybyyyyy", "yyyyyyyyyyy",
          "ooooooooooo"}},
        {"Flower",
         {"...pp.pp...", "..pppppppp.", "..ppyyypp..", ".pppyyyppp.", "..ppyyypp..", "..pppppppp.",
          "...pp.pp...", ".....y.....", "...gggg....", ".....y.....", ".....y....."}},
    };
    static const std::map<char, std::array<std::uint8_t, 4>> palette = {
        {'r', {236, 50, 70, 255}},  {'p', {250, 150, 200, 255}}, {'y', {255, 210, 50, 255}},
        {'o', {250, 140, 40, 255}}, {'b', {70, 150, 250, 255}},  {'c', {200, 240, 255, 255}},
        {'k', {60, 40, 30, 255}},   {'g', {70, 180, 80, 255}}};
    const std::vector<const char*>& rows = pictures.at(name);
    spritz::LevelImage image;
    // The first row sets the width, so no later row may be shorter than it.
    image.width = static_cast<int>(std::string(rows.front()).size());
    image.height = static_cast<int>(rows.size());
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    for (int row = 0; row < image.height; ++row) {
        const std::string line = rows[static_cast<std::size_t>(row)];
        for (int x = 0; x < image.width; ++x) {
            const auto entry = palette.find(line[static_cast<std::size_t>(x)]);
            // Letters without a palette entry, such as '.', 'x' and 'z', all become the same
            // opaque green.
            const std::array<std::uint8_t, 4> color =
                entry != palette.end() ? entry->second : std::array<std::uint8_t, 4>{64, 224, 0, 255};
            // Row 0 of the drawing is the top of the picture.
            std::copy(color.begin(), color.end(), image.At(x, image.height - 1 - row));
        }
    }
    return image;
}

// Both sides need at least two pixels, because positions are divided by the side minus one. Only
// colour is written here; the alpha of 1 comes from the solid image.
spritz::LevelImage MakeGradient(Vec3 bottom, Vec3 top, int width, int height) {
    spritz::LevelImage image = SolidImage(width, height, Vec4(0, 0, 0, 1));
    for (int y = 0; y < height; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(height - 1);
        // Smoothstep flattens the blend near both ends: a quarter of the way up, t = 0.25 gives
        // about 0.16.
        const float eased = t * t * (3.0f - 2.0f * t);
        for (int x = 0; x < width; ++x) {
            // A soft glow in the middle where the object turns.
            const float dx = (static_cast<float>(x) / static_cast<float>(width - 1) - 0.5f) * 2.0f;
            const float dy = (t - 0.55f) * 2.0f;
            const float glow = 0.12f * std::exp(-(dx * dx + dy * dy) * 1.5f);
            const Vec3 c = glm::clamp(glm::mix(bottom, top, eased) + Vec3(glow), 0.0f, 1.0f);
            std::uint8_t* p = image.At(x, y);
            for (int k = 0; k < 3; ++k) {
                p[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
            }
        }
    }
    return image;
}

// Draws the flake in the alpha channel alone over white, so half-transparent edges carry no dark
// fringe. The size must be at least 2, as the centre is used as a divisor.
spritz::LevelImage MakeSnowFlake(int size) {
    spritz::LevelImage image = SolidImage(size, size, Vec4(1, 1, 1, 0));
    const float centre = (static_cast<float>(size) - 1.0f) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) - centre) / centre;
            const float dy = (static_cast<float>(y) - centre) / centre;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            // The cosine of three times the angle peaks in size every 60 degrees, giving six arms,
            // and the high power keeps them thin. Past r = 1, in the corners, the last factor
            // turns negative, which the clamp below catches.
            const float arms = std::pow(std::abs(std::cos(angle * 3.0f)), 18.0f) * (1.0f - r);
            const float core = std::exp(-r * r * 10.0f);
            // Halfway along an arm, r = 0.5 gives 0.08 + 0.7, an alpha of 199; midway between two
            // arms only the 0.08 remains.
            const float alpha = glm::clamp(core + arms * 1.4f, 0.0f, 1.0f);
            image.At(x, y)[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return image;
}

} // namespace levelgen
