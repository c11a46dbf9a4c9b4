#include "game/services/FPSDisplay.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Gui.hpp"

#include <gtest/gtest.h>

namespace spritz {
namespace {

class FPSDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        // Empties the queue, so that labels left by earlier code are not counted as the overlay's.
        engine::Gui::TakeCommands();
    }
    void TearDown() override {
        engine::RecordFrameWork(0.0f);
        engine::Time::Reset();
        engine::Gui::TakeCommands();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // Runs frames that each did `work` seconds of work, one every `interval`
    // seconds (the loop waits out the rest); the interval is the work unless given.
    void RunFrames(int count, float work, float interval = -1.0f) {
        for (int i = 0; i < count; ++i) {
            // The work is recorded before the update that reads it; the interval goes to the clock
            // alone, which lets a test tell the two apart.
            engine::RecordFrameWork(work);
            engine::Time::BeginFrame(interval < 0.0f ? work : interval);
            scene.RunUpdate();
        }
    }
    // The overlay's labels: the shadow, then the line itself.
    std::vector<engine::Gui::LabelCommand> Draw() {
        display.OnGui();
        return engine::Gui::TakeCommands();
    }

    engine::Scene scene;
    // Initialised from scene, so it must stay declared after it.
    FPSDisplay& display = scene.CreateObject("FPSDisplay").AddComponent<FPSDisplay>();
};

TEST_F(FPSDisplayTest, TextShowsMillisecondsToOneDecimalAndWholeFrames) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0.0 ms (inf fps)"},  {1.0f / 60.0f, "16.7 ms (60 fps)"}, {1.0f / 30.0f, "33.3 ms (30 fps)"},
        {0.1f, "100.0 ms (10 fps)"}, {0.0042f, "4.2 ms (238 fps)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FPSDisplay::Text(c.seconds), c.text) << c.seconds;
    }
}

// Each frame moves the value a tenth of the way to the new time: from 0 towards 0.1 gives 0.01,
// then from 0.01 towards 0 gives 0.009.
TEST_F(FPSDisplayTest, TheFrameTimeIsSmoothedByATenthEachFrame) {
    RunFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(display.deltaTime, 0.01f);
    RunFrames(1, 0.0f);
    EXPECT_FLOAT_EQ(display.deltaTime, 0.009f);
}

TEST_F(FPSDisplayTest, ASteadySixtyFramesASecondReadsAsSuch) {
    ASSERT_EQ(Draw().at(1).text, "0.0 ms (inf fps)"); // nothing measured yet
    // After 300 frames the starting zero weighs 0.9 to the power 300, far too little to change the
    // printed decimal.
    RunFrames(300, 1.0f / 60.0f);
    EXPECT_EQ(Draw().at(1).text, "16.7 ms (60 fps)");
}

TEST_F(FPSDisplayTest, ACappedGameShowsWhatItsFramesCostNotTheCap) {
    struct Case {
        float work;
        float interval;
        const char* text;
    };
    const Case cases[] = {
        {0.004f, 1.0f / 60.0f, "4.0 ms (250 fps)"},  // held to 60 frames a second
        {0.0125f, 1.0f / 30.0f, "12.5 ms (80 fps)"}, // held to 30
        {0.05f, 0.05f, "50.0 ms (20 fps)"},          // slower than any cap
    };
    for (const Case& c : cases) {
        // Starts each case from zero, so the previous one's average does not leak in.
        display.deltaTime = 0.0f;
        RunFrames(300, c.work, c.interval);
        EXPECT_EQ(Draw().at(1).text, c.text) << c.work << " s of work every " << c.interval << " s";
    }
}

TEST_F(FPSDisplayTest, APausedGameStillShowsItsRealFrameTime) {
    // Scaled time stands still at zero, so a reading of 33.3 ms shows that the overlay does not
    // depend on it.
    engine::Time::SetTimeScale(0.0f);
    RunFrames(300, 1.0f / 30.0f);
    EXPECT_EQ(Draw().at(1).text, "33.3 ms (30 fps)");
}

// The line is as large on a wide screen as on a phone of the same height,
// and sits at the foot of the screen, below the tutorial's hint.
TEST_F(FPSDisplayTest, TheLabelScalesWithTheShortSideAndSitsAtTheFoot) {
    struct Case {
        int width, height;
        int fontSize;
        engine::UiRect rect; // from the top left, half a letter in from the edges
        float shadowOffset;
    };
    const Case cases[] = {
        {1080, 1920, 38, {19.0f, 1858.0f, 1042.0f, 38.0f}, 2.0f},
        {540, 960, 19, {9.0f, 929.0f, 522.0f, 19.0f}, 1.0f},
        {1080, 2400, 38, {19.0f, 2338.0f, 1042.0f, 38.0f}, 2.0f},
        {1920, 1080, 38, {19.0f, 1018.0f, 1882.0f, 38.0f}, 2.0f},
        {2048, 1536, 54, {27.0f, 1448.0f, 1994.0f, 54.0f}, 3.0f},
        {320, 240, 8, {4.0f, 227.0f, 312.0f, 8.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        const auto labels = Draw();
        ASSERT_EQ(labels.size(), 2u);
        const auto& shadow = labels[0];
        const auto& line = labels[1];
        EXPECT_EQ(FPSDisplay::FontSize(c.width, c.height), c.fontSize);
        EXPECT_EQ(line.rect, c.rect) << c.width << "x" << c.height;
        EXPECT_EQ(line.style.fontSize, c.fontSize);
        EXPECT_EQ(line.style.fontStyle, engine::FontStyle::Bold);
        EXPECT_EQ(line.style.alignment, engine::Text::Anchor::UpperLeft);
        EXPECT_EQ(line.style.color, engine::Color::White());
        EXPECT_EQ(line.style.font, "Font/English");

        const engine::UiRect shifted{c.rect.x + c.shadowOffset, c.rect.y + c.shadowOffset, c.rect.width,
                                     c.rect.height};
        EXPECT_EQ(shadow.rect, shifted) << c.width << "x" << c.height;
        EXPECT_EQ(shadow.text, line.text);
        EXPECT_EQ(shadow.style.fontSize, c.fontSize);
        EXPECT_EQ(shadow.style.color, FPSDisplay::kShadow);
    }
}

} // namespace
} // namespace spritz
