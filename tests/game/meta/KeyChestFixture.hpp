/*
 * Extends the result scene with a chest popup that has all its boxes, keys, buttons and pictures,
 * so tests can open it and tap boxes. The constructor fills the popup's lists in index order, and
 * the helpers rely on that to find a box by its id. It also listens to the log to count
 * interstitials, and the destructor has to undo this.
 */
#pragma once

#include "engine/core/Log.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/meta/OpenBoxItem.hpp"
#include "game/meta/PopupOpenBox.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spritz::testing {

// The result scene's chest with its nine boxes (cards, key icons, buttons;
// no box graphics), a named picture per tool and the money picture. It counts
// the interstitials asked for.
class ChestScene : public ResultScene {
  public:
    explicit ChestScene(std::initializer_list<std::pair<std::string, int>> stored = {},
                        const std::filesystem::path& storeFile = {})
        : ResultScene(stored, 200, storeFile) {
        engine::GameObject& root = chest->gameObject();
        for (int i = 0; i < PopupOpenBox::kBoxCount; ++i) {
            engine::GameObject& cell = Child(root, "Box" + std::to_string(i));
            auto& box = cell.AddComponent<OpenBoxItem>();
            // Halo, money, tool, and icon hang under the card, and the amount text under the
            // money, so switching off a parent hides what is below it.
            box.m_Card = &Child(cell, "Card");
            box.m_Halo = &Child(*box.m_Card, "Halo");
            box.m_Money = &Child(*box.m_Card, "Money");
            box.m_Gun = &Child(*box.m_Card, "Gun");
            box.m_Icon = &Child(*box.m_Card, "Icon").AddComponent<engine::Image>();
            box.m_TextAmount = &Child(*box.m_Money, "Amount").AddComponent<engine::Text>();
            chest->m_Items.push_back(&box);
        }
        for (int i = 0; i < 3; ++i) {
            chest->m_Keys.push_back(&Child(root, "Key" + std::to_string(i)));
        }
        chest->m_ButtonReward = &Child(root, "ButtonReward");
        chest->m_ButtonNext = &Child(root, "ButtonNext");
        chest->m_ButtonNext2 = &Child(root, "ButtonNext2");
        chest->m_TextSelect = &Child(root, "TextSelect");
        chest->m_TopPrize = &Child(root, "TopPrize").AddComponent<engine::Image>();
        chest->m_PrizeSprites = {Named("money"), Named("tool slot")};
        for (int id = 0; id < GlobalConfig::MAX_TOOL; ++id) {
            // The position in the list is the tool id and the name repeats it, so a test can tell
            // by name which tool's picture was chosen.
            chest->m_ItemSprites.push_back(Named("tool " + std::to_string(id)));
        }
        // Requests are recognised by their log text, so a change to either wording would leave the
        // count at 0. A line is counted once even if it holds both texts.
        m_sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
            if (line.find("Ads: interstitial at level") != std::string_view::npos ||
                line.find("Ads: interstitial shown") != std::string_view::npos) {
                ++interstitialsAsked;
            }
        });
    }
    // The sink holds a pointer to this fixture, so it must go before the object does; otherwise a
    // later log line would write to a destroyed counter. As this runs before the base class is
    // torn down, lines logged during that teardown are not counted.
    ~ChestScene() { engine::Log::RemoveSink(m_sink); }

    static std::shared_ptr<const engine::Sprite> Named(std::string name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = std::move(name);
        return sprite;
    }

    // Shows the chest and gives it one frame. Call this before asking for the prize slot, which is
    // read from the chest's deal.
    void OpenChest() {
        ui->ShowPopup(PopupName::PopupOpenBox);
        Step();
    }
    OpenBoxItem& Box(int id) { return *chest->m_Items[static_cast<std::size_t>(id)]; }
    // The box of the top prize, and the first box that holds money.
    int PrizeSlot() const { return chest->deal().prizeSlot; }
    // Passes over box 0 and steps aside for the top prize: slot 1 gives box 2, any other slot
    // gives box 1.
    int MoneyBox() const { return PrizeSlot() == 1 ? 2 : 1; }
    bool Shown(const engine::GameObject* object) const { return object->activeSelf(); }
    int KeyIconsShown() const {
        int shown = 0;
        for (const engine::GameObject* key : chest->m_Keys) {
            shown += key->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    // A box's whole opening: the animation and the coins landing.
    void LetBoxesOpen() { StepSeconds(3.0f); }

    int interstitialsAsked = 0;

  private:
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = scene().CreateObject(name, &parent.transform());
        engine::RectOf(object);
        return object;
    }
    int m_sink = 0;
};

} // namespace spritz::testing
