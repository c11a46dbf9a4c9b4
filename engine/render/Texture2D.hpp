#pragma once

#include "engine/render/Color.hpp"
#include "engine/render/DirtyRects.hpp"
#include "engine/render/RectInt.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode : std::uint8_t { Point, Bilinear };
enum class WrapMode : std::uint8_t { Clamp, Repeat };

// A texture whose pixels live on the CPU and stay readable: RGBA8, rows
// bottom-up, pixel (x, y) at x + y * width. Writes collect the rectangles they
// touched; Apply() hands them to the renderer, which sends only them to the
// GPU at its next draw (and nothing at all without a GL context). A brush
// stamp therefore costs the size of the brush, not of the texture, also
// where it wraps round an edge (see DirtyRects).
class Texture2D {
  public:
    // Sizes below one pixel become one pixel. Every pixel starts as `fill`.
    Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0}, std::string name = {});
    // A texture whose pixels are still on their way (decoded on another
    // thread): `arrival` gives them the first time anything reads or writes
    // them, a draw included, so that waits for this texture alone and a
    // texture nothing draws costs no memory here. Pixels that do not fit
    // (none, or another count) leave it clear, with a log line.
    using PixelArrival = std::function<std::vector<Color32>()>;
    Texture2D(int width, int height, PixelArrival arrival, std::string name = {});
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // A texture with the pixels of a PNG file (kept readable); null with a
    // log line when the file is missing or not a PNG.
    static std::shared_ptr<Texture2D> LoadPng(const std::filesystem::path& file);

    // True while the pixels are still on their way (see PixelArrival).
    bool pixelsPending() const { return static_cast<bool>(m_arrival); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // Unique for the life of the program; the renderer keys its GPU copy by it.
    std::uint64_t id() const { return m_id; }

    FilterMode filterMode() const { return m_filter; }
    void SetFilterMode(FilterMode mode) { m_filter = mode; }
    WrapMode wrapMode() const { return m_wrap; }
    void SetWrapMode(WrapMode mode) { m_wrap = mode; }

    // --- reading ---
    const std::vector<Color32>& GetPixels32() const { return Pixels(); }
    std::vector<Color> GetPixels() const;
    // Out-of-range coordinates are clamped to the border.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    // Bilinear sample at texture coordinate uv ((0, 0) is the bottom-left texel), clamped.
    Color GetPixelBilinear(float u, float v) const;

    // --- writing (each marks what it changed) ---
    // A whole image; ignored with a log line when the count is not width * height.
    void SetPixels32(std::span<const Color32> pixels);
    void SetPixels(std::span<const Color> pixels);
    // A block of blockWidth * blockHeight pixels, rows bottom-up, placed with
    // its bottom-left at (x, y); parts outside the texture are dropped.
    void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> block);
    void SetPixel32(int x, int y, Color32 color);
    void SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, Color32::FromColor(color)); }
    void Fill(Color32 color);
    // Direct access for hot loops that change pixels in place: the caller
    // promises to change nothing outside `willChange` (clipped to the texture).
    std::span<Color32> EditPixels(const RectInt& willChange);

    // Hands what changed since the last Apply() to the renderer.
    void Apply();

    // How many times Apply() handed changes on: what reads the CPU pixels
    // (not the GPU copy) tells by it that they changed.
    std::uint64_t changeCount() const { return m_changes; }

    // --- for the renderer ---
    // The rectangles to send at the next upload (empty: nothing to send).
    const DirtyRects& pendingUpload() const { return m_pendingUpload; }
    void MarkUploaded() { m_pendingUpload.Clear(); }
    RectInt bounds() const { return {0, 0, m_width, m_height}; }

  private:
    // The pixels, taken in first when they are still on their way.
    std::vector<Color32>& Pixels() const;
    void MarkChanged(const RectInt& rect);
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    }

    int m_width;
    int m_height;
    std::string m_name;
    std::uint64_t m_id;
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Clamp;
    mutable std::vector<Color32> m_pixels;
    mutable PixelArrival m_arrival; // empty once the pixels are in
    DirtyRects m_unapplied;
    std::uint64_t m_changes = 0;
    // Starts as the whole texture: the first upload sends everything.
    DirtyRects m_pendingUpload;
};

} // namespace engine
