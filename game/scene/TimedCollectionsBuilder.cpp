#include "game/scene/TimedCollectionsBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/AnimatorController.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShapeSprites.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/ButtonDaily.hpp"
#include "game/meta/ButtonHoliday.hpp"
#include "game/meta/DailyItem.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayItem.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/meta/PopupDaily.hpp"
#include "game/meta/PopupHoliday.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIButton.hpp"

#include <string>

namespace spritz {

namespace {

using engine::Vec2;

// The result card's size, so that a screen opened over the result hides it.
constexpr Vec2 kPanelSize{900.0f, 1060.0f};
constexpr Vec2 kTileSize{260.0f, 316.0f};
constexpr float kTileGap = 290.0f;
constexpr Vec2 kCloseSize{480.0f, 150.0f};
constexpr float kCloseY = -430.0f;
// The HUD's entry buttons, in the top rows under pause and settings on the
// left and under the keys on the right: never lower than the percentage
// badge, the rows' lowest edge, so the nozzle and its jet, kept under that
// edge, never pass beneath them.
constexpr Vec2 kDailyButtonAt{130.0f, -248.0f};
constexpr Vec2 kHolidayButtonAt{-130.0f, -248.0f};
constexpr float kEntryScale = 0.8f;
constexpr engine::Color kStatusBack{0.10f, 0.16f, 0.32f, 0.55f};

// The entry buttons bounce gently while something waits to be played.
std::shared_ptr<const engine::AnimatorController> BounceLoop() {
    auto bounce = std::make_shared<engine::AnimationClip>();
    bounce->name = "Bounce";
    bounce->loop = true;
    // The last key returns to the first key's 1.0, so the loop restarts without a jump. Change
    // both together.
    bounce->Track(
        "", engine::AnimatedProperty::Scale,
        {{0.0f, 1.0f, engine::KeyEase::QuadInOut}, {0.6f, 1.08f, engine::KeyEase::QuadInOut}, {1.2f, 1.0f}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Bounce", bounce);
    return controller;
}

// The hand starts hidden and is returned as a game object, since that is what the m_Hand fields
// hold and what has to be switched on to show it.
engine::GameObject& AddPointingHand(engine::GameObject& parent, const Theme& theme, float scale) {
    engine::Image& hand =
        AddIcon(parent, "Hand", theme.Sprite("Sprite/TutorialHand"), {0.5f, 0.5f}, {0.0f, 0.0f}, scale);
    // The hand lies over the thing it points at, so it must let the tap through.
    hand.SetRaycastTarget(false);
    hand.gameObject().SetActive(false);
    return hand.gameObject();
}

// An entry button of the HUD: the icon opening its popup by role, the badge
// and the hand; the animator is the caller's to enable.
template <typename Entry>
Entry& AddEntryButton(engine::GameObject& hud, const char* name, std::string_view sprite, ButtonName role,
                      Vec2 anchor, Vec2 position, const Theme& theme) {
    engine::Button& button = AddIconButton(hud, name, sprite, kEntryScale, theme);
    engine::GameObject& object = button.gameObject();
    object.AddComponent<UIButton>().m_ButtonName = role;
    engine::RectOf(object).Place(anchor, engine::RectOf(object).sizeDelta(), position);
    Entry& entry = object.AddComponent<Entry>();
    engine::Animator& animator = object.AddComponent<engine::Animator>();
    animator.SetController(BounceLoop());
    entry.m_Anim = &animator;
    engine::Image& badge =
        AddIcon(object, "Noti", theme.Sprite("Sprite/Badge"), {1.0f, 1.0f}, {-10.0f, -10.0f}, 0.8f);
    badge.SetRaycastTarget(false);
    entry.m_Noti = &badge.gameObject();
    // Pressing on the icon, clear of the progress bar beside it.
    engine::GameObject& hand = AddPointingHand(object, theme, 0.4f);
    engine::RectOf(hand).SetAnchoredPosition({anchor.x > 0.5f ? -30.0f : 30.0f, -30.0f});
    entry.m_Hand = &hand;
    object.SetActive(false); // the manager shows it once it has checked
    return entry;
}

void BuildEntryButtons(engine::GameObject& hud, const Theme& theme) {
    auto& daily = AddEntryButton<ButtonDaily>(hud, "ButtonDaily", "Sprite/IconDaily", ButtonName::ButtonDaily,
                                              {0.0f, 1.0f}, kDailyButtonAt, theme);
    // The status on a dark pill under the icon, readable over any background.
    engine::Image& pill =
        AddImage(daily.gameObject(), "TextBack", engine::RoundedRectSprite(30), kStatusBack);
    // Overlapping the icon's foot, its lower edge level with the percentage badge's.
    pill.rectTransform().Place({0.5f, 0.0f}, {240.0f, 60.0f}, {0.0f, -2.0f});
    pill.SetRaycastTarget(false);
    LabelStyle status = labels::kHud;
    status.size = 34; // six CJK glyphs ("今すぐプレイ") on one line
    daily.m_Text = &AddLabel(pill.gameObject(), "Text", "", status, theme);
    daily.m_Text->rectTransform().Stretch({6.0f, 2.0f, 6.0f, 0.0f});
    auto& holiday =
        AddEntryButton<ButtonHoliday>(hud, "ButtonHoliday", "Sprite/IconHoliday", ButtonName::ButtonHoliday,
                                      {1.0f, 1.0f}, kHolidayButtonAt, theme);
    if (DailyManager* manager = DailyManager::Instance()) {
        manager->m_ButtonDaily = &daily.gameObject();
    }
    if (HolidayManager* manager = HolidayManager::Instance()) {
        manager->m_ButtonHoliday = &holiday.gameObject();
    }
}

// A tile: its card, the collection's picture, the lock over it, the progress
// bar and the text under it (the day label when locked, else the percentage).
template <typename Item>
Item& AddTile(engine::GameObject& panel, const std::string& name, std::string_view cardSprite,
              const content::CollectionPicture& picture, int id, Vec2 position, const Theme& theme) {
    engine::Image& card = AddImage(panel, name, theme.Sprite(cardSprite));
    card.rectTransform().Place({0.5f, 0.5f}, kTileSize, position);
    engine::GameObject& object = card.gameObject();
    Item& item = object.AddComponent<Item>();
    item.m_Id = id;
    item.m_Button = &object.AddComponent<engine::Button>();

    engine::Image& art =
        AddImage(object, "Picture", theme.PictureSprites(picture.plain, picture.filled).second);
    art.rectTransform().Place({0.5f, 0.5f}, {200.0f, 190.0f}, {0.0f, 45.0f});
    art.SetPreserveAspect(true);
    art.SetRaycastTarget(false);

    engine::Image& lock =
        AddImage(object, "Lock", engine::RoundedRectSprite(28), {0.10f, 0.16f, 0.32f, 0.55f});
    lock.rectTransform().Place({0.5f, 0.5f}, {230.0f, 200.0f}, {0.0f, 45.0f});
    lock.SetRaycastTarget(false);
    AddIcon(lock.gameObject(), "Icon", theme.Sprite("Sprite/IconLock"), {0.5f, 0.5f}, {0.0f, 0.0f}, 0.8f)
        .SetRaycastTarget(false);
    item.m_Icon = &lock.gameObject();

    engine::GameObject& bar = AddElement(object, "Progress");
    engine::RectOf(bar).Place({0.5f, 0.5f}, {200.0f, 22.0f}, {0.0f, -62.0f});
    AddImage(bar, "Back", theme.BarBackSprite()).rectTransform().Stretch();
    engine::Image& fill = AddImage(bar, "Fill", theme.BarFillSprite());
    fill.rectTransform().Stretch();
    fill.SetFillAmount(0.0f);
    item.m_ProgressObj = &bar;
    item.m_Progress = &fill;

    LabelStyle caption = labels::kBody;
    caption.size = 40;
    caption.color = palette::kWhite; // on the tile's dark band: ink would read at less than 3:1
    item.m_ProgressText = &AddLabel(object, "Text", "", caption, theme);
    item.m_ProgressText->rectTransform().Place({0.5f, 0.5f}, {240.0f, 56.0f}, {0.0f, -103.0f});
    item.m_ProgressText->SetRaycastTarget(false);
    return item;
}

// Closes through the popup host; not "Primary": the playable tile is the way on.
void AddClose(engine::GameObject& panel, const Theme& theme) {
    engine::Button& close =
        AddPillButton(panel, "ButtonClose", ButtonColour::Blue, "ID_CONTINUE", kCloseSize, theme);
    engine::RectOf(close.gameObject()).SetAnchoredPosition({0.0f, kCloseY});
    close.gameObject().AddComponent<UIButton>().m_ButtonName = ButtonName::ButtonClose;
}

void BuildDailyPopup(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene) {
    PopupFrame frame =
        AddPopupFrame(canvas, "PopupDaily", PopupName::PopupDaily, kPanelSize, "ID_DAILY_COLLECTIONS", theme);
    auto& popup = frame.root->AddComponent<PopupDaily>();
    for (std::size_t i = 0; i < content::kDailyPictures.size(); ++i) {
        // Fills rows of three from the left, with columns at -1, 0 and 1 around the centre. For i
        // = 4 the column is 0 and the row is 1, so the tile sits at (0, 245 - 330) = (0, -85).
        const float column = static_cast<float>(i % 3) - 1.0f;
        const float row = static_cast<float>(i / 3);
        popup.m_Items.push_back(&AddTile<DailyItem>(
            *frame.panel, "Day" + std::to_string(i + 1), "Sprite/TileDaily", content::kDailyPictures[i],
            static_cast<int>(i), {column * kTileGap, 245.0f - row * 330.0f}, theme));
    }
    // Needs the tiles to be built and at least one picture in the catalogue, because front() on an
    // empty list is undefined.
    popup.m_Hand = &AddPointingHand(popup.m_Items.front()->gameObject(), theme, 0.6f);
    LabelStyle line = labels::kBody;
    line.size = 44;
    popup.m_TextCountdown = &AddLabel(*frame.panel, "TextCountdown", "", line, theme);
    // The second row of tiles ends at -85 - 158 = -243 and this line begins at -250, so a third
    // row would run into it.
    popup.m_TextCountdown->rectTransform().Place({0.5f, 0.5f}, {840.0f, 80.0f}, {0.0f, -290.0f});
    AddClose(*frame.panel, theme);
    playScene.m_PopupDaily = &popup;
}

void BuildHolidayPopup(engine::GameObject& canvas, const Theme& theme) {
    PopupFrame frame = AddPopupFrame(canvas, "PopupHoliday", PopupName::PopupHoliday, kPanelSize,
                                     "ID_HOLIDAY_COLLECTIONS", theme);
    auto& popup = frame.root->AddComponent<PopupHoliday>();
    // Centres the row whatever the number of pictures: one tile sits at 0, two sit at -145 and
    // 145. The list must not be empty, since size() - 1 is unsigned and would wrap round.
    const float first = -0.5f * kTileGap * static_cast<float>(content::kHolidayPictures.size() - 1);
    for (std::size_t i = 0; i < content::kHolidayPictures.size(); ++i) {
        HolidayItem& item = AddTile<HolidayItem>(
            *frame.panel, "Holiday" + std::to_string(i), "Sprite/TileHoliday", content::kHolidayPictures[i],
            static_cast<int>(i), {first + kTileGap * static_cast<float>(i), 130.0f}, theme);
        // Scaling the transform enlarges the picture, lock, bar and caption along with the card,
        // so AddTile's layout holds unchanged.
        item.transform().SetLocalScale(engine::Vec3{1.4f});
        popup.m_Items.push_back(&item);
    }
    popup.m_Hand = &AddPointingHand(popup.m_Items.front()->gameObject(), theme, 0.6f);
    AddTextLabel(*frame.panel, "Name", "ID_CHRISTMAS", labels::kHeading, theme)
        .rectTransform()
        .Place({0.5f, 0.5f}, {760.0f, 100.0f}, {0.0f, -235.0f});
    AddClose(*frame.panel, theme);
}

} // namespace

void BuildTimedCollections(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene) {
    // When no HUD is found only the entry buttons are left out; both popups are still built.
    if (engine::Transform* hud = canvas.transform().Find("PopupIngame")) {
        BuildEntryButtons(hud->gameObject(), theme);
    }
    BuildDailyPopup(canvas, theme, playScene);
    BuildHolidayPopup(canvas, theme);
}

} // namespace spritz
