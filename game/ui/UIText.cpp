/*
 * Asks the localization manager again at each call, so no text is cached here.
 */
#include "game/ui/UIText.hpp"

#include "game/services/LocalizeManager.hpp"

namespace spritz {

std::string LocalizedText(const std::string& key) {
    const LocalizeManager* manager = LocalizeManager::Instance();
    return manager != nullptr ? manager->GetTextByID(key) : key;
}

} // namespace spritz
