/*
 * Renders the levels, the collection displays and the tool icons into cells of one tall image and
 * writes it to disk. WriteContactSheet flattens the catalog into lists, sizes the sheet from their
 * row counts, then fills three stacked blocks: levels, displays, icons. The Render helpers each
 * return a finished cell, which is blitted into place, while TextureCache holds the decoded images
 * their draws need. Image y grows upwards, so rows are placed by subtracting from the height. A
 * level that fails to load leaves a blank cell and makes the exit code 1, but the sheet is still
 * written.
 */
#include "app/ContactSheet.hpp"

#include "engine/assets/Resources.hpp"
#include "engine/core/Log.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/level/LevelLoader.hpp"
#include "game/level/LevelPreview.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <string_view>

namespace spritz::app {
namespace {

namespace fs = std::filesystem;
using engine::Vec3;
using engine::Vec4;
using spritz::LevelImage;

constexpr int kCellWidth = 150;
constexpr int kCellHeight = 190;
constexpr int kLevelsPerRow = 6;
constexpr int kGap = 6;
// As many 128-pixel icons as fit the width set by the level cells: 13 * 134 + 6 = 1748 of 1842
// pixels. A fourteenth would need 1882.
constexpr int kToolsPerRow = 13;

const Vec4 kDirtyBottom{0.62f, 0.58f, 0.52f, 1.0f};
const Vec4 kDirtyTop{0.84f, 0.82f, 0.78f, 1.0f};
const Vec4 kCleanBottom{0.58f, 0.78f, 0.95f, 1.0f};
const Vec4 kCleanTop{0.93f, 0.97f, 1.0f, 1.0f};

// Decoded textures of one level, kept alive while its draws are rendered.
class TextureCache {
  public:
    // A null slot means the file was not tried yet; a slot holding an empty optional means it was
    // tried and failed. A broken file is therefore read and logged once, then gives null at once.
    // The returned pointer stays valid for the life of the cache, since later insertions do not
    // move the images.
    const LevelImage* Get(const fs::path& file) {
        auto& slot = m_images[file];
        if (!slot) {
            engine::AssetErrors errors;
            slot = std::make_unique<std::optional<LevelImage>>(
                spritz::ReadLevelImage(file, file.string(), "", errors));
            engine::LogAssetErrors(errors);
        }
        // The first star reaches the optional, so this tests whether decoding worked, not whether
        // the slot exists.
        return *slot ? &**slot : nullptr;
    }

  private:
    std::map<fs::path, std::unique_ptr<std::optional<LevelImage>>> m_images;
};

// Both looks share the same turn of -35 degrees and the same camera, so the dirty and clean cells
// line up. The caller passes one cache for the two calls, and textures they share are decoded
// once.
LevelImage RenderLevel(const spritz::LoadedLevel& level, bool dirty, TextureCache& textures) {
    std::vector<spritz::PreviewDraw> draws;
    spritz::AppendLevelDraws(
        level, dirty ? spritz::PreviewLook::Dirty : spritz::PreviewLook::Clean,
        glm::rotate(engine::Mat4(1.0f), glm::radians(-35.0f), Vec3(0, 1, 0)),
        [&textures](const fs::path& file) { return textures.Get(file); }, draws);
    spritz::PreviewCamera camera;
    camera.position = Vec3(0.0f, 1.2f, -7.0f);
    camera.verticalFov = 24.0f;
    return spritz::RenderPreview(draws, camera, kCellWidth, kCellHeight, dirty ? kDirtyBottom : kCleanBottom,
                                 dirty ? kDirtyTop : kCleanTop);
}

// A collection's 3D display: its clean objects where the display places them.
LevelImage RenderDisplay(const spritz::LevelCatalog& catalog, const std::vector<spritz::DisplayItem>& items) {
    // The levels are loaded completely before any draws are collected, because growing this vector
    // moves its elements and a draw may refer to its level. An item that does not load is left out
    // of the picture and does not count as a failure.
    std::vector<spritz::LoadedLevel> levels;
    std::vector<const spritz::DisplayItem*> placed; // the items whose level loaded, in step with levels
    for (const spritz::DisplayItem& item : items) {
        engine::AssetErrors errors;
        if (std::optional<spritz::LoadedLevel> level = spritz::LoadLevel(catalog.Path(item.level), errors)) {
            levels.push_back(std::move(*level));
            placed.push_back(&item);
        }
    }
    TextureCache textures;
    std::vector<spritz::PreviewDraw> draws;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const spritz::DisplayItem& item = *placed[i];
        // Read from right to left: the object is scaled, then turned, then moved, so neither its
        // scale nor its rotation affects its position.
        const engine::Mat4 placement = glm::translate(engine::Mat4(1.0f), item.position) *
                                       glm::mat4_cast(engine::EulerToQuat(item.rotation)) *
                                       glm::scale(engine::Mat4(1.0f), Vec3(item.scale));
        spritz::AppendLevelDraws(
            levels[i], spritz::PreviewLook::Clean, placement,
            [&textures](const fs::path& file) { return textures.Get(file); }, draws);
    }
    spritz::PreviewCamera camera;
    camera.position = Vec3(0.0f, 1.4f, -7.0f);
    camera.verticalFov = 26.0f;
    // Twice the cell width, the size of a dirty and clean pair, so displays fit the same column
    // grid as the levels.
    return spritz::RenderPreview(draws, camera, 2 * kCellWidth, kCellHeight, kCleanBottom, kCleanTop);
}

// Writes `number` at (x, y) in a tiny block font, so cells can be told apart.
void DrawNumber(LevelImage& image, int number, int x, int y) {
    // Each glyph is 15 cells, three per row from the top row down: "010 110 010 010 111" is the 1.
    static constexpr const char* kDigits[10] = {
        "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
        "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};
    const std::string text = std::to_string(number);
    constexpr int kScale = 2;
    for (std::size_t d = 0; d < text.size(); ++d) {
        const char* glyph = kDigits[text[d] - '0'];
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                const bool on = glyph[row * 3 + column] == '1';
                for (int sy = 0; sy < kScale; ++sy) {
                    for (int sx = 0; sx < kScale; ++sx) {
                        // A digit takes three columns plus one empty one, at two pixels each, so
                        // the second digit of 12 starts 8 pixels to the right.
                        const int px = x + (static_cast<int>(d) * 4 + column) * kScale + sx;
                        // Rows are subtracted because y grows upwards while the glyphs are stored
                        // from the top.
                        const int py = y - row * kScale - sy;
                        if (px >= 0 && py >= 0 && px < image.width && py < image.height) {
                            std::uint8_t* p = image.At(px, py);
                            p[0] = p[1] = p[2] = on ? 30 : p[0];
                        }
                    }
                }
            }
        }
    }
}

// A bonus picture drawn as round gems on its background.
LevelImage RenderPicture(const LevelImage& picture) {
    LevelImage cell;
    cell.width = kCellWidth;
    cell.height = kCellHeight;
    cell.pixels.assign(static_cast<std::size_t>(kCellWidth) * kCellHeight * 4, 255);
    // The largest whole number of pixels per gem that leaves about 10 pixels at each side. A 13x13
    // picture gets 130 / 13 = 10, which puts left at 10 and bottom at 30.
    const int step = std::max(1, (kCellWidth - 20) / std::max(picture.width, picture.height));
    const int left = (kCellWidth - step * picture.width) / 2;
    const int bottom = (kCellHeight - step * picture.height) / 2;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            std::uint8_t* p = cell.At(x, y);
            const int px = (x - left) / std::max(step, 1);
            const int py = (y - bottom) / std::max(step, 1);
            // The tests on x and y are needed besides those on px and py: integer division rounds
            // towards zero, so with left 10 and step 10, x = 5 gives px = 0 although it lies
            // outside the picture.
            const bool inside = x >= left && y >= bottom && px < picture.width && py < picture.height;
            const std::uint8_t* source = inside ? picture.At(px, py) : nullptr;
            // Pixels of exactly this colour count as empty squares, as does everything outside the
            // picture.
            const bool background =
                source == nullptr || (source[0] == 64 && source[1] == 224 && source[2] == 0);
            const float dx = static_cast<float>((x - left) % step) / static_cast<float>(step) - 0.5f;
            const float dy = static_cast<float>((y - bottom) % step) / static_cast<float>(step) - 0.5f;
            // Offsets run from -0.5 within a gem's square, and 0.16 is 0.4 squared, so a gem fills
            // the middle 80 percent of its square. A true result also means that source is not
            // null.
            const bool gem = !background && dx * dx + dy * dy < 0.16f;
            for (int c = 0; c < 3; ++c) {
                // Without a gem the three channels become 235, 225 and 215. The alpha keeps the
                // 255 set when the cell was filled.
                p[c] = gem ? source[c] : static_cast<std::uint8_t>(235 - 20 * c / 2);
            }
        }
    }
    return cell;
}

} // namespace

int WriteContactSheet(const fs::path& levelsFolder, const fs::path& file) {
    engine::AssetErrors errors;
    const std::optional<spritz::LevelCatalog> catalog =
        spritz::LoadLevelCatalog(levelsFolder / "catalog.json", errors);
    if (!catalog) {
        return 1;
    }
    // The order of this list sets the printed numbers. A level listed twice gets a cell and a
    // number for each listing.
    std::vector<std::string> levels = catalog->levels;
    for (const auto* collections : {&catalog->daily, &catalog->holiday}) {
        for (const spritz::CatalogCollection& collection : *collections) {
            levels.insert(levels.end(), collection.levels.begin(), collection.levels.end());
        }
    }
    const int rows = (static_cast<int>(levels.size()) + kLevelsPerRow - 1) / kLevelsPerRow;
    // Holds pointers into the catalog, which is const and outlives the list.
    std::vector<const std::vector<spritz::DisplayItem>*> displays;
    for (const spritz::CatalogGroup& group : catalog->groups) {
        displays.push_back(&group.display);
    }
    for (const auto* collections : {&catalog->daily, &catalog->holiday}) {
        for (const spritz::CatalogCollection& collection : *collections) {
            displays.push_back(&collection.display);
        }
    }
    const int displayRows = (static_cast<int>(displays.size()) + kLevelsPerRow - 1) / kLevelsPerRow;
    const int toolRows = (static_cast<int>(catalog->tools.size()) + kToolsPerRow - 1) / kToolsPerRow;
    const int width = kLevelsPerRow * (2 * kCellWidth + kGap) + kGap;
    // Each row brings its own gap and one more closes the edge. Icon rows use 128 pixels instead
    // of the cell height.
    const int height = (rows + displayRows) * (kCellHeight + kGap) + toolRows * (128 + kGap) + kGap;
    LevelImage sheet;
    sheet.width = width;
    sheet.height = height;
    // Gaps and cells that nothing is drawn into keep this fill value.
    sheet.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 60);
    int failures = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int column = static_cast<int>(i) % kLevelsPerRow;
        const int row = static_cast<int>(i) / kLevelsPerRow;
        const int x = kGap + column * (2 * kCellWidth + kGap);
        // This is the cell's lower edge. Row 0 starts at height - 196 and ends at height - 6,
        // leaving one gap above it.
        const int y = height - (row + 1) * (kCellHeight + kGap); // first row at the top
        engine::AssetErrors levelErrors;
        const std::optional<spritz::LoadedLevel> level =
            spritz::LoadLevel(catalog->Path(levels[i]), levelErrors);
        if (!level) {
            // The cell stays blank but its index is used up, so the numbers of later levels do not
            // shift.
            ++failures;
            continue;
        }
        // A new cache per level frees the decoded textures after each cell, so they do not pile up
        // over the whole catalog.
        TextureCache textures;
        if (level->descriptor.kind == spritz::LevelKind::Bonus) {
            const LevelImage picture = RenderPicture(*level->bonusPicture);
            // A bonus level is drawn in one look, so the same picture fills both halves of its
            // cell.
            spritz::Blit(sheet, picture, x, y);
            spritz::Blit(sheet, picture, x + kCellWidth, y);
            DrawNumber(sheet, static_cast<int>(i) + 1, x + 4, y + kCellHeight - 4);
            continue;
        }
        spritz::Blit(sheet, RenderLevel(*level, true, textures), x, y);
        spritz::Blit(sheet, RenderLevel(*level, false, textures), x + kCellWidth, y);
        // Drawn after the blits, which would otherwise cover it.
        DrawNumber(sheet, static_cast<int>(i) + 1, x + 4, y + kCellHeight - 4);
    }
    for (std::size_t i = 0; i < displays.size(); ++i) {
        const int column = static_cast<int>(i) % kLevelsPerRow;
        // Continues the row count below the levels: with 3 level rows, the first display goes in
        // row 3.
        const int row = rows + static_cast<int>(i) / kLevelsPerRow;
        const int x = kGap + column * (2 * kCellWidth + kGap);
        const int y = height - (row + 1) * (kCellHeight + kGap);
        spritz::Blit(sheet, RenderDisplay(*catalog, *displays[i]), x, y);
    }
    for (std::size_t i = 0; i < catalog->tools.size(); ++i) {
        TextureCache textures;
        // An icon that cannot be read leaves its place empty and does not change the exit code.
        if (const LevelImage* icon = textures.Get(catalog->Path(catalog->tools[i].icon))) {
            const int column = static_cast<int>(i) % kToolsPerRow;
            const int row = static_cast<int>(i) / kToolsPerRow;
            spritz::Blit(sheet, *icon, kGap + column * (128 + kGap),
                         height - (rows + displayRows) * (kCellHeight + kGap) - (row + 1) * (128 + kGap));
        }
    }
    if (!spritz::WriteLevelImage(file, sheet)) {
        engine::Log::Error("contact sheet: cannot write {}", file.string());
        return 1;
    }
    engine::Log::Info("contact sheet: {} levels ({} failed to load) written to {}", levels.size(), failures,
                      file.string());
    return failures == 0 ? 0 : 1;
}

} // namespace spritz::app
