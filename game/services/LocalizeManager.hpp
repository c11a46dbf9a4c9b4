#pragma once

#include "engine/core/Component.hpp"
#include "game/core/Singleton.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

namespace spritz {

// The language of the game's texts, its column of the text table and the
// font that covers it. The language comes from the system language when the
// manager wakes (or from an override, for tests and screenshots); code asks
// for texts by key. One instance, kept across scene changes.
class LocalizeManager : public engine::Component, public Singleton<LocalizeManager> {
  public:
    // What a key the table lacks shows.
    static constexpr std::string_view kMissingText = "NULL";
    // The stored key of the last language chosen through ChangeLanguage.
    static constexpr std::string_view kLanguageKey = "Language";
    // Fired on the event bus after ChangeLanguage switched the language.
    static constexpr std::string_view kLanguageChangedEvent = "LanguageChanged";

    // Set before the object wakes (BuildLocalization does): where the table
    // and the fonts are (null: no content, every text "NULL"), and a language
    // code that replaces the system's choice (empty: the system decides).
    std::shared_ptr<const engine::Resources> m_Resources;
    std::string m_LanguageOverride;
    // Called after ChangeLanguage switched the language; the play scene fires
    // kLanguageChangedEvent on its event bus from here.
    std::function<void()> m_OnLanguageChanged;

    std::map<std::string, std::string> m_Dictionary; // key -> text of m_CurrentLanguage
    std::string m_CurrentLanguage;
    // The font resource of the current language ("Font/Japanese"); empty when
    // it is missing, and labels then keep their own font.
    std::string m_CurrentFont;

    // The text of `id`, or "NULL" when the table has no such key.
    std::string GetTextByID(const std::string& id) const;
    // The name of collection group 0-11; the empty text for any other id.
    std::string GetGroupNameByID(int id) const;
    // Switches to `lang` (any code; an unknown one gets the English font),
    // stores it under "Language", shows it on every LocalizeText of the scene
    // and fires "LanguageChanged". The current code again does nothing at all.
    void ChangeLanguage(const std::string& lang);
    // Fills the dictionary and the font for m_CurrentLanguage.
    void LoadCurrentLanguage();

    const std::string& GetFont() const { return m_CurrentFont; }
    bool IsEnglish() const;
    bool IsJP() const;
    bool IsKR() const;
    bool IsCNS() const;
    bool IsCNT() const;

  protected:
    void Awake() override;
};

} // namespace spritz
