#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/core/PopupName.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class PngDecoder;
class Texture2D;
struct AnimationClip;
class AnimatorController;
class Button;
class GameObject;
class Image;
class Resources;
struct Sprite;
} // namespace engine

namespace spritz {

// The controller every popup plays: trigger "Show" plays `show` and rests,
// trigger "Hide" plays `hide` and ends in the state "End" (the popup host
// then switches the popup off).
std::shared_ptr<const engine::AnimatorController>
ShowHideController(std::shared_ptr<engine::AnimationClip> show, std::shared_ptr<engine::AnimationClip> hide);

class UIPopup;

// The look shared by every screen: a bright sky palette, white cards with a
// blue rim, glossy pill buttons, rounded fonts, and one opening and closing
// animation for every popup.
namespace palette {
inline constexpr engine::Color kSky{0.47f, 0.78f, 0.96f};
inline constexpr engine::Color kInk{0.16f, 0.22f, 0.38f};     // titles and body text on cards
inline constexpr engine::Color kInkSoft{0.42f, 0.48f, 0.62f}; // secondary text on cards
inline constexpr engine::Color kBlue{0.20f, 0.56f, 0.95f};
inline constexpr engine::Color kGreen{0.33f, 0.80f, 0.36f};
inline constexpr engine::Color kOrange{0.98f, 0.60f, 0.16f};
inline constexpr engine::Color kPink{0.95f, 0.38f, 0.62f};
inline constexpr engine::Color kGold{0.98f, 0.74f, 0.16f};
inline constexpr engine::Color kTrack{0.88f, 0.91f, 0.96f};          // empty part of bars on cards
inline constexpr engine::Color kDim{0.05f, 0.08f, 0.18f, 0.55f};     // behind a popup
inline constexpr engine::Color kOutline{0.10f, 0.16f, 0.32f, 0.55f}; // soft shadow under HUD text
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace palette

// The pill buttons of the content ("Sprite/ButtonGreen", ...).
enum class ButtonColour { Green, Blue, Orange, Pink, Grey };

struct LabelStyle {
    int size = 56;
    engine::Color color = palette::kInk;
    engine::Text::Anchor alignment = engine::Text::Anchor::MiddleCenter;
    engine::FontStyle style = engine::FontStyle::Normal;
    bool numbers = false; // digits only: the rounded Latin face whatever the language
};

// Ready-made label styles.
namespace labels {
inline constexpr LabelStyle kTitle{72, palette::kWhite};  // on a popup's ribbon
inline constexpr LabelStyle kHeading{68, palette::kInk};  // on a card
inline constexpr LabelStyle kBody{50, palette::kInkSoft}; // on a card
inline constexpr LabelStyle kButton{60, palette::kWhite}; // on a pill button
inline constexpr LabelStyle kHud{64, palette::kWhite};    // over the game
inline constexpr LabelStyle kNumber{60, palette::kInk, engine::Text::Anchor::MiddleCenter,
                                    engine::FontStyle::Normal, true};
} // namespace labels

class Theme {
  public:
    // Fonts from the content (the language's own face for texts, the
    // English one for numbers); a missing font falls back to a system face.
    Theme(std::shared_ptr<const engine::Resources> resources, std::string language);
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;
    ~Theme();

    // Sprites are handed out at once, at their size, while their pixels are
    // decoded on worker threads (the screens are being built meanwhile); a
    // sprite's texture takes its pixels in when first drawn or read, waiting
    // for that one file alone. This cuts the pictures (PictureSprites) to
    // what they draw, and from then on a sprite is read when it is asked
    // for. Call it before anything is drawn.
    void FinishLoading() const;

    const std::string& language() const { return m_language; }
    // Where the content comes from (null in a scene built without content).
    const std::shared_ptr<const engine::Resources>& resources() const { return m_resources; }
    const std::string& textFont() const { return m_textFont; }
    const std::string& numberFont() const { return m_numberFont; }
    // The content font of a language code ("EN", "JP", "KR", "CNS", "CNT"); English for any other.
    static std::string_view FontOf(std::string_view language);

    // A content sprite by resource name ("Sprite/IconKey"), loaded once;
    // null (logged once) when the content lacks it, and the image then draws
    // its colour.
    std::shared_ptr<const engine::Sprite> Sprite(std::string_view name) const;
    // The content's card, pill button and progress-bar sprites with the
    // borders that keep their rounded ends when sliced.
    std::shared_ptr<const engine::Sprite> PanelSprite() const;
    std::shared_ptr<const engine::Sprite> ButtonSprite(ButtonColour colour) const;
    std::shared_ptr<const engine::Sprite> BarBackSprite() const;
    std::shared_ptr<const engine::Sprite> BarFillSprite() const;
    // A picture's plain and filled drawings (in that order), both cut to the
    // area either of them draws on, so that a picture fills its frame
    // instead of its margins and a fill over the plain one stays in register.
    std::pair<std::shared_ptr<const engine::Sprite>, std::shared_ptr<const engine::Sprite>>
    PictureSprites(std::string_view plain, std::string_view filled) const;

    // Popups: states "Idle", "Show", "Hide", "End"; the root fades and its
    // child "Panel" grows in with a little overshoot, then shrinks out.
    const std::shared_ptr<const engine::AnimatorController>& popupAnimator() const { return m_popup; }
    // Full-screen popups without a card (the HUD): a plain fade.
    const std::shared_ptr<const engine::AnimatorController>& fadeAnimator() const { return m_fade; }
    // Cheer banners: "idle" rests hidden; "action" pops in, holds and fades.
    const std::shared_ptr<const engine::AnimatorController>& cheerAnimator() const { return m_cheer; }
    // The collection preview's banner: the same, held for a couple of seconds.
    const std::shared_ptr<const engine::AnimatorController>& bannerAnimator() const { return m_banner; }

    // The text of a text key in the current language; the key itself
    // while no text table is loaded.
    std::string Localize(const std::string& key) const;

  private:
    // `measured`: the workers also measure the area the sprite draws, for a picture's cut.
    std::shared_ptr<const engine::Sprite> Sliced(std::string_view name, engine::Vec4 border,
                                                 bool measured) const;
    std::shared_ptr<const engine::Sprite> Decoded(const std::filesystem::path& file, engine::Vec4 border,
                                                  bool measured) const;
    // The texels a sprite draws, relative to its corner, as measured by a
    // worker (waiting for it) or else read here.
    std::optional<engine::UiRect> VisibleAreaOf(const std::shared_ptr<const engine::Sprite>& sprite) const;

    // A sprite texture whose drawn area a worker measures.
    struct Measuring {
        std::size_t ticket = 0;
        std::shared_ptr<const std::optional<engine::UiRect>> visible; // written by the worker
    };
    // A picture pair to be cut to its drawn area once its pixels are in.
    struct Trim {
        std::shared_ptr<const engine::Sprite> plain;
        std::shared_ptr<const engine::Sprite> filled;
        std::shared_ptr<engine::Sprite> plainCut;
        std::shared_ptr<engine::Sprite> filledCut;
    };

    std::shared_ptr<const engine::Resources> m_resources;
    std::string m_language;
    std::string m_textFont;
    std::string m_numberFont;
    std::shared_ptr<const engine::AnimatorController> m_popup;
    std::shared_ptr<const engine::AnimatorController> m_fade;
    std::shared_ptr<const engine::AnimatorController> m_cheer;
    std::shared_ptr<const engine::AnimatorController> m_banner;
    mutable std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>> m_sprites;
    mutable std::shared_ptr<engine::PngDecoder> m_decoder; // null once loading finished
    mutable std::map<const engine::Texture2D*, Measuring> m_measuring;
    // Every sprite texture whose pixels a worker decodes, with its ticket.
    mutable std::vector<std::pair<std::weak_ptr<engine::Texture2D>, std::size_t>> m_arriving;
    mutable std::vector<Trim> m_trims;
};

// The sprites cut to the smallest rectangle holding every visible texel of
// any of them: the same rectangle, measured from each sprite's own corner,
// for all. Null entries stay null; with nothing visible they stay whole.
std::vector<std::shared_ptr<const engine::Sprite>>
TrimmedTogether(std::vector<std::shared_ptr<const engine::Sprite>> sprites);

// Building blocks every screen is made of. Each returns the new element,
// a child of `parent` with a RectTransform (placed by the caller).
engine::GameObject& AddElement(engine::GameObject& parent, std::string name);
engine::Image& AddImage(engine::GameObject& parent, std::string name,
                        std::shared_ptr<const engine::Sprite> sprite, engine::Color color = palette::kWhite);
// A sprite at its own size (icons), anchored at `anchor`.
engine::Image& AddIcon(engine::GameObject& parent, std::string name,
                       std::shared_ptr<const engine::Sprite> sprite, engine::Vec2 anchor,
                       engine::Vec2 position, float scale = 1.0f);
// A label showing a literal text (numbers, names).
engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text,
                       const LabelStyle& style, const Theme& theme);
// A label showing a text key of the text table, in the language's font; it
// follows a language change.
engine::Text& AddTextLabel(engine::GameObject& parent, std::string name, const std::string& textKey,
                           const LabelStyle& style, const Theme& theme);
// A pill button with a caption text key (may be empty) of `size` canvas units.
engine::Button& AddPillButton(engine::GameObject& parent, std::string name, ButtonColour colour,
                              const std::string& captionKey, engine::Vec2 size, const Theme& theme);
// Marks a pill button as one that plays a rewarded video: the video icon in
// its left cap, the caption moved right of it.
void AddVideoIcon(engine::Button& button, const Theme& theme);
// A round icon button (settings, pause, close) at the sprite's size times `scale`.
engine::Button& AddIconButton(engine::GameObject& parent, std::string name, std::string_view spriteName,
                              float scale, const Theme& theme);

// Makes `label`'s font smaller, when its text (in the current language)
// would not fit `width` canvas units on one line, down to a size that still reads.
void FitOnOneLine(engine::Text& label, float width);
// The font size at which `text` stays on one line across a popup's ribbon:
// the title size when it fits, smaller for a long title (CJK glyphs count
// as wide ones), never below a size that still reads at a glance.
int RibbonTitleSize(std::string_view text);

// The money icon with the player's money beside it (a LabelMoney label),
// anchored at `anchor` (the point coins fly to).
engine::Image& AddMoneyCounter(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                               engine::Vec2 position, const Theme& theme);

// The frame of a centred popup: a full-screen root (dims the game and
// catches the pointer) with a CanvasGroup, the popup animator and a UIPopup
// named `name`; a card "Panel" of `panelSize` in the middle, and a ribbon
// "Ribbon" with the title key across its top edge when `titleKey` is not empty.
struct PopupFrame {
    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
    UIPopup* popup = nullptr;
};
PopupFrame AddPopupFrame(engine::GameObject& canvas, std::string objectName, PopupName name,
                         engine::Vec2 panelSize, const std::string& titleKey, const Theme& theme);

} // namespace spritz
