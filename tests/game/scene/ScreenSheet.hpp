/*
 * Shrinks bottom-up screen captures to a common height and lays them out left to right in one PNG
 * per file path. Add stores a reduced picture under its path and slot, then calls Write, which
 * rebuilds the whole sheet from the pictures kept so far. The shared instance holds those pictures
 * between calls, so a sheet grows as further slots arrive and the file on disk matches the latest
 * Add.
 */
#pragma once

#include "engine/assets/Png.hpp"
#include "engine/render/Color.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace spritz {

// Pictures of one screen at several window shapes, side by side at one
// height, written again as each shape comes: a sheet to look over at once.
class ScreenSheets {
  public:
    static constexpr int kHeight = 640;
    static constexpr int kGap = 12;

    // `pixels`: RGBA rows bottom-up, `width` x `height`; `slot` orders the shapes.
    void Add(const std::filesystem::path& file, int slot, const std::vector<engine::Color32>& pixels,
             int width, int height) {
        // A repeated slot replaces its picture, while a new one joins the sheet.
        Picture& picture = m_sheets[file.string()][slot];
        // Keeps the aspect ratio: a 360 x 1280 screen becomes 360 * 640 / 1280 = 180 wide. The
        // height must not be zero, and the floor of one keeps the later division by this width
        // defined.
        picture.width = std::max(1, width * kHeight / height);
        picture.pixels.assign(static_cast<std::size_t>(picture.width) * kHeight, engine::Color32{});
        // Each small pixel the average of the screen pixels it covers (rows top-down here).
        for (int y = 0; y < kHeight; ++y) {
            // Output rows run down while source rows run up, so the range is mirrored: with height
            // 1280, y = 0 covers source rows 1278 and 1279, the top two.
            const int y0 = height - 1 - (y + 1) * height / kHeight + 1;
            const int y1 = height - y * height / kHeight;
            for (int x = 0; x < picture.width; ++x) {
                const int x0 = x * width / picture.width;
                // Takes at least one column even when the picture is wider than the screen.
                const int x1 = std::max(x0 + 1, (x + 1) * width / picture.width);
                unsigned sum[3] = {0, 0, 0};
                unsigned count = 0;
                for (int sy = std::max(0, y0); sy < y1; ++sy) {
                    for (int sx = x0; sx < x1; ++sx) {
                        const engine::Color32 c = pixels[static_cast<std::size_t>(sy * width + sx)];
                        sum[0] += c.r;
                        sum[1] += c.g;
                        sum[2] += c.b;
                        ++count;
                    }
                }
                // A screen shorter than 640 can give an empty row range, and this avoids dividing
                // by zero.
                count = std::max(count, 1u);
                picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = {
                    static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
                    static_cast<std::uint8_t>(sum[2] / count), 255};
            }
        }
        Write(file);
    }

    static ScreenSheets& Instance() {
        static ScreenSheets sheets;
        return sheets;
    }

  private:
    struct Picture {
        int width = 0;
        std::vector<engine::Color32> pixels; // rows top-down
    };

    void Write(const std::filesystem::path& file) {
        const std::map<int, Picture>& pictures = m_sheets[file.string()];
        int width = kGap;
        // Pictures of 180 and 480 give 12 + 180 + 12 + 480 + 12 = 696; the second starts at 204.
        for (const auto& [slot, picture] : pictures) {
            width += picture.width + kGap;
        }
        const int height = kHeight + 2 * kGap;
        std::vector<engine::Color32> sheet(static_cast<std::size_t>(width) * height,
                                           engine::Color32{40, 40, 48, 255});
        int left = kGap;
        for (const auto& [slot, picture] : pictures) {
            for (int y = 0; y < kHeight; ++y) {
                std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width,
                            picture.width,
                            sheet.begin() + static_cast<std::ptrdiff_t>(y + kGap) * width + left);
            }
            left += picture.width + kGap;
        }
        // WritePng takes rows bottom-up.
        std::vector<engine::Color32> flipped(sheet.size());
        for (int y = 0; y < height; ++y) {
            std::copy_n(sheet.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                        flipped.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
        }
        std::filesystem::create_directories(file.parent_path());
        engine::WritePng(file, width, height,
                         {reinterpret_cast<const std::uint8_t*>(flipped.data()),
                          flipped.size() * sizeof(engine::Color32)});
    }

    std::map<std::string, std::map<int, Picture>> m_sheets;
};

} // namespace spritz
