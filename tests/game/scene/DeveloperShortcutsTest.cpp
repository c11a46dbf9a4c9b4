/*
 * Checks what developer mode changes in a built play scene: whether F5 finishes the level, and
 * where captures go. The scene takes its mode, data folder and settings from `context`, so each
 * test fills that in before it calls `Build()` or `Restart()`.
 */
#include "engine/store/SettingsFile.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

#include <string>

namespace spritz {
namespace {

class DeveloperShortcuts : public PlaySceneTest {
  protected:
    // The release in the second frame keeps the key from staying held into later frames.
    void PressKey(engine::KeyCode key) {
        Frames(2, [key](int frame) {
            if (frame == 0) {
                engine::Input::PressKey(key);
            } else {
                engine::Input::ReleaseKey(key);
            }
        });
    }

    // Also false when there is no level or the level has no WaterSplash.
    bool LevelFinished() const {
        const auto* splash = game().m_CurrentLevelObject != nullptr
                                 ? game().m_CurrentLevelObject->GetComponent<WaterSplash>()
                                 : nullptr;
        return splash != nullptr && splash->m_bFinish;
    }
};

TEST_F(DeveloperShortcuts, FiveFinishesTheLevelOnlyInDeveloperMode) {
    for (const bool developer : {false, true}) {
        context.developer = developer;
        // Rebuilds the scene so that the new flag counts; it needs no earlier `Build()`, as
        // resetting an empty runtime does nothing.
        Restart();
        Frames(1);
        PressKey(engine::KeyCode::F5);
        EXPECT_EQ(LevelFinished(), developer) << (developer ? "developer" : "player");
    }
}

struct FolderCase {
    const char* setting;
    const char* folder;
};

class CaptureFolderSetting : public DeveloperShortcuts, public ::testing::WithParamInterface<FolderCase> {};

// The setting names a folder inside the data folder and nothing else.
TEST_P(CaptureFolderSetting, StaysInsideTheDataFolder) {
    context.developer = true;
    context.dataDir = folder.path();
    // The setting is pasted into the JSON unescaped, so it must be valid JSON text: the literal
    // "a\\\\b" is a\\b here and parses to a\b.
    context.settings = engine::SettingsFile::Parse(
        std::string(R"({"developer_capture_folder": ")") + GetParam().setting + "\"}", "test settings");
    Build();
    EXPECT_EQ(game().m_CaptureFolder, folder.path() / GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Names, CaptureFolderSetting,
                         ::testing::Values(FolderCase{"shots", "shots"}, FolderCase{"../../etc", "captures"},
                                           FolderCase{"/tmp/elsewhere", "captures"},
                                           FolderCase{"a\\\\b", "captures"}));

TEST_F(DeveloperShortcuts, APlayersGameHasNoCaptureFolder) {
    context.dataDir = folder.path();
    Build();
    EXPECT_TRUE(game().m_CaptureFolder.empty());
    EXPECT_FALSE(game().m_DeveloperMode);
}

} // namespace
} // namespace spritz
