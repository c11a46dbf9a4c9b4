/*
 * Picks the language the game's texts are shown in, loads that language's column of the text table
 * into a dictionary and answers lookups by key from it. Waking and a later change of language both
 * set the current code first and then run the same load, which reads that code for the column as
 * well as the font. A failed load leaves the dictionary empty, so lookups still answer, with the
 * missing-text marker.
 */
#include "game/services/LocalizeManager.hpp"

#include "content/Catalog.hpp"
#include "engine/assets/Resources.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Application.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/services/LocalizeLanguage.hpp"
#include "game/services/LocalizeTable.hpp"
#include "game/services/LocalizeText.hpp"

#include <array>

namespace spritz {
namespace {

// Collection groups 0-11, in group order.
constexpr std::array<std::string_view, 12> kGroupNameKeys = {
    "ID_KITCHEN_WARE",       "ID_CONQUEROR",        "ID_GARDEN",          "ID_TOYS",
    "ID_PAINTED_KITCHEN",    "ID_GOLDEN_CONQUEROR", "ID_COLORFUL_GARDEN", "ID_CHESS",
    "ID_MUSICAL_INSTRUMENT", "ID_GOLDEN_CHESS",     "ID_HOUSE_WARE",      "ID_ROOM"};
// Ties the list to the group count, so a group added without a name key stops the build.
static_assert(kGroupNameKeys.size() == GlobalConfig::MAX_GROUP);

// Names a few of the keys for a log line, so a broken table is easy to find.
std::string FirstKeys(const std::vector<std::string>& keys) {
    // Seven bad keys print the first five and then ", ..."; exactly five print without the dots.
    constexpr std::size_t kShown = 5;
    std::string shown;
    for (std::size_t i = 0; i < keys.size() && i < kShown; ++i) {
        shown += (i == 0 ? "\"" : ", \"") + keys[i] + "\"";
    }
    return keys.size() > kShown ? shown + ", ..." : shown;
}

} // namespace

// The override is taken as it is, without a check against the known codes. The choice that
// ChangeLanguage stores is not read here.
void LocalizeManager::Awake() {
    m_Dictionary.clear();
    if (!m_LanguageOverride.empty()) {
        m_CurrentLanguage = m_LanguageOverride;
        engine::Log::Info("localization: language {} (chosen on the command line)", m_CurrentLanguage);
    } else {
        const std::vector<std::string> system = engine::Application::systemLanguages();
        m_CurrentLanguage = LanguageCodeForSystem(system);
        engine::Log::Info("localization: language {} (system language \"{}\")", m_CurrentLanguage,
                          system.front());
    }
    LoadCurrentLanguage();
    gameObject().SetSurvivesSceneChange(true);
}

// Emptied before anything can fail, so no text of the previous language outlives a failed load.
void LocalizeManager::LoadCurrentLanguage() {
    m_Dictionary.clear();
    const std::optional<std::string> document =
        m_Resources ? m_Resources->ReadText(content::kTextTable) : std::nullopt;
    if (!document) {
        engine::Log::Error("localization: no text table \"{}\"; every text shows \"{}\"", content::kTextTable,
                           kMissingText);
    } else if (LocalizeTable table = ParseLocalizeTable(*document, m_CurrentLanguage); !table.error.empty()) {
        engine::Log::Error("localization: the text table is broken ({}); every text shows \"{}\"",
                           table.error, kMissingText);
    } else {
        if (!table.duplicateKeys.empty()) {
            engine::Log::Warning("localization: {} keys of the text table have more than one record ({}); "
                                 "the later record is used",
                                 table.duplicateKeys.size(), FirstKeys(table.duplicateKeys));
        }
        m_Dictionary = std::move(table.texts);
    }

    // The font is looked up apart from the table: a broken table still gets its font, and a
    // missing font leaves the loaded texts in use.
    const std::string_view font = FontResourceForLanguage(m_CurrentLanguage);
    if (m_Resources && m_Resources->Find(font)) {
        m_CurrentFont = std::string(font);
    } else {
        m_CurrentFont.clear();
        engine::Log::Error("localization: no font \"{}\" for {}; labels keep their own font", font,
                           m_CurrentLanguage);
    }
}

// A record without a child for the current language was stored with an empty text, so it shows
// nothing rather than the marker.
std::string LocalizeManager::GetTextByID(const std::string& id) const {
    const auto entry = m_Dictionary.find(id);
    return entry != m_Dictionary.end() ? entry->second : std::string(kMissingText);
}

// Group 7 reads "ID_CHESS" and returns its text; -1 and 12 return the empty text.
std::string LocalizeManager::GetGroupNameByID(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= kGroupNameKeys.size()) {
        return {};
    }
    return GetTextByID(std::string(kGroupNameKeys[static_cast<std::size_t>(id)]));
}

// The order matters: the dictionary and font are reloaded before the labels refresh from them, and
// the callback runs last, when the labels found here have been told.
void LocalizeManager::ChangeLanguage(const std::string& lang) {
    if (lang == m_CurrentLanguage) {
        return;
    }
    engine::Log::Info("localization: language changes from {} to {}", m_CurrentLanguage, lang);
    m_CurrentLanguage = lang;
    LoadCurrentLanguage();
    engine::Prefs::SetString(kLanguageKey, lang);
    // Every label of the text table shows the new language at once, those of
    // hidden popups too; one not awake yet takes it when it starts.
    for (LocalizeText* text : scene().FindObjectsOfType<LocalizeText>(true)) {
        text->OnLanguageChange();
    }
    if (m_OnLanguageChanged) {
        m_OnLanguageChanged();
    }
}

bool LocalizeManager::IsEnglish() const {
    return m_CurrentLanguage == LanguageCode::EN;
}
bool LocalizeManager::IsJP() const {
    return m_CurrentLanguage == LanguageCode::JP;
}
bool LocalizeManager::IsKR() const {
    return m_CurrentLanguage == LanguageCode::KR;
}
bool LocalizeManager::IsCNS() const {
    return m_CurrentLanguage == LanguageCode::CNS;
}
bool LocalizeManager::IsCNT() const {
    return m_CurrentLanguage == LanguageCode::CNT;
}

} // namespace spritz
