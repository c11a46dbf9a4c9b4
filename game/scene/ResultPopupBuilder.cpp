#include "game/scene/ResultPopupBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/AnimationClip.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/AnimatorController.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/ButtonShop.hpp"
#include "game/scene/GameLinks.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/PopupResult.hpp"
#include "game/ui/UIButton.hpp"

#include <string>

namespace spritz {

namespace {

constexpr engine::Vec2 kPanelSize{900.0f, 1060.0f};
constexpr engine::Vec2 kPictureFrame{800.0f, 620.0f};
constexpr float kKeyGap = 190.0f;
constexpr engine::Color kBlackBackdrop{0.02f, 0.03f, 0.08f, 0.78f};
constexpr engine::Color kPurpleBackdrop{0.36f, 0.18f, 0.55f, 0.92f};
constexpr engine::Color kPlainPicture{1.0f, 1.0f, 1.0f, 0.9f}; // the not-yet-collected part
constexpr engine::Color kShineTint{1.0f, 0.93f, 0.55f, 0.85f};

struct PictureSets {
    std::vector<PopupResult::SpriteRef> filled;
    std::vector<PopupResult::SpriteRef> plain;
};

PictureSets Pictures(const Theme& theme, const auto& pictures) {
    PictureSets sets;
    for (const content::CollectionPicture& picture : pictures) {
        auto [plain, filled] = theme.PictureSprites(picture.plain, picture.filled);
        sets.plain.push_back(std::move(plain));
        sets.filled.push_back(std::move(filled));
    }
    return sets;
}

// A full-screen backdrop that catches every tap meant for what lies below it.
engine::Image& AddBackdrop(engine::GameObject& parent, std::string name, engine::Color color) {
    engine::Image& backdrop = AddImage(parent, std::move(name), nullptr, color);
    backdrop.rectTransform().Stretch();
    return backdrop;
}

engine::Button& AddRoleButton(engine::GameObject& parent, std::string name, std::string_view sprite,
                              ButtonName role, engine::Vec2 anchor, engine::Vec2 position,
                              const Theme& theme) {
    engine::Button& button = AddIconButton(parent, std::move(name), sprite, 1.0f, theme);
    engine::RectOf(button.gameObject())
        .Place(anchor, engine::RectOf(button.gameObject()).sizeDelta(), position);
    button.gameObject().AddComponent<UIButton>().m_ButtonName = role;
    return button;
}

// The badge on the shop button: a tool can be bought now.
void AddShopBadge(engine::GameObject& button, const Theme& theme) {
    engine::Image& badge =
        AddIcon(button, "Badge", theme.Sprite("Sprite/Badge"), {1.0f, 1.0f}, {-18.0f, -18.0f}, 0.7f);
    badge.SetColor(palette::kPink);
    badge.SetRaycastTarget(false);
    badge.gameObject().SetTag("Badge"); // the bot goes where a badge calls
    AddLabel(badge.gameObject(), "Mark", "!", labels::kButton, theme).rectTransform().Stretch();
    button.AddComponent<ButtonShop>().m_Noti = &badge.gameObject();
}

// The keys held, large in the middle of the card over a shine: a row of
// three slots with a key in each one earned.
void BuildKeys(PopupResult& result, engine::GameObject& content, const Theme& theme) {
    engine::Image& shine =
        AddIcon(content, "Shine", theme.Sprite("Sprite/Shine"), {0.5f, 0.5f}, {0.0f, 60.0f}, 1.8f);
    shine.SetColor(kShineTint);
    shine.SetRaycastTarget(false);
    engine::GameObject& keys = AddElement(content, "Keys");
    engine::RectOf(keys).Place({0.5f, 0.5f}, {3.0f * kKeyGap, 200.0f}, {0.0f, 60.0f});
    result.m_Key = &keys;
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 at{kKeyGap * static_cast<float>(i - 1), 0.0f};
        AddIcon(keys, "KeySlot" + std::to_string(i), theme.Sprite("Sprite/IconKeySlot"), {0.5f, 0.5f}, at,
                1.3f)
            .SetRaycastTarget(false);
        engine::Image& key =
            AddIcon(keys, "Key" + std::to_string(i), theme.Sprite("Sprite/IconKey"), {0.5f, 0.5f}, at, 1.3f);
        key.SetRaycastTarget(false);
        result.m_Keys.push_back(&key.gameObject());
    }
    // What the keys are for.
    AddTextLabel(content, "KeysHint", "ID_GET_3_KEYS", labels::kBody, theme)
        .rectTransform()
        .Place({0.5f, 0.5f}, {700.0f, 90.0f}, {0.0f, -115.0f});
}

// The card of the normal result: the level on the ribbon, "Completed!", the
// keys held and the next-level button; a row of shop, settings and
// collections under the card. The card stays opaque; only what is on and
// around it fades in.
void BuildNormal(PopupResult& result, engine::GameObject& panel, const Theme& theme) {
    result.m_Normal = &panel;
    engine::GameObject& content = AddElement(panel, "Content");
    engine::RectOf(content).Stretch();
    result.m_GroupNormal = &content.AddComponent<engine::CanvasGroup>();

    engine::Image& ribbon =
        AddIcon(content, "Ribbon", theme.Sprite("Sprite/Ribbon"), {0.5f, 1.0f}, {0.0f, 10.0f});
    result.m_TextLevel = &AddLabel(ribbon.gameObject(), "TextLevel", "", labels::kTitle, theme);
    result.m_TextLevel->rectTransform().Stretch({130.0f, 50.0f, 130.0f, 40.0f});

    engine::Text& heading = AddTextLabel(content, "TextCompleted", "ID_COMPLETED", labels::kHeading, theme);
    heading.SetFontSize(84);
    heading.rectTransform().Place({0.5f, 1.0f}, {780.0f, 120.0f}, {0.0f, -220.0f});
    BuildKeys(result, content, theme);

    engine::Button& next =
        AddPillButton(content, "ButtonNext", ButtonColour::Green, "ID_NEXT", {520.0f, 170.0f}, theme);
    next.gameObject().SetTag("Primary");
    engine::RectOf(next.gameObject()).SetAnchoredPosition({0.0f, -330.0f});
    next.onClick().AddListener([&result] { result.OnNextLevel(); });

    constexpr float kRowY = -130.0f; // below the card's bottom edge
    constexpr float kRowGap = 230.0f;
    engine::Button& shop = AddRoleButton(content, "ButtonShop", "Sprite/IconShop", ButtonName::ButtonShop,
                                         {0.5f, 0.0f}, {-kRowGap, kRowY}, theme);
    AddShopBadge(shop.gameObject(), theme);
    result.m_Buttons.push_back(&shop.gameObject());
    result.m_ButtonSetting = &AddRoleButton(content, "ButtonSetting", "Sprite/IconSettings",
                                            ButtonName::ButtonSetting, {0.5f, 0.0f}, {0.0f, kRowY}, theme)
                                  .gameObject();
    result.m_Buttons.push_back(&AddRoleButton(content, "ButtonInventory", "Sprite/IconInventory",
                                              ButtonName::ButtonInventory, {0.5f, 0.0f}, {kRowGap, kRowY},
                                              theme)
                                    .gameObject());
}

// The money counter coins fly to, over the daily reward's card.
void BuildMoneyCounter(PopupResult& result, engine::GameObject& root, const Theme& theme) {
    engine::Image& money = AddMoneyCounter(root, "Diamond", {0.5f, 1.0f}, {-60.0f, -330.0f}, theme);
    result.m_Diamond = &money.gameObject();
}

// A slow breath of the hint's size and brightness, for as long as it shows.
std::shared_ptr<const engine::AnimatorController> PulseLoop() {
    using engine::KeyEase;
    auto pulse = std::make_shared<engine::AnimationClip>();
    pulse->name = "Pulse";
    pulse->loop = true;
    pulse
        ->Track("", engine::AnimatedProperty::Scale,
                {{0.0f, 1.0f, KeyEase::QuadOut}, {0.8f, 1.06f, KeyEase::QuadIn}, {1.6f, 1.0f}})
        .Track("", engine::AnimatedProperty::Alpha,
               {{0.0f, 0.75f, KeyEase::QuadOut}, {0.8f, 1.0f, KeyEase::QuadIn}, {1.6f, 0.75f}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Pulse", pulse);
    return controller;
}

// "Tap to continue" as the collection card's last line, shown once the
// backdrop may be tapped away: on the card it stands clear of the buttons
// that show through the backdrop.
void BuildTapHint(PopupResult& result, engine::GameObject& card, const Theme& theme) {
    LabelStyle style = labels::kBody;
    style.size = 54;
    style.color = palette::kInk; // dark enough on the card at the pulse's faintest
    engine::Text& hint = AddTextLabel(card, "TapToContinue", "ID_TAP_TO_CONTINUE", style, theme);
    hint.rectTransform().Place({0.5f, 0.0f}, {800.0f, 80.0f}, {0.0f, 75.0f});
    hint.SetRaycastTarget(false); // the tap is the backdrop's
    hint.gameObject().AddComponent<engine::Animator>().SetController(PulseLoop());
    hint.gameObject().SetActive(false);
    result.m_TapToContinue = &hint.gameObject();
}

// The collection's picture filling up over a dark backdrop; a tap on the
// backdrop closes it once the fill is done, and a hint then says so.
void BuildCollectionPanel(PopupResult& result, engine::GameObject& root, const Theme& theme) {
    engine::Image& black = AddBackdrop(root, "Black", kBlackBackdrop);
    engine::Button& closer = black.gameObject().AddComponent<engine::Button>();
    closer.onClick().AddListener([&result] { result.OnCloseBlack(); });
    // The whole screen takes the tap: a backdrop that squeezed or darkened
    // while pressed would uncover the edges and lose a release there.
    closer.SetPressedScale(1.0f);
    engine::Button::Colors still = closer.colors();
    still.highlighted = still.normal;
    still.pressed = still.normal;
    closer.SetColors(still);
    result.m_Black = &black.gameObject();

    // Over the result card and up past its ribbon, which fades in behind it.
    engine::Image& card = AddImage(root, "NewCollection", theme.PanelSprite());
    card.rectTransform().Place({0.5f, 0.5f}, {900.0f, 1200.0f}, {0.0f, 70.0f});
    card.SetRaycastTarget(false); // taps go through to the backdrop
    result.m_NewCollection = &card.gameObject();

    // The pictures are cut to what they draw, so fitting them to the frame
    // makes the object itself large and the fill climbs over the object.
    engine::GameObject& frame = AddElement(card.gameObject(), "Picture");
    engine::RectOf(frame).Place({0.5f, 0.5f}, kPictureFrame, {0.0f, 10.0f});
    const auto addPicture = [&frame](const char* name, engine::Color color) -> engine::Image& {
        engine::Image& image = AddImage(frame, name, nullptr, color);
        image.rectTransform().Stretch();
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        return image;
    };
    result.m_ProgressImageBase = &addPicture("Plain", kPlainPicture);
    engine::Image& filled = addPicture("Filled", palette::kWhite);
    filled.SetType(engine::Image::Type::Filled);
    filled.SetFillMethod(engine::Image::FillMethod::Vertical);
    filled.SetFillOrigin(0);
    filled.SetFillAmount(0.0f);
    result.m_ProgressImage = &filled;

    result.m_ProgressName = &AddLabel(card.gameObject(), "Name", "", labels::kHeading, theme);
    result.m_ProgressName->rectTransform().Place({0.5f, 1.0f}, {800.0f, 180.0f}, {0.0f, -120.0f});
    result.m_ProgressText = &AddLabel(card.gameObject(), "Percent", "0%", labels::kNumber, theme);
    result.m_ProgressText->SetFontSize(96);
    result.m_ProgressText->SetColor(palette::kBlue);
    result.m_ProgressText->rectTransform().Place({0.5f, 0.0f}, {500.0f, 130.0f}, {0.0f, 195.0f});
    BuildTapHint(result, card.gameObject(), theme);
}

// The reward of a finished daily collection: claim, or claim three times for a video.
void BuildDailyCompleted(PopupResult& result, engine::GameObject& root, const Theme& theme) {
    result.m_Purple = &AddBackdrop(root, "Purple", kPurpleBackdrop).gameObject();

    engine::Image& card = AddImage(root, "DailyCompleted", theme.PanelSprite());
    card.rectTransform().Place({0.5f, 0.5f}, {860.0f, 900.0f});
    result.m_DailyCompleted = &card.gameObject();
    engine::Text& title =
        AddTextLabel(card.gameObject(), "Title", "ID_DAILY_COMPLETED", labels::kHeading, theme);
    title.SetFontSize(56); // the longest (Japanese) title still on one line
    title.rectTransform().Place({0.5f, 1.0f}, {780.0f, 140.0f}, {0.0f, -110.0f});

    engine::Image& reward = AddIcon(card.gameObject(), "Icon100", theme.Sprite("Sprite/IconMoney"),
                                    {0.5f, 0.66f}, {0.0f, 0.0f}, 1.8f);
    engine::Text& amount = AddLabel(reward.gameObject(), "Amount", "100", labels::kNumber, theme);
    amount.rectTransform().Place({0.5f, 0.0f}, {300.0f, 100.0f}, {0.0f, -60.0f});
    result.m_Icon100 = &reward.transform();

    engine::Button& triple = AddPillButton(card.gameObject(), "ButtonClaimX3", ButtonColour::Orange,
                                           "ID_CLAIM_X3", {560.0f, 160.0f}, theme);
    engine::RectOf(triple.gameObject()).SetAnchoredPosition({0.0f, -200.0f});
    triple.gameObject().SetTag("Reward"); // the bot watches every rewarded video offered
    AddVideoIcon(triple, theme);
    triple.onClick().AddListener([&result] { result.OnX3Daily(); });
    result.m_ButtonClaimX3 = &triple.gameObject();

    engine::Button& claim = AddPillButton(card.gameObject(), "ButtonClaim", ButtonColour::Green, "ID_CLAIM",
                                          {400.0f, 130.0f}, theme);
    claim.gameObject().SetTag("Primary");
    engine::RectOf(claim.gameObject()).SetAnchoredPosition({0.0f, -360.0f});
    claim.onClick().AddListener([&result] { result.OnClaimDaily(); });
    result.m_ButtonClaim = &claim.gameObject();
}

} // namespace

void BuildResultPopup(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene) {
    PopupFrame frame = AddPopupFrame(canvas, "PopupResult", PopupName::PopupResult, kPanelSize, "", theme);
    engine::GameObject& root = *frame.root;
    auto& result = root.AddComponent<PopupResult>();
    result.m_Links = MakePopupResultLinks();
    const PictureSets groups = Pictures(theme, content::kGroupPictures);
    const PictureSets daily = Pictures(theme, content::kDailyPictures);
    const PictureSets holiday = Pictures(theme, content::kHolidayPictures);
    result.m_InventorySprite = groups.filled;
    result.m_InventoryDailySprite = daily.filled;
    result.m_InventoryHolidaySprite = holiday.filled;
    result.m_InventoryPlainSprite = groups.plain;
    result.m_InventoryDailyPlainSprite = daily.plain;
    result.m_InventoryHolidayPlainSprite = holiday.plain;

    BuildNormal(result, *frame.panel, theme);
    BuildCollectionPanel(result, root, theme);
    BuildDailyCompleted(result, root, theme);
    BuildMoneyCounter(result, root, theme); // over the purple backdrop
    for (engine::GameObject* hidden :
         {result.m_Black, result.m_NewCollection, result.m_Purple, result.m_DailyCompleted}) {
        hidden->SetActive(false);
    }
    playScene.m_PopupResult = &result;
}

} // namespace spritz
