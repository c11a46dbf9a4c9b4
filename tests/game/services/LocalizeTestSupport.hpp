#pragma once

#include "engine/assets/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Application.hpp"
#include "engine/store/Prefs.hpp"
#include "game/services/LocalizeManager.hpp"
#include "game/ui/EventManager.hpp"
#include "tests/support/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spritz::testing {

// A few records of the text table's format, in every language.
inline constexpr std::string_view kSmallTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<localization>
  <record><ID>ID_LEVEL</ID><EN>Level </EN><JP>レベル </JP><KR>레벨 </KR><CNS>关卡 </CNS><CNT>關卡 </CNT></record>
  <record><ID>ID_CHESS</ID><EN>Chess</EN><JP>チェス</JP><KR>체스</KR><CNS>国际象棋</CNS><CNT>國際象棋</CNT></record>
  <record><ID>ID_ROOM</ID><EN>Room</EN><JP>部屋</JP><KR>방</KR><CNS>房间</CNS><CNT>房間</CNT></record>
</localization>
)";

// A content folder with a text table and the five font files (empty: the
// manager only needs to find them), the system languages and the store of
// the test, and the log lines at warning level and above.
class LocalizeTest : public ::testing::Test {
  protected:
    LocalizeTest() {
        engine::Prefs::Use(nullptr);
        for (const char* font : {"English", "Japanese", "Korean", "ChineseS", "ChineseT"}) {
            Write("Font/" + std::string(font) + ".ttf", "");
        }
        m_sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) {
                warnings.emplace_back(line);
            }
        });
    }
    ~LocalizeTest() override {
        engine::Log::RemoveSink(m_sink);
        engine::Application::SetSystemLanguages({});
        engine::Prefs::Use(nullptr);
    }

    void Write(const std::string& name, std::string_view text) {
        const std::filesystem::path path = content / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteTable(std::string_view text) { Write("localization.xml", text); }

    std::shared_ptr<const engine::Resources> Resources() const {
        return std::make_shared<const engine::Resources>(content.path());
    }

    // A manager woken with the given system language (and override).
    LocalizeManager& Manager(const std::string& systemLanguage, const std::string& override = {}) {
        engine::Application::SetSystemLanguages({systemLanguage});
        engine::GameObject& object = scene.CreateObject("LocalizeManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<LocalizeManager>();
        manager.m_Resources = Resources();
        manager.m_LanguageOverride = override;
        manager.m_OnLanguageChanged = [] {
            EventManager::TriggerEvent(std::string(LocalizeManager::kLanguageChangedEvent));
        };
        object.SetActive(true);
        return manager;
    }

    // The lines of the manager's own (not the resource layer's).
    std::vector<std::string> LocalizationWarnings() const {
        std::vector<std::string> lines;
        for (const auto& line : warnings) {
            if (line.find("localization:") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    test_support::TempFolder content;
    engine::Scene scene;
    std::vector<std::string> warnings;

  private:
    int m_sink = 0;
};

} // namespace spritz::testing
