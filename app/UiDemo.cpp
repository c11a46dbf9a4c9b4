/*
 * Builds a sample result popup from the interface toolkit and runs it in the game loop. RunUiDemo
 * sets the loop's length and fonts, has BuildDemo fill the scene, and draws the interface as an
 * overlay on top of each rendered frame. BuildDemo composes the popup from the Child, Panel and
 * Label helpers, then attaches the animations that PopupAnimations defines. The Show trigger
 * starts the opening and the button fires Hide.
 */
#include "app/UiDemo.hpp"

#include "app/ContentFolder.hpp"
#include "app/Demo.hpp"
#include "engine/assets/Resources.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/render/GameLoop.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShapeSprites.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRenderer.hpp"
#include "game/scene/Theme.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace spritz::app {

namespace {

using namespace engine;

// The game's fonts, from the content folder; the same families from the
// system when the demo runs without built content.
struct DemoFonts {
    std::string latin = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    std::string japanese = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
};
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Switches to the content fonts only when both are found, so the demo never mixes one content font
// with one system font. The library receives the resources in the same step, because the short
// names are looked up there.
DemoFonts ChooseFonts() {
    DemoFonts fonts;
    auto content = spritz::app::DiscoverContent({});
    if (content && content->Find("Font/English") && content->Find("Font/Japanese")) {
        fonts.latin = "Font/English";
        fonts.japanese = "Font/Japanese";
        FontLibrary::Instance().SetResources(std::make_shared<Resources>(std::move(*content)));
    }
    return fonts;
}

constexpr Color kSky{0.47f, 0.78f, 0.96f};
constexpr Color kInk{0.16f, 0.22f, 0.38f};
constexpr Color kBlue{0.20f, 0.56f, 0.95f};
constexpr Color kGreen{0.33f, 0.80f, 0.36f};

// The opening: grows from 60 % with a little overshoot while fading in.
std::shared_ptr<const AnimatorController> PopupAnimations() {
    // The fade ends at 0.25 s, before the growth does at 0.4 s, so the overshoot is seen at full
    // opacity.
    auto show = std::make_shared<AnimationClip>();
    show->name = "Show";
    show->Track("", AnimatedProperty::Scale, {{0.0f, 0.6f, KeyEase::BackOut}, {0.4f, 1.0f}})
        .Track("", AnimatedProperty::Alpha, {{0.0f, 0.0f, KeyEase::QuadOut}, {0.25f, 1.0f}});
    // Closing mirrors the opening but is quicker: within 0.3 s the popup shrinks to 70 % and fades
    // out.
    auto hide = std::make_shared<AnimationClip>();
    hide->name = "Hide";
    hide->Track("", AnimatedProperty::Scale, {{0.0f, 1.0f, KeyEase::BackIn}, {0.3f, 0.7f}})
        .Track("", AnimatedProperty::Alpha, {{0.0f, 1.0f}, {0.3f, 0.0f}});
    return ShowHideController(std::move(show), std::move(hide));
}

GameObject& Child(Scene& scene, const char* name, GameObject& parent) {
    GameObject& object = scene.CreateObject(name, &parent.transform());
    RectOf(object);
    return object;
}

// Sliced drawing stretches the middle of the sprite and keeps its corners, so one rounded sprite
// serves panels of many sizes.
Image& Panel(Scene& scene, const char* name, GameObject& parent, const std::shared_ptr<const Sprite>& sprite,
             Color color) {
    GameObject& object = Child(scene, name, parent);
    Image& image = object.AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetType(Image::Type::Sliced);
    image.SetColor(color);
    return image;
}

Text& Label(Scene& scene, const char* name, GameObject& parent, std::string text, const std::string& font,
            int size, Color color) {
    GameObject& object = Child(scene, name, parent);
    Text& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFont(font);
    label.SetFontSize(size);
    label.SetFontStyle(FontStyle::Normal);
    label.SetColor(color);
    label.SetAlignment(Text::Anchor::MiddleCenter);
    return label;
}

// Creation order matters: later siblings cover earlier ones, so sky, dimming and popup are made
// from back to front, and shadows come before what casts them.
void BuildDemo(Scene& scene, const DemoFonts& fonts) {
    const auto rounded = RoundedRectSprite(56);
    const auto pill = RoundedRectSprite(40);
    const auto shadow = RoundedRectSprite(56, 28.0f);

    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    root.AddComponent<Canvas>();
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();

    // The game behind the popup, dimmed.
    Image& sky = Child(scene, "Sky", root).AddComponent<Image>();
    sky.rectTransform().Stretch();
    sky.SetColor(kSky);
    sky.SetRaycastTarget(false);
    Image& dim = Child(scene, "Dim", root).AddComponent<Image>();
    dim.rectTransform().Stretch();
    dim.SetColor({0.05f, 0.08f, 0.18f, 0.45f});

    GameObject& popup = Child(scene, "PopupResult", root);
    RectOf(popup).Place({0.5f, 0.5f}, {900, 1080}, {0, 40});
    popup.AddComponent<CanvasGroup>();

    Image& drop = Panel(scene, "Shadow", popup, shadow, {0.0f, 0.05f, 0.15f, 0.35f});
    // Negative insets let the shadow reach out past the popup's edges.
    drop.rectTransform().Stretch({-24, -40, -24, -8});
    drop.SetRaycastTarget(false);
    Panel(scene, "Panel", popup, rounded, Color::White()).rectTransform().Stretch();

    Image& header = Panel(scene, "Header", popup, rounded, kBlue);
    // The anchors span the popup's top edge, so the width is relative: 900 - 48 = 852 units,
    // leaving 24 on either side to match the 24 above.
    header.rectTransform().SetAnchors({0, 1}, {1, 1});
    header.rectTransform().SetPivot({0.5f, 1});
    header.rectTransform().SetSizeDelta({-48, 190});
    header.rectTransform().SetAnchoredPosition({0, -24});
    Text& title =
        Label(scene, "Title", header.gameObject(), "Level Complete!", fonts.latin, 84, Color::White());
    title.rectTransform().Stretch();

    Text& japanese = Label(scene, "TitleJapanese", popup, "ステージクリア！", fonts.japanese, 76, kInk);
    japanese.rectTransform().Place({0.5f, 1}, {820, 120}, {0, -320});
    Text& subtitle =
        Label(scene, "Subtitle", popup, "Kitchen collection", fonts.latin, 48, {0.42f, 0.48f, 0.62f, 1.0f});
    subtitle.rectTransform().Place({0.5f, 1}, {820, 80}, {0, -470});

    GameObject& bar = Child(scene, "Progress", popup);
    RectOf(bar).Place({0.5f, 1}, {600, 76}, {-60, -590});
    Image& back = Panel(scene, "Back", bar, pill, {0.88f, 0.91f, 0.96f, 1.0f});
    back.rectTransform().Stretch();
    Image& fill = Panel(scene, "Fill", bar, pill, kGreen);
    // The full stretch comes first and sets the margin of 8; the call below then pulls in the
    // right anchor. On a bar 600 wide, 0.66 puts that anchor at 396.
    fill.rectTransform().Stretch({8, 8, 8, 8});
    // The fill keeps its rounded ends: a sliced image whose right edge sits at 66 %.
    fill.rectTransform().SetAnchors({0, 0}, {0.66f, 1});
    Text& percent = Label(scene, "Percent", popup, "66%", fonts.latin, 56, kInk);
    // The bar, centred at -60 and 600 wide, ends at x = 240, which is where this label, centred at
    // 320 and 160 wide, begins.
    percent.rectTransform().Place({0.5f, 1}, {160, 76}, {320, -590});

    // The reward: a coin whose shine sweeps round (a radial fill) and the amount.
    const auto disc = RoundedRectSprite(64);
    Image& coin = Panel(scene, "Coin", popup, disc, {0.98f, 0.74f, 0.16f, 1.0f});
    coin.rectTransform().Place({0.5f, 1}, {128, 128}, {-100, -730});
    Image& shine = Panel(scene, "Shine", coin.gameObject(), disc, {1.0f, 0.88f, 0.38f, 1.0f});
    shine.SetType(Image::Type::Filled);
    shine.SetFillMethod(Image::FillMethod::Radial360);
    shine.SetFillOrigin(2);
    // A share of 0.35 covers 126 of the circle's 360 degrees.
    shine.SetFillAmount(0.35f);
    shine.rectTransform().Stretch({18, 18, 18, 18});
    Text& reward = Label(scene, "Reward", popup, "+150", fonts.latin, 80, {0.93f, 0.55f, 0.08f, 1.0f});
    // Left alignment replaces Label's centring, so the amount starts beside the coin however many
    // digits it has.
    reward.SetAlignment(Text::Anchor::MiddleLeft);
    reward.rectTransform().Place({0.5f, 1}, {300, 128}, {130, -730});

    Image& buttonShadow = Panel(scene, "ButtonShadow", popup, pill, {0.16f, 0.52f, 0.20f, 1.0f});
    // Same size as the button but 12 units lower, so a darker rim shows beneath it and gives the
    // button thickness.
    buttonShadow.rectTransform().Place({0.5f, 0}, {520, 170}, {0, 148});
    buttonShadow.SetRaycastTarget(false);
    GameObject& buttonObject = Child(scene, "ButtonNext", popup);
    RectOf(buttonObject).Place({0.5f, 0}, {520, 170}, {0, 160});
    Image& face = buttonObject.AddComponent<Image>();
    face.SetSprite(pill);
    face.SetType(Image::Type::Sliced);
    face.SetColor(kGreen);
    Button& button = buttonObject.AddComponent<Button>();
    // The popup is captured by reference and must outlive the button. Its Animator is looked up at
    // the click, since it is added further down, after this listener.
    button.onClick().AddListener([&popup] { popup.GetComponent<Animator>()->SetTrigger("Hide"); });
    Text& caption = Label(scene, "Caption", buttonObject, "Continue", fonts.latin, 64, Color::White());
    caption.rectTransform().Stretch();

    Animator& animator = popup.AddComponent<Animator>();
    // The controller goes in before the trigger, which names one of its animations.
    animator.SetController(PopupAnimations());
    animator.SetTrigger("Show");
}

} // namespace

// Takes the settings by value, so the changes here do not reach the caller.
int RunUiDemo(GameLoopSettings loop) {
    loop.frames = 0; // on screen: until the window closes
    if (!loop.screenshot.empty()) {
        constexpr int kRestingFrame = 60; // the opening takes 0.4 s; the shot shows the popup at rest
        // A requested frame 100 needs 101 frames; frame 10 still runs 60, and so does a screenshot
        // without a frame number.
        loop.frames =
            loop.screenshotFrame ? std::max(kRestingFrame, *loop.screenshotFrame + 1) : kRestingFrame;
    }
    // Set before the scene is built, so the fallback is in place when the labels choose their
    // fonts.
    FontLibrary::Instance().SetDefaultFont(kFallbackFont);
    Runtime runtime;
    BuildDemo(runtime.scene(), ChooseFonts());
    UiRenderer ui;
    // The callback refers to ui and runtime by reference; both stay alive because RunGameLoop
    // returns before they go out of scope.
    loop.drawOverlay = [&](Renderer& renderer) { ui.Draw(renderer, runtime.scene()); };
    return RunGameLoop(runtime, loop);
}

} // namespace spritz::app
