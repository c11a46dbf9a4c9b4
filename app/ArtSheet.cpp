/*
 * Builds one PNG catalogue of the sprite images with their names, followed by a line of translated
 * text per language. WriteArtSheet loads the sprites and sample lines first, because their counts
 * fix the height of the sheet, then draws wash, title, grid and samples onto a single ARGB surface
 * and saves it. The drawing helpers write straight onto that surface, and a sprite or text that
 * cannot be rendered is logged and left out without stopping the sheet. Fonts may exist only
 * between TTF_Init and TTF_Quit, so they are confined to an inner scope.
 */
#include "app/ArtSheet.hpp"

#include "content/Catalog.hpp"
#include "engine/assets/Fonts.hpp"
#include "engine/core/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace spritz::app {
namespace {

constexpr int kColumns = 8;
constexpr int kCell = 220;
constexpr int kThumb = 196;
constexpr int kLabelHeight = 28;
constexpr int kMargin = 40;
constexpr int kTitleHeight = 90;
constexpr int kSampleHeight = 76;
constexpr SDL_Color kInk = {59, 63, 92, 255};

struct SurfaceCloser {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceCloser>;

// The keys whose texts make up each language's sample line.
constexpr std::string_view kSampleKeys[] = {"ID_LEVEL", "ID_PLAY_NOW", "ID_NEW_COLLECTION_ARE_AVAILABLE",
                                            "ID_COMPLETED", "ID_KITCHEN_WARE"};

struct Sprite {
    std::string name;
    Surface image;
};

// Looks only at the folder itself, not at subfolders, and takes names ending in exactly ".png". A
// folder that cannot be opened gives an empty list, and the sheet is then made without sprites.
std::vector<Sprite> LoadSprites(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        engine::Log::Error("art sheet: cannot list {}: {}", folder.string(), error.message());
    }
    // Directory iteration has no defined order, so sorting keeps each sprite in the same cell from
    // run to run.
    std::sort(files.begin(), files.end());
    std::vector<Sprite> sprites;
    for (const auto& file : files) {
        Surface loaded(IMG_Load(file.string().c_str()));
        if (!loaded) {
            engine::Log::Error("art sheet: cannot load {}: {}", file.string(), IMG_GetError());
            continue;
        }
        // SDL's software stretch needs source and target in one format, so sprites are converted
        // here to the format DrawSprite uses for its thumbnails.
        sprites.push_back({file.stem().string(),
                           Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0))});
    }
    return sprites;
}

// One line per language: its code, then the texts of the sample keys.
std::vector<std::string> SampleLines(const engine::Resources& resources) {
    // Sized before anything can fail: on an error the caller still gets one string per language,
    // and DrawText skips the empty ones.
    std::vector<std::string> lines(content::kLanguages.size());
    const auto table = resources.ReadText(content::kTextTable);
    pugi::xml_document document;
    if (!table || !document.load_buffer(table->data(), table->size())) {
        engine::Log::Error("art sheet: the text table is missing or broken; no sample lines");
        return lines;
    }
    for (std::size_t i = 0; i < content::kLanguages.size(); ++i) {
        const std::string code(content::kLanguages[i].code);
        lines[i] = code + ":";
        for (const auto key : kSampleKeys) {
            // The keys form the outer loop, so the texts follow the order of kSampleKeys whatever
            // the order of the records. A key without a record adds nothing, and a repeated ID
            // adds its text again.
            for (const auto& record : document.select_nodes("//record")) {
                if (record.node().child_value("ID") == key) {
                    lines[i] += "  " + std::string(record.node().child_value(code.c_str()));
                    if (key == "ID_LEVEL") {
                        lines[i] += "12";
                    }
                }
            }
        }
    }
    return lines;
}

void FillBackground(SDL_Surface* sheet) {
    // A soft vertical wash, the colour of the game's sky.
    for (int y = 0; y < sheet->h; ++y) {
        // Runs from 0 at the top to just under 1 at the bottom. Halfway down, red is 196 - 30 =
        // 166 and green is 232 - 15 = 217, while blue stays at 250.
        const double t = static_cast<double>(y) / sheet->h;
        const auto r = static_cast<Uint8>(196 - 60 * t), g = static_cast<Uint8>(232 - 30 * t);
        SDL_Rect row = {0, y, sheet->w, 1};
        SDL_FillRect(sheet, &row, SDL_MapRGB(sheet->format, r, g, 250));
    }
}

// x is the left edge of the text, or its middle when centred; y is the top. A null font or an
// empty text draws nothing and logs nothing.
void DrawText(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y, bool centred) {
    if (font == nullptr || text.empty()) {
        return;
    }
    Surface rendered(TTF_RenderUTF8_Blended(font, text.c_str(), kInk));
    if (!rendered) {
        engine::Log::Warning("art sheet: cannot render \"{}\": {}", text, TTF_GetError());
        return;
    }
    // Only the position matters to the blit, which clips at the sheet's edges, so a sample line
    // that is too long is cut off on the right.
    SDL_Rect at = {centred ? x - rendered->w / 2 : x, y, rendered->w, rendered->h};
    SDL_BlitSurface(rendered.get(), nullptr, sheet, &at);
}

void DrawSprite(SDL_Surface* sheet, SDL_Surface* image, int cellX, int cellY) {
    // Shrinks the longer side to kThumb but never enlarges: 392x100 gets scale 0.5 and becomes
    // 196x50, while 64x64 stays as it is. The lower bound of 1 below keeps a very thin sprite from
    // rounding to a zero-sized surface.
    const double scale = std::min(1.0, static_cast<double>(kThumb) / std::max(image->w, image->h));
    const int w = std::max(1, static_cast<int>(image->w * scale));
    const int h = std::max(1, static_cast<int>(image->h * scale));
    Surface thumb(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!thumb || SDL_SoftStretchLinear(image, nullptr, thumb.get(), nullptr) != 0) {
        engine::Log::Warning("art sheet: cannot scale a sprite: {}", SDL_GetError());
        return;
    }
    // The stretch copied the alpha values unchanged; blending here lets the background show
    // through the transparent parts.
    SDL_SetSurfaceBlendMode(thumb.get(), SDL_BLENDMODE_BLEND);
    // Centres the thumbnail across the cell and within a kThumb-high band starting 4 pixels down.
    // A 196x50 thumbnail lands 12 pixels right and 77 down, and even the tallest ends at 200,
    // above the label at 220.
    SDL_Rect at = {cellX + (kCell - w) / 2, cellY + (kThumb - h) / 2 + 4, w, h};
    SDL_BlitSurface(thumb.get(), nullptr, sheet, &at);
}

} // namespace

bool WriteArtSheet(const engine::Resources& resources, const std::filesystem::path& file) {
    if (TTF_Init() != 0) {
        engine::Log::Error("art sheet: cannot start the font renderer: {}", TTF_GetError());
        return false;
    }
    const std::vector<Sprite> sprites = LoadSprites(resources.Root() / "Sprite");
    const std::vector<std::string> samples = SampleLines(resources);
    // Rounds up to whole rows: 17 sprites give (17 + 7) / 8 = 3, and no sprites give 0.
    const int rows = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
    const int width = 2 * kMargin + kColumns * kCell;
    const int spritesTop = kMargin + kTitleHeight;
    // With 3 sprite rows this is 130 + 3 * 248 + 40 = 914. The drawing loops below use the same
    // offsets, so the layout constants must change for both together.
    const int samplesTop = spritesTop + rows * (kCell + kLabelHeight) + kMargin;
    const int height = samplesTop + static_cast<int>(samples.size()) * kSampleHeight + kMargin;

    bool written = false;
    {
        Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        const engine::FontHandle title = engine::OpenFont(resources, "Font/English", 44);
        const engine::FontHandle label = engine::OpenFont(resources, "Font/English", 15);
        const engine::FontHandle smallLabel = engine::OpenFont(resources, "Font/English", 11);
        if (sheet) {
            FillBackground(sheet.get());
            DrawText(sheet.get(), title.get(), "Spritz art sheet", kMargin, kMargin, false);
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                const int cellX = kMargin + static_cast<int>(i % kColumns) * kCell;
                const int cellY = spritesTop + static_cast<int>(i / kColumns) * (kCell + kLabelHeight);
                DrawSprite(sheet.get(), sprites[i].image.get(), cellX, cellY);
                // Long names get the small label so they stay inside their cell.
                int labelWidth = 0;
                TTF_SizeUTF8(label.get(), sprites[i].name.c_str(), &labelWidth, nullptr);
                // The limit is 212 pixels: a name of that width keeps the normal label, and one of
                // 213 gets the small one.
                TTF_Font* labelFont = labelWidth > kCell - 8 ? smallLabel.get() : label.get();
                DrawText(sheet.get(), labelFont, sprites[i].name, cellX + kCell / 2, cellY + kCell, true);
            }
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // SampleLines returns one entry per language, so the same index serves both lists.
                // The font closes at the end of each pass, so only one sample font is open at a
                // time.
                const engine::FontHandle font = engine::OpenFont(resources, content::kLanguages[i].font, 34);
                DrawText(sheet.get(), font.get(), samples[i], kMargin,
                         samplesTop + static_cast<int>(i) * kSampleHeight, false);
            }
            written = IMG_SavePNG(sheet.get(), file.string().c_str()) == 0;
            if (!written) {
                engine::Log::Error("art sheet: cannot write {}: {}", file.string(), IMG_GetError());
            }
        } else {
            engine::Log::Error("art sheet: cannot make a {}x{} image: {}", width, height, SDL_GetError());
        }
    } // fonts close before the font renderer stops
    // The branches above set a result instead of returning, so a failed surface or save also
    // reaches this call and it stays paired with TTF_Init.
    TTF_Quit();
    if (written) {
        engine::Log::Info("art sheet: {} sprites and {} sample lines in {}", sprites.size(), samples.size(),
                          file.string());
    }
    return written;
}

} // namespace spritz::app
