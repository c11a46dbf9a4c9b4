#pragma once

#include "engine/core/Component.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Button;
class CanvasScaler;
class GameObject;
class Image;
class TestAdNetwork;
class Text;

// What the test ads are drawn with: the program's font, and a sorting order
// above every canvas of the game.
struct TestAdLook {
    std::string font;
    int sortingOrder = 1000;
};

// The full-screen view of the local test network: while an ad is up it
// covers the whole window, takes every touch, silences the game's sound,
// counts down the ad's length and shows a close button once the network
// allows it (the back key closes it then too). It also advances the network
// with the frame time, so keep it on an object that stays active.
class TestAdScreen : public Component {
  public:
    // The close button, and the countdown while the ad still plays: a
    // player (or a bot) who waits for the countdown to go sits the ad out.
    static constexpr std::string_view kCloseTag = "AdClose";
    static constexpr std::string_view kPlayingTag = "AdPlaying";

    // Builds the view under this object, hidden until an ad is shown.
    void Setup(std::shared_ptr<TestAdNetwork> network, const TestAdLook& look);
    bool isShowing() const { return m_showing; }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void Refresh();
    void SetShowing(bool showing);

    std::shared_ptr<TestAdNetwork> m_network;
    GameObject* m_view = nullptr;
    CanvasScaler* m_scaler = nullptr;
    Text* m_title = nullptr;
    Text* m_countdown = nullptr;
    Image* m_progress = nullptr;
    GameObject* m_close = nullptr;
    bool m_showing = false;
};

} // namespace engine
