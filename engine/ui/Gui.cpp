/*
 * Collects overlay labels in one shared list until TakeCommands swaps it for an empty one, so no
 * label is handed out twice.
 */
#include "engine/ui/Gui.hpp"

#include <utility>

namespace engine {

namespace {

std::vector<Gui::LabelCommand>& Pending() {
    static std::vector<Gui::LabelCommand> commands;
    return commands;
}

} // namespace

void Gui::Label(const UiRect& topLeftRect, std::string text, const GuiStyle& style) {
    Pending().push_back({topLeftRect, std::move(text), style});
}

std::vector<Gui::LabelCommand> Gui::TakeCommands() {
    return std::exchange(Pending(), {});
}

} // namespace engine
