#pragma once

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/scene/GameLinks.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>

namespace spritz {

// A level controller over a store in memory, with `levelCount` templates
// that build empty objects named "Level 0", "Level 1", ... and a confetti
// object. Build() makes it the way the play scene does: fields first, then
// active, so its creation step sees them.
class GameManagerTest : public ::testing::Test {
  protected:
    GameManagerTest() {
        engine::Time::Reset();
        engine::Prefs::Use(nullptr);
    }
    ~GameManagerTest() override {
        engine::Prefs::Use(nullptr);
        engine::Time::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(engine::Time::kFixedStep);
        }
    }
    engine::Scene& scene() { return runtime.scene(); }

    GameManager& Build(int levelCount = 3, std::initializer_list<std::pair<std::string, int>> stored = {}) {
        for (const auto& [key, value] : stored) {
            engine::Prefs::SetInt(key, value);
        }
        confetti = &scene().CreateObject("Confetti");
        confetti->SetActive(false);
        engine::GameObject& object = scene().CreateObject("GameManager");
        object.SetActive(false);
        player = &object.AddComponent<PlayerInfo>();
        manager = &object.AddComponent<GameManager>();
        manager->m_PlayerInfo = player;
        manager->m_Confetti = confetti;
        manager->m_Links = MakeGameManagerLinks();
        for (int i = 0; i < levelCount; ++i) {
            manager->m_LevelObjects.push_back(
                {"Level " + std::to_string(i), [i](engine::Scene& s) -> engine::GameObject& {
                     return s.CreateObject("Level " + std::to_string(i));
                 }});
        }
        object.SetActive(true);
        return *manager;
    }

    // Builds and runs the first frame (the stored level loads).
    GameManager& Started(int levelCount = 3, std::initializer_list<std::pair<std::string, int>> stored = {}) {
        Build(levelCount, stored);
        Frames(1);
        return *manager;
    }

    std::string CurrentName() const {
        return manager->m_CurrentLevelObject != nullptr ? manager->m_CurrentLevelObject->name() : "none";
    }

    engine::Runtime runtime;
    engine::GameObject* confetti = nullptr;
    PlayerInfo* player = nullptr;
    GameManager* manager = nullptr;
};

} // namespace spritz
