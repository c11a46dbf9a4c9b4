#pragma once

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/scene/SceneBuilder.hpp"
#include "game/scene/SceneContext.hpp"
#include "tests/support/TempFolder.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace spritz {

// The whole play scene, headless, over a store file of its own: Build()
// makes it as the program does, Frames() steps it at 1/60 s with the
// pointer and keys a test feeds, Restart() builds it again on the same store
// as a second run of the game would.
class PlaySceneTest : public ::testing::Test {
  protected:
    using Feed = std::function<void(int frame)>;

    PlaySceneTest() {
        engine::Log::SetStderr(false);
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        context.resources = engine::Resources(SPRITZ_TEST_CONTENT_DIR);
        context.headless = true;
        OpenStore();
    }
    ~PlaySceneTest() override {
        runtime.reset();
        engine::Prefs::Use(nullptr);
        engine::Time::Reset();
        engine::Log::SetStderr(true);
    }

    void Build() {
        engine::Time::Reset();
        // Stepped like the headless loop: a level starts in the frame that asks for it.
        engine::Time::SetFixedStep(true);
        runtime = std::make_unique<engine::Runtime>();
        BuildPlayScene(runtime->scene(), context);
        m_frame = 0;
    }

    void Restart() {
        runtime.reset();
        OpenStore();
        Build();
    }

    // Steps `count` frames; `feed` gets the frame number counted from this call.
    void Frames(int count, const Feed& feed = {}) {
        for (int i = 0; i < count; ++i) {
            runtime->SetInputHook([&feed, i] {
                engine::Input::BeginFrame();
                if (feed) {
                    feed(i);
                }
            });
            runtime->Step(engine::Time::kFixedStep);
            ++m_frame;
        }
        runtime->SetInputHook({});
    }

    void Seconds(float seconds, const Feed& feed = {}) {
        Frames(static_cast<int>(seconds * 60.0f + 0.5f), feed);
    }

    // A tap: down in one frame, up in the next.
    void Tap(engine::Vec2 screen) {
        Frames(2, [screen](int frame) {
            if (frame == 0) {
                engine::Input::PressPointer(screen);
            } else {
                engine::Input::ReleasePointer(screen);
            }
        });
    }

    void BackKey() {
        Frames(2, [](int frame) {
            if (frame == 0) {
                engine::Input::PressKey(engine::KeyCode::Escape);
            } else {
                engine::Input::ReleaseKey(engine::KeyCode::Escape);
            }
        });
    }

    GameManager& game() const {
        GameManager* found = runtime->scene().FindObjectOfType<GameManager>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    PlayerInfo& player() const { return *game().m_PlayerInfo; }
    int frame() const { return m_frame; }

    test_support::TempFolder folder;
    SceneContext context;
    std::unique_ptr<engine::Runtime> runtime;

  private:
    void OpenStore() {
        engine::Prefs::Use(nullptr);
        engine::Prefs::Use(
            std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::Open(folder / "prefs.sqlite")));
    }

    int m_frame = 0;
};

} // namespace spritz
