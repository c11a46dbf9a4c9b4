#include "tools/levelgen/CollectionPicture.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levelgen {
namespace {

using engine::Vec3;
using engine::Vec4;
using spritz::LevelImage;

// Seen as the collection screen shows a display: from the front, a little from above.
const Vec3 kEye{0.0f, 1.4f, -7.0f};
// Free space around the objects, in pixels of a 320 picture: more below,
// where the shadow falls.
constexpr float kSideMargin = 14.0f / 320.0f;
constexpr float kBottomMargin = 26.0f / 320.0f;
// The sprites' drop shadow: blurred, offset down, a quarter opaque, in the UI's shadow colour.
constexpr float kShadowBlur = 5.0f / 320.0f;
constexpr float kShadowDrop = 6.0f / 320.0f;
constexpr float kShadowOpacity = 0.28f;
const Vec3 kShadowColor{27.0f / 255.0f, 42.0f / 255.0f, 74.0f / 255.0f};
// The grey ramp of the plain pictures, dark to light, as in the other UI art.
const Vec3 kPlainDark{138.0f / 255.0f, 150.0f / 255.0f, 171.0f / 255.0f};
const Vec3 kPlainLight{214.0f / 255.0f, 220.0f / 255.0f, 229.0f / 255.0f};
// Rendered this many times finer than the picture, on top of the preview's own supersampling.
constexpr int kOversample = 2;

struct ViewBounds {
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
};

struct CameraFrame {
    Vec3 forward;
    Vec3 right;
    Vec3 up;
};

CameraFrame FrameOf(const spritz::PreviewCamera& camera) {
    const Vec3 forward = glm::normalize(camera.target - camera.position);
    const Vec3 right = glm::normalize(glm::cross(engine::kUp, forward));
    return {forward, right, glm::cross(forward, right)};
}

// Where the objects' corners land on the camera's image plane at unit distance.
ViewBounds Project(const std::vector<spritz::PreviewDraw>& draws, const spritz::PreviewCamera& camera) {
    const CameraFrame frame = FrameOf(camera);
    ViewBounds bounds;
    for (const spritz::PreviewDraw& draw : draws) {
        for (const Vec3& position : draw.mesh->positions) {
            const Vec3 d = Vec3(draw.world * Vec4(position, 1.0f)) - camera.position;
            const float z = std::max(glm::dot(d, frame.forward), 0.05f);
            const float x = glm::dot(d, frame.right) / z;
            const float y = glm::dot(d, frame.up) / z;
            bounds.left = std::min(bounds.left, x);
            bounds.right = std::max(bounds.right, x);
            bounds.bottom = std::min(bounds.bottom, y);
            bounds.top = std::max(bounds.top, y);
        }
    }
    return bounds;
}

// Aims the camera at the middle of the objects and narrows its field of view
// until they fill the picture inside the margins.
spritz::PreviewCamera FitCamera(const std::vector<spritz::PreviewDraw>& draws) {
    spritz::PreviewCamera camera;
    camera.position = kEye;
    camera.target = Vec3(0.0f);
    ViewBounds bounds;
    // Turning the camera moves the objects on its image plane a little
    // unevenly, so the aim is refined a few times.
    for (int pass = 0; pass < 4; ++pass) {
        bounds = Project(draws, camera);
        const CameraFrame frame = FrameOf(camera);
        const float depth = glm::dot(camera.target - camera.position, frame.forward);
        camera.target += (frame.right * (bounds.left + bounds.right) * 0.5f +
                          frame.up * (bounds.bottom + bounds.top) * 0.5f) *
                         depth;
    }
    const float width = std::max(bounds.right - bounds.left, 1e-3f);
    const float height = std::max(bounds.top - bounds.bottom, 1e-3f);
    // Half the picture's side, in image-plane units.
    const float half =
        std::max(width / (1.0f - 2.0f * kSideMargin), height / (1.0f - kSideMargin - kBottomMargin)) * 0.5f;
    camera.verticalFov = glm::degrees(2.0f * std::atan(half));
    // Lift the objects by half the extra bottom margin, so the shadow has its room.
    const CameraFrame frame = FrameOf(camera);
    const float depth = glm::dot(camera.target - camera.position, frame.forward);
    camera.target -= frame.up * ((kBottomMargin - kSideMargin) * half * depth);
    return camera;
}

// Colour and coverage per pixel, linear floats, straight (not premultiplied) colour.
struct CutOut {
    int size = 0;
    std::vector<Vec3> color;
    std::vector<float> alpha;
};

// The preview renderer paints a background under everything; drawn once over
// black and once over white, the difference of the two is exactly what the
// objects leave uncovered, so coverage and colour both come out clean at the
// antialiased edges.
CutOut RenderCutOut(const std::vector<spritz::PreviewDraw>& draws, const spritz::PreviewCamera& camera,
                    int size) {
    const int fine = size * kOversample;
    const LevelImage overBlack =
        spritz::RenderPreview(draws, camera, fine, fine, Vec4(0, 0, 0, 1), Vec4(0, 0, 0, 1));
    const LevelImage overWhite =
        spritz::RenderPreview(draws, camera, fine, fine, Vec4(1, 1, 1, 1), Vec4(1, 1, 1, 1));
    CutOut cut;
    cut.size = size;
    cut.color.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), Vec3(0.0f));
    cut.alpha.assign(cut.color.size(), 0.0f);
    constexpr float kSamples = static_cast<float>(kOversample * kOversample);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Vec3 premultiplied(0.0f);
            float coverage = 0.0f;
            for (int sy = 0; sy < kOversample; ++sy) {
                for (int sx = 0; sx < kOversample; ++sx) {
                    const std::uint8_t* black = overBlack.At(x * kOversample + sx, y * kOversample + sy);
                    const std::uint8_t* white = overWhite.At(x * kOversample + sx, y * kOversample + sy);
                    float uncovered = 0.0f;
                    for (int c = 0; c < 3; ++c) {
                        uncovered += static_cast<float>(white[c] - black[c]) / 255.0f;
                        premultiplied[c] += static_cast<float>(black[c]) / 255.0f;
                    }
                    coverage += 1.0f - std::clamp(uncovered / 3.0f, 0.0f, 1.0f);
                }
            }
            const std::size_t index =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
            cut.alpha[index] = coverage / kSamples;
            cut.color[index] =
                coverage > 0.0f ? glm::clamp(premultiplied / coverage, 0.0f, 1.0f) : Vec3(0.0f);
        }
    }
    return cut;
}

// A separable Gaussian blur of a square coverage map.
std::vector<float> Blur(const std::vector<float>& source, int size, float sigma) {
    const int radius = static_cast<int>(std::ceil(sigma * 3.0f));
    std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
    float total = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
        kernel[static_cast<std::size_t>(i + radius)] =
            std::exp(-static_cast<float>(i * i) / (2.0f * sigma * sigma));
        total += kernel[static_cast<std::size_t>(i + radius)];
    }
    for (float& weight : kernel) {
        weight /= total;
    }
    const auto at = [size](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
    };
    std::vector<float> across(source.size(), 0.0f);
    std::vector<float> result(source.size(), 0.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i) {
                const int sx = x + i;
                if (sx >= 0 && sx < size) {
                    sum += source[at(sx, y)] * kernel[static_cast<std::size_t>(i + radius)];
                }
            }
            across[at(x, y)] = sum;
        }
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i) {
                const int sy = y + i;
                if (sy >= 0 && sy < size) {
                    sum += across[at(x, sy)] * kernel[static_cast<std::size_t>(i + radius)];
                }
            }
            result[at(x, y)] = sum;
        }
    }
    return result;
}

// The shadow's coverage under each pixel: the objects' coverage blurred and
// moved down (rows run bottom-up, so down is towards row 0).
std::vector<float> ShadowOf(const CutOut& cut) {
    const int size = cut.size;
    const std::vector<float> blurred = Blur(cut.alpha, size, kShadowBlur * static_cast<float>(size));
    const int drop = static_cast<int>(std::lround(kShadowDrop * static_cast<float>(size)));
    std::vector<float> shadow(blurred.size(), 0.0f);
    for (int y = 0; y + drop < size; ++y) {
        for (int x = 0; x < size; ++x) {
            shadow[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                   static_cast<std::size_t>(x)] =
                blurred[static_cast<std::size_t>(y + drop) * static_cast<std::size_t>(size) +
                        static_cast<std::size_t>(x)] *
                kShadowOpacity;
        }
    }
    return shadow;
}

// The grey that stands for a colour in the plain picture: its lightness,
// squeezed into the soft grey ramp, so the objects keep a hint of their
// shading and read as themselves without showing their colours.
Vec3 PlainGrey(Vec3 color) {
    const float lightness = glm::dot(color, Vec3(0.3f, 0.59f, 0.11f));
    return glm::mix(kPlainDark, kPlainLight, std::clamp(0.1f + 0.65f * lightness, 0.0f, 1.0f));
}

// The objects over their shadow, as an RGBA8 image; `tone` picks each pixel's colour.
template <typename Tone>
LevelImage Compose(const CutOut& cut, const std::vector<float>& shadow, Tone tone) {
    LevelImage image;
    image.width = cut.size;
    image.height = cut.size;
    image.pixels.resize(cut.alpha.size() * 4);
    for (std::size_t i = 0; i < cut.alpha.size(); ++i) {
        const float top = cut.alpha[i];
        const float alpha = top + shadow[i] * (1.0f - top);
        const Vec3 color = alpha > 0.0f
                               ? (tone(cut.color[i]) * top + kShadowColor * shadow[i] * (1.0f - top)) / alpha
                               : Vec3(0.0f);
        for (int c = 0; c < 3; ++c) {
            image.pixels[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(color[c], 0.0f, 1.0f) * 255.0f));
        }
        image.pixels[i * 4 + 3] =
            static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    }
    return image;
}

} // namespace

PicturePair DrawCollectionPicture(const std::vector<spritz::PreviewDraw>& draws, int size) {
    const CutOut cut = RenderCutOut(draws, FitCamera(draws), size);
    const std::vector<float> shadow = ShadowOf(cut);
    return {Compose(cut, shadow, [](Vec3 color) { return color; }), Compose(cut, shadow, PlainGrey)};
}

} // namespace levelgen
