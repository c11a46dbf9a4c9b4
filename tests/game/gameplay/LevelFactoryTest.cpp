#include "game/scene/LevelFactory.hpp"

#include "engine/assets/GltfWriter.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/gameplay/BonusLevel.hpp"
#include "game/gameplay/SelfRotate.hpp"
#include "game/gameplay/WaterSplash_ColorMode.hpp"
#include "game/level/LevelImage.hpp"
#include "game/scene/LevelSource.hpp"
#include "tests/game/gameplay/WaterSplashTestSupport.hpp"
#include "tests/support/TempFolder.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace spritz {
namespace {

using engine::Vec3;

// Appends four bytes per pixel, row after row, so an 8 x 8 image holds 256 bytes.
spritz::LevelImage Image(int w, int h, engine::Color32 fill) {
    spritz::LevelImage image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) {
        image.pixels.insert(image.pixels.end(), {fill.r, fill.g, fill.b, fill.a});
    }
    return image;
}

// Fills from pixel (0, 0) along the rows. With a width of 8, a count of 20 covers two full rows
// and four pixels of the third. The count must not exceed width * height, since nothing here stops
// it at the end.
void Paint(spritz::LevelImage& image, int count, engine::Color32 colour) {
    for (int i = 0; i < count; ++i) {
        std::uint8_t* p = image.At(i % image.width, i / image.width);
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
        p[3] = colour.a;
    }
}

// The stream is a temporary that closes at the end of its statement, so the text is on disk when
// this returns and a level can be loaded straight away. An existing file is replaced, which the
// damage cases rely on.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Small levels written into a scratch folder: a 2 x 2 quad "Body" under a
// "Root" node, with an 8 x 8 target holding `dirt` dirt pixels.
class LevelFactoryTest : public test::SplashFixture {
  protected:
    // The base fixture is set up first. The model has two nodes: Root, with no mesh and no parent
    // (-1, -1), and Body, which uses mesh 0 under node 0.
    void SetUp() override {
        SplashFixture::SetUp();
        catalog.root = folder.path();
        engine::GltfModel model;
        model.nodes.push_back({"Root", -1, -1, Vec3(0.0f), engine::kIdentity, Vec3(1.0f)});
        model.nodes.push_back({"Body", 0, 0, Vec3(0.0f), engine::kIdentity, Vec3(1.0f)});
        model.meshes.push_back(*engine::MakeQuad(2.0f, 2.0f));
        quadModel = model;
    }

    // Writes a whole level and returns its descriptor path relative to the catalogue root, the
    // form that catalogue lists and HeldLevelAssets use. The number of dirt pixels becomes the
    // level's target count, which lets tests check it exactly.
    std::string WriteCleanLevel(const std::string& name, int dirt) {
        const std::filesystem::path dir = folder / name;
        std::filesystem::create_directories(dir);
        EXPECT_EQ(engine::WriteGltf(dir / "model.glb", quadModel), "");
        // Blue-grey everywhere but in the painted pixels: white alone marks dirt, so the rest adds
        // nothing to the target count.
        spritz::LevelImage target = Image(8, 8, {30, 60, 90, 255});
        Paint(target, dirt, {255, 255, 255, 255});
        EXPECT_TRUE(spritz::WriteLevelImage(dir / "target.png", target));
        EXPECT_TRUE(spritz::WriteLevelImage(dir / "clean.png", Image(4, 4, {200, 180, 150, 255})));
        spritz::LevelDescriptor d;
        d.name = name;
        d.model = "model.glb";
        d.brushSize = 5;
        d.softEdge = 0.25f;
        d.percentToFinish = 0.9f;
        d.percentToFinishHard = 0.95f;
        // No turning of its own, so the quad keeps facing the camera and screen points computed
        // for it stay right from frame to frame.
        d.rotateSpeed = 0.0f;
        d.shiningTime = 2.0f;
        d.shineWidth = 0.4f;
        spritz::LevelMaterial look;
        look.textures["_MainTex"] = "clean.png";
        look.floats["_Glossiness"] = 0.5f;
        d.surfaces.push_back({"Body", "target.png", look});
        d.finalObjects.push_back({"Body", std::nullopt});
        d.diamonds = {{{0.2f, 0.3f, -0.2f}, Vec3(0.0f), 0.1f}, {{-0.4f, 0.1f, -0.2f}, Vec3(0.0f), 0.1f}};
        d.keys = {{{0.5f, -0.5f, -0.2f}, {0.0f, 90.0f, 0.0f}, 0.2f}};
        WriteText(dir / "level.json", spritz::WriteLevelDescriptor(d));
        return name + "/level.json";
    }

    std::string WriteBonusLevel(const std::string& name) {
        const std::filesystem::path dir = folder / name;
        // Six pixels, of which the first two get the light blue. The bonus test expects a target
        // of 2, so the four green ones yield no diamonds.
        spritz::LevelImage picture = Image(3, 2, {64, 224, 0, 255});
        Paint(picture, 2, {120, 200, 255, 255});
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(spritz::WriteLevelImage(dir / "picture.png", picture));
        WriteText(
            dir / "level.json",
            R"({"format": 1, "name": "BonusTest", "type": "bonus", "bonus": {"picture": "picture.png"}})");
        return name + "/level.json";
    }

    // Builds an instance and runs its first frame.
    WaterSplash& Instantiate(const LevelTemplate& made) {
        // The links must be in place before the first step, in which the component starts. The
        // object and its component are also kept in the fixture, so a test can go on through level
        // and splash.
        engine::GameObject& object = made.create(scene());
        splash = object.GetComponent<WaterSplash>();
        EXPECT_NE(splash, nullptr);
        splash->m_Links = links;
        level = &object;
        Step();
        return *splash;
    }

    test_support::TempFolder folder;
    spritz::LevelCatalog catalog;
    engine::GltfModel quadModel;
};

TEST_F(LevelFactoryTest, LevelObjectCarriesItsSurfacesValuesAndPickups) {
    // The template is a temporary and gone after this statement, so the checks below also show
    // that the built object does not depend on it.
    WaterSplash& made = Instantiate(LoadLevelTemplate(catalog, WriteCleanLevel("quad", 20)));

    EXPECT_EQ(level->name(), "quad");
    EXPECT_EQ(made.m_BrushSize, 5);
    EXPECT_FLOAT_EQ(made.m_SoftEdge, 0.25f);
    EXPECT_FLOAT_EQ(made.m_PercentToFinish, 0.9f);
    EXPECT_FLOAT_EQ(made.m_PercentToFinishHard, 0.95f);
    EXPECT_FLOAT_EQ(made.shiningTime, 2.0f);
    EXPECT_FLOAT_EQ(made.width, 0.4f);
    EXPECT_EQ(made.m_Target, 20);
    ASSERT_EQ(made.m_ObjectList.size(), 1u);
    // The model's node tree is kept: Body still hangs under Root, and the surface list points at
    // Body itself.
    engine::GameObject& body = *made.m_ObjectList[0];
    EXPECT_EQ(body.name(), "Body");
    EXPECT_EQ(body.transform().parent()->gameObject().name(), "Root");
    EXPECT_NE(body.GetComponent<engine::MeshCollider>(), nullptr);
    auto* renderer = body.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(renderer->sharedMaterial()->mainTexture(), nullptr);
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(made.m_FinalObject, std::vector<engine::GameObject*>{&body});

    EXPECT_EQ(made.m_DiamondLeft, 2);
    EXPECT_EQ(made.m_KeyLeft, 1);
    engine::GameObject* diamonds = level->FindChild("Diamond");
    ASSERT_NE(diamonds, nullptr);
    // A diamond has a level more than a key: the container's child is a holder, and the gem with
    // tag and collider is the holder's child. A key is tagged directly under its container.
    for (engine::Transform* diamond : diamonds->transform().children()) {
        engine::GameObject& gem = diamond->GetChild(0)->gameObject();
        EXPECT_TRUE(gem.CompareTag("Diamond"));
        EXPECT_NE(gem.GetComponent<engine::SphereCollider>(), nullptr);
    }
    engine::GameObject& key = level->FindChild("Key")->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(key.CompareTag("Key"));
    EXPECT_NE(key.GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_NE(key.GetComponent<SelfRotate>(), nullptr);
    // The 0.2 given as the key's size in the descriptor ends up as its scale.
    EXPECT_NEAR(key.transform().localScale().x, 0.2f, 1e-6f);
}

// Two separate loads of one descriptor must end in the same target texture, mesh, material and
// collision shape. The checks compare pointers, as equal contents alone would not show sharing. No
// step is run, so all of this is already there after create.
TEST_F(LevelFactoryTest, InstancesShareWhatTheLevelLoadedOnce) {
    const std::string descriptor = WriteCleanLevel("quad", 20);
    const LevelTemplate first = LoadLevelTemplate(catalog, descriptor);
    const LevelTemplate second = LoadLevelTemplate(catalog, descriptor);
    engine::GameObject& a = first.create(scene());
    engine::GameObject& b = second.create(scene());
    const auto* splashA = a.GetComponent<WaterSplash>();
    const auto* splashB = b.GetComponent<WaterSplash>();
    EXPECT_EQ(splashA->m_TargetTexture[0], splashB->m_TargetTexture[0]);
    const auto* rendererA = splashA->m_ObjectList[0]->GetComponent<engine::MeshRenderer>();
    const auto* rendererB = splashB->m_ObjectList[0]->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(rendererA->mesh(), rendererB->mesh());
    EXPECT_EQ(rendererA->sharedMaterial(), rendererB->sharedMaterial());
    EXPECT_EQ(splashA->m_ObjectList[0]->GetComponent<engine::MeshCollider>()->shape(),
              splashB->m_ObjectList[0]->GetComponent<engine::MeshCollider>()->shape());
}

// Lets the tests compare which levels are held without depending on the order in which the store
// lists them.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The raw pointer does not keep the mesh alive; it is good for as long as the level object, or
// another owner, holds the mesh.
const engine::Mesh* MeshOf(const engine::GameObject& level) {
    return level.GetComponent<WaterSplash>()
        ->m_ObjectList[0]
        ->GetComponent<engine::MeshRenderer>()
        ->mesh()
        .get();
}

// Starting a level holds its assets and those of the next in the list, and lets go of what came
// before. The test walks through a, b, a display of d, c and a again, checking the held set after
// each.
TEST_F(LevelFactoryTest, OnlyThePlayedLevelTheNextAndTheShownOneKeepTheirAssets) {
    const std::string a = WriteCleanLevel("a", 10);
    const std::string b = WriteCleanLevel("b", 12);
    const std::string c = WriteCleanLevel("c", 14);
    const std::string d = WriteCleanLevel("d", 16);
    catalog.levels = {a, b, c, d};
    const std::vector<LevelTemplate> levels = LoadNormalLevelTemplates(catalog);

    engine::GameObject& firstA = levels[0].create(scene());
    EXPECT_EQ(Sorted(HeldLevelAssets()), (std::vector<std::string>{a, b})); // b is prefetched
    // Stays valid to the end of the test because firstA is never destroyed and keeps its mesh.
    const engine::Mesh* meshOfA = MeshOf(firstA);

    // The prefetched level plays as one loaded when it starts.
    engine::GameObject& madeB = levels[1].create(scene());
    EXPECT_EQ(madeB.GetComponent<WaterSplash>()->m_TargetTexture[0]->GetPixels32().size(), 64u);
    EXPECT_EQ(Sorted(HeldLevelAssets()), (std::vector<std::string>{b, c}));

    // A collection screen's level is held beside the played pair.
    CreateDisplayLevel(scene(), levels[3]);
    EXPECT_EQ(Sorted(HeldLevelAssets()), (std::vector<std::string>{b, c, d}));

    // Here d is both the shown level and the one after c, and it appears once; b is let go.
    engine::GameObject& madeC = levels[2].create(scene());
    EXPECT_EQ(Sorted(HeldLevelAssets()), (std::vector<std::string>{c, d}));
    EXPECT_NE(MeshOf(madeC), nullptr);

    // Dropped, then asked again: loaded anew, while the object made before
    // keeps what it was made from.
    engine::GameObject& secondA = levels[0].create(scene());
    EXPECT_EQ(Sorted(HeldLevelAssets()), (std::vector<std::string>{a, b}));
    // Since firstA still owns the old mesh, its address cannot have been reused, so different
    // pointers prove a second load.
    EXPECT_NE(MeshOf(secondA), meshOfA);
    EXPECT_EQ(MeshOf(firstA), meshOfA);
    EXPECT_EQ(MeshOf(secondA)->triangleCount(), meshOfA->triangleCount());
}

// The normal list and a daily list are followed at the same time. Playing x drops a, the road
// level just played, but keeps b, with which the road goes on, beside x and y.
TEST_F(LevelFactoryTest, WhileACollectionIsPlayedTheLevelTheRoadGoesOnWithStaysHeld) {
    const std::string a = WriteCleanLevel("a", 10);
    const std::string b = WriteCleanLevel("b", 12);
    const std::string c = WriteCleanLevel("c", 14);
    const std::string x = WriteCleanLevel("x", 16);
    const std::string y = WriteCleanLevel("y", 18);
    catalog.levels = {a, b, c};
    catalog.daily = {{"Daily", "", {x, y}, {}}};
    const std::vector<LevelTemplate> road = LoadNormalLevelTemplates(catalog);
    const auto daily = LoadDailyLevelTemplates(catalog);

    road[0].create(scene());
    daily[0][0].create(scene());
    EXPECT_EQ(Sorted(HeldLevelAssets()), (std::vector<std::string>{b, x, y}));
    daily[0][1].create(scene());
    EXPECT_EQ(Sorted(HeldLevelAssets()), (std::vector<std::string>{b, x, y})); // y's next is x
    // Back on the road: the collection's levels go.
    road[1].create(scene());
    // Starting b on the road brings back the plain rule: the played level and the next one, c.
    EXPECT_EQ(Sorted(HeldLevelAssets()), (std::vector<std::string>{b, c}));
}

TEST_F(LevelFactoryTest, BuiltLevelIsWashedByTheStream) {
    WaterSplash& made = Instantiate(LoadLevelTemplate(catalog, WriteCleanLevel("quad", 64)));
    // The quad's bottom-left corner is texel (0, 0): aim a little inside it.
    engine::Input::PressPointer(ScreenOf({-0.8f, -0.8f, 0.0f}) - engine::Vec2(0.0f, kScreenHeight / 6));
    Step();
    EXPECT_GT(made.m_Count, 0);
    // The point aimed at, -0.8 on a quad from -1 to 1, falls at 0.8 of 8 texels, which is texel 0.
    // Texel (1, 1) has d2 = 2 from there, inside the hard core of 25 * 0.75 = 18.75, so its alpha
    // goes all the way to 0.
    EXPECT_EQ(made.m_MaskTexture[0]->GetPixel32(1, 1).a, 0);
}

// Every line of the given level and above written while the callable runs.
template <typename Run>
std::vector<std::string> LinesOf(engine::LogLevel lowest, Run run) {
    // The sink holds a reference to this local list, so it has to be removed before the function
    // returns. Lines are copied, as the view they arrive in need not outlive the call. An ASSERT
    // that fails inside the callable leaves just the callable, and the removal below still runs.
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink([&lines, lowest](engine::LogLevel severity, std::string_view line) {
        if (severity >= lowest) {
            lines.emplace_back(line);
        }
    });
    run();
    engine::Log::RemoveSink(sink);
    return lines;
}

bool AnyContains(const std::vector<std::string>& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

// With no good level to play instead, a stand-in is: a card facing the camera
// that a player's strokes can wash to the end.
TEST_F(LevelFactoryTest, LevelThatDoesNotLoadIsLoggedAndPlayedAsAStandInThatCanBeWon) {
    // Cut off in the middle of the JSON, so the descriptor cannot be parsed.
    WriteText(folder / "broken" / "level.json", "{\"format\": 1, \"name\": ");
    WaterSplash* made = nullptr;
    const auto errors = LinesOf(engine::LogLevel::Error, [&] {
        made = &Instantiate(LoadLevelTemplate(catalog, "broken/level.json"));
    });

    EXPECT_EQ(level->name(), "Missing level: broken/level.json");
    EXPECT_TRUE(AnyContains(errors, "broken/level.json is damaged"));
    EXPECT_FLOAT_EQ(made->m_RotateSpeed, 0.0f);
    ASSERT_GT(made->m_Target, 0);
    const float lift = static_cast<float>(kScreenHeight / 6);
    // Washes in rows 0.1 apart, each a press at the left end, small moves to the right and a
    // release. The release keeps the way back from being washed as one long stroke. A step follows
    // each event, so the stream visits every position, and the rows end as soon as the level is
    // won.
    for (float y = -0.55f; y <= 0.55f && !made->m_bFinish; y += 0.1f) {
        engine::Input::PressPointer(ScreenOf({-1.2f, y, 0.0f}) - engine::Vec2(0.0f, lift));
        Step();
        for (float x = -1.2f; x <= 1.2f; x += 0.05f) {
            engine::Input::MovePointer(ScreenOf({x, y, 0.0f}) - engine::Vec2(0.0f, lift));
            Step();
        }
        engine::Input::ReleasePointer(ScreenOf({1.2f, y, 0.0f}) - engine::Vec2(0.0f, lift));
        Step();
    }
    EXPECT_TRUE(made->m_bFinish) << made->m_Count << " of " << made->m_Target << " washed";
}

// A damaged level of a list is skipped for the next good one, whatever is
// damaged: the descriptor, the model or a target.
TEST_F(LevelFactoryTest, ADamagedLevelOfTheListIsSkippedForTheNextGoodOne) {
    // Damage is done to a level that was complete, one file at a time. Cutting the target to 30
    // bytes ends it inside the first PNG chunk, which with the signature takes 33.
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    } cases[] = {
        {"descriptor removed",
         [](const std::filesystem::path& dir) { std::filesystem::remove(dir / "level.json"); }},
        {"descriptor cut short",
         [](const std::filesystem::path& dir) { WriteText(dir / "level.json", "{\"for"); }},
        {"model removed",
         [](const std::filesystem::path& dir) { std::filesystem::remove(dir / "model.glb"); }},
        {"model garbage", [](const std::filesystem::path& dir) { WriteText(dir / "model.glb", "glTF?"); }},
        {"target cut short",
         [](const std::filesystem::path& dir) { std::filesystem::resize_file(dir / "target.png", 30); }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        // The folder is named after the case, so nothing kept under the path of an earlier broken
        // level can affect this one.
        const std::string broken = WriteCleanLevel(std::string("broken ") + name, 64);
        damage(folder / (std::string("broken ") + name));
        catalog.levels = {broken, WriteCleanLevel("good", 64)};
        const std::vector<LevelTemplate> templates = LoadNormalLevelTemplates(catalog);
        // The damaged level keeps its place in the list; it is replaced when it is created, not
        // when the list is loaded.
        ASSERT_EQ(templates.size(), 2u);
        const auto warnings = LinesOf(engine::LogLevel::Warning, [&] { Instantiate(templates[0]); });
        EXPECT_EQ(level->name(), "good");
        EXPECT_TRUE(AnyContains(warnings, "is skipped: level good/level.json is played in its place"));
        // The step after Destroy lets the level go before the next case builds another called
        // "good".
        scene().Destroy(*level);
        Step();
    }
}

// Asks `ready` once a frame (here, once a millisecond) until it holds;
// false if it never does within a generous bound, which only a hang misses.
bool PolledUntil(const std::function<bool()>& ready) {
    // Checks before it sleeps, so a condition that already holds costs no wait. 30000 waits of at
    // least a millisecond give it 30 seconds or more. The waits are real time, since the work
    // happens on another thread and not in stepped frames.
    for (int attempt = 0; attempt < 30000; ++attempt) {
        if (ready()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A prepared level is read entirely on a worker thread: its start, with its
// files gone from the disk, still builds it (and a damaged one before it is
// found damaged on the worker, the next good one read there too).
TEST_F(LevelFactoryTest, APreparedLevelStartsWithoutReadingOnTheMainThread) {
    const struct {
        const char* name;
        bool damagedFirst;
        const char* played;
    } cases[] = {
        {"a good level", false, "good"},
        {"a damaged level before a good one", true, "good"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level "other" stands behind the good one, so the name checked at the end shows that
        // the first good level is taken and not just any.
        std::vector<std::string> levels = {WriteCleanLevel("good", 64), WriteCleanLevel("other", 64)};
        if (c.damagedFirst) {
            WriteText(folder / "broken" / "level.json", "{\"for");
            levels.insert(levels.begin(), "broken/level.json");
        }
        catalog.levels = levels;
        const std::vector<LevelTemplate> templates = LoadNormalLevelTemplates(catalog);

        // Filled from whichever thread writes the log line, and read below after the sink has been
        // removed.
        std::vector<std::thread::id> damagedOn;
        const int sink = engine::Log::AddSink([&damagedOn](engine::LogLevel, std::string_view line) {
            if (line.find("is damaged") != std::string_view::npos) {
                damagedOn.push_back(std::this_thread::get_id());
            }
        });
        // The first call starts the reading and reports that it is not done; the same function is
        // then polled until it returns true.
        EXPECT_FALSE(templates[0].prepare()) << "the files are only being read";
        const bool ready = PolledUntil(templates[0].prepare);
        engine::Log::RemoveSink(sink);
        ASSERT_TRUE(ready);
        if (c.damagedFirst) {
            // A single entry: the damage is found once, on the worker, and is not looked for again
            // on this thread.
            ASSERT_EQ(damagedOn.size(), 1u);
            EXPECT_NE(damagedOn[0], std::this_thread::get_id());
        } else {
            EXPECT_TRUE(damagedOn.empty());
        }

        // With the folder gone, any read left for the start would fail, so a level that builds now
        // was fully in memory.
        std::filesystem::remove_all(folder / c.played);
        Instantiate(templates[0]);
        EXPECT_EQ(level->name(), c.played);
        EXPECT_GT(splash->m_Target, 0);
        scene().Destroy(*level);
        Step();
    }
}

// While a level is played, the one read ahead for after it turns out
// damaged; the one played in its place is read at once, long before the
// player moves on.
TEST_F(LevelFactoryTest, TheLevelAfterADamagedOneIsReadAheadWhileTheOneBeforeIsPlayed) {
    const std::string a = WriteCleanLevel("a", 10);
    WriteText(folder / "broken" / "level.json", "{\"for");
    const std::string c = WriteCleanLevel("c", 14);
    catalog.levels = {a, "broken/level.json", c};
    const std::vector<LevelTemplate> levels = LoadNormalLevelTemplates(catalog);

    // Starting a also begins to read the entry after it, which here is the damaged one.
    levels[0].create(scene());
    EXPECT_FALSE(AnyContains(HeldLevelAssets(), c)) << "c waits until broken is known to be damaged";
    // PrepareNextLevel is called over and over: once the damage is known, one of the calls turns
    // to c.
    ASSERT_TRUE(PolledUntil([&] {
        PrepareNextLevel();
        return AnyContains(HeldLevelAssets(), c);
    }));
    // Being held does not yet mean being read, so this waits for c to be complete before its files
    // are deleted.
    ASSERT_TRUE(PolledUntil(levels[2].prepare));

    std::filesystem::remove_all(folder / "c");
    // Asks for the damaged entry, not for c, and still gets c, built without its files.
    const auto warnings = LinesOf(engine::LogLevel::Warning, [&] { Instantiate(levels[1]); });
    EXPECT_EQ(level->name(), "c");
    EXPECT_TRUE(
        AnyContains(warnings, "broken/level.json is skipped: level c/level.json is played in its place"));
}

TEST_F(LevelFactoryTest, BonusLevelBuildsItsDiamondPictureUnderTheLevelObject) {
    const LevelTemplate made = LoadLevelTemplate(catalog, WriteBonusLevel("bonus"));
    engine::GameObject& object = made.create(scene());
    auto* bonus = object.GetComponent<BonusLevel>();
    ASSERT_NE(bonus, nullptr);
    // A bonus level has no washing component, so code that looks for WaterSplash has to cope with
    // null.
    EXPECT_EQ(object.GetComponent<WaterSplash>(), nullptr); // the background stays
    bonus->m_Links = links;
    Step();
    EXPECT_EQ(object.name(), "BonusTest");
    EXPECT_EQ(bonus->m_Target, 2);
    ASSERT_NE(bonus->m_Picture, nullptr);
    EXPECT_EQ(bonus->m_Picture->transform().parent(), &object.transform());
    for (engine::GameObject* diamond : bonus->m_DiamondList) {
        EXPECT_TRUE(diamond->CompareTag("Diamond"));
        EXPECT_NE(diamond->GetComponent<engine::SphereCollider>(), nullptr);
    }
    scene().Destroy(object);
    Step();
    // Looked up after the step that follows Destroy, so a diamond found now would be one left
    // outside the level's tree.
    EXPECT_EQ(scene().Find("Diamond"), nullptr); // the picture goes with its level
}

TEST_F(LevelFactoryTest, PaintLevelPaintsWithTheLevelsColours) {
    const std::filesystem::path dir = folder / "paint";
    std::filesystem::create_directories(dir);
    ASSERT_EQ(engine::WriteGltf(dir / "model.glb", quadModel), "");
    spritz::LevelImage target = Image(8, 8, {255, 255, 255, 255});
    ASSERT_TRUE(spritz::WriteLevelImage(dir / "target.png", target));
    // Written by hand to leave values out: the second colour has three numbers and gets alpha 1,
    // and the absent rotate speed comes out as 70.
    WriteText(dir / "level.json",
              R"({"format": 1, "name": "PaintTest", "type": "paint", "model": "model.glb", "brushSize": 3,
                  "colorList": [[1, 0, 0, 1], [0, 0, 1]],
                  "surfaces": [{"node": "Body", "target": "target.png", "material": {}}],
                  "finalObjects": [{"node": "Body"}]})");
    WaterSplash& made = Instantiate(LoadLevelTemplate(catalog, "paint/level.json"));
    // The lookup by WaterSplash also finds the painting kind, which derives from it; the cast
    // tells which was built.
    auto* paint = dynamic_cast<WaterSplash_ColorMode*>(&made);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->m_ColorList, (std::vector<engine::Color>{{1, 0, 0, 1}, {0, 0, 1, 1}}));
    EXPECT_EQ(paint->m_BrushSize, 3);
    EXPECT_FLOAT_EQ(paint->m_RotateSpeed, 70.0f);
    // The mask is bound as the colour texture of the renderer's own material, so strokes painted
    // into it show on the surface.
    EXPECT_EQ(
        paint->m_ObjectList[0]->GetComponent<engine::MeshRenderer>()->material().GetTexture("_ColorTex"),
        paint->m_MaskTexture[0]);
}

// A level made for display gets a pointer press and a turning speed and must answer to neither: no
// mask, no rotation, no calls to the links, and its pickups hidden.
TEST_F(LevelFactoryTest, DisplayLevelShowsCleanAndIgnoresThePointer) {
    const LevelTemplate made = LoadLevelTemplate(catalog, WriteCleanLevel("quad", 64));
    engine::GameObject& shown = CreateDisplayLevel(scene(), made);
    auto* display = shown.GetComponent<WaterSplash>();
    display->m_Links = links;
    // Set on purpose, since the level's own speed is 0 and standing still would then prove
    // nothing.
    display->m_RotateSpeed = 30.0f;
    const engine::Quat still = shown.transform().rotation();
    engine::Input::PressPointer(ScreenOf({0.0f, 0.0f, 0.0f}));
    Step(10);
    EXPECT_TRUE(display->m_MaskTexture.empty()); // no mask: the surface shader shows it clean
    EXPECT_EQ(shown.transform().rotation(), still);
    EXPECT_TRUE(links->calls.empty());
    EXPECT_FALSE(shown.FindChild("Diamond")->activeSelf());
    EXPECT_FALSE(shown.FindChild("Key")->activeSelf());
}

TEST_F(LevelFactoryTest, CatalogListsKeepTheirOrder) {
    const std::string a = WriteCleanLevel("a", 10);
    const std::string b = WriteCleanLevel("b", 12);
    // The same level twice: entries are not merged, so positions in the template list match those
    // in the catalogue.
    catalog.levels = {a, b, a};
    catalog.daily = {{"First", "", {b}, {}}, {"Second", "", {a, b}, {}}};
    catalog.holiday = {{"Winter", "", {a}, {}}};

    const std::vector<LevelTemplate> normal = LoadNormalLevelTemplates(catalog);
    ASSERT_EQ(normal.size(), 3u);
    EXPECT_EQ(normal[0].name, a);
    EXPECT_EQ(normal[1].name, b);
    const auto daily = LoadDailyLevelTemplates(catalog);
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(daily[0].size(), 1u);
    ASSERT_EQ(daily[1].size(), 2u);
    EXPECT_EQ(daily[1][1].name, b);
    const auto holiday = LoadHolidayLevelTemplates(catalog);
    ASSERT_EQ(holiday.size(), 1u);
    EXPECT_EQ(holiday[0][0].name, a);
    // The catalogue's pickup models are missing here: plain shapes stand in.
    engine::GameObject& made = normal[2].create(scene());
    // The repeated entry builds a full level as well, with all 8 x 8 = 64 target pixels.
    EXPECT_EQ(made.GetComponent<WaterSplash>()->m_TargetTexture[0]->GetPixels32().size(), 64u);
    EXPECT_NE(made.FindChild("Diamond")
                  ->transform()
                  .GetChild(0)
                  ->GetChild(0)
                  ->gameObject()
                  .GetComponent<engine::MeshRenderer>()
                  ->mesh(),
              nullptr);
}

} // namespace
} // namespace spritz
