/*
 * Adds a spray upgrade popup and a water stream to the result scene, so tests can follow an
 * upgrade from the popup to the spray. The constructor wires both together and runs Init last.
 * Tests call Open, act on `upgrade`, step the time, and read the outcome from the store or through
 * SprayRate.
 */
#pragma once

#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/WaterParticles.hpp"
#include "game/meta/PopupUpgradeSpray.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <string>

namespace spritz::testing {

// The result scene with the upgrade popup, its meter of seven lines and a
// water stream of three spray levels.
class UpgradeScene : public ResultScene {
  public:
    explicit UpgradeScene(std::initializer_list<std::pair<std::string, int>> stored = {})
        : ResultScene(stored) {
        engine::GameObject& root = scene().CreateObject("PopupUpgradeSpray", &playScene->transform());
        root.SetActive(false);
        root.AddComponent<UIPopup>().m_PopUpName = PopupName::PopupUpgradeSpray;
        upgrade = &root.AddComponent<PopupUpgradeSpray>();
        upgrade->m_MainCamera = inventory->m_MainCamera;
        upgrade->m_ButtonOpen = &scene().CreateObject("ButtonOpen", &root.transform());
        upgrade->m_ButtonClose = &scene().CreateObject("ButtonClose", &root.transform());
        upgrade->m_TextClose = &upgrade->m_ButtonClose->AddComponent<engine::Text>();
        // Levels 0 to 6 give seven entries in each list, and the index in both is the level in the
        // object's name.
        for (int level = 0; level <= 6; ++level) {
            upgrade->m_Lines.push_back(
                &scene().CreateObject("Line" + std::to_string(level), &root.transform()));
            upgrade->m_NextLines.push_back(
                &scene().CreateObject("Next" + std::to_string(level), &root.transform()));
        }
        engine::GameObject& stream = scene().CreateObject("Water");
        // Inactive until its spray and levels are set, so WaterParticles is not running while they
        // are missing.
        stream.SetActive(false);
        water = &stream.AddComponent<WaterParticles>();
        water->m_Spray =
            &scene().CreateObject("Spray", &stream.transform()).AddComponent<engine::ParticleSystem>();
        for (int level = 0; level < 3; ++level) {
            // Only the first number changes, to 100, 150 and 200, so it alone tells the three
            // levels apart.
            water->m_WaterLevels.push_back({100 + 50 * level, 0.05f, 4.0f, engine::MinMaxCurve(0.1f, 0.2f),
                                            engine::MinMaxCurve(0.01f, 0.02f)});
        }
        stream.SetActive(true);
        upgrade->m_WaterParticles = water;
        // Set before Init, which must find the popup in place.
        playScene->m_PopupUpgradeSpray = upgrade;
        playScene->Init();
    }
    void Open() {
        ui->ShowPopup(PopupName::PopupUpgradeSpray, false);
        Step();
    }
    // Reads the lower bound of the rate from the particle system itself, so it shows what was
    // applied and not what the level table holds.
    float SprayRate() const { return water->m_Spray->emission.rateOverTime.min; }

    PopupUpgradeSpray* upgrade = nullptr;
    WaterParticles* water = nullptr;
};

} // namespace spritz::testing
