/*
 * Builds the surprise gift popup and the two-part skeleton its box is animated with. GiftSkeleton
 * describes the parts and their timelines as plain data; BuildGift lays out the popup, gives that
 * data to the box's SkeletonGraphic and stores each element PopupGift needs in its fields. The
 * buttons then call PopupGift directly, which has the box, card, texts and coins at hand. What the
 * popup reveals later, the prize's name and the coins, starts inactive.
 */
#include "game/scene/GiftBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/PopupGift.hpp"
#include "game/scene/SkeletonAtlas.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/MoneyCollect.hpp"
#include "game/ui/PlayScene.hpp"

#include <fmt/format.h>

namespace spritz {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::KeyEase;

constexpr engine::Vec2 kPanelSize{900.0f, 1060.0f};
constexpr engine::Vec2 kBoxSize{360.0f, 240.0f};
constexpr float kBoxY = 60.0f;
constexpr float kBoxScale = 1.5f;
// Measured from the middle of the popup's root, not from the panel. Half the panel's height is
// 530, so a centred panel ends 130 units above this point.
constexpr engine::Vec2 kMoneyUnderCard{-60.0f, -660.0f};
constexpr engine::Color kShineTint{1.0f, 0.93f, 0.55f, 0.85f};
// In the skeleton's own units: the box is scaled by 1.5, so the drop covers 1050 units of the
// panel.
constexpr float kDropHeight = 700.0f;

// The part must be named exactly as in the skeleton's parts list, since the name is what ties a
// timeline to its sprite.
engine::PartTimeline Keys(const char* part, AnimatedProperty property, std::vector<engine::Keyframe> keys) {
    return {part, property, AnimationCurve(std::move(keys))};
}

} // namespace

std::shared_ptr<const engine::SkeletonData> GiftSkeleton(const Theme& theme) {
    // The order matters: the result is read by index below, the base as 0 and the lid as 1.
    const auto sprites =
        PackIntoOneTexture({theme.Sprite("Sprite/GiftBase"), theme.Sprite("Sprite/GiftLid")});
    auto data = std::make_shared<engine::SkeletonData>();
    // Centred on the origin, from -180 to 180 across and -120 to 120 up. The lid takes the same
    // size 60 units higher.
    const engine::UiRect whole{-kBoxSize.x / 2.0f, -kBoxSize.y / 2.0f, kBoxSize.x, kBoxSize.y};
    data->parts = {
        {"base", sprites[0], whole, engine::Color::White()},
        {"lid", sprites[1], {whole.x, whole.y + 60.0f, whole.width, whole.height}, engine::Color::White()}};
    // The timelines of one animation are tuned to each other. In the fall both parts land at 0.45;
    // the base is flattest at 0.52 while the lid hops 30 units and is back at 0.7. In the wobble
    // both parts turn on the same beats, the lid a little further, and end in the pose they began
    // with, so a repeat shows no jump. In the opening the base's shaking ends at 0.27, just as the
    // lid leaves at 0.267; the lid is fully faded at 0.6. When moving one key, move its partners
    // too.
    data->animations = {
        // Drops from above, lands with a squash and settles.
        {"fall down",
         {Keys("base", AnimatedProperty::PositionY, {{0.0f, kDropHeight, KeyEase::QuadIn}, {0.45f, 0.0f}}),
          Keys("lid", AnimatedProperty::PositionY,
               {{0.0f, kDropHeight, KeyEase::QuadIn},
                {0.45f, 0.0f, KeyEase::QuadOut},
                {0.55f, 30.0f, KeyEase::QuadIn},
                {0.7f, 0.0f}}),
          Keys("base", AnimatedProperty::ScaleY,
               {{0.45f, 1.0f, KeyEase::QuadOut}, {0.52f, 0.82f, KeyEase::BackOut}, {0.8f, 1.0f}}),
          Keys("base", AnimatedProperty::ScaleX,
               {{0.45f, 1.0f, KeyEase::QuadOut}, {0.52f, 1.12f, KeyEase::BackOut}, {0.8f, 1.0f}})}},
        // Waits, wobbling now and then as if something inside moved.
        {"idle3",
         {Keys("base", AnimatedProperty::RotationZ,
               {{0.0f, 0.0f},
                {0.9f, 0.0f, KeyEase::QuadInOut},
                {1.0f, 5.0f, KeyEase::QuadInOut},
                {1.1f, -5.0f, KeyEase::QuadInOut},
                {1.2f, 3.0f, KeyEase::QuadInOut},
                {1.3f, 0.0f},
                {1.6f, 0.0f}}),
          Keys("lid", AnimatedProperty::RotationZ,
               {{0.0f, 0.0f},
                {0.9f, 0.0f, KeyEase::QuadInOut},
                {1.0f, 7.0f, KeyEase::QuadInOut},
                {1.1f, -7.0f, KeyEase::QuadInOut},
                {1.2f, 4.0f, KeyEase::QuadInOut},
                {1.3f, 0.0f},
                {1.6f, 0.0f}}),
          Keys("lid", AnimatedProperty::PositionY,
               {{0.0f, 0.0f},
                {1.0f, 0.0f, KeyEase::QuadOut},
                {1.1f, 18.0f, KeyEase::QuadIn},
                {1.25f, 0.0f},
                {1.6f, 0.0f}})}},
        // Shakes hard, then the lid bursts off and flies away.
        {"open phase1",
         {Keys("base", AnimatedProperty::RotationZ,
               {{0.0f, 0.0f}, {0.06f, 6.0f}, {0.12f, -6.0f}, {0.18f, 6.0f}, {0.24f, -4.0f}, {0.27f, 0.0f}}),
          Keys("lid", AnimatedProperty::PositionY,
               {{0.0f, 0.0f}, {0.267f, 0.0f, KeyEase::QuadOut}, {0.6f, 380.0f}}),
          Keys("lid", AnimatedProperty::PositionX, {{0.267f, 0.0f, KeyEase::QuadOut}, {0.6f, 160.0f}}),
          Keys("lid", AnimatedProperty::RotationZ, {{0.267f, 0.0f, KeyEase::QuadOut}, {0.6f, -40.0f}}),
          Keys("lid", AnimatedProperty::Alpha, {{0.4f, 1.0f}, {0.6f, 0.0f}}),
          Keys("base", AnimatedProperty::ScaleY,
               {{0.25f, 1.0f, KeyEase::QuadOut}, {0.3f, 0.85f, KeyEase::BackOut}, {0.55f, 1.0f}})}},
        // The open box, its lid gone, breathing gently under the prize.
        {"idle2",
         {Keys("lid", AnimatedProperty::Alpha, {{0.0f, 0.0f}}),
          Keys("base", AnimatedProperty::Scale,
               {{0.0f, 1.0f, KeyEase::QuadInOut}, {0.6f, 1.04f, KeyEase::QuadInOut}, {1.2f, 1.0f}})}},
    };
    return data;
}

void BuildGift(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene) {
    PopupFrame frame =
        AddPopupFrame(canvas, "PopupGift", PopupName::PopupGift, kPanelSize, "ID_SURPRISE_GIFT", theme);
    // The component sits on the popup's root, above the panel and the coins, so the references the
    // button handlers capture last as long as the popup does.
    auto& gift = frame.root->AddComponent<PopupGift>();
    engine::GameObject& panel = *frame.panel;

    engine::Image& shine =
        AddIcon(panel, "Shine", theme.Sprite("Sprite/Shine"), {0.5f, 0.5f}, {0.0f, kBoxY + 80.0f}, 1.5f);
    shine.SetColor(kShineTint);
    shine.SetRaycastTarget(false);
    engine::GameObject& box = AddElement(panel, "GiftBox");
    engine::RectOf(box).Place({0.5f, 0.5f}, kBoxSize, {0.0f, kBoxY});
    // Scales the whole skeleton, its movements included: the 360 by 240 box shows as 540 by 360.
    box.transform().SetLocalScale(engine::Vec3{kBoxScale, kBoxScale, 1.0f});
    gift.m_Anim = &box.AddComponent<engine::SkeletonGraphic>();
    gift.m_Anim->SetSkeletonData(GiftSkeleton(theme));
    gift.m_Anim->SetRaycastTarget(false);

    // The prize card rises out of the open box.
    engine::Image& card = AddImage(panel, "Card", theme.PanelSprite());
    card.rectTransform().Place({0.5f, 0.5f}, {330.0f, 330.0f}, {0.0f, kBoxY + 200.0f});
    card.SetRaycastTarget(false);
    gift.m_Card = &card.gameObject();
    // Has no sprite yet. Keeping the aspect lets a long or a tall tool picture fit the 260 square
    // without being stretched.
    engine::Image& gun = AddImage(card.gameObject(), "Gun", nullptr);
    gun.rectTransform().Place({0.5f, 0.5f}, {260.0f, 260.0f});
    gun.SetPreserveAspect(true);
    gun.SetRaycastTarget(false);
    gift.m_Gun = &gun;
    // Shares the card's middle with the gun picture, so the two would overlap if shown together.
    engine::GameObject& money = AddElement(card.gameObject(), "Money");
    engine::RectOf(money).Place({0.5f, 0.5f}, {300.0f, 300.0f});
    AddIcon(money, "Icon", theme.Sprite("Sprite/IconMoney"), {0.5f, 0.5f}, {0.0f, 40.0f}, 1.4f)
        .SetRaycastTarget(false);
    // The amount has to agree with the number of coins made further down, which is worked out from
    // the same 100.
    AddLabel(money, "Amount", fmt::format("+{}", 100), labels::kNumber, theme)
        .rectTransform()
        .Place({0.5f, 0.5f}, {260.0f, 90.0f}, {0.0f, -90.0f});
    gift.m_Money = &money;
    // Under the open box, above the buttons: the prize's name, once the box is open.
    engine::Text& prizeName = AddLabel(panel, "PrizeCaption", "", labels::kHeading, theme);
    // Fits the gap below the box: the box reaches down to 60 - 180 = -120, and the caption, 90
    // high, starts at -166 + 45 = -121.
    prizeName.rectTransform().Place({0.5f, 0.5f}, {780.0f, 90.0f}, {0.0f, -166.0f});
    prizeName.gameObject().SetActive(false);
    gift.m_PrizeCaption = &prizeName;
    // Keeps the order of kToolPictures, so the same index finds a tool's picture in both lists.
    for (const std::string_view picture : content::kToolPictures) {
        gift.m_ItemSprites.push_back(theme.Sprite(picture));
    }

    engine::Button& open =
        AddPillButton(panel, "ButtonOpen", ButtonColour::Orange, "ID_OPEN", {520.0f, 150.0f}, theme);
    engine::RectOf(open.gameObject()).SetAnchoredPosition({0.0f, -290.0f});
    open.gameObject().SetTag("Reward"); // the bot opens every gift
    AddVideoIcon(open, theme);
    open.onClick().AddListener([&gift] { gift.OnOpen(); });
    gift.m_ButtonOpen = &open.gameObject();

    engine::Button& close =
        AddPillButton(panel, "ButtonClose", ButtonColour::Green, "ID_LOSE_IT", {480.0f, 130.0f}, theme);
    // Leaves 15 units between the buttons: the open button ends at -290 - 75 = -365 and this one
    // starts at -445 + 65 = -380.
    engine::RectOf(close.gameObject()).SetAnchoredPosition({0.0f, -445.0f});
    close.gameObject().SetTag("Primary");
    close.onClick().AddListener([&gift] { gift.OnClose(); });
    gift.m_ButtonClose = &close.gameObject();
    // Fetches the text inside the button so that its wording can be changed later; without a child
    // called Caption the field is left untouched.
    if (engine::Transform* caption = close.transform().Find("Caption")) {
        gift.m_TextClose = caption->gameObject().GetComponent<engine::Text>();
    }

    gift.m_ImageMoney =
        &AddMoneyCounter(*frame.root, "ImageMoney", {0.5f, 0.5f}, kMoneyUnderCard, theme).gameObject();
    // Whole-number division: the coins add up to the full 100 only if a coin's value divides it. A
    // value of 30 would make 3 coins, worth 90.
    for (int i = 0; i < 100 / MoneyCollect::kValue; ++i) {
        engine::Image& coin = AddIcon(*frame.root, fmt::format("Coin{}", i), theme.Sprite("Sprite/Coin"),
                                      {0.5f, 0.5f}, {0.0f, 0.0f});
        // Coins lie over the middle of the popup, where they must not catch taps meant for what is
        // below.
        coin.SetRaycastTarget(false);
        coin.gameObject().SetActive(false);
        gift.m_Coins.push_back(&coin.gameObject());
    }
    // Gives the scene its way to the popup, once every field has been filled in.
    playScene.m_PopupGift = &gift;
}

} // namespace spritz
