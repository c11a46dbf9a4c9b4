#pragma once

namespace engine {
class Button;
}

namespace spritz {

class UIPopup;

// Now and then (every fourth level) the bot looks at the collections the way
// a player does between levels: from the result it opens the inventory,
// there it opens the preview of one complete group, and then goes on.
class CollectionsVisit {
  public:
    static constexpr int kEveryLevels = 4;

    // The button that takes the visit one step on from `top`, or null when
    // the popup should be left the usual way.
    engine::Button* Pick(UIPopup& top, int level);

  private:
    static constexpr int kTries = 3;
    int m_visitedLevel = 0;
    int m_tries = 0; // taps on the inventory button this level
    int m_previewedLevel = 0;
};

} // namespace spritz
