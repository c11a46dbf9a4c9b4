/*
 * Checks which background picture and snow state ChangeBG leaves for each mode number. The fixture
 * wires a manager to a renderer and a snow object in a small scene, and every picture is named
 * after its slot, so a test reads the choice back as text. Modes 0, 2 and 3 have a fixed plain
 * picture, mode 1 draws a colour one at random, and numbers outside that range or missing pictures
 * must leave the old one showing.
 */
#include "game/core/BackGroundManager.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/BackgroundRenderer.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace spritz {
namespace {

// Two plain and four colour backgrounds, each a one-texel picture named
// after its slot, and a snow object.
class BackGroundTest : public ::testing::Test {
  protected:
    BackGroundTest() {
        engine::GameObject& object = scene.CreateObject("Background");
        renderer = &object.AddComponent<engine::BackgroundRenderer>();
        manager = &object.AddComponent<BackGroundManager>();
        manager->m_Mesh = renderer;
        manager->m_Snow = &scene.CreateObject("Snow");
        manager->m_Snow->SetActive(false);
        for (const char* name : {"plain0", "plain1"}) {
            manager->m_Mats.push_back(Named(name));
        }
        for (const char* name : {"color0", "color1", "color2", "color3"}) {
            manager->m_ColorMats.push_back(Named(name));
        }
    }

    // The pictures are told apart by texture name alone, since their single texels are all alike.
    static engine::Material Named(const std::string& name) {
        engine::Material material("Background");
        material.SetMainTexture(std::make_shared<engine::Texture2D>(1, 1, engine::Color32{}, name));
        return material;
    }

    // A renderer without a picture reads as "none", so a failed comparison prints a word instead
    // of following a null pointer.
    std::string Shown() const { return renderer->picture ? renderer->picture->name() : "none"; }

    engine::Scene scene;
    engine::BackgroundRenderer* renderer = nullptr;
    BackGroundManager* manager = nullptr;
};

struct BgCase {
    int mode;
    const char* picture;
    bool snow;
};

class ChangeBgTable : public BackGroundTest, public ::testing::WithParamInterface<BgCase> {};

TEST_P(ChangeBgTable, ShowsTheBackgroundAndSnowOfTheMode) {
    // Snow starts in the opposite state to the one expected, so a ChangeBG that leaves it
    // untouched fails: for mode 3 it starts off and must come on.
    manager->m_Snow->SetActive(!GetParam().snow);
    manager->ChangeBG(GetParam().mode);
    EXPECT_EQ(Shown(), GetParam().picture);
    EXPECT_EQ(manager->m_Snow->activeSelf(), GetParam().snow);
}

INSTANTIATE_TEST_SUITE_P(Modes, ChangeBgTable,
                         ::testing::Values(BgCase{0, "plain0", false}, BgCase{2, "plain1", false},
                                           BgCase{3, "plain0", true}));

TEST_F(BackGroundTest, AColourLevelDrawsOneOfTheFirstThreeColourBackgrounds) {
    engine::Random::Seed(7);
    manager->m_Snow->SetActive(true);
    std::set<std::string> seen;
    // Two hundred draws give each of the three pictures ample chance to turn up, and the seed
    // makes the run repeatable. The list also holds color3, which must not appear.
    for (int i = 0; i < 200; ++i) {
        manager->ChangeBG(1);
        seen.insert(Shown());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"color0", "color1", "color2"}));
    EXPECT_FALSE(manager->m_Snow->activeSelf());
}

TEST_F(BackGroundTest, AnUnknownModeLeavesEverythingAsItWas) {
    // Mode 3 gives a known state, plain0 with snow on, so a change to either shows in the loop.
    manager->ChangeBG(3);
    engine::testing::LogCapture log;
    for (int mode : {-1, 4, 99}) {
        manager->ChangeBG(mode);
        EXPECT_EQ(Shown(), "plain0");
        EXPECT_TRUE(manager->m_Snow->activeSelf());
    }
    EXPECT_TRUE(log.Contains("not a background mode"));
}

TEST_F(BackGroundTest, MissingBackgroundsAreLoggedAndTheOldOneStays) {
    manager->ChangeBG(0);
    // With no colour pictures mode 1 has nothing to draw, and with one plain picture left the
    // plain1 of mode 2 is gone.
    manager->m_ColorMats.clear();
    manager->m_Mats.resize(1);
    engine::testing::LogCapture log;
    manager->ChangeBG(1);
    manager->ChangeBG(2);
    EXPECT_EQ(Shown(), "plain0");
    EXPECT_TRUE(log.Contains("no colour background"));
    EXPECT_TRUE(log.Contains("no daily background"));
}

} // namespace
} // namespace spritz
