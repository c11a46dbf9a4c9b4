#pragma once

#include "engine/core/Scene.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/PlayerInfo.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace spritz {

// A player record over a store file of its own. stored() is a second
// connection to the same file: it sees only what was committed.
class PlayerInfoTest : public ::testing::Test {
  protected:
    PlayerInfoTest() {
        engine::Prefs::Use(std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(file)));
    }
    ~PlayerInfoTest() override { engine::Prefs::Use(nullptr); }

    // Loads the record after writing the given values to the store.
    PlayerInfo& LoadWith(std::initializer_list<std::pair<std::string, int>> values = {}) {
        for (const auto& [key, value] : values) {
            engine::Prefs::SetInt(key, value);
        }
        player.Load();
        return player;
    }

    const engine::KeyValueStore& stored() {
        if (!m_reader) {
            m_reader = std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::Open(file));
        }
        return *m_reader;
    }

    engine::testing::TempFolder folder;
    std::filesystem::path file = folder / "prefs.sqlite";
    engine::Scene scene;
    PlayerInfo& player = scene.CreateObject("GameManager").AddComponent<PlayerInfo>();

  private:
    std::unique_ptr<engine::KeyValueStore> m_reader;
};

} // namespace spritz
