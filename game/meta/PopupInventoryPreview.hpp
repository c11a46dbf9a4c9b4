#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/core/PopupName.hpp"
#include "game/ui/MoneyCollect.hpp"
#include "game/ui/PopupResultLinks.hpp"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace spritz {

// The popup around the collection preview. Setup tells it what it shows and
// where closing leads (close types 0-5: inventory tile, new group, daily reward,
// daily tile, holiday completed, holiday tile).
class PopupInventoryPreview : public engine::Behaviour {
  public:
    int m_CloseType = 0;
    int m_Id = 0;
    float m_StartTime = 0.0f; // game clock when shown
    engine::GameObject* m_ImageMoney = nullptr;
    engine::GameObject* m_ButtonClose = nullptr;
    // A tile's preview (close types 0, 3, 5) was opened over a result, which
    // closing brings back; without one it returns to play.
    bool m_BackToResult = false;

    void Setup(int id, int closeType);
    void OnClose();
    // Stores the collection reward as owed (the celebration has begun).
    void OweReward();
    // Pays the collection reward in coins.
    void CollectMoney();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Closing a tile's preview: back to the HUD, the result if one was up, and the tiles.
    void ReturnToTileScreen(PopupName tiles);

    CoinBatch m_CoinBatch;
    bool m_RewardOwed = false; // owed, its coins not yet launched
};

// The steps every caller takes to open a preview, in order: Setup, hide the
// HUD, the result and the inventory, show the preview popup,
// pick what it shows, main camera off, preview on.
void OpenCollectionPreview(int id, int closeType, PreviewKind kind);

} // namespace spritz
