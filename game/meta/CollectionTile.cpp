/*
 * Turns the look a derived tile computes into what is on screen, and places a popup's hand.
 * Refresh asks Look for the state and Answers for whether the button reacts, so both have to agree
 * with what OnClick does. RefreshTiles updates the tiles first, then asks them again for the
 * playable one.
 */
#include "game/meta/CollectionTile.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <cmath>

namespace spritz {

namespace {
constexpr const char* kPlayTag = "Primary";
constexpr const char* kPlainTag = "Untagged";
// The hand points at the tile's lower right corner, clear of its text.
constexpr engine::Vec2 kHandOffset{70.0f, -60.0f};
} // namespace

TileLook ProgressLook(float progress) {
    TileLook look;
    look.locked = false;
    look.fill = progress;
    // Rounded down, so 2 of 3 levels shows 66%; the small addend keeps a product that falls just
    // short of a whole number from losing a percent.
    look.text = std::to_string(static_cast<int>(std::floor(progress * 100.0f + 1e-4f))) + "%";
    return look;
}

void CollectionTile::Start() {
    if (m_Button != nullptr) {
        m_Button->onClick().AddListener([this] { OnClick(); });
    }
}

void CollectionTile::Refresh() {
    const TileLook look = Look();
    if (m_Icon != nullptr) {
        m_Icon->SetActive(look.locked);
    }
    if (m_ProgressObj != nullptr) {
        m_ProgressObj->SetActive(!look.locked);
    }
    if (m_Progress != nullptr) {
        m_Progress->SetFillAmount(look.fill);
    }
    if (m_ProgressText != nullptr) {
        m_ProgressText->SetText(look.text);
    }
    // Set on each refresh, so a tile that stops being playable loses the tag.
    gameObject().SetTag(look.playable ? kPlayTag : kPlainTag);
    if (m_Button != nullptr) {
        m_Button->SetInteractable(Answers());
    }
}

void RefreshTiles(const std::vector<CollectionTile*>& tiles, engine::GameObject* hand) {
    for (CollectionTile* tile : tiles) {
        tile->Refresh();
    }
    if (hand == nullptr) {
        return;
    }
    // Hidden first, so with no playable tile it stays off; the first playable one in list order
    // gets it.
    hand->SetActive(false);
    for (CollectionTile* tile : tiles) {
        if (tile != nullptr && tile->Look().playable) {
            // On the tile itself, drawn last: it points at the tile, not at its neighbours.
            if (hand->transform().parent() != &tile->transform()) {
                hand->transform().SetParent(&tile->transform(), false);
            }
            engine::RectOf(*hand).SetAnchoredPosition(kHandOffset);
            hand->SetActive(true);
            return;
        }
    }
}

} // namespace spritz
