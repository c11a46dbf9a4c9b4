/*
 * Draws small pictures of levels on the CPU. AppendLevelDraws turns a loaded level into draws with
 * a world matrix and a material for the dirty or the clean look. RenderPreview projects them,
 * fills triangles against a depth buffer at double resolution, shades each visible sample and
 * averages down to the final image. Blit then allows such images to be pasted into a larger one.
 * The draws hold pointers to meshes and textures, so these must stay alive until rendering is
 * done.
 */
#include "game/level/LevelPreview.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spritz {
namespace {

struct ScreenVertex {
    engine::Vec3 screen; // x, y in pixels, z = view depth
    engine::Vec3 normal;
    engine::Vec3 world;
    engine::Vec2 uv;
};

// Bilinear lookup. Subtracting 0.5 puts texel centres on whole numbers: with width 4 and uv.x 0.5,
// x is 1.5, so texels 1 and 2 are mixed half and half. Rows run bottom-up, so v needs no flip.
engine::Vec4 Sample(const LevelImage& image, engine::Vec2 uv) {
    const float x = uv.x * static_cast<float>(image.width) - 0.5f;
    const float y = uv.y * static_cast<float>(image.height) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const auto texel = [&](int tx, int ty) {
        // Coordinates beyond the edge repeat the border texel instead of wrapping: uv.x 0 gives x0
        // = -1, which becomes 0. The image must have at least one pixel, or the clamp range would
        // be reversed.
        tx = std::clamp(tx, 0, image.width - 1);
        ty = std::clamp(ty, 0, image.height - 1);
        const std::uint8_t* p = image.At(tx, ty);
        return engine::Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    const engine::Vec4 bottom = glm::mix(texel(x0, y0), texel(x0 + 1, y0), fx);
    const engine::Vec4 top = glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx);
    return glm::mix(bottom, top, fy);
}

// Both normal and toEye must be unit vectors pointing away from the surface point. Light is summed
// from a main and a weaker fill direction, a height-based ambient term and a highlight, with extra
// terms for metal and crystal.
engine::Vec3 Shade(const PreviewMaterial& material, engine::Vec3 albedo, engine::Vec3 normal,
                   engine::Vec3 toEye) {
    const engine::Vec3 light = glm::normalize(engine::Vec3(-0.5f, 0.8f, -0.6f));
    const engine::Vec3 fill = glm::normalize(engine::Vec3(0.7f, 0.2f, -0.4f));
    if (glm::dot(normal, toEye) < 0.0f) {
        normal = -normal; // the inside of an open shape
    }
    const float diffuse = std::max(glm::dot(normal, light), 0.0f);
    const float fillLight = std::max(glm::dot(normal, fill), 0.0f) * 0.3f;
    // Runs from 0 for a normal pointing down to 1 for one pointing up, so the ambient factor below
    // lies between 0.28 and 0.50.
    const float sky = 0.5f + 0.5f * normal.y;
    const engine::Vec3 half = glm::normalize(light + toEye);
    // Gloss 0 gives exponent 8 at strength 0.15, a wide faint spot; gloss 1 gives 128 at strength
    // 1, a small bright one.
    const float power = 8.0f + material.gloss * 120.0f;
    const float highlight =
        std::pow(std::max(glm::dot(normal, half), 0.0f), power) * (0.15f + material.gloss * 0.85f);
    const engine::Vec3 ambient = albedo * (0.28f + 0.22f * sky);
    engine::Vec3 color = ambient + albedo * (diffuse * 0.75f + fillLight) * (1.0f - 0.5f * material.metallic);
    // Non-metals reflect white; as metallic rises the highlight takes on the surface's own colour.
    const engine::Vec3 specularColor = glm::mix(engine::Vec3(1.0f), albedo * 1.4f, material.metallic);
    color += specularColor * highlight;
    if (material.metallic > 0.0f) {
        // A bright sky band reflected in metal reads as polished.
        const engine::Vec3 reflected = glm::reflect(-toEye, normal);
        const float band = std::pow(std::clamp(reflected.y * 0.5f + 0.5f, 0.0f, 1.0f), 3.0f);
        color += albedo * band * 0.6f * material.metallic;
    }
    if (material.crystal > 0.0f) {
        // Glassy: the rims catch the light.
        const float rim = std::pow(1.0f - std::abs(glm::dot(normal, toEye)), 2.0f);
        color = glm::mix(color, engine::Vec3(0.9f, 0.97f, 1.0f), rim * 0.7f * material.crystal);
    }
    // Clamped per sample, so an overbright highlight cannot outweigh its neighbours when samples
    // are averaged.
    return glm::clamp(color, 0.0f, 1.0f);
}

} // namespace

LevelImage RenderPreview(const std::vector<PreviewDraw>& draws, const PreviewCamera& camera, int width,
                         int height, engine::Vec4 backgroundBottom, engine::Vec4 backgroundTop) {
    constexpr int kSupersample = 2;
    const int w = width * kSupersample;
    const int h = height * kSupersample;
    // Sample buffers share the bottom-up layout of LevelImage: row 0 is the bottom and starts with
    // the bottom background colour.
    std::vector<engine::Vec3> color(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::vector<float> depth(color.size(), std::numeric_limits<float>::max());
    for (int y = 0; y < h; ++y) {
        const engine::Vec3 row = engine::Vec3(
            glm::mix(backgroundBottom, backgroundTop, static_cast<float>(y) / static_cast<float>(h)));
        std::fill(color.begin() + static_cast<std::ptrdiff_t>(y) * w,
                  color.begin() + static_cast<std::ptrdiff_t>(y + 1) * w, row);
    }
    const engine::Vec3 forward = glm::normalize(camera.target - camera.position);
    // The view direction must not be parallel to kUp: the cross product would be zero and could
    // not be normalised.
    const engine::Vec3 right = glm::normalize(glm::cross(engine::kUp, forward));
    const engine::Vec3 up = glm::cross(forward, right);
    // Distance to the image plane in samples. With h = 400 and a 90 degree field of view it is
    // 200, so a point 45 degrees above the axis lands at 200 + 200, the top edge. Using it for x
    // as well keeps pixels square; a wider image simply sees more.
    const float focal = 0.5f * static_cast<float>(h) / std::tan(glm::radians(camera.verticalFov) * 0.5f);
    const float nearPlane = 0.05f;

    for (const PreviewDraw& draw : draws) {
        const engine::Mesh& mesh = *draw.mesh;
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling,
        // where the world matrix itself would tilt them.
        const engine::Mat3 normalMatrix = glm::transpose(glm::inverse(engine::Mat3(draw.world)));
        std::vector<ScreenVertex> vertices(mesh.positions.size());
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            const engine::Vec3 world = engine::Vec3(draw.world * engine::Vec4(mesh.positions[i], 1.0f));
            const engine::Vec3 d = world - camera.position;
            const float z = glm::dot(d, forward);
            // Keeps the division below away from zero and negative depths. The true z is still
            // stored, so the near-plane test can recognise such vertices.
            const float safeZ = std::max(z, nearPlane);
            vertices[i].screen =
                engine::Vec3(0.5f * static_cast<float>(w) + glm::dot(d, right) / safeZ * focal,
                             0.5f * static_cast<float>(h) + glm::dot(d, up) / safeZ * focal, z);
            vertices[i].world = world;
            vertices[i].normal =
                i < mesh.normals.size() ? glm::normalize(normalMatrix * mesh.normals[i]) : engine::kUp;
            vertices[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : engine::Vec2(0.0f);
        }
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const ScreenVertex& a = vertices[mesh.indices[t]];
            const ScreenVertex& b = vertices[mesh.indices[t + 1]];
            const ScreenVertex& c = vertices[mesh.indices[t + 2]];
            // Triangles are not clipped: one vertex in front of the near plane drops the whole
            // triangle.
            if (a.screen.z < nearPlane || b.screen.z < nearPlane || c.screen.z < nearPlane) {
                continue;
            }
            // Twice the signed area, its sign depending on the winding. The weights divide by it,
            // so the sign cancels and both sides of a triangle are drawn; slivers near zero are
            // skipped before that division.
            const float area = (b.screen.x - a.screen.x) * (c.screen.y - a.screen.y) -
                               (b.screen.y - a.screen.y) * (c.screen.x - a.screen.x);
            if (std::abs(area) < 1e-9f) {
                continue;
            }
            // The bounding box is cut to the buffer, so a triangle fully outside gives an empty
            // loop and indices stay in range.
            const int x0 =
                std::max(0, static_cast<int>(std::floor(std::min({a.screen.x, b.screen.x, c.screen.x}))));
            const int x1 =
                std::min(w - 1, static_cast<int>(std::ceil(std::max({a.screen.x, b.screen.x, c.screen.x}))));
            const int y0 =
                std::max(0, static_cast<int>(std::floor(std::min({a.screen.y, b.screen.y, c.screen.y}))));
            const int y1 =
                std::min(h - 1, static_cast<int>(std::ceil(std::max({a.screen.y, b.screen.y, c.screen.y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const float px = static_cast<float>(x) + 0.5f;
                    const float py = static_cast<float>(y) + 0.5f;
                    // Each weight is the area of the triangle formed by the sample centre and the
                    // two other corners, as a share of the whole. A negative weight means the
                    // centre lies outside.
                    float w0 =
                        ((b.screen.x - px) * (c.screen.y - py) - (b.screen.y - py) * (c.screen.x - px)) /
                        area;
                    float w1 =
                        ((c.screen.x - px) * (a.screen.y - py) - (c.screen.y - py) * (a.screen.x - px)) /
                        area;
                    float w2 = 1.0f - w0 - w1;
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) {
                        continue;
                    }
                    // Perspective-correct weights.
                    w0 /= a.screen.z;
                    w1 /= b.screen.z;
                    w2 /= c.screen.z;
                    const float sum = w0 + w1 + w2;
                    w0 /= sum;
                    w1 /= sum;
                    w2 /= sum;
                    const float z = a.screen.z * w0 + b.screen.z * w1 + c.screen.z * w2;
                    const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                              static_cast<std::size_t>(x);
                    // On equal depth the earlier draw stays, so the order of draws decides between
                    // coplanar surfaces.
                    if (z >= depth[index]) {
                        continue;
                    }
                    depth[index] = z;
                    const engine::Vec2 uv = a.uv * w0 + b.uv * w1 + c.uv * w2;
                    // A blend of unit normals is shorter than one, and Shade expects unit length.
                    const engine::Vec3 normal = glm::normalize(a.normal * w0 + b.normal * w1 + c.normal * w2);
                    const engine::Vec3 world = a.world * w0 + b.world * w1 + c.world * w2;
                    engine::Vec3 albedo = engine::Vec3(draw.material.tint);
                    if (draw.material.albedo != nullptr) {
                        albedo *= engine::Vec3(Sample(*draw.material.albedo, uv));
                    }
                    color[index] =
                        Shade(draw.material, albedo, normal, glm::normalize(camera.position - world));
                }
            }
        }
    }
    LevelImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            engine::Vec3 sum(0.0f);
            for (int sy = 0; sy < kSupersample; ++sy) {
                for (int sx = 0; sx < kSupersample; ++sx) {
                    // Pixel (3, 1) of a 100-wide image averages samples (6..7, 2..3), which are
                    // indices 406, 407, 606 and 607.
                    sum +=
                        color[static_cast<std::size_t>(y * kSupersample + sy) * static_cast<std::size_t>(w) +
                              static_cast<std::size_t>(x * kSupersample + sx)];
                }
            }
            sum /= static_cast<float>(kSupersample * kSupersample);
            std::uint8_t* p = image.At(x, y);
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(sum[c], 0.0f, 1.0f) * 255.0f));
            }
            p[3] = 255;
        }
    }
    return image;
}

// Copies all four channels without blending, with the source's bottom-left pixel landing at (x,
// y). Parts outside the target are skipped: at x = -2 a 5-wide source puts its columns 2 to 4 into
// target columns 0 to 2.
void Blit(LevelImage& target, const LevelImage& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= target.height) {
            continue;
        }
        for (int sx = 0; sx < source.width; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= target.width) {
                continue;
            }
            std::copy_n(source.At(sx, sy), 4, target.At(tx, ty));
        }
    }
}

namespace {

float FloatOf(const LevelMaterial& material, const std::string& name) {
    const auto it = material.floats.find(name);
    return it == material.floats.end() ? 0.0f : it->second;
}

} // namespace

// Expects a level that passed LoadLevel, as node and mesh indices are used unchecked. Draws are
// added after those already in the list, so several levels can share one picture. A bonus level
// has no surfaces and adds none.
void AppendLevelDraws(const LoadedLevel& level, PreviewLook look, const engine::Mat4& placement,
                      const PreviewTextures& textures, std::vector<PreviewDraw>& draws) {
    const bool dirty = look == PreviewLook::Dirty;
    const bool paint = level.descriptor.kind == LevelKind::Paint;
    const std::vector<engine::Vec4>& colours = level.descriptor.colorList;
    for (std::size_t i = 0; i < level.surfaces.size(); ++i) {
        const engine::GltfNode& node = level.model.nodes[static_cast<std::size_t>(level.surfaces[i].node)];
        const LevelMaterial& material = level.descriptor.surfaces[i].material;
        PreviewDraw draw;
        draw.mesh = &level.model.meshes[static_cast<std::size_t>(node.mesh)];
        draw.world = placement * level.model.WorldMatrix(level.surfaces[i].node);
        const auto dirt = material.textures.find("_DirtTex");
        const auto main = material.textures.find("_MainTex");
        // The dirty look falls back to the main texture when the material has no dirt texture.
        const auto texture = dirty && dirt != material.textures.end() ? dirt : main;
        if (texture != material.textures.end()) {
            draw.material.albedo = textures(level.FilePath(texture->second));
        }
        if (const auto tint = material.colors.find("_Color"); !dirty && tint != material.colors.end()) {
            draw.material.tint = tint->second; // the surface shader tints the clean look
        }
        if (paint && !dirty && !colours.empty()) {
            // Replaces any _Color tint. Colours repeat when there are more surfaces than colours:
            // with 3 colours, surface 4 takes colour 1.
            draw.material.tint = colours[i % colours.size()];
        }
        // Paint levels keep the material's own finish in both looks; elsewhere the dirty look gets
        // a fixed dull one.
        const bool clean = !dirty || paint;
        draw.material.gloss = clean ? FloatOf(material, "_Glossiness") : 0.15f;
        draw.material.metallic = clean ? FloatOf(material, "_Metallic") : 0.0f;
        draw.material.crystal = clean ? FloatOf(material, "_Crystal") : 0.0f;
        draws.push_back(draw);
    }
}

} // namespace spritz
