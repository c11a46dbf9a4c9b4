/*
 * Holds a texture's pixels in main memory and tracks which rectangle of them still has to be
 * uploaded. Pixels are either filled at construction or produced by an arrival function on first
 * access, so the methods here reach them through Pixels(). Edits collect in m_unapplied, and
 * Apply() moves them on to m_pendingUpload; until then an edit is readable here but not pending. A
 * new texture starts with its whole area pending.
 */
#include "engine/render/Texture2D.hpp"

#include "engine/assets/Png.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Atomic, so textures made on different threads still get different ids; counting starts at 1.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

} // namespace

// Sizes below 1 become 1, so there is at least one pixel to clamp to. The pixel count and bounds()
// read the size, so m_width and m_height must stay declared before the members that use them.
Texture2D::Texture2D(int width, int height, Color32 fill, std::string name)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_name(std::move(name)),
      m_id(NextTextureId()),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill),
      m_pendingUpload(bounds()) {}

Texture2D::Texture2D(int width, int height, PixelArrival arrival, std::string name)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_name(std::move(name)),
      m_id(NextTextureId()), m_arrival(std::move(arrival)), m_pendingUpload(bounds()) {}

std::vector<Color32>& Texture2D::Pixels() const {
    if (m_arrival) {
        // Emptying m_arrival before the call makes the function run at most once, even if it
        // reaches this texture's pixels itself. This happens inside a const method, so a plain
        // read can be what fills m_pixels.
        const PixelArrival arrival = std::exchange(m_arrival, nullptr);
        m_pixels = arrival();
        // Index arithmetic elsewhere relies on exactly width times height pixels, so any other
        // count is replaced by a clear image of the right size.
        const std::size_t count = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
        if (m_pixels.size() != count) {
            Log::Error("Texture '{}': {} pixels arrived for its {}x{}; it stays clear", m_name,
                       m_pixels.size(), m_width, m_height);
            m_pixels.assign(count, Color32{0, 0, 0, 0});
        }
    }
    return m_pixels;
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::filesystem::path& file) {
    std::optional<PngImage> image = ReadPng(file);
    if (!image) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(image->width, image->height, Color32{}, file.stem().string());
    std::span<Color32> pixels = texture->EditPixels(texture->bounds());
    std::memcpy(pixels.data(), image->pixels.data(), pixels.size_bytes());
    texture->Apply();
    return texture;
}

std::vector<Color> Texture2D::GetPixels() const {
    const std::vector<Color32>& pixels = Pixels();
    std::vector<Color> colors(pixels.size());
    std::transform(pixels.begin(), pixels.end(), colors.begin(), [](Color32 p) { return p.ToColor(); });
    return colors;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    return Pixels()[Index(std::clamp(x, 0, m_width - 1), std::clamp(y, 0, m_height - 1))];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Subtracting 0.5 puts texel centres on whole numbers: at width 4, u = 0.5 gives fx = 1.5, an
    // even blend of columns 1 and 2. At u = 0, fx is -0.5 and x0 is -1, and at u = 1 the right
    // neighbour is column 4, so GetPixel is asked for coordinates one past either edge.
    const float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(m_width) - 0.5f;
    const float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(m_height) - 0.5f;
    // floor, not a bare cast: a cast would turn -0.5 into 0 and make the blend weight negative.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != Pixels().size()) {
        Log::Error("Texture '{}': {} pixels given for a {}x{} texture; ignored", m_name, pixels.size(),
                   m_width, m_height);
        return;
    }
    std::copy(pixels.begin(), pixels.end(), Pixels().begin());
    MarkChanged(bounds());
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
    if (pixels.size() != Pixels().size()) {
        Log::Error("Texture '{}': {} pixels given for a {}x{} texture; ignored", m_name, pixels.size(),
                   m_width, m_height);
        return;
    }
    std::transform(pixels.begin(), pixels.end(), Pixels().begin(),
                   [](const Color& c) { return Color32::FromColor(c); });
    MarkChanged(bounds());
}

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> block) {
    if (blockWidth <= 0 || blockHeight <= 0 ||
        block.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
        Log::Error("Texture '{}': a {}x{} block needs {} pixels, {} given; ignored", m_name, blockWidth,
                   blockHeight, static_cast<long long>(blockWidth) * blockHeight, block.size());
        return;
    }
    // A block may hang over the edges; only the part inside is copied and marked.
    const RectInt inside = RectInt::Intersect({x, y, blockWidth, blockHeight}, bounds());
    if (inside.empty()) {
        return;
    }
    std::vector<Color32>& pixels = Pixels();
    for (int row = inside.y; row < inside.yMax(); ++row) {
        // Rows of the source keep their full blockWidth stride even when clipped. A 4x2 block
        // placed at x = -1, y = 0 loses its first column, so its rows are read from offsets 1 and
        // 5.
        const std::size_t from = static_cast<std::size_t>(row - y) * static_cast<std::size_t>(blockWidth) +
                                 static_cast<std::size_t>(inside.x - x);
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(from), inside.width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(Index(inside.x, row)));
    }
    MarkChanged(inside);
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    // Writes outside are dropped, whereas GetPixel32 clamps to the nearest edge pixel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    Pixels()[Index(x, y)] = color;
    MarkChanged({x, y, 1, 1});
}

void Texture2D::Fill(Color32 color) {
    std::vector<Color32>& pixels = Pixels();
    std::fill(pixels.begin(), pixels.end(), color);
    MarkChanged(bounds());
}

// The span covers the whole texture, not just willChange, so index it by full rows. Writes outside
// willChange are not marked by this call. The marking happens before the caller writes, so call
// Apply() only once the writing is done.
std::span<Color32> Texture2D::EditPixels(const RectInt& willChange) {
    MarkChanged(RectInt::Intersect(willChange, bounds()));
    return Pixels();
}

void Texture2D::Apply() {
    // However many edits came before, one Apply() raises m_changes by one, and with nothing
    // unapplied it stays the same.
    if (!m_unapplied.empty()) {
        ++m_changes;
    }
    m_pendingUpload.Add(m_unapplied);
    m_unapplied.Clear();
}

void Texture2D::MarkChanged(const RectInt& rect) {
    m_unapplied.Add(rect);
}

} // namespace engine
