/*
 * Generates the basic solids as meshes with normals, texture coordinates in world units and one
 * island number per vertex. Sphere and Cone describe a profile and leave the work to Lathe, and
 * Cylinder goes through Cone; Torus, RoundedBox and Extrude build their own grids, caps or bands.
 * These builders set normals first and wind triangles loosely, then OrientOutward settles the
 * winding from the normals. MakeFaceted works on a finished piece and relies on that winding,
 * while the two smoothing functions prepare point lists for Extrude and Lathe.
 */
#include "tools/levelgen/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace levelgen {
namespace {

constexpr float kTau = glm::two_pi<float>();

// Winds every triangle so that its face normal agrees with its vertex
// normals: front faces are then right in the engine's convention.
void OrientOutward(engine::Mesh& mesh) {
    // The sum of the three normals is enough, since only the sign of the dot product counts. A
    // triangle without area gives 0 and is left as it is.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3& a = mesh.positions[mesh.indices[t]];
        const Vec3& b = mesh.positions[mesh.indices[t + 1]];
        const Vec3& c = mesh.positions[mesh.indices[t + 2]];
        const Vec3 average = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                             mesh.normals[mesh.indices[t + 2]];
        if (glm::dot(glm::cross(b - a, c - a), average) < 0.0f) {
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
        }
    }
}

// Splits the quad along the diagonal from a to c. The corners must follow the rim in order, but
// either direction will do, because the builders call OrientOutward afterwards.
void AddQuad(engine::Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// The unit normal to the right of the direction of travel: going from (0, 0) to (1, 0) gives (0,
// -1). That is outward for a counter-clockwise outline and for a lathe profile that runs upwards.
// Points that coincide give a zero vector, which callers must allow for.
Vec2 SegmentNormal(Vec2 from, Vec2 to) {
    const Vec2 t = to - from;
    const float length = glm::length(t);
    return length > 1e-7f ? Vec2(t.y, -t.x) / length : Vec2(0.0f);
}

// The curve is at p1 for t = 0 and at p2 for t = 1. p0 and p3 only shape the bend: the tangent at
// p1 is half of p2 - p0.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Tells whether corner i of the remaining ring can be cut off: it must turn left, and no other
// remaining corner may lie in the triangle it forms with its neighbours.
bool IsEar(const std::vector<Vec2>& points, const std::vector<int>& ring, std::size_t i) {
    const std::size_t n = ring.size();
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i = 0.
    const Vec2 a = points[static_cast<std::size_t>(ring[(i + n - 1) % n])];
    const Vec2 b = points[static_cast<std::size_t>(ring[i])];
    const Vec2 c = points[static_cast<std::size_t>(ring[(i + 1) % n])];
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (cross <= 1e-9f) {
        return false; // a reflex or flat corner
    }
    for (std::size_t j = 0; j < n; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) {
            continue;
        }
        const Vec2 p = points[static_cast<std::size_t>(ring[j])];
        // The signs tell on which side of the three edges p lies. Zero counts as inside, so a
        // point that touches the triangle's rim also blocks the cut.
        const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
        const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
        if (d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f) {
            return false;
        }
    }
    return true;
}

// Ear clipping of a simple counter-clockwise polygon.
std::vector<std::uint32_t> Triangulate(const std::vector<Vec2>& points) {
    // Holds the indices of the corners not yet cut off, in outline order; the points themselves
    // are never moved.
    std::vector<int> ring(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        ring[i] = static_cast<int>(i);
    }
    std::vector<std::uint32_t> triangles;
    std::size_t guard = 0;
    // Each round cuts one corner or leaves the loop. A square gives one triangle here and its
    // second from the last three corners below; n corners give n - 2 triangles in all. The guard
    // is a further bound on the rounds.
    while (ring.size() > 3 && guard < points.size() * points.size()) {
        ++guard;
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            if (IsEar(points, ring, i)) {
                const std::size_t n = ring.size();
                triangles.insert(triangles.end(), {static_cast<std::uint32_t>(ring[(i + n - 1) % n]),
                                                   static_cast<std::uint32_t>(ring[i]),
                                                   static_cast<std::uint32_t>(ring[(i + 1) % n])});
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
        }
        if (!clipped) {
            break; // not simple: give up on the rest rather than loop
        }
    }
    // After giving up, more than three corners remain, so nothing is added here and the result
    // covers just part of the outline.
    if (ring.size() == 3) {
        triangles.insert(triangles.end(),
                         {static_cast<std::uint32_t>(ring[0]), static_cast<std::uint32_t>(ring[1]),
                          static_cast<std::uint32_t>(ring[2])});
    }
    return triangles;
}

// The shoelace sum, positive for a counter-clockwise outline. The unit square (0, 0), (1, 0), (1,
// 1), (0, 1) adds up to 2 and gives 1.
float SignedArea(const std::vector<Vec2>& points) {
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

} // namespace

// Places one ring of vertices per profile point and joins neighbouring rings with quads. The
// profile must hold at least one point and segments must be above 0, since the code divides by
// segments and reads the last arc length.
Piece Lathe(const std::vector<Vec2>& profile, int segments) {
    Piece piece;
    const std::size_t n = profile.size();
    // The distance walked along the profile becomes the v coordinate, so the texture is not
    // squeezed on steep or flat stretches.
    std::vector<float> arc(n, 0.0f);
    float maxRadius = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            arc[i] = arc[i - 1] + glm::length(profile[i] - profile[i - 1]);
        }
        maxRadius = std::max(maxRadius, profile[i].x);
    }
    // The widest ring sets the width of the whole band. Narrower rings use the same width and so
    // get more texels per unit. The lower bound keeps a profile on the axis from giving an island
    // without width.
    const float width = kTau * std::max(maxRadius, 0.01f);
    for (std::size_t i = 0; i < n; ++i) {
        // At a doubled point the first copy takes the normal of the segment before it and the
        // second that of the segment after. At the bottom rim of a cylinder this gives (0, -1) for
        // the base and (1, 0) for the wall, hence the sharp edge.
        const bool sameAsPrevious = i > 0 && glm::length(profile[i] - profile[i - 1]) < 1e-6f;
        const bool sameAsNext = i + 1 < n && glm::length(profile[i + 1] - profile[i]) < 1e-6f;
        const Vec2 before = i > 0 ? SegmentNormal(profile[i - 1], profile[i]) : Vec2(0.0f);
        const Vec2 after = i + 1 < n ? SegmentNormal(profile[i], profile[i + 1]) : Vec2(0.0f);
        Vec2 normal = sameAsPrevious ? after : sameAsNext ? before : before + after;
        if (glm::length(normal) < 1e-6f) {
            normal = before + after;
        }
        // Segments that double back on each other cancel out, and a doubled end point has no
        // segment to follow; up then stands in, as normalising a zero vector would give no valid
        // normal.
        normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : Vec2(0.0f, 1.0f);
        // The last column repeats the first at the same place but with u at the full width.
        // Without it the last quad would run the whole texture backwards. 8 segments give 9
        // vertices per ring.
        for (int j = 0; j <= segments; ++j) {
            const float angle = kTau * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            piece.mesh.positions.emplace_back(profile[i].x * c, profile[i].y, profile[i].x * s);
            piece.mesh.normals.emplace_back(normal.x * c, normal.y, normal.x * s);
            piece.mesh.uvs.emplace_back(width * static_cast<float>(j) / static_cast<float>(segments), arc[i]);
            piece.vertexIsland.push_back(0);
        }
    }
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The two rings of a doubled point coincide; leaving out the quads between them keeps the
        // crease open.
        if (glm::length(profile[i + 1] - profile[i]) < 1e-6f) {
            continue;
        }
        for (int j = 0; j < segments; ++j) {
            const auto a = static_cast<std::uint32_t>(i) * ring + static_cast<std::uint32_t>(j);
            const auto b = a + ring;
            AddQuad(piece.mesh, a, a + 1, b + 1, b);
        }
    }
    piece.islands.push_back({Vec2(width, std::max(arc.back(), 0.01f))});
    OrientOutward(piece.mesh);
    // Drop triangles that collapsed onto the axis: they cover texels no ray can reach.
    std::vector<std::uint32_t> kept;
    for (std::size_t t = 0; t + 2 < piece.mesh.indices.size(); t += 3) {
        const Vec3& a = piece.mesh.positions[piece.mesh.indices[t]];
        const Vec3& b = piece.mesh.positions[piece.mesh.indices[t + 1]];
        const Vec3& c = piece.mesh.positions[piece.mesh.indices[t + 2]];
        // The cross product's length is twice the area. Where a ring lies on the axis, one
        // triangle of each quad goes and the other stays. Vertices are not removed, so the
        // remaining indices and the island list still fit.
        if (glm::length(glm::cross(b - a, c - a)) > 1e-10f) {
            kept.insert(kept.end(), piece.mesh.indices.begin() + static_cast<std::ptrdiff_t>(t),
                        piece.mesh.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
        }
    }
    piece.mesh.indices = std::move(kept);
    return piece;
}

Piece Sphere(float radius, int segments) {
    std::vector<Vec2> profile;
    const int rings = std::max(4, segments / 2);
    for (int i = 0; i <= rings; ++i) {
        // Runs from -90 to 90 degrees, so from the bottom pole to the top one, which makes the
        // lathe's normals point outwards.
        const float a = glm::pi<float>() * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
        profile.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    // The cosine of a rounded quarter turn is not exactly 0. Putting the ends on the axis closes
    // the poles and lets Lathe drop the collapsed triangles there.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return Lathe(profile, segments);
}

Piece Cone(float bottomRadius, float topRadius, float height, int segments) {
    // Starts on the axis to close the base, then doubles the rim point so that base and wall meet
    // in a sharp edge.
    std::vector<Vec2> profile = {
        {0.0f, 0.0f}, {bottomRadius, 0.0f}, {bottomRadius, 0.0f}, {topRadius, height}};
    // A blunt top gets its own crease and cap. A pointed cone already ends on the axis and needs
    // neither.
    if (topRadius > 0.0f) {
        profile.push_back({topRadius, height});
        profile.push_back({0.0f, height});
    }
    return Lathe(profile, segments);
}

Piece Cylinder(float radius, float height, int segments) {
    return Cone(radius, radius, height, segments);
}

Piece Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments, float arcDegrees) {
    Piece piece;
    const float arc = glm::radians(std::clamp(arcDegrees, 1.0f, 360.0f));
    // Both loops include their end value, so seams have vertices of their own, as in Lathe. An arc
    // below 360 degrees leaves the two ends of the tube open, without caps.
    for (int i = 0; i <= majorSegments; ++i) {
        const float u = arc * static_cast<float>(i) / static_cast<float>(majorSegments);
        for (int j = 0; j <= minorSegments; ++j) {
            const float v = kTau * static_cast<float>(j) / static_cast<float>(minorSegments);
            const Vec3 normal(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
            const Vec3 centre(majorRadius * std::cos(u), 0.0f, majorRadius * std::sin(u));
            piece.mesh.positions.push_back(centre + minorRadius * normal);
            piece.mesh.normals.push_back(normal);
            // Lengths around the ring are measured at its outer edge. With radii 1 and 0.25 a full
            // ring is 2 pi x 1.25, about 7.85, wide; the inner side is shorter and gets denser
            // texels.
            piece.mesh.uvs.emplace_back(u * (majorRadius + minorRadius), v * minorRadius);
            piece.vertexIsland.push_back(0);
        }
    }
    const auto ring = static_cast<std::uint32_t>(minorSegments + 1);
    for (int i = 0; i < majorSegments; ++i) {
        for (int j = 0; j < minorSegments; ++j) {
            const auto a = static_cast<std::uint32_t>(i) * ring + static_cast<std::uint32_t>(j);
            AddQuad(piece.mesh, a, a + 1, a + ring + 1, a + ring);
        }
    }
    piece.islands.push_back({Vec2(arc * (majorRadius + minorRadius), kTau * minorRadius)});
    OrientOutward(piece.mesh);
    return piece;
}

Piece RoundedBox(Vec3 size, float radius, int subdivisions) {
    Piece piece;
    const Vec3 half = size * 0.5f;
    // The rounding cannot exceed half the shortest side. A box of (1, 1, 0.2) with radius 0.3 gets
    // 0.1, and the inner box then has no thickness along z.
    const float r = std::min({radius, half.x, half.y, half.z});
    const Vec3 inner = half - Vec3(r);
    struct Face {
        Vec3 normal, u, v;
    };
    // On the four upright sides v points up, so their textures stand upright.
    const Face faces[6] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                           {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    const int n = std::max(2, subdivisions);
    for (int f = 0; f < 6; ++f) {
        const Face& face = faces[f];
        const float extentU = glm::dot(glm::abs(face.u), size);
        const float extentV = glm::dot(glm::abs(face.v), size);
        const auto base = static_cast<std::uint32_t>(piece.mesh.positions.size());
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) {
                // Spread the grid so the rounded rim gets its share of vertices.
                const auto spread = [](float t) { return 0.5f - 0.5f * std::cos(glm::pi<float>() * t); };
                // Turns the grid step into -1 to 1, closer together near the rim: with n = 4 the
                // values are -1, -0.71, 0, 0.71 and 1.
                const float a = spread(static_cast<float>(i) / static_cast<float>(n)) * 2.0f - 1.0f;
                const float b = spread(static_cast<float>(j) / static_cast<float>(n)) * 2.0f - 1.0f;
                const Vec3 onBox = face.normal * half + face.u * (a * glm::dot(glm::abs(face.u), half)) +
                                   face.v * (b * glm::dot(glm::abs(face.v), half));
                // The nearest point of the inner box is the centre of the rounding. Pushing out
                // from it by r leaves flat areas flat, bends edges into quarter rounds and corners
                // into parts of a sphere.
                const Vec3 core = glm::clamp(onBox, -inner, inner);
                const Vec3 out = onBox - core;
                // With radius 0 the inner box reaches the surface and there is no direction to
                // push in, so the side's own normal is used and the box stays sharp.
                const Vec3 normal = glm::length(out) > 1e-6f ? glm::normalize(out) : face.normal;
                piece.mesh.positions.push_back(core + normal * r);
                piece.mesh.normals.push_back(normal);
                // Measured on the box before rounding, so the island is a plain rectangle of the
                // side's full size.
                piece.mesh.uvs.emplace_back((a * 0.5f + 0.5f) * extentU, (b * 0.5f + 0.5f) * extentV);
                piece.vertexIsland.push_back(f);
            }
        }
        const auto row = static_cast<std::uint32_t>(n + 1);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const std::uint32_t a =
                    base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
                AddQuad(piece.mesh, a, a + row, a + row + 1, a + 1);
            }
        }
        piece.islands.push_back({Vec2(extentU, extentV)});
    }
    OrientOutward(piece.mesh);
    return piece;
}

Piece Extrude(const std::vector<Vec2>& outlineIn, float depth) {
    // Works on a copy, so that a clockwise outline can be turned round: Triangulate and
    // SegmentNormal both need it counter-clockwise. The outline must not be empty.
    std::vector<Vec2> outline = outlineIn;
    if (SignedArea(outline) < 0.0f) {
        std::reverse(outline.begin(), outline.end());
    }
    Vec2 lo = outline.front();
    Vec2 hi = outline.front();
    for (const Vec2& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Piece piece;
    // Triangulated once and used for both caps. One of them comes out facing inwards until
    // OrientOutward turns it at the end.
    const std::vector<std::uint32_t> cap = Triangulate(outline);
    const float half = depth * 0.5f;
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? -half : half;
        const auto base = static_cast<std::uint32_t>(piece.mesh.positions.size());
        for (const Vec2& p : outline) {
            piece.mesh.positions.emplace_back(p.x, p.y, z);
            piece.mesh.normals.emplace_back(0.0f, 0.0f, side == 0 ? -1.0f : 1.0f);
            // The +z cap counts u from the right edge, as seen with x to the right. For an outline
            // from x = 0 to 2, a point at 0.5 gets u 0.5 on the -z cap and 1.5 on this one.
            piece.mesh.uvs.push_back(side == 0 ? p - lo : Vec2(hi.x - p.x, p.y - lo.y));
            piece.vertexIsland.push_back(side);
        }
        for (std::uint32_t index : cap) {
            piece.mesh.indices.push_back(base + index);
        }
        piece.islands.push_back({hi - lo});
    }
    // The side band: a crease where the outline turns sharply, smooth elsewhere.
    const std::size_t n = outline.size();
    float perimeter = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % n];
        const Vec2 edgeNormal = SegmentNormal(a, b);
        const Vec2 previousNormal = SegmentNormal(outline[(i + n - 1) % n], a);
        const Vec2 nextNormal = SegmentNormal(b, outline[(i + 2) % n]);
        // Neighbouring edges share a normal when they turn by less than about 37 degrees, whose
        // cosine is 0.8. A regular 12-sided outline turns 30 degrees and looks round; an octagon
        // turns 45 and keeps its edges. Both edges at a corner make the same sum, so their normals
        // agree there.
        const auto blend = [&](Vec2 other) {
            return glm::dot(other, edgeNormal) > 0.8f ? glm::normalize(other + edgeNormal) : edgeNormal;
        };
        const Vec2 na = blend(previousNormal);
        const Vec2 nb = blend(nextNormal);
        const float length = glm::length(b - a);
        const auto base = static_cast<std::uint32_t>(piece.mesh.positions.size());
        // Every edge gets four vertices of its own, which allows two normals at one corner and
        // lets the band end at the full perimeter instead of wrapping back to 0.
        const Vec2 corners[4] = {a, b, b, a};
        const float zs[4] = {-half, -half, half, half};
        const Vec2 normals[4] = {na, nb, nb, na};
        const float us[4] = {perimeter, perimeter + length, perimeter + length, perimeter};
        for (int k = 0; k < 4; ++k) {
            piece.mesh.positions.emplace_back(corners[k].x, corners[k].y, zs[k]);
            piece.mesh.normals.emplace_back(normals[k].x, normals[k].y, 0.0f);
            piece.mesh.uvs.emplace_back(us[k], zs[k] + half);
            piece.vertexIsland.push_back(2);
        }
        AddQuad(piece.mesh, base, base + 1, base + 2, base + 3);
        perimeter += length;
    }
    piece.islands.push_back({Vec2(perimeter, depth)});
    OrientOutward(piece.mesh);
    return piece;
}

// Gives each triangle three vertices of its own, with one normal taken from its winding. The
// triangles must already face outwards and have some area. Texture coordinates and island numbers
// are carried over, so the islands stay valid.
void MakeFaceted(Piece& piece) {
    engine::Mesh flat;
    std::vector<int> islands;
    // Refers to the mesh being replaced, so the new one is built aside and moved in at the end.
    const engine::Mesh& mesh = piece.mesh;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.positions[mesh.indices[t]];
        const Vec3 b = mesh.positions[mesh.indices[t + 1]];
        const Vec3 c = mesh.positions[mesh.indices[t + 2]];
        const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t index = mesh.indices[t + static_cast<std::size_t>(k)];
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            flat.positions.push_back(mesh.positions[index]);
            flat.normals.push_back(normal);
            flat.uvs.push_back(mesh.uvs[index]);
            islands.push_back(piece.vertexIsland[index]);
        }
    }
    piece.mesh = std::move(flat);
    piece.vertexIsland = std::move(islands);
}

std::vector<Vec2> SmoothOutline(const std::vector<Vec2>& points, int perSpan) {
    std::vector<Vec2> out;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Stops before t = 1, because that point is the start of the next span. 6 points at 4 per
        // span give 24, with the curve closing from the last back to the first.
        for (int k = 0; k < perSpan; ++k) {
            out.push_back(CatmullRom(points[(i + n - 1) % n], points[i], points[(i + 1) % n],
                                     points[(i + 2) % n],
                                     static_cast<float>(k) / static_cast<float>(perSpan)));
        }
    }
    return out;
}

std::vector<Vec2> SmoothProfile(const std::vector<Vec2>& points, int perSpan) {
    std::vector<Vec2> out;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The ends have no outer neighbour, so the end point itself stands in for it.
        const Vec2 p0 = i > 0 ? points[i - 1] : points[i];
        const Vec2 p3 = i + 2 < n ? points[i + 2] : points[i + 1];
        for (int k = 0; k < perSpan; ++k) {
            Vec2 p = CatmullRom(p0, points[i], points[i + 1], p3,
                                static_cast<float>(k) / static_cast<float>(perSpan));
            // A smooth curve can swing past its control points. A negative radius would take the
            // surface through the axis.
            p.x = std::max(p.x, 0.0f);
            out.push_back(p);
        }
    }
    // The spans leave out their end, so the last point is added here. 5 control points at 8 per
    // span give 33.
    out.push_back(points.back());
    return out;
}

} // namespace levelgen
