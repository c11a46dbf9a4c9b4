#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRect.hpp"

#include <string>
#include <vector>

namespace engine {

struct GuiStyle {
    int fontSize = 24; // pixels
    FontStyle fontStyle = FontStyle::Normal;
    Text::Anchor alignment = Text::Anchor::UpperLeft;
    Color color = Color::White();
    std::string font; // empty: the font library's default
};

// Immediate-mode drawing for developer overlays (the frame-time display):
// a component calls Gui::Label from its OnGui each drawn frame and the label
// shows for that frame only. Rectangles are in screen pixels from the TOP
// left, as overlay layouts are usually written.
class Gui {
  public:
    struct LabelCommand {
        UiRect rect; // from the top left
        std::string text;
        GuiStyle style;
    };

    static void Label(const UiRect& topLeftRect, std::string text, const GuiStyle& style = {});
    // The labels asked for since the last call (the UI renderer draws them).
    static std::vector<LabelCommand> TakeCommands();
};

// A component that draws immediate-mode overlays: the UI renderer calls
// OnGui once per drawn frame while it is active and enabled.
class GuiBehaviour : public Component {
  public:
    virtual void OnGui() = 0;
};

} // namespace engine
