#pragma once

#include "engine/core/Component.hpp"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace spritz {

// How one tile of a timed-collection popup looks.
struct TileLook {
    bool locked = true; // lock overlay on, progress display off
    float fill = 0.0f;
    std::string text;
    bool playable = false; // the tile the hand points at and a tap plays
};

// The look of a started collection: its fill and its percentage.
TileLook ProgressLook(float progress);

// One tile of the daily or holiday popup: the collection's picture, the lock
// overlay, and the progress display with its text. The tile a tap plays is
// tagged "Primary", so that whoever looks for the way on finds it.
class CollectionTile : public engine::Component {
  public:
    int m_Id = 0;
    engine::GameObject* m_Icon = nullptr; // the lock overlay
    engine::GameObject* m_ProgressObj = nullptr;
    engine::Image* m_Progress = nullptr;
    engine::Text* m_ProgressText = nullptr;
    engine::Button* m_Button = nullptr;

    void Refresh();
    virtual TileLook Look() const = 0;
    // Whether a tap does something now (plays it, or shows a finished one);
    // the button answers only then.
    virtual bool Answers() const = 0;
    virtual void OnClick() = 0;

  protected:
    void Start() override;
};

// Refreshes every tile of a popup, then puts its pointing hand on the
// playable tile (it moves there), or hides it when none is.
void RefreshTiles(const std::vector<CollectionTile*>& tiles, engine::GameObject* hand);

template <typename Item>
void RefreshTiles(const std::vector<Item*>& items, engine::GameObject* hand) {
    RefreshTiles(std::vector<CollectionTile*>(items.begin(), items.end()), hand);
}

} // namespace spritz
