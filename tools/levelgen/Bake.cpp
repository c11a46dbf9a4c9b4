/*
 * Turns an object's pieces into surfaces with one mesh and three textures each. FitObject first
 * scales the object while its texture coordinates are still in world units; Bake then packs each
 * surface's atlas, rasterizes the triangles into texels that know their place in space, and casts
 * rays from those texels to find how open they are and whether a camera sees them. The results
 * choose the colours and the target mask, and Dilate fills the gaps between islands. All rays go
 * through one tree built from the whole object, so it has to be complete before the first surface
 * is baked.
 */
#include "tools/levelgen/Bake.hpp"

#include "tools/levelgen/Atlas.hpp"
#include "tools/levelgen/Bvh.hpp"
#include "tools/levelgen/Noise.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace levelgen {
namespace {

// The point of the surface that a texel shows. The other fields mean something only when covered
// is set; look is an index into the object's looks.
struct Texel {
    bool covered = false;
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    int look = 0;
};

// Clamping comes first, so values outside 0..1 cannot wrap round; 0.5 gives 127.5, which rounds to
// 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Put(spritz::LevelImage& image, int x, int y, Vec3 color) {
    std::uint8_t* p = image.At(x, y);
    p[0] = Byte(color.x);
    p[1] = Byte(color.y);
    p[2] = Byte(color.z);
    p[3] = 255;
}

// Writes surface data into every texel whose centre lies inside a triangle.
std::vector<Texel> Rasterize(const std::vector<Piece*>& pieces, int size) {
    std::vector<Texel> texels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (const Piece* piece : pieces) {
        const engine::Mesh& mesh = piece->mesh;
        // Counting up to t + 2 skips an incomplete last triangle and works for an empty index
        // list, where an unsigned size - 2 would wrap.
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const std::uint32_t i0 = mesh.indices[t];
            const std::uint32_t i1 = mesh.indices[t + 1];
            const std::uint32_t i2 = mesh.indices[t + 2];
            // The coordinates must already be 0..1, as PackAtlas leaves them. Multiplying by the
            // size here lets one layout be rasterized at several resolutions.
            const Vec2 a = mesh.uvs[i0] * static_cast<float>(size);
            const Vec2 b = mesh.uvs[i1] * static_cast<float>(size);
            const Vec2 c = mesh.uvs[i2] * static_cast<float>(size);
            // Twice the signed area. The weights below are divided by it, so their signs come out
            // the same for both windings; a triangle without area is skipped because it would
            // divide by zero.
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (std::abs(area) < 1e-12f) {
                continue;
            }
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
            const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
            const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                    const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                    const float w2 = 1.0f - w0 - w1;
                    // Weights of exactly zero count as inside, so a centre on an edge shared by
                    // two triangles is not lost; the triangle drawn later overwrites the earlier
                    // one.
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) {
                        continue;
                    }
                    Texel& texel = texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                          static_cast<std::size_t>(x)];
                    texel.covered = true;
                    texel.position =
                        mesh.positions[i0] * w0 + mesh.positions[i1] * w1 + mesh.positions[i2] * w2;
                    const Vec3 n = mesh.normals[i0] * w0 + mesh.normals[i1] * w1 + mesh.normals[i2] * w2;
                    // Opposed vertex normals can cancel out, and normalizing a zero vector would
                    // give NaN, so such a texel faces up.
                    texel.normal = glm::length(n) > 1e-6f ? glm::normalize(n) : Vec3(0, 1, 0);
                    texel.look = piece->look;
                }
            }
        }
    }
    return texels;
}

// Share of rays over the texel's hemisphere that hit nothing within 0.5 units: 1 is fully open, 0
// fully enclosed, and 7 free rays out of 10 give 0.7. The same salt gives the same rays.
float Occlusion(const TriangleBvh& bvh, const Texel& texel, std::uint32_t salt) {
    const Vec3 n = texel.normal;
    // The helper must not be parallel to the normal, or the cross product would be zero and the
    // tangent NaN.
    const Vec3 helper = std::abs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 tangent = glm::normalize(glm::cross(helper, n));
    const Vec3 bitangent = glm::cross(n, tangent);
    constexpr int kRays = 10;
    int open = 0;
    for (int i = 0; i < kRays; ++i) {
        // Each ray has its own tenth of the range: for a hash value between 0 and 1, ray 3 gets u
        // between 0.3 and 0.4. This spreads ten rays more evenly than free random picks.
        const float u = (static_cast<float>(i) + HashUnit(salt, static_cast<std::uint32_t>(i))) / kRays;
        const float phi = glm::two_pi<float>() * HashUnit(salt, static_cast<std::uint32_t>(i), 9u);
        const float r = std::sqrt(u);
        // A radius of sqrt(u) on the disc with a height of sqrt(1 - u) gives a unit vector, and
        // directions near the normal come up more often, in proportion to their cosine.
        const Vec3 direction =
            glm::normalize(tangent * (r * std::cos(phi)) + bitangent * (r * std::sin(phi)) +
                           n * std::sqrt(std::max(0.0f, 1.0f - u)));
        // The start is lifted off the surface so that the ray does not hit the triangle it leaves
        // from. A negative result means no hit.
        if (bvh.Cast(texel.position + n * 0.004f, direction, 0.5f) < 0.0f) {
            ++open;
        }
    }
    return static_cast<float>(open) / kRays;
}

// 0.3 is an angle of about 72.5 degrees from the surface normal.
constexpr float kMinFacing = 0.3f; // cosine of the widest angle to the camera

// One camera with a clear line to the texel is enough. The facing test comes before the ray
// because it is far cheaper and also drops cameras behind the surface.
bool Visible(const TriangleBvh& bvh, const Texel& texel, const std::vector<Vec3>& cameras) {
    for (const Vec3& camera : cameras) {
        const Vec3 toCamera = camera - texel.position;
        const float distance = glm::length(toCamera);
        const Vec3 direction = toCamera / distance;
        // Faces seen almost edge-on show the stream a sliver a player can
        // hardly hit: they stay clean so that every dirt texel can be washed.
        if (glm::dot(direction, texel.normal) < kMinFacing) {
            continue;
        }
        const Vec3 start = texel.position + direction * 0.006f;
        // The distance to the camera limits the ray, so geometry behind the camera does not hide
        // the texel.
        if (bvh.Cast(start, direction, distance) < 0.0f) {
            return true;
        }
    }
    return false;
}

// Spreads colours of covered texels into the padding around islands, so
// filtering at island edges never picks up the empty background.
void Dilate(spritz::LevelImage& image, std::vector<bool> filled, int passes) {
    // The width serves for both directions, so the image must be square, with one entry in filled
    // for each texel.
    const int size = image.width;
    for (int pass = 0; pass < passes; ++pass) {
        // New texels are marked in a copy, so a pass grows the colours by exactly one texel.
        // Marked in place, they would feed their right and lower neighbours in the same pass and
        // smear along the scan.
        std::vector<bool> next = filled;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (filled[static_cast<std::size_t>(y * size + x)]) {
                    continue;
                }
                int sum[3] = {0, 0, 0};
                int count = 0;
                // Only the four direct neighbours count; a texel touching a filled one at a corner
                // is reached one pass later.
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= size || ny >= size ||
                        !filled[static_cast<std::size_t>(ny * size + nx)]) {
                        continue;
                    }
                    const std::uint8_t* p = image.At(nx, ny);
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    ++count;
                }
                if (count > 0) {
                    std::uint8_t* p = image.At(x, y);
                    for (int c = 0; c < 3; ++c) {
                        p[c] = static_cast<std::uint8_t>(sum[c] / count);
                    }
                    p[3] = 255;
                    next[static_cast<std::size_t>(y * size + x)] = true;
                }
            }
        }
        filled = std::move(next);
    }
}

} // namespace

spritz::LevelImage SolidImage(int width, int height, Vec4 color) {
    spritz::LevelImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = Byte(color.x);
        image.pixels[i + 1] = Byte(color.y);
        image.pixels[i + 2] = Byte(color.z);
        image.pixels[i + 3] = Byte(color.w);
    }
    return image;
}

// The tightest of the three limits sets one scale for all axes, so proportions stay. An object 4
// wide, 1 high and 2 deep, fitted to height 2 and width 2.3, gets min(2, 0.575, 1.15) = 0.575.
void FitObject(ObjectSpec& object, float height, float width) {
    Vec3 lo(std::numeric_limits<float>::max());
    Vec3 hi(-std::numeric_limits<float>::max());
    for (const SurfaceSpec& surface : object.surfaces) {
        for (const Piece& piece : surface.pieces) {
            for (const Vec3& p : piece.mesh.positions) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
    }
    const Vec3 extent = hi - lo;
    const float scale = std::min({height / extent.y, width / extent.x, width / extent.z});
    const Vec3 centre = (lo + hi) * 0.5f;
    // The centre is measured before scaling, so the move has to act before the scale.
    const Mat4 fit = Scale(Vec3(scale)) * Translate(-centre);
    for (SurfaceSpec& surface : object.surfaces) {
        for (Piece& piece : surface.pieces) {
            piece.Transform(fit);
            for (Island& island : piece.islands) {
                island.size *= scale; // keep texel density honest after scaling
            }
            // Coordinates are still lengths in world units here and must shrink with the mesh, or
            // the atlas would give this piece a different density.
            for (Vec2& uv : piece.mesh.uvs) {
                uv *= scale;
            }
        }
    }
}

// Overwrites the texture coordinates of the object's pieces with atlas positions, so an object can
// be baked once only.
std::vector<BakedSurface> Bake(ObjectSpec& object, const BakeSettings& settings, std::uint32_t seed) {
    TriangleBvh bvh;
    // Pieces of every surface go in, so that one surface can shade or hide another.
    for (const SurfaceSpec& surface : object.surfaces) {
        for (const Piece& piece : surface.pieces) {
            bvh.Add(piece.mesh);
        }
    }
    bvh.Build();
    std::vector<Vec3> cameras;
    for (float height : settings.cameraHeights) {
        for (int k = 0; k < settings.cameraTurns; ++k) {
            // The cameras stand on a ring round the y axis in place of the object turning: 24
            // turns put them 15 degrees apart, starting on the negative z side.
            const float angle =
                glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(settings.cameraTurns);
            cameras.emplace_back(settings.cameraDistance * std::sin(angle), height,
                                 -settings.cameraDistance * std::cos(angle));
        }
    }
    const int size = settings.textureSize;
    std::vector<BakedSurface> baked;
    for (std::size_t s = 0; s < object.surfaces.size(); ++s) {
        SurfaceSpec& surface = object.surfaces[s];
        std::vector<Piece*> pieces;
        for (Piece& piece : surface.pieces) {
            pieces.push_back(&piece);
        }
        BakedSurface out;
        out.node = surface.node;
        // Packing has to come before rasterizing, which reads the new coordinates. Each surface
        // has its own atlas, so densities can differ between surfaces.
        out.density = PackAtlas(pieces, size, settings.padding);
        // The target (and so the mask) at the mask size; the looks finer,
        // `colorScale` times as many texels each way, over the same layout.
        const std::vector<Texel> texels = Rasterize(pieces, size);
        out.target = SolidImage(size, size, Vec4(0, 0, 0, 1));
        std::vector<float> occlusion(texels.size(), 1.0f);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                      static_cast<std::size_t>(x);
                const Texel& texel = texels[i];
                if (!texel.covered) {
                    continue;
                }
                // The salt comes from seed, surface and texel index instead of a running
                // generator, so a texel's rays do not depend on which texels were handled before
                // it.
                const std::uint32_t salt =
                    Hash(seed, static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(i));
                occlusion[i] = Occlusion(bvh, texel, salt);
                if (Visible(bvh, texel, cameras)) {
                    Put(out.target, x, y, Vec3(1.0f));
                    // Keeps roughly one visible texel in 97, picked by hash so that the sample
                    // follows no grid; a small surface may get no points.
                    if (Hash(salt, 77u) % 97u == 0u) {
                        out.visiblePoints.push_back({texel.position, texel.normal});
                    }
                }
            }
        }
        // At least 1, because the coarse lookup below divides by it.
        const int scale = std::max(1, settings.colorScale);
        const int colorSize = size * scale;
        const std::vector<Texel> fine = Rasterize(pieces, colorSize);
        out.clean = SolidImage(colorSize, colorSize, Vec4(0, 0, 0, 1));
        out.dirt = out.clean;
        std::vector<bool> filled(fine.size(), false);
        for (int y = 0; y < colorSize; ++y) {
            for (int x = 0; x < colorSize; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(colorSize) +
                                      static_cast<std::size_t>(x);
                const Texel& texel = fine[i];
                if (!texel.covered) {
                    continue;
                }
                filled[i] = true;
                // Finds the coarse texel that contains this fine one: at scale 2, fine (301, 10)
                // lies in coarse (150, 5).
                const std::size_t coarse =
                    static_cast<std::size_t>(y / scale) * static_cast<std::size_t>(size) +
                    static_cast<std::size_t>(x / scale);
                // Fine texels share the coarse value, which saves ten rays each. At an island's
                // edge the coarse centre can lie outside the triangle while the fine centre is
                // inside; such a texel casts its own rays, with a salt of its own.
                const float open = texels[coarse].covered
                                       ? occlusion[coarse]
                                       : Occlusion(bvh, texel,
                                                   Hash(seed, static_cast<std::uint32_t>(s),
                                                        static_cast<std::uint32_t>(i), 5u));
                const Look& look = object.looks[static_cast<std::size_t>(texel.look)];
                const Vec3 clean = CleanColor(look, texel.position, texel.normal, open);
                Put(out.clean, x, y, clean);
                Put(out.dirt, x, y, DirtColor(object.dirt, clean, texel.position, texel.normal, open, seed));
            }
        }
        // The padding is given in coarse texels, so 4 at scale 2 takes 8 passes. The target is not
        // spread: texels between islands must not count as dirt.
        Dilate(out.clean, filled, settings.padding * scale);
        Dilate(out.dirt, filled, settings.padding * scale);
        for (Piece* piece : pieces) {
            out.mesh.name = surface.node;
            // Taken before the vertices are appended: after a piece of 100 vertices, index 5 of
            // the next piece becomes 105.
            const auto base = static_cast<std::uint32_t>(out.mesh.positions.size());
            out.mesh.positions.insert(out.mesh.positions.end(), piece->mesh.positions.begin(),
                                      piece->mesh.positions.end());
            out.mesh.normals.insert(out.mesh.normals.end(), piece->mesh.normals.begin(),
                                    piece->mesh.normals.end());
            out.mesh.uvs.insert(out.mesh.uvs.end(), piece->mesh.uvs.begin(), piece->mesh.uvs.end());
            for (std::uint32_t index : piece->mesh.indices) {
                out.mesh.indices.push_back(base + index);
            }
        }
        baked.push_back(std::move(out));
    }
    return baked;
}

} // namespace levelgen
