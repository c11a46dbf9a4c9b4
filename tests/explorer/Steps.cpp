/*
 * Chooses the steps of an exploration and plays them as a player's input. Take makes one roll that
 * settles the kind of step, and each kind but the kill hands PlayWorld::Frames a feed of presses,
 * moves and releases, or none for a wait. Taps look up the open screens and strokes look up the
 * current level, so a step depends on the live scene as well as on the generator. A step lets go
 * of whatever it pressed before it returns, so the next one starts with no finger or key down.
 */
#include "tests/explorer/Steps.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/autoplay/DirtAim.hpp"
#include "game/core/GameManager.hpp"
#include "game/gameplay/BonusLevel.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIPopup.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace spritz::explorer {
namespace {

// A tap is down for a frame and up the next; the screen then has a few frames to answer.
constexpr int kAfterTapFrames = 4;
constexpr float kSweepSpeed = 1.6f; // screen heights per second, as a finger sweeps

// Raw pointers into the scene, to be used before the next frame runs.
struct Target {
    engine::Button* button = nullptr;
    const UIPopup* popup = nullptr;
};

// The RectTransform test is what lets Centre use that component without a null check.
bool IsLive(const engine::Button& button) {
    return button.isActiveAndEnabled() && button.IsInteractable() &&
           button.gameObject().GetComponent<engine::RectTransform>() != nullptr;
}

engine::Vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

// The far edges are outside: on a screen 1080 wide, x = 1079 is in and 1080 is not.
bool OnScreen(engine::Vec2 point) {
    const engine::Vec2 size = ScreenSize();
    return point.x >= 0.0f && point.y >= 0.0f && point.x < size.x && point.y < size.y;
}

engine::Vec2 Centre(const engine::Button& button) {
    const engine::UiRect area = button.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    return {area.x + area.width * 0.5f, area.y + area.height * 0.5f};
}

// The live buttons of the open screens, oldest screen first; `newest` gets the newest screen's.
std::vector<Target> LiveButtons(std::vector<Target>& newest) {
    std::vector<Target> all;
    const PlayScene* play = PlayScene::Instance();
    if (play == nullptr) {
        return all;
    }
    // The newest screen over play; the HUD when there is none (it may be
    // opened again after a screen that stays over it).
    const UIPopup* top = nullptr;
    for (const UIPopup* popup : play->m_ListPopupOpening) {
        // The HUD is taken only while nothing else has been found, and a later screen of another
        // kind replaces the choice: the list HUD, A, HUD ends on A.
        if (!popup->isHiding() && (top == nullptr || popup->m_PopUpName != PopupName::PopupIngame)) {
            top = popup;
        }
    }
    for (const UIPopup* popup : play->m_ListPopupOpening) {
        if (popup->isHiding()) {
            continue;
        }
        for (engine::Button* button : popup->gameObject().GetComponentsInChildren<engine::Button>()) {
            if (IsLive(*button) && OnScreen(Centre(*button))) {
                all.push_back({button, popup});
                if (popup == top) {
                    newest.push_back({button, popup});
                }
            }
        }
    }
    return all;
}

// The level on screen is washed (or painted, or swept) to its end.
bool LevelFinished() {
    const GameManager* game = GameManager::Instance();
    const engine::GameObject* level = game != nullptr ? game->m_CurrentLevelObject : nullptr;
    const WaterSplash* splash = level != nullptr ? level->GetComponent<WaterSplash>() : nullptr;
    return (splash != nullptr && splash->m_bFinish) || (game != nullptr && game->IsWinPending());
}

bool OverPlay() {
    const PlayScene* play = PlayScene::Instance();
    return play != nullptr && std::any_of(play->m_ListPopupOpening.begin(), play->m_ListPopupOpening.end(),
                                          [](const UIPopup* popup) {
                                              return popup->m_PopUpName != PopupName::PopupIngame &&
                                                     !popup->isHiding();
                                          });
}

} // namespace

// Needs low <= high, so callers with a list check that it isn't empty first.
int Steps::Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

double Steps::Chance() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
}

std::string Steps::SaveRandom() const {
    std::ostringstream out;
    // The stream form holds the generator's whole state. Each draw builds a new distribution, so
    // nothing else has to be carried over for the next run to go on with the same sequence.
    out << m_random;
    return out.str();
}

void Steps::LoadRandom(const std::string& state) {
    std::istringstream in(state);
    in >> m_random;
}

Steps::Step Steps::Take() {
    // One roll is held against rising bounds, so a branch's share is the gap to the bound before
    // it: kill 1.5 %, back 6.5 %, tap anywhere 5 %, wait 12 %, button tap 20 %. The last 55 % are
    // strokes, or taps when a screen is over play or the level is done.
    const double roll = Chance();
    // A kill now and then: a level takes a player some twenty strokes, and
    // the flows between screens need a few runs in a row to be walked.
    if (roll < 0.015) {
        const int frames = Between(1, 240);
        return {fmt::format("kill {} frame(s) later and start again", frames), frames};
    }
    if (roll < 0.08) {
        return {Back()};
    }
    if (roll < 0.13) {
        return {TapAnywhere()};
    }
    if (roll < 0.25) {
        return {Wait()};
    }
    // Over play the screens are tapped; on play the player mostly sprays,
    // while there is something left to wash.
    if (OverPlay() || roll < 0.45 || LevelFinished()) {
        return {Tap()};
    }
    return {Stroke()};
}

std::string Steps::Tap() {
    std::vector<Target> newest;
    const std::vector<Target> all = LiveButtons(newest);
    // `all` holds the newest screen's buttons too, so older screens get fewer than one tap in
    // five.
    const std::vector<Target>& from = !newest.empty() && Chance() < 0.8 ? newest : all;
    if (from.empty()) {
        return Wait();
    }
    const Target target = from[static_cast<std::size_t>(Between(0, static_cast<int>(from.size()) - 1))];
    const engine::Vec2 at = Centre(*target.button);
    // Written before the frames run, since the tap may close the screen and take the button with
    // it.
    const std::string what =
        fmt::format("tap '{}' of {} at ({:.0f}, {:.0f})", target.button->gameObject().name(),
                    ToString(target.popup->m_PopUpName), at.x, at.y);
    m_world.Frames(2 + kAfterTapFrames, [at](int frame) {
        if (frame == 0) {
            engine::Input::PressPointer(at);
        } else if (frame == 1) {
            engine::Input::ReleasePointer(at);
        }
    });
    return what;
}

std::string Steps::TapAnywhere() {
    const engine::Vec2 size = ScreenSize();
    const engine::Vec2 at{static_cast<float>(Between(0, static_cast<int>(size.x) - 1)),
                          static_cast<float>(Between(0, static_cast<int>(size.y) - 1))};
    m_world.Frames(2 + kAfterTapFrames, [at](int frame) {
        if (frame == 0) {
            engine::Input::PressPointer(at);
        } else if (frame == 1) {
            engine::Input::ReleasePointer(at);
        }
    });
    return fmt::format("tap at ({:.0f}, {:.0f})", at.x, at.y);
}

std::string Steps::Back() {
    m_world.Frames(2 + kAfterTapFrames, [](int frame) {
        if (frame == 0) {
            engine::Input::PressKey(engine::KeyCode::Escape);
        } else if (frame == 1) {
            engine::Input::ReleaseKey(engine::KeyCode::Escape);
        }
    });
    return "back key";
}

std::string Steps::Wait() {
    // At 60 frames a second this is 0.1 s to 3 s.
    const int frames = Between(6, 180);
    m_world.Frames(frames);
    return fmt::format("wait {:.2f} s", frames / 60.0);
}

// Moves an aim point towards a target and keeps the finger `lift` below it. Dirt sets the target
// where there is a splash to search, otherwise a fixed curve does.
std::string Steps::Stroke() {
    const int frames = Between(30, 240);
    const engine::Vec2 size = ScreenSize();
    // The stream hits a sixth of the screen above the finger.
    const float lift = size.y / 6.0f;
    DirtAimSearch search;
    search.screenSize = size;
    search.step = std::max(6.0f, size.x / 40.0f);
    // The lowest aim still leaves the finger on the screen: at a height of 1800, lift is 300 and
    // the lowest aim 336, which puts the finger at 36.
    search.min = {size.x * 0.04f, lift + size.y * 0.02f};
    search.max = {size.x * 0.96f, size.y * 0.84f};
    const GameManager* game = GameManager::Instance();
    engine::GameObject* level = game != nullptr ? game->m_CurrentLevelObject : nullptr;
    const WaterSplash* splash = level != nullptr && level->GetComponent<BonusLevel>() == nullptr
                                    ? level->GetComponent<WaterSplash>()
                                    : nullptr;
    // Levels without dirt to aim at (bonus pictures) get a zigzag over the middle.
    const float startX = size.x * static_cast<float>(0.15 + 0.7 * Chance());
    const float startY = size.y * static_cast<float>(0.3 + 0.4 * Chance());
    engine::Vec2 finger{startX, startY};
    engine::Vec2 aim = finger - engine::Vec2{0.0f, -lift};
    engine::Vec2 target = aim;
    // The furthest the aim may move in one frame: 1.6 * 1800 / 60 = 48 pixels at a height of 1800.
    const float reach = kSweepSpeed * size.y / 60.0f;
    const auto strokeFrame = [&](int frame) {
        const engine::Camera* camera = engine::Camera::main();
        // The search runs on every eighth frame only; in between, the aim goes on towards the last
        // target. Dirt close to the aim comes first, so the stroke works along one patch before it
        // crosses the screen. When neither search finds any, the old target stays.
        if (splash != nullptr && camera != nullptr && frame % 8 == 0) {
            auto next =
                frame == 0 ? std::nullopt : FindDirtAimNear(*splash, *camera, search, aim, size.y * 0.08f);
            if (!next) {
                next = FindDirtAim(*splash, *camera, search);
            }
            if (next) {
                target = next->screen;
                if (frame == 0) {
                    // The first press lands on the dirt at once instead of sweeping there from the
                    // random start.
                    aim = target;
                }
            }
        } else if (splash == nullptr) {
            // t runs from 0 to just under 1: x swings between 15 % and 85 % of the width, while y
            // climbs by 30 % of the height around startY.
            const float t = static_cast<float>(frame) / static_cast<float>(frames);
            target = {size.x * (0.5f + 0.35f * std::sin(t * 12.0f)),
                      startY + size.y * 0.3f * (t - 0.5f) + lift};
        }
        const engine::Vec2 to = target - aim;
        const float length = std::sqrt(to.x * to.x + to.y * to.y);
        // With 100 pixels to go and a reach of 48, the aim moves 48. A length of 0 takes the first
        // branch, so there is no division by zero.
        aim = length <= reach ? target : aim + to * (reach / length);
        finger = aim - engine::Vec2{0.0f, lift};
        if (frame == 0) {
            engine::Input::PressPointer(finger);
        } else {
            engine::Input::MovePointer(finger);
        }
    };
    // The finger lifts once the level is done, as a player's does.
    bool lifted = false;
    int held = 0;
    for (int frame = 0; frame < frames && !lifted; ++frame, ++held) {
        // Frame 0 can't lift, as a stroke has at least 30 frames, so a press always comes before
        // the release.
        lifted = frame == frames - 1 || (frame > 0 && LevelFinished());
        // One frame per call, so that LevelFinished is asked again between frames; the inner frame
        // number is always 0, hence the outer one is passed on.
        m_world.Frames(1, [&](int) {
            if (lifted) {
                engine::Input::ReleasePointer(finger);
                return;
            }
            strokeFrame(frame);
        });
    }
    // `held` counts the lifting frame too: a lift on frame 59 gives 60, or 1.00 s.
    return fmt::format("spray stroke of {:.2f} s{}", held / 60.0, splash != nullptr ? " at the dirt" : "");
}

} // namespace spritz::explorer
