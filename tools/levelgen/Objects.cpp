/*
 * Models household and toy objects from simple solids and looks them up by name. MakeObject starts
 * a Builder, finds the recipe in the table and lets it run, and Build turns the collected parts
 * into an ObjectSpec. A recipe first registers its looks with AddLook and then passes the returned
 * numbers to Add along with each piece and its placement. Matrices apply from right to left,
 * angles are in degrees and y points up. Placements treat cylinders and cones as starting at their
 * origin and running up y, and boxes and spheres as centred on theirs.
 */
#include "tools/levelgen/Objects.hpp"

#include "tools/levelgen/Shapes.hpp"

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <map>

namespace levelgen {
namespace {

constexpr int kRound = 48; // segments around a surface of revolution

using Recipe = std::function<void(Builder&)>;

// Takes the pattern before the accent, while Look stores the accent first; the braces below put
// them back in field order. A new field in Look has to be added at the matching place here, since
// the values are assigned by position.
Look L(Vec3 base, Pattern pattern = Pattern::Solid, Vec3 accent = Vec3(1.0f), float frequency = 4.0f,
       float gloss = 0.5f, float metallic = 0.0f) {
    return {base, accent, pattern, frequency, gloss, metallic};
}

// The colour passed in is the decoration, not the body, which stays an off-white. Metallic is left
// at 0.
Look Porcelain(Vec3 accent, Pattern pattern = Pattern::Stripes, float frequency = 3.0f) {
    return L(Rgb(248, 246, 240), pattern, accent, frequency, 0.85f);
}
// Uses the Gold pattern for any metal: the tint is the bright tone and 70 percent of it the deep
// one. Gold does not read the frequency, so the 3.0 has no effect on the colour.
Look Metal(Vec3 tint) {
    return L(tint, Pattern::Gold, tint * 0.7f, 3.0f, 0.8f, 0.9f);
}
// The darker grain is derived from the base, so passing one colour recolours the whole wood.
Look Wood(Vec3 base = Rgb(196, 140, 86)) {
    return L(base, Pattern::Wood, base * 0.72f, 6.0f, 0.3f);
}
// Base and accent are the same and the pattern is Solid, so just the colour and the gloss matter.
Look Paint(Vec3 base, float gloss = 0.6f) {
    return L(base, Pattern::Solid, base, 1.0f, gloss);
}

// Points are (radius, height) pairs, running from the bottom up the outside and, for open vessels,
// back down the inside. Recipes that need straight walls and crisp rims skip this smoothing and
// hand their points to Lathe directly.
std::vector<Vec2> Profile(std::initializer_list<Vec2> points, int perSpan = 6) {
    return SmoothProfile(std::vector<Vec2>(points), perSpan);
}

// A handle: half a ring standing upright on the +x side.
Piece Handle(float radius, float thickness) {
    Piece handle = Torus(radius, thickness, 24, 10, 200.0f);
    // This turn is baked into the piece before a caller's matrix applies, so recipes can place the
    // handle as one that already stands upright.
    handle.Transform(RotateX(90.0f) * RotateZ(-100.0f));
    return handle;
}

// Alternates outer and inner corners around a circle, starting straight up. Five points give 10
// corners 36 degrees apart: the first at 90 degrees on the outer radius, the next at 126 degrees
// on the inner one. The outline is concave wherever inner is well below outer.
Piece Star(float outer, float inner, int points, float depth) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        const float a =
            glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        outline.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return Extrude(outline, depth);
}

// ---- Kitchen ware -------------------------------------------------------

void Teapot(Builder& b) {
    // AddLook returns the number that Add expects for a part. Looks can be shared: the lid and the
    // handle both use trim, and the spout uses body so its dots match the pot.
    const int body = b.AddLook(Porcelain(Rgb(70, 130, 200), Pattern::Dots, 5.0f));
    const int trim = b.AddLook(Paint(Rgb(70, 130, 200), 0.8f));
    b.Add(Lathe(Profile({{0, 0},
                         {0.55f, 0.02f},
                         {0.85f, 0.35f},
                         {0.9f, 0.6f},
                         {0.7f, 1.0f},
                         {0.42f, 1.12f},
                         {0, 1.13f}}),
                kRound),
          body);
    b.Add(Lathe(Profile(
                    {{0.42f, 1.1f}, {0.44f, 1.2f}, {0.25f, 1.3f}, {0.08f, 1.34f}, {0.1f, 1.45f}, {0, 1.48f}}),
                kRound),
          trim);
    // The handle comes on the +x side, so it is turned half round first and then moved left.
    // Swapping the two matrices would carry it over to the spout's side.
    b.Add(Handle(0.38f, 0.07f), trim, Translate({-0.8f, 0.6f, 0}) * RotateY(180.0f));
    Piece spout = Cone(0.16f, 0.07f, 0.8f, 20);
    // Leaning by -50 degrees sends the 0.8 long cone towards +x, from (0.65, 0.35) inside the
    // pot's wall to about (1.26, 0.86). The wide end is the buried one.
    b.Add(std::move(spout), body, Translate({0.65f, 0.35f, 0}) * RotateZ(-50.0f));
}

void Mug(Builder& b) {
    const int body = b.AddLook(Paint(Rgb(232, 84, 72), 0.8f));
    const int band = b.AddLook(Porcelain(Rgb(255, 200, 60), Pattern::Stripes, 4.0f));
    // The profile goes up the outside, over the rim and down the inside to a floor at 0.12, giving
    // the mug real thickness. Corners such as the foot and both edges of the rim are listed twice;
    // the inner floor corner appears once.
    b.Add(Lathe({{0, 0.05f},
                 {0.5f, 0},
                 {0.5f, 0},
                 {0.55f, 0.95f},
                 {0.55f, 0.95f},
                 {0.49f, 0.95f},
                 {0.49f, 0.95f},
                 {0.45f, 0.12f},
                 {0, 0.12f}},
                kRound),
          body);
    // The painted band is a thin sleeve around the wall. At height 0.3 the wall has radius 0.5 +
    // 0.05 * 0.3 / 0.95 = 0.516 and the sleeve 0.545, so it stands about 0.03 proud. Widening the
    // mug without widening the sleeve would swallow it.
    b.Add(
        Lathe(
            {{0.52f, 0.3f}, {0.545f, 0.3f}, {0.545f, 0.3f}, {0.555f, 0.55f}, {0.555f, 0.55f}, {0.53f, 0.55f}},
            kRound),
        band);
    b.Add(Handle(0.28f, 0.08f), body, Translate({0.55f, 0.5f, 0}));
}

void Saucepan(Builder& b) {
    const int pan = b.AddLook(Metal(Rgb(200, 205, 215)));
    const int grip = b.AddLook(Paint(Rgb(40, 40, 46), 0.3f));
    // Outer wall 0.82 and inner wall 0.76 at the rim leave metal 0.06 thick, the same as the
    // floor.
    b.Add(Lathe({{0, 0},
                 {0.8f, 0},
                 {0.8f, 0},
                 {0.82f, 0.7f},
                 {0.82f, 0.7f},
                 {0.76f, 0.7f},
                 {0.76f, 0.7f},
                 {0.74f, 0.06f},
                 {0, 0.06f}},
                kRound),
          pan);
    // The tilt lifts the far end of the grip. Its near end comes down to about (0.81, 0.49), just
    // where the pan's wall has radius 0.81, so a change of length or angle has to keep that
    // contact.
    b.Add(RoundedBox({1.1f, 0.12f, 0.18f}, 0.06f), grip, Translate({1.35f, 0.6f, 0}) * RotateZ(12.0f));
}

void Bowl(Builder& b) {
    const int outside = b.AddLook(L(Rgb(120, 180, 230), Pattern::Stripes, Rgb(250, 250, 245), 5.0f, 0.8f));
    // The last point closes the inside at height 0.2 on the axis, which leaves a thick floor above
    // the foot.
    b.Add(Lathe(Profile({{0, 0},
                         {0.35f, 0},
                         {0.38f, 0.08f},
                         {0.6f, 0.2f},
                         {0.95f, 0.62f},
                         {0.9f, 0.64f},
                         {0.55f, 0.3f},
                         {0, 0.2f}}),
                kRound),
          outside);
}

void Jug(Builder& b) {
    const int body = b.AddLook(L(Rgb(250, 238, 210), Pattern::Rings, Rgb(90, 160, 90), 3.0f, 0.7f));
    // The inside falls only from the lip at 1.62 to 1.3 on the axis. The jug is solid below that,
    // which is enough for a view through the neck.
    b.Add(Lathe(Profile({{0, 0},
                         {0.5f, 0},
                         {0.62f, 0.4f},
                         {0.55f, 1.0f},
                         {0.42f, 1.4f},
                         {0.5f, 1.6f},
                         {0.45f, 1.62f},
                         {0.36f, 1.4f},
                         {0, 1.3f}}),
                kRound),
          body);
    b.Add(Handle(0.42f, 0.08f), body, Translate({0.56f, 0.95f, 0}));
}

// ---- Painted kitchen ------------------------------------------------------

void Vase(Builder& b) {
    const int body = b.AddLook(L(Rgb(60, 90, 170), Pattern::Marble, Rgb(230, 236, 250), 3.0f, 0.8f));
    // As with the jug, the hollow is shallow: the profile turns in at the lip and closes at 1.7,
    // at the height of the neck.
    b.Add(Lathe(Profile({{0, 0},
                         {0.4f, 0},
                         {0.7f, 0.5f},
                         {0.6f, 1.2f},
                         {0.28f, 1.7f},
                         {0.38f, 2.0f},
                         {0.34f, 2.02f},
                         {0.22f, 1.8f},
                         {0, 1.7f}}),
                kRound),
          body);
}

void Plate(Builder& b) {
    const int face = b.AddLook(Porcelain(Rgb(40, 120, 190), Pattern::Rings, 2.5f));
    // The dish is modelled lying flat and turned afterwards, so its profile keeps the usual
    // (radius, height) form.
    b.Add(
        Lathe(Profile(
                  {{0, 0}, {0.6f, 0}, {0.7f, 0.05f}, {1.2f, 0.22f}, {1.2f, 0.26f}, {0.7f, 0.12f}, {0, 0.1f}}),
              kRound),
        face, RotateX(-78.0f)); // stood on its rim, as on a plate stand, so the turning shows its face
}

void Teacup(Builder& b) {
    const int cup = b.AddLook(Porcelain(Rgb(220, 120, 160), Pattern::Dots, 6.0f));
    b.Add(Lathe(Profile({{0, 0},
                         {0.3f, 0},
                         {0.32f, 0.06f},
                         {0.6f, 0.5f},
                         {0.72f, 0.8f},
                         {0.68f, 0.82f},
                         {0.5f, 0.45f},
                         {0, 0.15f}}),
                kRound),
          cup);
    b.Add(Handle(0.2f, 0.055f), cup, Translate({0.66f, 0.5f, 0}));
    // The saucer's upper side meets the axis at height 0, exactly under the cup's foot, and its
    // underside reaches -0.06. Recipes need not stay above y = 0.
    b.Add(Lathe(Profile({{0, -0.06f}, {0.9f, -0.05f}, {1.0f, 0.04f}, {0.9f, 0.0f}, {0, 0}}), kRound), cup);
}

void Bottle(Builder& b) {
    const int glass = b.AddLook(L(Rgb(90, 170, 120), Pattern::Gradient, Rgb(40, 110, 80), 1.0f, 0.9f));
    const int cork = b.AddLook(Wood(Rgb(186, 140, 96)));
    b.Add(Lathe(Profile({{0, 0},
                         {0.45f, 0},
                         {0.48f, 0.1f},
                         {0.48f, 1.1f},
                         {0.3f, 1.45f},
                         {0.16f, 1.6f},
                         {0.17f, 1.9f},
                         {0, 1.9f}}),
                kRound),
          glass);
    // The cork starts 0.05 below the top of the neck at 1.9 and is narrower than the neck, 0.14
    // against 0.17, so about 0.2 of it shows.
    b.Add(Cylinder(0.14f, 0.25f, 24), cork, Translate({0, 1.85f, 0}));
}

void Pitcher(Builder& b) {
    const int body = b.AddLook(L(Rgb(240, 200, 120), Pattern::Checker, Rgb(200, 90, 60), 5.0f, 0.6f));
    b.Add(Lathe(Profile({{0, 0},
                         {0.55f, 0},
                         {0.7f, 0.5f},
                         {0.5f, 1.3f},
                         {0.55f, 1.7f},
                         {0.5f, 1.72f},
                         {0.42f, 1.4f},
                         {0, 1.3f}}),
                kRound),
          body);
    b.Add(Handle(0.45f, 0.09f), body, Translate({0.58f, 1.0f, 0}));
}

// ---- Conqueror ---------------------------------------------------------

void Helmet(Builder& b) {
    const int steel = b.AddLook(Metal(Rgb(190, 196, 206)));
    const int plume = b.AddLook(L(Rgb(200, 40, 50), Pattern::Fabric, Rgb(150, 20, 30), 1.0f, 0.2f));
    // The first point is off the axis, so the helmet stays open at the bottom. It is a single skin
    // without an inner wall.
    b.Add(Lathe(Profile({{0.8f, 0}, {0.82f, 0.4f}, {0.75f, 0.9f}, {0.45f, 1.25f}, {0, 1.35f}}), kRound),
          steel);
    // Scaling comes first and turns the ball into a thin crest with half sizes 0.08, 0.275 and
    // 0.6. Its centre lies on the crown at 1.35, so the lower half is hidden in the steel.
    b.Add(Sphere(0.5f, 32), plume, Translate({0, 1.35f, 0.1f}) * Scale({0.16f, 0.55f, 1.2f}));
    b.Add(RoundedBox({0.14f, 0.7f, 0.14f}, 0.05f), steel, Translate({0, 0.35f, -0.8f}));
}

void Shield(Builder& b) {
    const int face = b.AddLook(L(Rgb(40, 90, 170), Pattern::Checker, Rgb(230, 200, 80), 2.0f, 0.5f));
    const int boss = b.AddLook(Metal(Rgb(220, 190, 110)));
    std::vector<Vec2> outline = SmoothOutline({{-0.9f, 1.0f},
                                               {0.0f, 1.1f},
                                               {0.9f, 1.0f},
                                               {0.85f, 0.0f},
                                               {0.5f, -0.7f},
                                               {0.0f, -1.1f},
                                               {-0.5f, -0.7f},
                                               {-0.85f, 0.0f}},
                                              6);
    b.Add(Extrude(outline, 0.16f), face);
    // The plate is 0.16 deep, so its front lies at z = -0.08. The boss is centred there and
    // flattened to 0.14, which leaves a dome in front and buries the other half.
    b.Add(Sphere(0.28f, 32), boss, Translate({0, 0.1f, -0.08f}) * Scale({1, 1, 0.5f}));
}

void Sword(Builder& b) {
    const int blade = b.AddLook(Metal(Rgb(210, 215, 225)));
    const int hilt = b.AddLook(Metal(Rgb(200, 160, 70)));
    const int grip = b.AddLook(L(Rgb(110, 60, 30), Pattern::Fabric, Rgb(80, 40, 20), 1.0f, 0.2f));
    // Blade, guard and grip meet around the origin. The grip spans -0.6 to -0.05 and ends inside
    // the guard, which reaches down to -0.06, and the pommel at -0.65 covers the lower end.
    b.Add(Extrude({{-0.12f, 0}, {0.12f, 0}, {0.1f, 2.0f}, {0, 2.3f}, {-0.1f, 2.0f}}, 0.06f), blade);
    b.Add(RoundedBox({0.9f, 0.12f, 0.16f}, 0.05f), hilt);
    b.Add(Cylinder(0.07f, 0.55f, 16), grip, Translate({0, -0.6f, 0}));
    b.Add(Sphere(0.12f, 20), hilt, Translate({0, -0.65f, 0}));
}

void Crown(Builder& b) {
    const int gold = b.AddLook(Metal(Rgb(240, 196, 80)));
    const int gem = b.AddLook(L(Rgb(200, 30, 60), Pattern::Solid, Vec3(1.0f), 1.0f, 0.95f));
    // The profile touches the axis nowhere, so the result is a hollow band with walls from radius
    // 0.68 to 0.75 and no floor.
    std::vector<Vec2> profile = {{0.7f, 0},     {0.75f, 0},    {0.75f, 0},    {0.75f, 0.5f},
                                 {0.75f, 0.5f}, {0.68f, 0.5f}, {0.68f, 0.5f}, {0.68f, 0.02f}};
    b.Add(Lathe(profile, kRound), gold);
    // Moving outwards first and turning afterwards spreads the parts over a ring, 60 degrees
    // apart. Spikes stand at radius 0.72, within the band's wall, and rise to 0.48 + 0.45 = 0.93,
    // where a gem covers the tip. The second row of gems is shifted by 30 degrees to fall between
    // the spikes, and sits at 0.76, just outside the band.
    for (int i = 0; i < 6; ++i) {
        const float a = 60.0f * static_cast<float>(i);
        b.Add(Extrude({{-0.22f, 0}, {0.22f, 0}, {0, 0.45f}}, 0.06f), gold,
              RotateY(a) * Translate({0, 0.48f, 0.72f}));
        b.Add(Sphere(0.06f, 12), gem, RotateY(a) * Translate({0, 0.95f, 0.72f}));
        b.Add(Sphere(0.08f, 14), gem, RotateY(a + 30.0f) * Translate({0, 0.25f, 0.76f}));
    }
}

void Goblet(Builder& b) {
    const int metal = b.AddLook(Metal(Rgb(210, 180, 120)));
    // The stem narrows to 0.08 at height 0.8, and the bowl's inside closes at 1.15, above the
    // solid knot where the stem widens.
    b.Add(Lathe(Profile({{0, 0},
                         {0.5f, 0},
                         {0.5f, 0.06f},
                         {0.12f, 0.2f},
                         {0.08f, 0.8f},
                         {0.2f, 1.0f},
                         {0.55f, 1.3f},
                         {0.6f, 1.8f},
                         {0.55f, 1.8f},
                         {0.45f, 1.35f},
                         {0, 1.15f}}),
                kRound),
          metal);
}

void Axe(Builder& b) {
    const int head = b.AddLook(Metal(Rgb(200, 205, 215)));
    const int haft = b.AddLook(Wood());
    // Starting at -1.1, half its length, the haft is centred on the origin.
    b.Add(Cylinder(0.07f, 2.2f, 16), haft, Translate({0, -1.1f, 0}));
    // The blade's inner edge at x = 0.05 lies within the box added next, which reaches 0.125, so
    // no gap shows where the two join.
    b.Add(Extrude(
              SmoothOutline({{0.05f, 0.2f}, {0.5f, 0.45f}, {0.75f, 0.0f}, {0.5f, -0.45f}, {0.05f, -0.2f}}, 5),
              0.1f),
          head, Translate({0, 0.75f, 0}));
    b.Add(RoundedBox({0.25f, 0.5f, 0.18f}, 0.05f), head, Translate({0, 0.75f, 0}));
}

// ---- Garden -------------------------------------------------------------

void FlowerPot(Builder& b) {
    const int clay = b.AddLook(L(Rgb(206, 110, 70), Pattern::Stripes, Rgb(180, 90, 56), 2.0f, 0.25f));
    const int leaf = b.AddLook(L(Rgb(80, 170, 70), Pattern::Gradient, Rgb(40, 110, 40), 1.0f, 0.5f));
    const int petal = b.AddLook(Paint(Rgb(250, 210, 60), 0.4f));
    // The last point runs inwards just below the rim, closing the pot with a nearly flat top in
    // the clay look rather than leaving it hollow.
    b.Add(Lathe({{0, 0},
                 {0.45f, 0},
                 {0.45f, 0},
                 {0.6f, 0.8f},
                 {0.6f, 0.8f},
                 {0.7f, 0.82f},
                 {0.7f, 0.82f},
                 {0.7f, 1.0f},
                 {0.7f, 1.0f},
                 {0, 0.95f}},
                kRound),
          clay);
    // The stalk rises from the pot's top at 0.95 by 0.9, ending at 1.85, the centre of the flower.
    // A change to one of the three numbers calls for a change to another.
    b.Add(Cylinder(0.04f, 0.9f, 10), leaf, Translate({0, 0.95f, 0}));
    b.Add(Sphere(0.22f, 24), leaf, Translate({0.22f, 1.25f, 0}) * Scale({1.4f, 0.35f, 0.8f}));
    b.Add(Star(0.45f, 0.22f, 8, 0.08f), petal, Translate({0, 1.85f, 0}) * RotateX(-20.0f));
}

void WateringCan(Builder& b) {
    const int can = b.AddLook(L(Rgb(90, 180, 120), Pattern::Solid, Vec3(1.0f), 1.0f, 0.6f, 0.3f));
    b.Add(Lathe({{0, 0}, {0.6f, 0}, {0.6f, 0}, {0.6f, 1.0f}, {0.6f, 1.0f}, {0.35f, 1.2f}, {0, 1.2f}}, kRound),
          can);
    // Tilted by -55 degrees, the 1.2 long spout ends at x = 0.45 + 1.2 * sin 55 = 1.43 and y = 0.3
    // + 1.2 * cos 55 = 0.99. The sprinkler head below starts there and has the same tilt, so the
    // two must change together.
    b.Add(Cone(0.12f, 0.06f, 1.2f, 20), can, Translate({0.45f, 0.3f, 0}) * RotateZ(-55.0f));
    b.Add(Cone(0.1f, 0.2f, 0.18f, 20), can, Translate({1.4f, 0.98f, 0}) * RotateZ(-55.0f));
    b.Add(Handle(0.45f, 0.07f), can, Translate({-0.1f, 1.15f, 0}) * RotateZ(90.0f));
}

void Mushroom(Builder& b) {
    const int cap = b.AddLook(L(Rgb(220, 40, 40), Pattern::Dots, Rgb(255, 250, 240), 2.6f, 0.6f));
    const int stem = b.AddLook(L(Rgb(245, 236, 214), Pattern::Solid, Vec3(1.0f), 1.0f, 0.3f));
    // Surface is called ahead of the Add it is meant for, so the order of these four calls
    // matters: cap name, cap, stem name, stem.
    b.Surface("Cap");
    b.Add(
        Lathe(Profile({{0.25f, 0.95f}, {0.9f, 0.9f}, {1.0f, 1.05f}, {0.8f, 1.5f}, {0.4f, 1.75f}, {0, 1.8f}}),
              kRound),
        cap);
    b.Surface("Stem");
    // The cap's underside has a hole of radius 0.25 at height 0.95. The stem has that same radius
    // at 0.9 and closes at 0.96, which plugs the hole from below.
    b.Add(Lathe(Profile({{0, 0}, {0.4f, 0}, {0.3f, 0.3f}, {0.25f, 0.9f}, {0.0f, 0.96f}}), kRound), stem);
}

void Gnome(Builder& b) {
    const int hat = b.AddLook(Paint(Rgb(210, 40, 40)));
    const int coat = b.AddLook(Paint(Rgb(60, 110, 200)));
    const int skin = b.AddLook(Paint(Rgb(250, 200, 170), 0.3f));
    const int beard = b.AddLook(L(Rgb(245, 245, 245), Pattern::Fabric, Rgb(220, 220, 220), 1.0f, 0.2f));
    b.Add(Lathe(Profile({{0, 0}, {0.55f, 0}, {0.6f, 0.3f}, {0.45f, 0.9f}, {0, 1.0f}}), kRound), coat);
    b.Add(Sphere(0.32f, 32), skin, Translate({0, 1.15f, 0}));
    // The hat starts at 1.3, well below the top of the head at 1.47, and is wider than the head,
    // so no skin shows above the brim even with the tilt.
    b.Add(Cone(0.36f, 0.0f, 0.9f, 32), hat, Translate({0, 1.3f, 0}) * RotateZ(8.0f));
    b.Add(Sphere(0.28f, 24), beard, Translate({0, 0.9f, -0.22f}) * Scale({1.0f, 1.2f, 0.6f}));
    // The nose is centred on the surface of the head, so half of it sticks out. Faces and fronts
    // point to -z in most of these recipes.
    b.Add(Sphere(0.07f, 12), skin, Translate({0, 1.12f, -0.32f}));
}

void Birdhouse(Builder& b) {
    const int walls = b.AddLook(Wood(Rgb(220, 170, 110)));
    const int roof = b.AddLook(L(Rgb(170, 60, 50), Pattern::Stripes, Rgb(130, 40, 36), 8.0f, 0.3f));
    b.Add(RoundedBox({1.0f, 1.0f, 1.0f}, 0.06f), walls, Translate({0, 0.5f, 0}));
    // One roof board serves both slopes. The first Add passes it by name and leaves it usable; the
    // second moves it, so a further use has to come before that line.
    Piece left = RoundedBox({0.82f, 0.08f, 1.2f}, 0.03f);
    b.Add(left, roof, Translate({-0.3f, 1.27f, 0}) * RotateZ(40.0f));
    // At 40 degrees half of the 0.82 board covers 0.31 sideways, slightly more than the 0.3
    // offset, so the boards cross at the ridge and leave no slit.
    b.Add(std::move(left), roof, Translate({0.3f, 1.27f, 0}) * RotateZ(-40.0f));
    b.Add(Extrude({{-0.5f, 0}, {0.5f, 0}, {0, 0.45f}}, 0.9f), walls, Translate({0, 1.0f, 0}));
    // Turning by -90 degrees about x points the perch out of the front wall, from z = -0.5 to
    // -0.9.
    b.Add(Cylinder(0.05f, 0.4f, 10), walls, Translate({0, 0.35f, -0.5f}) * RotateX(-90.0f));
    b.Add(Cylinder(0.1f, 1.0f, 16), walls, Translate({0, -1.0f, 0}));
}

void Tulip(Builder& b) {
    const int petal = b.AddLook(L(Rgb(236, 60, 110), Pattern::Gradient, Rgb(180, 20, 80), 1.0f, 0.5f));
    const int leaf = b.AddLook(L(Rgb(90, 180, 80), Pattern::Gradient, Rgb(40, 120, 40), 1.0f, 0.4f));
    b.Add(Lathe(Profile({{0, 1.3f},
                         {0.3f, 1.35f},
                         {0.45f, 1.6f},
                         {0.42f, 2.0f},
                         {0.3f, 2.2f},
                         {0.26f, 2.2f},
                         {0.3f, 1.9f},
                         {0, 1.7f}}),
                kRound),
          petal);
    // The stem reaches 1.35, a little into the flower, which starts at 1.3.
    b.Add(Cylinder(0.05f, 1.35f, 12), leaf);
    // Scaling must come first: it makes an upright leaf with half sizes 0.105, 0.45 and 0.045,
    // which is then leaned over. Scaling after the turn would stretch the leaf along the world
    // axes and skew it.
    b.Add(Sphere(0.3f, 24), leaf, Translate({0.2f, 0.5f, 0}) * RotateZ(-30.0f) * Scale({0.35f, 1.5f, 0.15f}));
    b.Add(Sphere(0.3f, 24), leaf, Translate({-0.2f, 0.4f, 0}) * RotateZ(35.0f) * Scale({0.35f, 1.3f, 0.15f}));
}

void Beehive(Builder& b) {
    const int straw = b.AddLook(L(Rgb(236, 190, 90), Pattern::Stripes, Rgb(190, 140, 50), 6.0f, 0.3f));
    const int door = b.AddLook(Paint(Rgb(80, 50, 30), 0.2f));
    b.Add(
        Lathe(Profile(
                  {{0, 0}, {0.7f, 0}, {0.8f, 0.4f}, {0.75f, 0.9f}, {0.55f, 1.4f}, {0.25f, 1.7f}, {0, 1.75f}}),
              kRound),
        straw);
    // The flattened ball stands about 0.05 out of the hive's wall and reads as a dark opening;
    // nothing is cut out of the straw.
    b.Add(Sphere(0.18f, 20), door, Translate({0, 0.35f, -0.77f}) * Scale({1, 1, 0.3f}));
}

void GardenLantern(Builder& b) {
    const int stone = b.AddLook(L(Rgb(180, 180, 176), Pattern::Marble, Rgb(140, 140, 136), 3.0f, 0.2f));
    const int light = b.AddLook(Paint(Rgb(255, 230, 150), 0.3f));
    // Eight segments in place of kRound make the stone octagonal. The roof cone uses eight too, so
    // their edges follow each other.
    b.Add(Lathe({{0, 0},
                 {0.6f, 0},
                 {0.6f, 0},
                 {0.6f, 0.15f},
                 {0.6f, 0.15f},
                 {0.2f, 0.2f},
                 {0.2f, 1.0f},
                 {0.2f, 1.0f},
                 {0.5f, 1.05f},
                 {0.5f, 1.05f},
                 {0.5f, 1.12f},
                 {0.5f, 1.12f},
                 {0, 1.12f}},
                8),
          stone);
    // The light is 0.5 tall and centred at 1.37, filling the space from the stone's top at 1.12 to
    // the roof at 1.62 exactly.
    b.Add(RoundedBox({0.6f, 0.5f, 0.6f}, 0.04f), light, Translate({0, 1.37f, 0}));
    b.Add(Cone(0.75f, 0.05f, 0.45f, 8), stone, Translate({0, 1.62f, 0}));
}

void Cactus(Builder& b) {
    const int green = b.AddLook(L(Rgb(80, 170, 90), Pattern::Stripes, Rgb(50, 130, 70), 9.0f, 0.3f));
    const int pot = b.AddLook(L(Rgb(240, 150, 80), Pattern::Checker, Rgb(250, 230, 200), 4.0f, 0.4f));
    const int bloom = b.AddLook(Paint(Rgb(250, 90, 160), 0.5f));
    b.Add(Lathe({{0, 0}, {0.5f, 0}, {0.5f, 0}, {0.6f, 0.6f}, {0.6f, 0.6f}, {0, 0.6f}}, kRound), pot);
    b.Add(Lathe(Profile({{0, 0.55f}, {0.3f, 0.6f}, {0.32f, 1.4f}, {0.28f, 1.8f}, {0, 1.95f}}), kRound),
          green);
    // Each arm is modelled upright from its own origin and then leaned outwards, with its lower
    // end inside the trunk, so the joint needs no shaping.
    b.Add(Lathe(Profile({{0, 0}, {0.14f, 0.02f}, {0.15f, 0.4f}, {0, 0.5f}}), 24), green,
          Translate({0.35f, 1.15f, 0}) * RotateZ(-20.0f));
    b.Add(Lathe(Profile({{0, 0}, {0.12f, 0.02f}, {0.13f, 0.35f}, {0, 0.45f}}), 24), green,
          Translate({-0.33f, 0.95f, 0}) * RotateZ(25.0f));
    // The star is built standing up, so it is laid flat to rest on the tip at 1.95.
    b.Add(Star(0.16f, 0.07f, 6, 0.05f), bloom, Translate({0, 1.96f, 0}) * RotateX(-90.0f));
}

void Sunflower(Builder& b) {
    const int petals = b.AddLook(Paint(Rgb(255, 200, 40), 0.4f));
    const int seeds = b.AddLook(L(Rgb(110, 70, 30), Pattern::Dots, Rgb(60, 36, 16), 14.0f, 0.2f));
    const int stem = b.AddLook(L(Rgb(80, 170, 70), Pattern::Gradient, Rgb(40, 110, 40), 1.0f, 0.4f));
    b.Add(Star(0.85f, 0.45f, 14, 0.06f), petals, Translate({0, 1.4f, 0}));
    // Flattening to 0.3 leaves a disc that reaches z = -0.166, in front of the petals, whose face
    // lies at -0.03.
    b.Add(Sphere(0.42f, 32), seeds, Translate({0, 1.4f, -0.04f}) * Scale({1, 1, 0.3f}));
    b.Add(Cylinder(0.06f, 1.4f, 12), stem);
    b.Add(Sphere(0.3f, 24), stem, Translate({0.25f, 0.6f, 0}) * RotateZ(-45.0f) * Scale({0.4f, 1.2f, 0.12f}));
}

// ---- Toys ---------------------------------------------------------------

void Duck(Builder& b) {
    const int yellow = b.AddLook(Paint(Rgb(255, 210, 40), 0.8f));
    const int beak = b.AddLook(Paint(Rgb(250, 130, 30), 0.8f));
    const int eye = b.AddLook(Paint(Rgb(30, 30, 40), 0.9f));
    // The duck looks towards -x, unlike the figures that face -z, so the body is stretched along x
    // and the eyes differ in z.
    b.Add(Sphere(0.7f, 40), yellow, Translate({0, 0.55f, 0}) * Scale({1.25f, 0.8f, 1.0f}));
    b.Add(Sphere(0.42f, 36), yellow, Translate({-0.45f, 1.25f, 0}));
    b.Add(Sphere(0.2f, 20), beak, Translate({-0.88f, 1.18f, 0}) * Scale({1.2f, 0.45f, 0.9f}));
    // The eye lies 0.377 from the head's centre and is 0.06 in radius, so it reaches 0.437 and
    // shows 0.017 above the head's 0.42. Moving the head without the eyes soon hides one or leaves
    // it floating.
    b.Add(Sphere(0.06f, 12), eye, Translate({-0.7f, 1.38f, -0.25f}));
    b.Add(Sphere(0.06f, 12), eye, Translate({-0.7f, 1.38f, 0.25f}));
    b.Add(Cone(0.25f, 0.0f, 0.4f, 20), yellow, Translate({0.75f, 0.7f, 0}) * RotateZ(-60.0f));
}

void ToyCar(Builder& b) {
    const int body = b.AddLook(Paint(Rgb(40, 140, 230), 0.85f));
    const int glass = b.AddLook(Paint(Rgb(200, 230, 250), 0.95f));
    const int tyre = b.AddLook(Paint(Rgb(40, 40, 44), 0.2f));
    const int hub = b.AddLook(Metal(Rgb(220, 220, 226)));
    b.Add(RoundedBox({2.2f, 0.5f, 1.0f}, 0.2f), body, Translate({0, 0.55f, 0}));
    b.Add(RoundedBox({1.2f, 0.45f, 0.9f}, 0.18f), glass, Translate({-0.1f, 0.98f, 0}));
    for (float x : {-0.7f, 0.7f}) {
        for (float z : {-0.5f, 0.5f}) {
            // A ring of 0.2 plus a tube of 0.1 gives a wheel radius of 0.3, equal to the height of
            // the axle, so the tyres touch y = 0. The turn sets the lying ring upright.
            b.Add(Torus(0.2f, 0.1f, 24, 10), tyre, Translate({x, 0.3f, z}) * RotateX(90.0f));
            // The sign of the turn follows the side, so a hub points away from the car on both.
            // Starting at 0.51, it ends at 0.61, just outside the tyre's 0.6.
            b.Add(Cylinder(0.18f, 0.1f, 20), hub,
                  Translate({x, 0.3f, z * 1.02f}) * RotateX(z > 0 ? 90.0f : -90.0f));
        }
    }
}

void SpinningTop(Builder& b) {
    const int body = b.AddLook(L(Rgb(250, 90, 90), Pattern::Stripes, Rgb(255, 230, 80), 5.0f, 0.8f));
    const int knob = b.AddLook(Wood());
    b.Add(
        Lathe(
            Profile(
                {{0, 0}, {0.2f, 0.25f}, {0.7f, 0.75f}, {0.9f, 1.0f}, {0.7f, 1.2f}, {0.2f, 1.3f}, {0, 1.3f}}),
            kRound),
        body);
    // The knob starts 0.05 below the top at 1.3, so the two overlap instead of merely touching.
    b.Add(Cylinder(0.08f, 0.5f, 16), knob, Translate({0, 1.25f, 0}));
}

void Robot(Builder& b) {
    const int shell = b.AddLook(Metal(Rgb(170, 190, 210)));
    const int face = b.AddLook(Paint(Rgb(60, 200, 220), 0.9f));
    const int accent = b.AddLook(Paint(Rgb(250, 120, 40), 0.7f));
    b.Add(RoundedBox({1.0f, 1.0f, 0.7f}, 0.14f), shell, Translate({0, 0.9f, 0}));
    b.Add(RoundedBox({0.8f, 0.6f, 0.6f}, 0.14f), shell, Translate({0, 1.75f, 0}));
    b.Add(RoundedBox({0.6f, 0.22f, 0.05f}, 0.05f), face, Translate({0, 1.8f, -0.3f}));
    b.Add(Cylinder(0.03f, 0.3f, 8), accent, Translate({0, 2.05f, 0}));
    b.Add(Sphere(0.08f, 12), accent, Translate({0, 2.38f, 0}));
    for (float x : {-0.28f, 0.28f}) {
        // The legs reach up to 0.45 and the body starts at 0.4, which hides their upper ends.
        b.Add(RoundedBox({0.3f, 0.5f, 0.4f}, 0.1f), shell, Translate({x, 0.2f, 0}));
    }
    for (float x : {-0.65f, 0.65f}) {
        b.Add(RoundedBox({0.22f, 0.75f, 0.25f}, 0.1f), accent, Translate({x, 0.95f, 0}));
    }
    b.Add(Sphere(0.12f, 16), accent, Translate({0, 1.0f, -0.35f}) * Scale({1, 1, 0.4f}));
}

void TeddyBear(Builder& b) {
    const int fur = b.AddLook(L(Rgb(190, 130, 80), Pattern::Fabric, Rgb(160, 100, 60), 1.0f, 0.15f));
    const int muzzle = b.AddLook(L(Rgb(240, 210, 170), Pattern::Fabric, Rgb(220, 190, 150), 1.0f, 0.15f));
    const int nose = b.AddLook(Paint(Rgb(40, 30, 30), 0.8f));
    b.Add(Sphere(0.6f, 36), fur, Translate({0, 0.65f, 0}) * Scale({1, 1.1f, 0.9f}));
    b.Add(Sphere(0.45f, 36), fur, Translate({0, 1.55f, 0}));
    b.Add(Sphere(0.18f, 20), muzzle, Translate({0, 1.45f, -0.38f}) * Scale({1.2f, 0.9f, 0.8f}));
    b.Add(Sphere(0.06f, 12), nose, Translate({0, 1.52f, -0.52f}));
    // One pass makes an ear, an arm, a leg and an eye for one side. The offset x is scaled per
    // part: 0.34 for ears and legs, 0.34 * 1.7 = 0.58 for arms and 0.34 * 0.45 = 0.15 for eyes. A
    // new x therefore moves these four together.
    for (float x : {-0.34f, 0.34f}) {
        b.Add(Sphere(0.16f, 20), fur, Translate({x, 1.92f, 0}) * Scale({1, 1, 0.6f}));
        b.Add(Sphere(0.2f, 20), fur, Translate({x * 1.7f, 0.85f, -0.1f}) * Scale({0.8f, 1.3f, 0.8f}));
        b.Add(Sphere(0.22f, 20), fur, Translate({x, 0.12f, -0.2f}) * Scale({1, 0.8f, 1.3f}));
        b.Add(Sphere(0.05f, 10), nose, Translate({x * 0.45f, 1.65f, -0.4f}));
    }
}

// ---- Chess ---------------------------------------------------------------

std::vector<Vec2> ChessBase(float top) {
    return {{0, 0},         {0.62f, 0},    {0.62f, 0},     {0.62f, 0.12f}, {0.62f, 0.12f},
            {0.52f, 0.18f}, {0.5f, 0.26f}, {0.36f, 0.34f}, {0.3f, top}};
}

// Despite the name this is a cream marble. With a finish other than Normal it falls back to a
// default Look, a plain light grey, so the pieces have no pattern of their own there.
Look Ebony(Finish finish) {
    return finish == Finish::Normal ? L(Rgb(250, 244, 230), Pattern::Marble, Rgb(200, 190, 170), 3.0f, 0.7f)
                                    : Look{};
}

void Pawn(Builder& b) {
    const int piece = b.AddLook(Ebony(b.finish()));
    std::vector<Vec2> p = ChessBase(0.5f);
    // These points carry on from the neck at 0.5: a collar at 0.95, then the ball with its widest
    // radius 0.32 at 1.25, closed at 1.58.
    for (Vec2 v : std::vector<Vec2>{{0.22f, 0.9f},
                                    {0.35f, 0.95f},
                                    {0.2f, 1.02f},
                                    {0.25f, 1.1f},
                                    {0.32f, 1.25f},
                                    {0.28f, 1.45f},
                                    {0.14f, 1.56f},
                                    {0, 1.58f}}) {
        p.push_back(v);
    }
    b.Add(Lathe(SmoothProfile(p, 4), kRound), piece);
}

void Rook(Builder& b) {
    const int piece = b.AddLook(Ebony(b.finish()));
    std::vector<Vec2> p = ChessBase(0.5f);
    for (Vec2 v : std::vector<Vec2>{{0.3f, 1.3f},
                                    {0.42f, 1.4f},
                                    {0.42f, 1.4f},
                                    {0.42f, 1.75f},
                                    {0.42f, 1.75f},
                                    {0.3f, 1.75f},
                                    {0.3f, 1.75f},
                                    {0.28f, 1.6f},
                                    {0, 1.6f}}) {
        p.push_back(v);
    }
    // The profile goes in without smoothing, unlike for the other pieces, because the tower's top
    // needs straight walls and square edges. Its floor lies at 1.6, 0.15 below the rim.
    b.Add(Lathe(p, kRound), piece);
    // Four blocks at 45, 135, 225 and 315 degrees form the battlements. At radius 0.33 and 0.14
    // deep they stand on the rim between 0.3 and 0.42, sunk 0.02 into it.
    for (int i = 0; i < 4; ++i) {
        b.Add(RoundedBox({0.2f, 0.18f, 0.14f}, 0.03f), piece,
              RotateY(45.0f + 90.0f * static_cast<float>(i)) * Translate({0, 1.82f, 0.33f}));
    }
}

void Knight(Builder& b) {
    const int piece = b.AddLook(Ebony(b.finish()));
    // The knight takes the shared foot as it is, without further points, and the head's outline
    // begins at 0.5, below the neck's end at 0.55, so the two overlap.
    b.Add(Lathe(SmoothProfile(ChessBase(0.55f), 4), kRound), piece);
    const std::vector<Vec2> head = SmoothOutline({{-0.32f, 0.5f},
                                                  {0.3f, 0.5f},
                                                  {0.32f, 0.9f},
                                                  {0.18f, 1.3f},
                                                  {0.05f, 1.75f},
                                                  {-0.15f, 1.85f},
                                                  {-0.5f, 1.6f},
                                                  {-0.68f, 1.35f},
                                                  {-0.6f, 1.22f},
                                                  {-0.3f, 1.25f},
                                                  {-0.25f, 0.95f}},
                                                 5);
    // The outline is drawn in x and y with the nose at x = -0.68. Turning by 90 degrees about y
    // sends -x to +z, so the nose ends up at z = 0.68. That is why the muzzle below sits at
    // positive z and the mane at negative z.
    b.Add(Extrude(head, 0.42f), piece, RotateY(90.0f));
    // A rounded muzzle, a mane ridge and ears make the flat profile a horse's head.
    b.Add(Sphere(0.2f, 24), piece, Translate({0.0f, 1.28f, 0.66f}) * Scale({1.0f, 0.75f, 0.9f}));
    b.Add(Sphere(0.25f, 24), piece, Translate({0.0f, 1.25f, -0.22f}) * Scale({0.6f, 2.0f, 0.6f}));
    for (float x : {-0.1f, 0.1f}) {
        b.Add(Cone(0.07f, 0.0f, 0.2f, 12), piece, Translate({x, 1.78f, 0.05f}));
    }
}

void Bishop(Builder& b) {
    const int piece = b.AddLook(Ebony(b.finish()));
    std::vector<Vec2> p = ChessBase(0.5f);
    for (Vec2 v : std::vector<Vec2>{{0.2f, 1.15f},
                                    {0.36f, 1.2f},
                                    {0.18f, 1.3f},
                                    {0.3f, 1.55f},
                                    {0.26f, 1.85f},
                                    {0.1f, 2.05f},
                                    {0.12f, 2.12f},
                                    {0, 2.2f}}) {
        p.push_back(v);
    }
    // The narrow point at 2.05 followed by a wider one at 2.12 makes the small knob on the tip.
    b.Add(Lathe(SmoothProfile(p, 4), kRound), piece);
}

void Queen(Builder& b) {
    const int piece = b.AddLook(Ebony(b.finish()));
    std::vector<Vec2> p = ChessBase(0.5f);
    for (Vec2 v : std::vector<Vec2>{{0.2f, 1.4f},
                                    {0.38f, 1.45f},
                                    {0.2f, 1.55f},
                                    {0.3f, 1.8f},
                                    {0.4f, 2.05f},
                                    {0.3f, 2.1f},
                                    {0.12f, 2.15f},
                                    {0.1f, 2.3f},
                                    {0, 2.32f}}) {
        p.push_back(v);
    }
    b.Add(Lathe(SmoothProfile(p, 4), kRound), piece);
    // Eight beads stand 45 degrees apart on the coronet. At radius 0.36 they are partly sunk into
    // the flare, which is 0.4 wide just below them.
    for (int i = 0; i < 8; ++i) {
        b.Add(Sphere(0.06f, 12), piece, RotateY(45.0f * static_cast<float>(i)) * Translate({0, 2.1f, 0.36f}));
    }
}

void King(Builder& b) {
    const int piece = b.AddLook(Ebony(b.finish()));
    std::vector<Vec2> p = ChessBase(0.5f);
    for (Vec2 v : std::vector<Vec2>{
             {0.22f, 1.45f}, {0.4f, 1.5f}, {0.2f, 1.6f}, {0.34f, 1.95f}, {0.36f, 2.1f}, {0, 2.12f}}) {
        p.push_back(v);
    }
    b.Add(Lathe(SmoothProfile(p, 4), kRound), piece);
    // The cross is two overlapping boxes. The upright starts at 2.1, just under the closed top at
    // 2.12, and the bar lies above its middle.
    b.Add(RoundedBox({0.12f, 0.5f, 0.12f}, 0.03f), piece, Translate({0, 2.35f, 0}));
    b.Add(RoundedBox({0.36f, 0.12f, 0.12f}, 0.03f), piece, Translate({0, 2.42f, 0}));
}

// ---- Musical instruments ------------------------------------------------

void Drum(Builder& b) {
    const int shell = b.AddLook(L(Rgb(220, 40, 50), Pattern::Checker, Rgb(250, 250, 250), 2.5f, 0.8f));
    const int skin = b.AddLook(L(Rgb(250, 246, 236), Pattern::Fabric, Rgb(230, 226, 216), 1.0f, 0.2f));
    const int rim = b.AddLook(Metal(Rgb(230, 200, 120)));
    // Shell and skins are separate surfaces so that each can have its own look. The metal rings
    // share the shell's radius of 0.8 and cover the edges where they meet.
    b.Add(Lathe({{0.8f, 0}, {0.8f, 1.0f}}, kRound), shell);
    b.Add(Lathe({{0, 1.0f}, {0.8f, 1.0f}}, kRound), skin);
    b.Add(Lathe({{0.8f, 0}, {0, 0}}, kRound), skin);
    b.Add(Torus(0.8f, 0.05f, kRound, 10), rim, Translate({0, 1.0f, 0}));
    b.Add(Torus(0.8f, 0.05f, kRound, 10), rim);
    b.Add(Cylinder(0.04f, 1.2f, 10), rim, Translate({0.2f, 1.05f, 0}) * RotateZ(-70.0f));
}

void Trumpet(Builder& b) {
    const int brass = b.AddLook(Metal(Rgb(240, 200, 90)));
    // The horn is modelled upright and laid along +x afterwards, so heights here become lengths:
    // the bell's mouth ends at x = 0.2 + 1.4 = 1.6. The last two points fold back inside to form
    // the funnel.
    b.Add(Lathe(Profile({{0.06f, 0},
                         {0.07f, 0.6f},
                         {0.12f, 1.0f},
                         {0.3f, 1.3f},
                         {0.5f, 1.4f},
                         {0.48f, 1.41f},
                         {0.0f, 1.2f}}),
                40),
          brass, Translate({0.2f, 0, 0}) * RotateZ(-90.0f));
    b.Add(Torus(0.3f, 0.06f, 32, 10), brass, Translate({0.5f, -0.3f, 0}) * RotateX(90.0f));
    for (float x : {0.35f, 0.55f, 0.75f}) {
        b.Add(Cylinder(0.06f, 0.35f, 12), brass, Translate({x, 0.0f, 0}));
    }
    // Turned the other way, the mouthpiece starts where the tube does, at x = 0.2, and widens
    // towards -x.
    b.Add(Cone(0.05f, 0.1f, 0.4f, 16), brass, Translate({0.2f, 0, 0}) * RotateZ(90.0f));
}

void Guitar(Builder& b) {
    const int wood = b.AddLook(Wood(Rgb(230, 160, 80)));
    const int neck = b.AddLook(Wood(Rgb(110, 66, 36)));
    const int hole = b.AddLook(Paint(Rgb(40, 26, 16), 0.2f));
    // The outline is the same left and right of x = 0, so each point needs its mirror image when
    // the shape is changed. The waist lies at height 0.95.
    const std::vector<Vec2> body = SmoothOutline({{0, 0},
                                                  {0.6f, 0.1f},
                                                  {0.75f, 0.5f},
                                                  {0.5f, 0.95f},
                                                  {0.55f, 1.3f},
                                                  {0.3f, 1.55f},
                                                  {0, 1.5f},
                                                  {-0.3f, 1.55f},
                                                  {-0.55f, 1.3f},
                                                  {-0.5f, 0.95f},
                                                  {-0.75f, 0.5f},
                                                  {-0.6f, 0.1f}},
                                                 5);
    b.Add(Extrude(body, 0.3f), wood);
    // Neck and body overlap between 1.45 and 1.5, and the head starts at 2.675, below the neck's
    // end at 2.75.
    b.Add(RoundedBox({0.16f, 1.3f, 0.08f}, 0.03f), neck, Translate({0, 2.1f, -0.1f}));
    b.Add(RoundedBox({0.26f, 0.35f, 0.08f}, 0.04f), neck, Translate({0, 2.85f, -0.1f}));
    // The body is 0.3 deep, so its front lies at -0.15. The dark disc sits just ahead of that at
    // -0.16, since an equal depth would make the two surfaces flicker; the hole is painted on, not
    // cut.
    b.Add(Cylinder(0.17f, 0.02f, 24), hole, Translate({0, 1.05f, -0.16f}) * RotateX(-90.0f));
}

void Maracas(Builder& b) {
    const int head = b.AddLook(L(Rgb(250, 170, 40), Pattern::Stripes, Rgb(60, 170, 140), 5.0f, 0.7f));
    const int stick = b.AddLook(Wood());
    for (float side : {-1.0f, 1.0f}) {
        // Both parts of a maraca share this matrix, so they lean as one. The sign of side mirrors
        // it: +1 leans to the right, -1 to the left, with the heads apart.
        const Mat4 tilt = Translate({side * 0.45f, 0, 0}) * RotateZ(side * -15.0f);
        b.Add(Lathe(Profile({{0, 0},
                             {0.08f, 0.02f},
                             {0.08f, 0.8f},
                             {0.3f, 1.0f},
                             {0.42f, 1.35f},
                             {0.3f, 1.7f},
                             {0, 1.78f}}),
                    36),
              head, tilt);
        b.Add(Cylinder(0.06f, 0.1f, 12), stick, tilt * Translate({0, -0.05f, 0}));
    }
}

void Bell(Builder& b) {
    const int brass = b.AddLook(Metal(Rgb(240, 200, 90)));
    const int ribbon = b.AddLook(Paint(Rgb(200, 30, 40), 0.5f));
    b.Add(Lathe(Profile({{0.0f, 0.05f},
                         {0.2f, 0.2f},
                         {0.82f, 0.05f},
                         {0.85f, 0},
                         {0.7f, 0.25f},
                         {0.5f, 0.9f},
                         {0.4f, 1.35f},
                         {0.15f, 1.5f},
                         {0, 1.5f}}),
                kRound),
          brass);
    b.Add(Torus(0.14f, 0.05f, 20, 8), ribbon, Translate({0, 1.6f, 0}) * RotateX(90.0f));
    // The clapper is centred near the bell's lower edge, so about half of it hangs out below.
    b.Add(Sphere(0.15f, 20), brass, Translate({0, 0.05f, 0}));
}

// ---- House ware -----------------------------------------------------------

void TableLamp(Builder& b) {
    const int shade = b.AddLook(L(Rgb(250, 236, 200), Pattern::Fabric, Rgb(230, 210, 170), 1.0f, 0.2f));
    const int base = b.AddLook(L(Rgb(60, 150, 160), Pattern::Solid, Vec3(1.0f), 1.0f, 0.85f));
    // As with the mushroom, the surface name is set before the parts that belong to it.
    b.Surface("Shade");
    // The shade has an outer and an inner wall 0.03 apart and is open at both ends. The base
    // reaches up to 1.3, past the shade's lower edge at 1.2.
    b.Add(Lathe({{0.75f, 1.2f}, {0.4f, 2.0f}, {0.4f, 2.0f}, {0.37f, 2.0f}, {0.37f, 2.0f}, {0.72f, 1.2f}},
                kRound),
          shade);
    b.Surface("Base");
    b.Add(Lathe(Profile({{0, 0},
                         {0.5f, 0},
                         {0.5f, 0.08f},
                         {0.45f, 0.4f},
                         {0.5f, 0.8f},
                         {0.12f, 1.1f},
                         {0.06f, 1.3f},
                         {0, 1.3f}}),
                kRound),
          base);
}

void AlarmClock(Builder& b) {
    const int body = b.AddLook(Paint(Rgb(240, 90, 80), 0.85f));
    const int face = b.AddLook(L(Rgb(252, 250, 244), Pattern::Rings, Rgb(220, 216, 206), 4.0f, 0.6f));
    const int bells = b.AddLook(Metal(Rgb(220, 220, 226)));
    const int hands = b.AddLook(Paint(Rgb(30, 30, 36), 0.6f));
    // The case runs from z = 0.25 to -0.25, the dial from -0.24 to -0.28 and the hands from -0.285
    // to -0.315. Each layer starts close to the one behind and shows in front of it, so a deeper
    // case means moving the others too.
    b.Add(Cylinder(0.8f, 0.5f, kRound), body, Translate({0, 1.0f, 0.25f}) * RotateX(-90.0f));
    b.Add(Cylinder(0.68f, 0.04f, kRound), face, Translate({0, 1.0f, -0.24f}) * RotateX(-90.0f));
    // The long hand spans y from 0.97 to 1.47 and the short one x from -0.02 to 0.34, so both
    // cross the dial's centre at (0, 1.0).
    b.Add(RoundedBox({0.06f, 0.5f, 0.03f}, 0.01f), hands, Translate({0, 1.22f, -0.3f}));
    b.Add(RoundedBox({0.36f, 0.06f, 0.03f}, 0.01f), hands, Translate({0.16f, 1.0f, -0.3f}));
    for (float side : {-1.0f, 1.0f}) {
        b.Add(Sphere(0.3f, 24), bells, Translate({side * 0.5f, 1.8f, 0}) * Scale({1, 0.7f, 1}));
        b.Add(Cylinder(0.05f, 0.45f, 10), bells, Translate({side * 0.55f, 0.0f, 0}) * RotateZ(side * -25.0f));
    }
}

void Chair(Builder& b) {
    const int wood = b.AddLook(Wood(Rgb(200, 140, 80)));
    const int cushion = b.AddLook(L(Rgb(90, 150, 210), Pattern::Fabric, Rgb(60, 120, 180), 1.0f, 0.2f));
    for (float x : {-0.5f, 0.5f}) {
        for (float z : {-0.45f, 0.45f}) {
            // Placing the box at half its height stands the leg on y = 0. It ends at 1.0, inside
            // the seat, which spans 0.98 to 1.12; the back posts start at that same height.
            b.Add(RoundedBox({0.12f, 1.0f, 0.12f}, 0.04f), wood, Translate({x, 0.5f, z}));
        }
        b.Add(RoundedBox({0.12f, 1.1f, 0.12f}, 0.04f), wood, Translate({x, 1.55f, 0.45f}));
    }
    b.Add(RoundedBox({1.2f, 0.14f, 1.1f}, 0.05f), wood, Translate({0, 1.05f, 0}));
    // The cushion starts at 1.11, just under the top of the seat at 1.12.
    b.Add(RoundedBox({1.1f, 0.14f, 1.0f}, 0.07f), cushion, Translate({0, 1.18f, 0}));
    for (float y : {1.6f, 1.95f}) {
        b.Add(RoundedBox({1.1f, 0.16f, 0.08f}, 0.04f), wood, Translate({0, y, 0.45f}));
    }
}

void Bucket(Builder& b) {
    const int metal = b.AddLook(Metal(Rgb(190, 200, 210)));
    const int grip = b.AddLook(Wood());
    b.Add(Lathe({{0, 0},
                 {0.55f, 0},
                 {0.55f, 0},
                 {0.75f, 1.1f},
                 {0.75f, 1.1f},
                 {0.7f, 1.1f},
                 {0.7f, 1.1f},
                 {0.52f, 0.06f},
                 {0, 0.06f}},
                kRound),
          metal);
    // Half a ring is turned up into an arch, with its ends inside the rim.
    b.Add(Torus(0.73f, 0.03f, 32, 8, 180.0f), metal, Translate({0, 1.05f, 0}) * RotateX(-90.0f));
    // The arch has its top at 1.05 + 0.73 = 1.78, the height of the grip. After the turn the grip
    // runs from x = 0.2 to -0.2 and is centred there, so its x offset must stay half its length.
    b.Add(Cylinder(0.06f, 0.4f, 12), grip, Translate({0.2f, 1.78f, 0}) * RotateZ(90.0f));
}

void Kettle(Builder& b) {
    const int body = b.AddLook(L(Rgb(240, 240, 236), Pattern::Solid, Vec3(1.0f), 1.0f, 0.9f, 0.5f));
    const int trim = b.AddLook(Paint(Rgb(40, 40, 44), 0.4f));
    b.Add(Lathe(Profile({{0, 0}, {0.8f, 0}, {0.82f, 0.4f}, {0.6f, 1.1f}, {0.3f, 1.25f}, {0, 1.26f}}), kRound),
          body);
    b.Add(Cone(0.15f, 0.06f, 0.7f, 20), body, Translate({0.6f, 0.3f, 0}) * RotateZ(-55.0f));
    // The half ring starts inside the lid's slope at 1.2 and rises to 1.7, which leaves room above
    // the knob.
    b.Add(Torus(0.5f, 0.07f, 28, 10, 180.0f), trim, Translate({0, 1.2f, 0}) * RotateX(-90.0f));
    b.Add(Sphere(0.1f, 16), trim, Translate({0, 1.3f, 0}));
}

// ---- Room -----------------------------------------------------------------

void Sofa(Builder& b) {
    const int fabric = b.AddLook(L(Rgb(230, 120, 90), Pattern::Fabric, Rgb(200, 90, 70), 1.0f, 0.2f));
    const int cushion = b.AddLook(L(Rgb(250, 210, 120), Pattern::Fabric, Rgb(230, 180, 90), 1.0f, 0.2f));
    const int feet = b.AddLook(Wood(Rgb(120, 80, 50)));
    b.Add(RoundedBox({2.4f, 0.5f, 1.0f}, 0.15f), fabric, Translate({0, 0.45f, 0}));
    b.Add(RoundedBox({2.4f, 0.8f, 0.3f}, 0.14f), fabric, Translate({0, 1.0f, 0.42f}));
    for (float x : {-1.1f, 1.1f}) {
        b.Add(RoundedBox({0.3f, 0.75f, 1.0f}, 0.13f), fabric, Translate({x, 0.72f, 0}));
    }
    for (float x : {-0.48f, 0.48f}) {
        // Two cushions, 0.9 wide, leave a gap of 0.06 in the middle and end at 0.93, short of the
        // arms, which begin at 0.95. They rest on the seat's top at 0.7.
        b.Add(RoundedBox({0.9f, 0.2f, 0.75f}, 0.09f), cushion, Translate({x, 0.8f, -0.08f}));
    }
    for (float x : {-1.05f, 1.05f}) {
        for (float z : {-0.35f, 0.35f}) {
            // The feet are 0.2 tall and meet the underside of the seat at 0.45 - 0.25 = 0.2.
            b.Add(Cone(0.07f, 0.05f, 0.2f, 10), feet, Translate({x, 0.0f, z}));
        }
    }
}

void Bed(Builder& b) {
    const int frame = b.AddLook(Wood(Rgb(190, 130, 80)));
    const int sheet = b.AddLook(L(Rgb(120, 170, 230), Pattern::Checker, Rgb(250, 250, 250), 3.0f, 0.2f));
    const int pillow = b.AddLook(L(Rgb(252, 250, 246), Pattern::Fabric, Rgb(230, 230, 230), 1.0f, 0.2f));
    b.Add(RoundedBox({1.4f, 0.35f, 2.2f}, 0.06f), frame, Translate({0, 0.3f, 0}));
    // Frame, sheet and pillow are stacked with a small overlap: the frame ends at 0.475 and the
    // sheet starts at 0.45, then ends at 0.75 above the pillow's 0.72. The head of the bed is at
    // +z.
    b.Add(RoundedBox({1.3f, 0.3f, 2.0f}, 0.12f), sheet, Translate({0, 0.6f, 0.02f}));
    b.Add(RoundedBox({1.5f, 1.3f, 0.14f}, 0.06f), frame, Translate({0, 0.65f, 1.12f}));
    b.Add(RoundedBox({0.9f, 0.2f, 0.45f}, 0.09f), pillow, Translate({0, 0.82f, 0.75f}));
}

void Table(Builder& b) {
    const int top = b.AddLook(Wood(Rgb(210, 160, 100)));
    const int cloth = b.AddLook(L(Rgb(240, 80, 80), Pattern::Checker, Rgb(252, 250, 246), 5.0f, 0.2f));
    b.Add(Cylinder(1.1f, 0.1f, kRound), top, Translate({0, 1.0f, 0}));
    b.Add(
        Lathe(
            Profile(
                {{0, 0}, {0.55f, 0}, {0.55f, 0.06f}, {0.12f, 0.2f}, {0.09f, 0.6f}, {0.14f, 1.0f}, {0, 1.0f}}),
            32),
        top);
    // The stack has no slack: the top spans 1.0 to 1.1, the cloth 1.1 to 1.12, and the vase starts
    // at 1.12. Raising the table means raising these as well.
    b.Add(Cylinder(0.7f, 0.02f, kRound), cloth, Translate({0, 1.1f, 0}));
    b.Add(Lathe(Profile({{0, 0}, {0.16f, 0}, {0.2f, 0.3f}, {0.12f, 0.42f}, {0, 0.4f}}), 32), cloth,
          Translate({0, 1.12f, 0}));
}

void Bookshelf(Builder& b) {
    const int wood = b.AddLook(Wood(Rgb(170, 110, 64)));
    const int books[3] = {b.AddLook(Paint(Rgb(210, 60, 60), 0.5f)), b.AddLook(Paint(Rgb(60, 120, 200), 0.5f)),
                          b.AddLook(Paint(Rgb(240, 190, 60), 0.5f))};
    b.Add(RoundedBox({1.4f, 0.08f, 0.5f}, 0.03f), wood, Translate({0, 0.0f, 0}));
    for (float y : {0.7f, 1.4f, 2.1f}) {
        b.Add(RoundedBox({1.4f, 0.08f, 0.5f}, 0.03f), wood, Translate({0, y, 0}));
    }
    for (float x : {-0.7f, 0.7f}) {
        b.Add(RoundedBox({0.08f, 2.2f, 0.5f}, 0.03f), wood, Translate({x, 1.05f, 0}));
    }
    b.Add(RoundedBox({1.4f, 2.2f, 0.05f}, 0.02f), wood, Translate({0, 1.05f, 0.23f}));
    for (int shelf = 0; shelf < 3; ++shelf) {
        for (int i = 0; i < 5; ++i) {
            // Heights vary by a fixed rule instead of chance, so the shelf comes out the same on
            // each run. The remainder is 0 to 3, giving 0.42 to 0.66: book 2 on shelf 1 gets (14 +
            // 3) % 4 = 1 and so 0.5.
            const float h = 0.42f + 0.08f * static_cast<float>((i * 7 + shelf * 3) % 4);
            // Adding the shelf number shifts the colour order, so equal colours do not stand
            // straight above each other. The height is the board's upper side plus half the book:
            // for shelf 1 and h = 0.5 that is 0.04 + 0.7 + 0.25 = 0.99.
            b.Add(RoundedBox({0.18f, h, 0.36f}, 0.03f), books[(i + shelf) % 3],
                  Translate({-0.48f + 0.24f * static_cast<float>(i),
                             0.04f + 0.7f * static_cast<float>(shelf) + h * 0.5f, -0.02f}));
        }
    }
}

void Television(Builder& b) {
    const int casing = b.AddLook(L(Rgb(200, 150, 90), Pattern::Wood, Rgb(160, 110, 64), 6.0f, 0.4f));
    const int screen = b.AddLook(L(Rgb(60, 80, 100), Pattern::Gradient, Rgb(30, 40, 56), 1.0f, 0.95f));
    const int knob = b.AddLook(Metal(Rgb(220, 220, 226)));
    b.Add(RoundedBox({2.0f, 1.5f, 1.0f}, 0.18f), casing, Translate({0, 1.0f, 0}));
    // The screen is shifted left and ends at x = 0.5, which leaves the strip on the right for the
    // two knobs at 0.75.
    b.Add(RoundedBox({1.4f, 1.1f, 0.1f}, 0.12f), screen, Translate({-0.2f, 1.0f, -0.5f}));
    for (float y : {1.25f, 0.85f}) {
        b.Add(Cylinder(0.1f, 0.08f, 16), knob, Translate({0.75f, y, -0.5f}) * RotateX(-90.0f));
    }
    for (float x : {-0.3f, 0.3f}) {
        // Both aerials start close together at x = -0.09 and 0.09, and the sign of the turn leans
        // them apart into a V.
        b.Add(Cylinder(0.025f, 0.8f, 8), knob,
              Translate({x * 0.3f, 1.7f, 0}) * RotateZ(x > 0 ? -30.0f : 30.0f));
    }
    for (float x : {-0.8f, 0.8f}) {
        b.Add(Cone(0.08f, 0.05f, 0.25f, 10), casing, Translate({x, 0.0f, 0}));
    }
}

// ---- Pets -----------------------------------------------------------------

void Cat(Builder& b) {
    const int fur = b.AddLook(L(Rgb(250, 170, 80), Pattern::Stripes, Rgb(220, 120, 50), 6.0f, 0.2f));
    b.Add(Sphere(0.55f, 36), fur, Translate({0, 0.55f, 0}) * Scale({0.9f, 1.0f, 1.2f}));
    b.Add(Sphere(0.4f, 32), fur, Translate({0, 1.35f, -0.2f}));
    for (float x : {-0.22f, 0.22f}) {
        // The sign of the turn tips the ears outwards on both sides.
        b.Add(Cone(0.14f, 0.0f, 0.3f, 12), fur,
              Translate({x, 1.65f, -0.2f}) * RotateZ(x > 0 ? -15.0f : 15.0f));
        b.Add(Sphere(0.14f, 16), fur, Translate({x, 0.12f, -0.45f}));
    }
    b.Add(Torus(0.4f, 0.08f, 24, 8, 150.0f), fur,
          Translate({0, 0.35f, 0.45f}) * RotateX(90.0f) * RotateY(-90.0f));
}

void Dog(Builder& b) {
    const int fur = b.AddLook(L(Rgb(230, 200, 160), Pattern::Dots, Rgb(130, 90, 60), 3.0f, 0.2f));
    b.Add(Sphere(0.5f, 36), fur, Translate({0, 0.7f, 0}) * Scale({0.9f, 0.9f, 1.5f}));
    b.Add(Sphere(0.38f, 32), fur, Translate({0, 1.35f, -0.65f}));
    b.Add(Sphere(0.18f, 20), fur, Translate({0, 1.25f, -1.02f}) * Scale({1, 0.8f, 1.2f}));
    for (float x : {-0.32f, 0.32f}) {
        b.Add(Sphere(0.16f, 16), fur, Translate({x, 1.3f, -0.6f}) * Scale({0.5f, 1.4f, 0.9f}));
        // Two nested loops give four legs. The factor 0.8 draws them in to 0.256, under the body,
        // while the ears use the full 0.32.
        for (float z : {-0.45f, 0.45f}) {
            b.Add(Cylinder(0.12f, 0.45f, 16), fur, Translate({x * 0.8f, 0.0f, z}));
        }
    }
    b.Add(Cone(0.08f, 0.02f, 0.5f, 10), fur, Translate({0, 0.85f, 0.7f}) * RotateX(50.0f));
}

void Fish(Builder& b) {
    const int scales = b.AddLook(L(Rgb(250, 140, 60), Pattern::Dots, Rgb(255, 220, 120), 7.0f, 0.7f));
    // The fish swims towards -x. Scaling gives it half sizes of 0.96, 0.6 and 0.3, so it is seen
    // best from the side.
    b.Add(Sphere(0.6f, 40), scales, Translate({0, 1.0f, 0}) * Scale({1.6f, 1.0f, 0.5f}));
    // The tail's outline is concave at (0.55, 0), which makes the fork. It starts at x = 0.85,
    // inside the body's end at 0.96.
    b.Add(Extrude({{0, 0}, {0.7f, 0.5f}, {0.55f, 0}, {0.7f, -0.5f}}, 0.08f), scales,
          Translate({0.85f, 1.0f, 0}));
    b.Add(Extrude({{-0.3f, 0}, {0.3f, 0}, {0.1f, 0.35f}}, 0.06f), scales, Translate({0, 1.52f, 0}));
}

void Bird(Builder& b) {
    const int feathers = b.AddLook(L(Rgb(90, 170, 230), Pattern::Gradient, Rgb(40, 100, 180), 1.0f, 0.4f));
    const int beak = b.AddLook(Paint(Rgb(250, 180, 40), 0.6f));
    b.Add(Sphere(0.55f, 36), feathers, Translate({0, 0.7f, 0}) * Scale({1.0f, 0.9f, 1.3f}));
    b.Add(Sphere(0.35f, 32), feathers, Translate({0, 1.35f, -0.45f}));
    b.Add(Cone(0.1f, 0.0f, 0.3f, 12), beak, Translate({0, 1.3f, -0.75f}) * RotateX(-90.0f));
    // The tail is drawn along +x. It is first raised by 20 degrees in its own plane and then
    // turned to point to +z, away from the beak. In the other order the raise would become a
    // sideways roll.
    b.Add(Extrude({{0, 0}, {0.5f, 0.2f}, {0.5f, -0.2f}}, 0.06f), feathers,
          Translate({0, 0.85f, 0.65f}) * RotateY(-90.0f) * RotateZ(20.0f));
    for (float x : {-0.5f, 0.5f}) {
        b.Add(Sphere(0.3f, 20), feathers, Translate({x, 0.8f, 0.05f}) * Scale({0.2f, 0.6f, 1.0f}));
    }
}

void Bunny(Builder& b) {
    const int fur = b.AddLook(L(Rgb(245, 240, 236), Pattern::Fabric, Rgb(230, 220, 216), 1.0f, 0.2f));
    b.Add(Sphere(0.6f, 36), fur, Translate({0, 0.6f, 0}));
    b.Add(Sphere(0.4f, 32), fur, Translate({0, 1.35f, -0.15f}));
    for (float x : {-0.15f, 0.15f}) {
        // Stretching by 3 makes ears 0.39 in half height, from 1.61 to 2.39, so they are rooted in
        // the head, whose top is at 1.75.
        b.Add(Sphere(0.13f, 20), fur, Translate({x, 2.0f, -0.1f}) * Scale({0.8f, 3.0f, 0.5f}));
    }
    b.Add(Sphere(0.18f, 16), fur, Translate({0, 0.5f, 0.6f}));
}

// ---- Christmas ------------------------------------------------------------

void ChristmasTree(Builder& b) {
    const int needles = b.AddLook(L(Rgb(40, 140, 70), Pattern::Dots, Rgb(230, 50, 50), 4.0f, 0.4f));
    const int trunk = b.AddLook(Wood(Rgb(130, 80, 40)));
    const int star = b.AddLook(Metal(Rgb(250, 210, 80)));
    b.Add(Cylinder(0.15f, 0.35f, 16), trunk);
    // Each tier is 0.2 narrower and 0.5 higher than the one before: radius 0.9 at 0.3, then 0.7 at
    // 0.8 and 0.5 at 1.3. Being 0.9 tall, they overlap by 0.4, and the last tip at 2.2 lies behind
    // the star.
    for (int i = 0; i < 3; ++i) {
        const float f = static_cast<float>(i);
        b.Add(Cone(0.9f - 0.2f * f, 0.0f, 0.9f, kRound), needles, Translate({0, 0.3f + 0.5f * f, 0}));
    }
    b.Add(Star(0.22f, 0.1f, 5, 0.08f), star, Translate({0, 2.05f, 0}));
}

void Snowman(Builder& b) {
    const int snow = b.AddLook(L(Rgb(248, 250, 255), Pattern::Solid, Vec3(1.0f), 1.0f, 0.3f));
    const int scarf = b.AddLook(L(Rgb(220, 50, 60), Pattern::Stripes, Rgb(250, 240, 240), 10.0f, 0.2f));
    const int coal = b.AddLook(Paint(Rgb(30, 30, 34), 0.4f));
    const int carrot = b.AddLook(Paint(Rgb(250, 130, 30), 0.4f));
    b.Add(Sphere(0.65f, 40), snow, Translate({0, 0.6f, 0}));
    b.Add(Sphere(0.45f, 36), snow, Translate({0, 1.5f, 0}));
    // The scarf covers the joint of the two balls, which overlap between 1.05 and 1.25.
    b.Add(Torus(0.36f, 0.1f, 32, 10), scarf, Translate({0, 1.15f, 0}));
    b.Add(Cone(0.07f, 0.0f, 0.35f, 12), carrot, Translate({0, 1.5f, -0.42f}) * RotateX(-90.0f));
    // Crown and brim of the hat start at the same height; the brim is just wider and flatter.
    b.Add(Cylinder(0.3f, 0.4f, 32), coal, Translate({0, 1.85f, 0}));
    b.Add(Cylinder(0.45f, 0.05f, 32), coal, Translate({0, 1.85f, 0}));
    for (float x : {-0.14f, 0.14f}) {
        b.Add(Sphere(0.05f, 10), coal, Translate({x, 1.62f, -0.4f}));
    }
    for (float y : {0.45f, 0.7f, 0.95f}) {
        b.Add(Sphere(0.06f, 10), coal, Translate({0, y, -0.62f - (y - 0.7f) * (y - 0.7f)}));
    }
}

void Bauble(Builder& b) {
    const int glass = b.AddLook(L(Rgb(200, 30, 50), Pattern::Stripes, Rgb(250, 220, 120), 3.0f, 0.95f, 0.3f));
    const int cap = b.AddLook(Metal(Rgb(240, 200, 90)));
    // Placing the ball at its own radius rests it on y = 0 and puts its top at 1.6. The cap starts
    // at 1.55, and the hanging ring reaches down to 1.72, into the cap's 1.75.
    b.Add(Sphere(0.8f, kRound), glass, Translate({0, 0.8f, 0}));
    b.Add(Cylinder(0.18f, 0.2f, 20), cap, Translate({0, 1.55f, 0}));
    b.Add(Torus(0.1f, 0.03f, 16, 8), cap, Translate({0, 1.85f, 0}) * RotateX(90.0f));
}

void GiftBox(Builder& b) {
    const int paper = b.AddLook(L(Rgb(60, 160, 90), Pattern::Dots, Rgb(250, 240, 200), 5.0f, 0.4f));
    const int ribbon = b.AddLook(Paint(Rgb(220, 40, 50), 0.7f));
    b.Add(RoundedBox({1.4f, 1.1f, 1.4f}, 0.05f), paper, Translate({0, 0.55f, 0}));
    b.Add(RoundedBox({1.5f, 0.25f, 1.5f}, 0.05f), paper, Translate({0, 1.2f, 0}));
    // The two ribbon boxes pass right through the parcel and show just where they stick out: 0.01
    // at each side of the 1.5 wide lid and 0.065 above its top at 1.325. A larger lid would hide
    // them.
    b.Add(RoundedBox({0.2f, 1.38f, 1.52f}, 0.03f), ribbon, Translate({0, 0.7f, 0}));
    b.Add(RoundedBox({1.52f, 1.38f, 0.2f}, 0.03f), ribbon, Translate({0, 0.7f, 0}));
    for (float side : {-1.0f, 1.0f}) {
        b.Add(Torus(0.2f, 0.06f, 20, 8), ribbon,
              Translate({side * 0.2f, 1.5f, 0}) * RotateZ(side * 30.0f) * RotateX(90.0f));
    }
}

void CandyCane(Builder& b) {
    const int candy = b.AddLook(L(Rgb(250, 250, 250), Pattern::Stripes, Rgb(220, 30, 40), 5.0f, 0.8f));
    b.Add(Cylinder(0.16f, 1.6f, 24), candy, RotateZ(8.0f));
    // Leaned by 8 degrees, the 1.6 long shaft ends at about (-0.22, 1.58). The hook's centre lies
    // one ring radius further, at -0.22 - 0.35 = -0.57, so the half ring begins at the shaft's
    // end. Both have the thickness 0.16, which hides the joint.
    b.Add(Torus(0.35f, 0.16f, 24, 16, 180.0f), candy,
          Translate({-0.57f, 1.58f, 0}) * RotateZ(8.0f) * RotateX(90.0f) * RotateY(180.0f));
}

// The table is built on the first call and then shared, so callers get a reference that stays
// valid until the program ends. A new recipe function can be reached by name once it has an entry
// here. The key is also the name its Builder is given.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"Teapot", Teapot},
        {"Mug", Mug},
        {"Saucepan", Saucepan},
        {"Bowl", Bowl},
        {"Jug", Jug},
        {"Vase", Vase},
        {"Plate", Plate},
        {"Teacup", Teacup},
        {"Bottle", Bottle},
        {"Pitcher", Pitcher},
        {"Helmet", Helmet},
        {"Shield", Shield},
        {"Sword", Sword},
        {"Crown", Crown},
        {"Goblet", Goblet},
        {"Axe", Axe},
        {"FlowerPot", FlowerPot},
        {"WateringCan", WateringCan},
        {"Mushroom", Mushroom},
        {"Gnome", Gnome},
        {"Birdhouse", Birdhouse},
        {"Tulip", Tulip},
        {"Beehive", Beehive},
        {"GardenLantern", GardenLantern},
        {"Cactus", Cactus},
        {"Sunflower", Sunflower},
        {"Duck", Duck},
        {"ToyCar", ToyCar},
        {"SpinningTop", SpinningTop},
        {"Robot", Robot},
        {"TeddyBear", TeddyBear},
        {"Pawn", Pawn},
        {"Rook", Rook},
        {"Knight", Knight},
        {"Bishop", Bishop},
        {"Queen", Queen},
        {"King", King},
        {"Drum", Drum},
        {"Trumpet", Trumpet},
        {"Guitar", Guitar},
        {"Maracas", Maracas},
        {"Bell", Bell},
        {"TableLamp", TableLamp},
        {"AlarmClock", AlarmClock},
        {"Chair", Chair},
        {"Bucket", Bucket},
        {"Kettle", Kettle},
        {"Sofa", Sofa},
        {"Bed", Bed},
        {"Table", Table},
        {"Bookshelf", Bookshelf},
        {"Television", Television},
        {"Cat", Cat},
        {"Dog", Dog},
        {"Fish", Fish},
        {"Bird", Bird},
        {"Bunny", Bunny},
        {"ChristmasTree", ChristmasTree},
        {"Snowman", Snowman},
        {"Bauble", Bauble},
        {"GiftBox", GiftBox},
        {"CandyCane", CandyCane},
    };
    return recipes;
}

} // namespace

// Runs one recipe on a fresh Builder, so objects share no parts or looks. An unknown name makes at
// throw std::out_of_range; HasShape tells beforehand. The dirt is Grime for each shape, and the
// finish reaches the recipe through the Builder, where the chess pieces read it.
ObjectSpec MakeObject(const std::string& shape, Finish finish) {
    Builder builder(shape, Dirt::Grime, finish);
    Recipes().at(shape)(builder);
    return builder.Build();
}

// Names are matched exactly, including upper and lower case: "ToyCar" is found, "toycar" is not.
bool HasShape(const std::string& shape) {
    return Recipes().count(shape) != 0;
}

// The map keeps its keys sorted, so the names come out in alphabetical order, starting with
// AlarmClock, and not in the order of the table above. The caller gets its own copies.
std::vector<std::string> ShapeNames() {
    std::vector<std::string> names;
    for (const auto& entry : Recipes()) {
        names.push_back(entry.first);
    }
    return names;
}

} // namespace levelgen
