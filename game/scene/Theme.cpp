#include "game/scene/Theme.hpp"

#include "content/Catalog.hpp"
#include "engine/assets/PngDecoder.hpp"
#include "engine/assets/Resources.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/AnimatorController.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/scene/EagerAssets.hpp"
#include "game/services/LocalizeText.hpp"
#include "game/services/ServiceAccess.hpp"
#include "game/ui/UILabel.hpp"
#include "game/ui/UIPopup.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace spritz {

namespace {

using engine::AnimatedProperty;
using engine::KeyEase;

// System faces of the same families, for a run without built content.
constexpr const char* kSystemLatin = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr const char* kSystemCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

std::shared_ptr<const engine::AnimatorController> PopupController() {
    auto show = std::make_shared<engine::AnimationClip>();
    show->name = "Show";
    show->Track("", AnimatedProperty::Alpha, {{0.0f, 0.0f, KeyEase::QuadOut}, {0.2f, 1.0f}})
        .Track("Panel", AnimatedProperty::Scale, {{0.0f, 0.7f, KeyEase::BackOut}, {0.35f, 1.0f}});
    auto hide = std::make_shared<engine::AnimationClip>();
    hide->name = "Hide";
    hide->Track("", AnimatedProperty::Alpha, {{0.0f, 1.0f, KeyEase::QuadIn}, {0.25f, 0.0f}})
        .Track("Panel", AnimatedProperty::Scale, {{0.0f, 1.0f, KeyEase::BackIn}, {0.25f, 0.8f}});
    return ShowHideController(std::move(show), std::move(hide));
}

std::shared_ptr<const engine::AnimatorController> FadeController() {
    auto show = std::make_shared<engine::AnimationClip>();
    show->name = "Show";
    show->Track("", AnimatedProperty::Alpha, {{0.0f, 0.0f, KeyEase::QuadOut}, {0.2f, 1.0f}});
    auto hide = std::make_shared<engine::AnimationClip>();
    hide->name = "Hide";
    hide->Track("", AnimatedProperty::Alpha, {{0.0f, 1.0f, KeyEase::QuadIn}, {0.2f, 0.0f}});
    return ShowHideController(std::move(show), std::move(hide));
}

// "idle" holds the banner hidden; "action" pops it in with an overshoot,
// holds it until `fadeAt` seconds and fades it out, then rests again.
std::shared_ptr<const engine::AnimatorController> CheerController(float fadeAt) {
    constexpr float kSettled = 0.25f;
    constexpr float kFade = 0.25f;
    auto rest = std::make_shared<engine::AnimationClip>();
    rest->name = "Idle";
    rest->Track("", AnimatedProperty::Alpha, {{0.0f, 0.0f}});
    auto action = std::make_shared<engine::AnimationClip>();
    action->name = "Action";
    action
        ->Track("", AnimatedProperty::Scale,
                {{0.0f, 0.3f, KeyEase::BackOut},
                 {kSettled, 1.0f, KeyEase::Linear},
                 {fadeAt, 1.05f, KeyEase::QuadIn},
                 {fadeAt + kFade, 1.2f}})
        .Track("", AnimatedProperty::Alpha,
               {{0.0f, 0.0f, KeyEase::QuadOut},
                {0.12f, 1.0f, KeyEase::Hold},
                {fadeAt, 1.0f, KeyEase::QuadIn},
                {fadeAt + kFade, 0.0f}})
        .Track("", AnimatedProperty::RotationZ, {{0.0f, -8.0f, KeyEase::BackOut}, {kSettled, 0.0f}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", rest)
        .AddState("Action", action)
        .AnyStateOnTrigger("action", "Action")
        .AnyStateOnTrigger("idle", "Idle")
        .AfterClip("Action", "Idle");
    return controller;
}

// A cheer is read at a glance; the collection's banner stays while its
// name and reward arrive.
constexpr float kCheerFadeAt = 0.85f;
constexpr float kBannerFadeAt = 2.6f;

// Texels at or below this alpha are the soft edge of nothing.
constexpr std::uint8_t kVisibleAlpha = 12;

// The visible texels of the area [x0, x1) x [y0, y1) of a picture `width`
// texels wide whose texel i has the alpha alphaAt(i), relative to the area's
// corner; nullopt when none.
template <class AlphaAt>
std::optional<engine::UiRect> VisibleTexels(AlphaAt alphaAt, int width, int x0, int y0, int x1, int y1) {
    int minX = x1, minY = y1, maxX = x0 - 1, maxY = y0 - 1;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (alphaAt(static_cast<std::size_t>(x + y * width)) > kVisibleAlpha) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < minX) {
        return std::nullopt;
    }
    return engine::UiRect{static_cast<float>(minX - x0), static_cast<float>(minY - y0),
                          static_cast<float>(maxX - minX + 1), static_cast<float>(maxY - minY + 1)};
}

// The visible texels of a sprite, relative to its own corner; nullopt when none.
std::optional<engine::UiRect> VisibleArea(const engine::Sprite& sprite) {
    if (sprite.texture == nullptr) {
        return std::nullopt;
    }
    const engine::Texture2D& texture = *sprite.texture;
    const int x0 = std::max(0, static_cast<int>(sprite.pixels.x));
    const int y0 = std::max(0, static_cast<int>(sprite.pixels.y));
    const int x1 = std::min(texture.width(), static_cast<int>(sprite.pixels.x + sprite.pixels.width));
    const int y1 = std::min(texture.height(), static_cast<int>(sprite.pixels.y + sprite.pixels.height));
    const std::vector<engine::Color32>& texels = texture.GetPixels32();
    return VisibleTexels([&texels](std::size_t i) { return texels[i].a; }, texture.width(), x0, y0, x1, y1);
}

engine::UiRect Union(const engine::UiRect& a, const engine::UiRect& b) {
    const engine::Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    const engine::Vec2 high{std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y)};
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The sprites cut to `area` (measured from each one's own corner); all of them whole without one.
std::vector<std::shared_ptr<const engine::Sprite>>
CutTogether(std::vector<std::shared_ptr<const engine::Sprite>> sprites,
            const std::optional<engine::UiRect>& area) {
    if (!area) {
        return sprites;
    }
    for (auto& sprite : sprites) {
        if (sprite == nullptr) {
            continue;
        }
        auto cut = std::make_shared<engine::Sprite>(*sprite);
        cut->pixels = {sprite->pixels.x + area->x, sprite->pixels.y + area->y,
                       std::min(area->width, sprite->pixels.width - area->x),
                       std::min(area->height, sprite->pixels.height - area->y)};
        sprite = std::move(cut);
    }
    return sprites;
}

std::optional<engine::UiRect> UnionOf(const std::optional<engine::UiRect>& a,
                                      const std::optional<engine::UiRect>& b) {
    if (!a || !b) {
        return a ? a : b;
    }
    return Union(*a, *b);
}

// The band of the ribbon sprite that carries the title, above its tails,
// as insets (left, bottom, right, top).
constexpr engine::Vec4 kRibbonBand{110.0f, 50.0f, 110.0f, 40.0f};
constexpr float kRibbonBandWidth = 800.0f - 2.0f * 110.0f;
// A title keeps clear of the band's folded ends: it fills at most this much.
constexpr float kRibbonTitleWidth = 0.8f * kRibbonBandWidth;
constexpr int kSmallestTitle = 44;
// A pill's caption: its sides clear of the round caps, and never smaller than this.
constexpr float kCaptionSide = 40.0f;
constexpr int kSmallestCaption = 36;
// Advance of a glyph in ems: the rounded Latin face is wide, CJK and Hangul a full em.
constexpr float kLatinEm = 0.66f;
constexpr float kWideEm = 1.0f;
constexpr char32_t kFirstWide = 0x2E80;

// The width of `text` in ems, by code points (malformed bytes count as narrow).
float EmWidth(std::string_view text) {
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 1;
        char32_t code = length == 1 ? lead : static_cast<char32_t>(lead & (0x3F >> (length - 1)));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | static_cast<char32_t>(static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        width += code >= kFirstWide ? kWideEm : kLatinEm;
        i += length;
    }
    return width;
}

std::string ContentOrSystemFont(const engine::Resources* resources, std::string_view name,
                                const char* system) {
    if (resources != nullptr && resources->Find(name)) {
        return std::string{name};
    }
    engine::Log::Warning("Theme: font {} is not in the content; using {}", name, system);
    return system;
}

} // namespace

std::shared_ptr<const engine::AnimatorController>
ShowHideController(std::shared_ptr<engine::AnimationClip> show, std::shared_ptr<engine::AnimationClip> hide) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", nullptr)
        .AddState("Show", show)
        .AddState("Hide", hide)
        .AddState("End", nullptr)
        .AnyStateOnTrigger("Show", "Show")
        .AnyStateOnTrigger("Hide", "Hide")
        .AfterClip("Show", "Idle")
        .AfterClip("Hide", "End");
    return controller;
}

Theme::Theme(std::shared_ptr<const engine::Resources> resources, std::string language)
    : m_resources(std::move(resources)), m_language(std::move(language)), m_popup(PopupController()),
      m_fade(FadeController()), m_cheer(CheerController(kCheerFadeAt)),
      m_banner(CheerController(kBannerFadeAt)),
      m_decoder(EagerAssetLoading() ? nullptr : std::make_shared<engine::PngDecoder>()) {
    if (m_decoder) {
        // Until the first frame is drawn the workers decode only the pictures to cut: the
        // rest would compete with the window opening and the first frame, and a sprite the
        // first frame draws is decoded as it is drawn.
        m_decoder->HoldBack(true);
    }
    const std::string_view english = content::kLanguages.front().font;
    const std::string_view own = FontOf(m_language);
    m_numberFont = ContentOrSystemFont(m_resources.get(), english, kSystemLatin);
    m_textFont = ContentOrSystemFont(m_resources.get(), own, own == english ? kSystemLatin : kSystemCjk);
}

std::string_view Theme::FontOf(std::string_view language) {
    const auto found =
        std::find_if(content::kLanguages.begin(), content::kLanguages.end(),
                     [language](const content::Language& entry) { return entry.code == language; });
    return found != content::kLanguages.end() ? found->font : content::kLanguages.front().font;
}

std::shared_ptr<const engine::Sprite> Theme::Sprite(std::string_view name) const {
    return Sliced(name, engine::Vec4{0.0f}, false);
}

std::shared_ptr<const engine::Sprite> Theme::Sliced(std::string_view name, engine::Vec4 border,
                                                    bool measured) const {
    if (const auto cached = m_sprites.find(name); cached != m_sprites.end()) {
        return cached->second;
    }
    std::shared_ptr<const engine::Sprite> sprite;
    if (!engine::Resources::IsSafeName(name)) {
        engine::Log::Error("Theme: '{}' is not a sprite name", name);
    } else if (const auto path = m_resources != nullptr ? m_resources->PathOf(name) : std::nullopt) {
        sprite = m_decoder ? Decoded(*path, border, measured) : engine::LoadSprite(path->string(), border);
    } else {
        engine::Log::Warning("Theme: sprite {} is not in the content; drawn as a plain shape", name);
    }
    // Remembered even when missing, so the warning comes once.
    m_sprites.emplace(std::string{name}, sprite);
    return sprite;
}

namespace {

// A decoded picture as a texture keeps it: nothing when the file could not
// be decoded (the decoder said why), and the texture stays clear.
std::vector<engine::Color32> TexelsOf(const std::optional<engine::PngImage>& image) {
    std::vector<engine::Color32> texels;
    if (image) {
        texels.resize(image->pixels.size() / sizeof(engine::Color32));
        std::memcpy(texels.data(), image->pixels.data(), texels.size() * sizeof(engine::Color32));
    }
    return texels;
}

} // namespace

std::shared_ptr<const engine::Sprite> Theme::Decoded(const std::filesystem::path& file, engine::Vec4 border,
                                                     bool measured) const {
    const auto size = engine::ReadPngSize(file);
    if (!size) {
        return engine::LoadSprite(file.string(), border); // says what is wrong with the file
    }
    // A picture's drawn area is measured by the worker that decodes it.
    auto visible = measured ? std::make_shared<std::optional<engine::UiRect>>() : nullptr;
    engine::PngDecoder::AfterDecode measure;
    if (visible) {
        measure = [visible](engine::PngImage& image) {
            const auto alphaAt = [&image](std::size_t i) { return image.pixels[4 * i + 3]; };
            *visible = VisibleTexels(alphaAt, image.width, 0, 0, image.width, image.height);
        };
    }
    // Measured pictures are cut when loading finishes, before anything is drawn: they go first.
    const engine::PngDecoder::Ticket ticket =
        m_decoder->Submit(file, std::move(measure),
                          visible ? engine::PngDecoder::Place::First : engine::PngDecoder::Place::Last);
    // Drawn or read for the first time, the texture waits for its own file alone.
    auto texture = std::make_shared<engine::Texture2D>(
        size->first, size->second, [decoder = m_decoder, ticket] { return TexelsOf(decoder->Take(ticket)); },
        file.stem().string());
    if (visible) {
        m_measuring.emplace(texture.get(), Measuring{ticket, std::move(visible)});
    }
    m_arriving.emplace_back(texture, ticket);
    return engine::Sprite::FromTexture(std::move(texture), border);
}

std::optional<engine::UiRect>
Theme::VisibleAreaOf(const std::shared_ptr<const engine::Sprite>& sprite) const {
    if (sprite == nullptr) {
        return std::nullopt;
    }
    const auto measuring = m_measuring.find(sprite->texture.get());
    if (measuring == m_measuring.end()) {
        return VisibleArea(*sprite); // reads its pixels here, waiting for them
    }
    m_decoder->Wait(measuring->second.ticket);
    return *measuring->second.visible;
}

namespace {

// What a frame spends on taking in pixels that nothing has asked for yet.
constexpr std::size_t kTakeInBytesPerFrame = std::size_t{4} << 20;

// The sprite textures whose pixels are decoded but not yet taken in.
struct Undrawn {
    std::shared_ptr<engine::PngDecoder> decoder;
    std::vector<std::pair<std::weak_ptr<engine::Texture2D>, std::size_t>> textures; // in the order decoded
    std::size_t next = 0;
};

// Takes in the pixels of the next few decoded textures, up to a frame's
// share, and comes back next frame for more: the start's memory settles in
// its first seconds instead of whenever a screen first shows.
void TakeInEachFrame(std::weak_ptr<engine::MainThreadDispatcher> dispatcher,
                     std::shared_ptr<Undrawn> undrawn) {
    undrawn->decoder->HoldBack(false);
    std::size_t bytes = 0;
    while (undrawn->next < undrawn->textures.size() && bytes < kTakeInBytesPerFrame) {
        const auto& [weak, ticket] = undrawn->textures[undrawn->next];
        if (!undrawn->decoder->IsDone(ticket)) {
            break; // still decoding: next frame
        }
        if (const std::shared_ptr<engine::Texture2D> texture = weak.lock()) {
            bytes += texture->GetPixels32().size() * sizeof(engine::Color32);
        }
        ++undrawn->next;
    }
    const std::shared_ptr<engine::MainThreadDispatcher> queue = dispatcher.lock();
    if (undrawn->next < undrawn->textures.size() && queue != nullptr) {
        queue->Enqueue([dispatcher, undrawn] { TakeInEachFrame(dispatcher, undrawn); });
    }
}

} // namespace

void Theme::FinishLoading() const {
    if (!m_decoder) {
        return;
    }
    for (const Trim& trim : m_trims) {
        const auto trimmed = CutTogether({trim.plain, trim.filled},
                                         UnionOf(VisibleAreaOf(trim.plain), VisibleAreaOf(trim.filled)));
        if (trim.plainCut) {
            *trim.plainCut = *trimmed[0];
        }
        if (trim.filledCut) {
            *trim.filledCut = *trimmed[1];
        }
    }
    m_trims.clear();
    m_measuring.clear();
    // The textures keep the decoder while their pixels are still to come;
    // its workers leave once the files asked for so far are decoded.
    m_decoder->Close();
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (runtime == nullptr) {
        m_decoder->HoldBack(false); // no frames to wait for
    } else {
        auto undrawn = std::make_shared<Undrawn>(Undrawn{m_decoder, std::move(m_arriving), 0});
        runtime->dispatcher().Enqueue([dispatcher = std::weak_ptr(runtime->sharedDispatcher()), undrawn] {
            TakeInEachFrame(dispatcher, undrawn);
        });
    }
    m_arriving.clear();
    m_decoder.reset();
}

Theme::~Theme() {
    FinishLoading();
}

std::shared_ptr<const engine::Sprite> Theme::PanelSprite() const {
    return Sliced("Sprite/Panel", engine::Vec4{90.0f, 90.0f, 90.0f, 90.0f}, false);
}

std::shared_ptr<const engine::Sprite> Theme::ButtonSprite(ButtonColour colour) const {
    static constexpr std::array<std::string_view, 5> kNames = {"Sprite/ButtonGreen", "Sprite/ButtonBlue",
                                                               "Sprite/ButtonOrange", "Sprite/ButtonPink",
                                                               "Sprite/ButtonGrey"};
    return Sliced(kNames[static_cast<std::size_t>(colour)], engine::Vec4{74.0f, 40.0f, 74.0f, 40.0f}, false);
}

std::shared_ptr<const engine::Sprite> Theme::BarBackSprite() const {
    return Sliced("Sprite/ProgressBack", engine::Vec4{32.0f, 0.0f, 32.0f, 0.0f}, false);
}

std::shared_ptr<const engine::Sprite> Theme::BarFillSprite() const {
    return Sliced("Sprite/ProgressFill", engine::Vec4{32.0f, 0.0f, 32.0f, 0.0f}, false);
}

std::pair<std::shared_ptr<const engine::Sprite>, std::shared_ptr<const engine::Sprite>>
Theme::PictureSprites(std::string_view plain, std::string_view filled) const {
    if (!m_decoder) {
        const auto trimmed = TrimmedTogether({Sprite(plain), Sprite(filled)});
        return {trimmed[0], trimmed[1]};
    }
    // Cut once the workers have measured them (FinishLoading): handed out now, cut then.
    Trim trim{Sliced(plain, engine::Vec4{0.0f}, true), Sliced(filled, engine::Vec4{0.0f}, true), nullptr,
              nullptr};
    trim.plainCut = trim.plain ? std::make_shared<engine::Sprite>(*trim.plain) : nullptr;
    trim.filledCut = trim.filled ? std::make_shared<engine::Sprite>(*trim.filled) : nullptr;
    m_trims.push_back(trim);
    return {trim.plainCut, trim.filledCut};
}

std::vector<std::shared_ptr<const engine::Sprite>>
TrimmedTogether(std::vector<std::shared_ptr<const engine::Sprite>> sprites) {
    std::optional<engine::UiRect> area;
    for (const auto& sprite : sprites) {
        area = UnionOf(area, sprite != nullptr ? VisibleArea(*sprite) : std::nullopt);
    }
    return CutTogether(std::move(sprites), area);
}

std::string Theme::Localize(const std::string& key) const {
    return TextOf(key);
}

engine::GameObject& AddElement(engine::GameObject& parent, std::string name) {
    engine::GameObject& object = parent.scene().CreateObject(std::move(name), &parent.transform());
    engine::RectOf(object);
    return object;
}

engine::Image& AddImage(engine::GameObject& parent, std::string name,
                        std::shared_ptr<const engine::Sprite> sprite, engine::Color color) {
    engine::Image& image = AddElement(parent, std::move(name)).AddComponent<engine::Image>();
    if (sprite != nullptr && sprite->hasBorder()) {
        image.SetType(engine::Image::Type::Sliced);
    }
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    return image;
}

engine::Image& AddIcon(engine::GameObject& parent, std::string name,
                       std::shared_ptr<const engine::Sprite> sprite, engine::Vec2 anchor,
                       engine::Vec2 position, float scale) {
    const engine::Vec2 size = sprite != nullptr ? sprite->size() * scale : engine::Vec2{100.0f * scale};
    engine::Image& image = AddImage(parent, std::move(name), std::move(sprite));
    image.SetPreserveAspect(true);
    image.rectTransform().Place(anchor, size, position);
    return image;
}

engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text,
                       const LabelStyle& style, const Theme& theme) {
    engine::Text& label = AddElement(parent, std::move(name)).AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFont(style.numbers ? theme.numberFont() : theme.textFont());
    label.SetFontSize(style.size);
    label.SetFontStyle(style.style);
    label.SetColor(style.color);
    label.SetAlignment(style.alignment);
    return label;
}

engine::Text& AddTextLabel(engine::GameObject& parent, std::string name, const std::string& textKey,
                           const LabelStyle& style, const Theme& theme) {
    engine::Text& label = AddLabel(parent, std::move(name), theme.Localize(textKey), style, theme);
    label.gameObject().AddComponent<LocalizeText>().m_TextID = textKey;
    return label;
}

engine::Button& AddPillButton(engine::GameObject& parent, std::string name, ButtonColour colour,
                              const std::string& captionKey, engine::Vec2 size, const Theme& theme) {
    engine::Image& face = AddImage(parent, std::move(name), theme.ButtonSprite(colour));
    face.rectTransform().Place({0.5f, 0.5f}, size);
    face.SetBordersFollowHeight(true);
    engine::Button& button = face.gameObject().AddComponent<engine::Button>();
    if (!captionKey.empty()) {
        engine::Text& caption =
            AddTextLabel(face.gameObject(), "Caption", captionKey, labels::kButton, theme);
        // The pill's shadow takes the lower part of the sprite: centre on the face.
        caption.rectTransform().Stretch({kCaptionSide, 22.0f, kCaptionSide, 8.0f});
        FitOnOneLine(caption, size.x - 2.0f * kCaptionSide);
    }
    return button;
}

void AddVideoIcon(engine::Button& button, const Theme& theme) {
    engine::GameObject& face = button.gameObject();
    const float height = engine::RectOf(face).sizeDelta().y;
    const float icon = height * 0.5f;
    const float left = height * 0.3f;
    engine::Image& video = AddImage(face, "Video", theme.Sprite("Sprite/IconVideo"));
    video.SetPreserveAspect(true);
    video.SetRaycastTarget(false);
    // Level with the caption, on the face above the pill's shadow.
    video.rectTransform().Place({0.0f, 0.5f}, {icon, icon}, {left + icon * 0.5f, 7.0f});
    if (engine::Transform* caption = face.transform().Find("Caption")) {
        const float inset = left + icon + 10.0f;
        engine::RectOf(caption->gameObject()).Stretch({inset, 22.0f, kCaptionSide, 8.0f});
        FitOnOneLine(*caption->gameObject().GetComponent<engine::Text>(),
                     engine::RectOf(face).sizeDelta().x - inset - kCaptionSide);
    }
}

engine::Button& AddIconButton(engine::GameObject& parent, std::string name, std::string_view spriteName,
                              float scale, const Theme& theme) {
    engine::Image& icon =
        AddIcon(parent, std::move(name), theme.Sprite(spriteName), {0.5f, 0.5f}, {0.0f, 0.0f}, scale);
    return icon.gameObject().AddComponent<engine::Button>();
}

engine::Image& AddMoneyCounter(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                               engine::Vec2 position, const Theme& theme) {
    engine::Image& money =
        AddIcon(parent, std::move(name), theme.Sprite("Sprite/IconMoney"), anchor, position);
    engine::Text& amount = AddLabel(money.gameObject(), "Money", "0", labels::kHud, theme);
    amount.SetFont(theme.numberFont());
    amount.SetAlignment(engine::Text::Anchor::MiddleLeft);
    amount.rectTransform().Place({1.0f, 0.5f}, {300.0f, 100.0f}, {170.0f, 0.0f});
    amount.gameObject().AddComponent<UILabel>().m_LabelName = LabelName::LabelMoney;
    return money;
}

void FitOnOneLine(engine::Text& label, float width) {
    const float ems = EmWidth(label.text());
    if (ems > 0.0f && ems * static_cast<float>(label.fontSize()) > width) {
        label.SetFontSize(std::max(kSmallestCaption, static_cast<int>(width / ems)));
    }
}

int RibbonTitleSize(std::string_view text) {
    const float width = EmWidth(text);
    const int title = labels::kTitle.size;
    if (width * static_cast<float>(title) <= kRibbonTitleWidth) {
        return title;
    }
    return std::max(kSmallestTitle, static_cast<int>(kRibbonTitleWidth / width));
}

PopupFrame AddPopupFrame(engine::GameObject& canvas, std::string objectName, PopupName name,
                         engine::Vec2 panelSize, const std::string& titleKey, const Theme& theme) {
    PopupFrame frame;
    engine::Image& dim = AddImage(canvas, std::move(objectName), nullptr, palette::kDim);
    dim.rectTransform().Stretch();
    engine::GameObject& root = dim.gameObject();
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<engine::Animator>().SetController(theme.popupAnimator());
    frame.popup = &root.AddComponent<UIPopup>();
    frame.popup->m_PopUpName = name;
    frame.root = &root;

    engine::Image& panel = AddImage(root, "Panel", theme.PanelSprite());
    panel.rectTransform().Place({0.5f, 0.5f}, panelSize);
    frame.panel = &panel.gameObject();
    if (!titleKey.empty()) {
        engine::Image& ribbon =
            AddIcon(*frame.panel, "Ribbon", theme.Sprite("Sprite/Ribbon"), {0.5f, 1.0f}, {0.0f, 10.0f});
        engine::Text& title = AddTextLabel(ribbon.gameObject(), "Title", titleKey, labels::kTitle, theme);
        title.rectTransform().Stretch(kRibbonBand);
        // One line always: a wrapped title would lose its second line to the band.
        title.SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
        title.SetFontSize(RibbonTitleSize(title.text()));
    }
    root.SetActive(false);
    return frame;
}

} // namespace spritz
