/*
 * Checks how a skeleton graphic plays named animations on a track and turns the resulting pose
 * into a mesh. The fixture puts a two-part box on a canvas and runs no frame loop, so time moves
 * only when a test calls Tick. A test sets or queues animations, ticks, then reads the track's
 * animation and time or builds a mesh to see the pose.
 */
#include "UiTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/SkeletonGraphic.hpp"

#include <memory>

namespace engine::test {
namespace {

// A chest box: a body and a lid; "open phase1" throws the lid up in 0.5 s.
std::shared_ptr<SkeletonData> ChestBox() {
    auto data = std::make_shared<SkeletonData>();
    data->parts = {{"body", nullptr, {-100, -100, 200, 150}, Color::White()},
                   {"lid", nullptr, {-110, 40, 220, 60}, Color::White()}};
    data->animations = {
        {"idle4", {{"lid", AnimatedProperty::RotationZ, AnimationCurve({{0, 0}, {0.5f, 4}, {1.0f, 0}})}}},
        {"open phase1",
         {{"lid", AnimatedProperty::PositionY, AnimationCurve({{0, 0, KeyEase::BackOut}, {0.5f, 120}})},
          {"lid", AnimatedProperty::Alpha, AnimationCurve({{0.3f, 1}, {0.5f, 0}})}}},
        {"idle2", {{"body", AnimatedProperty::Scale, AnimationCurve({{0, 1}, {0.4f, 1.05f}, {0.8f, 1}})}}},
    };
    return data;
}

class SkeletonGraphicTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& object = Element("box", MakeCanvas().gameObject(), {0.5f, 0.5f}, {300, 300});
        box = &object.AddComponent<SkeletonGraphic>();
        box->SetSkeletonData(ChestBox());
    }

    // The body is the first quad and takes vertices 0 to 3, so vertex 4 is the lid's first corner.
    // A faded lid has no quad; -1 then keeps the read in bounds.
    float LidBottom() const {
        UiMesh mesh;
        box->BuildMesh(mesh);
        return mesh.quadCount() == 2 ? mesh.vertices[4].position.y : -1.0f;
    }

    SkeletonGraphic* box = nullptr;
};

TEST_F(SkeletonGraphicTest, AQueuedAnimationFollowsTheOneThatPlaysOnce) {
    ASSERT_TRUE(box->SetAnimation(0, "idle4", true));
    // Two whole one-second loops fit in 2.3 s, which leaves 0.3 s on the track.
    box->Tick(2.3f);
    EXPECT_EQ(box->currentAnimation(0), "idle4") << "a looping animation goes on";
    EXPECT_NEAR(box->trackTime(0), 0.3f, 1e-4f);

    ASSERT_TRUE(box->SetAnimation(0, "open phase1", false));
    ASSERT_TRUE(box->AddAnimation(0, "idle2", true, 0.0f));
    box->Tick(0.25f);
    EXPECT_EQ(box->currentAnimation(0), "open phase1");
    EXPECT_GT(LidBottom(), 40.0f) << "the lid is on its way up";
    // The opening is at 0.25 s and ends at 0.5 s, so 0.1 s of this tick goes to the queued loop.
    box->Tick(0.35f);
    EXPECT_EQ(box->currentAnimation(0), "idle2");
    EXPECT_NEAR(box->trackTime(0), 0.1f, 1e-4f) << "the rest of the frame plays the queued animation";
    UiMesh mesh;
    box->BuildMesh(mesh);
    EXPECT_EQ(mesh.quadCount(), 1u) << "the lid faded out at the end of the opening";
}

TEST_F(SkeletonGraphicTest, ClearingAndTheSetupPoseStartTheBoxAfresh) {
    box->SetAnimation(0, "open phase1", false);
    box->Tick(1.0f);
    box->ClearTracks();
    EXPECT_EQ(box->currentAnimation(0), "");
    box->SetToSetupPose();
    // The opening left the lid raised and transparent; 40 shows that both were reset, since a lid
    // still hidden would give -1.
    EXPECT_FLOAT_EQ(LidBottom(), 40.0f);
    box->SetColor({1, 1, 1, 0.5f});
    UiMesh mesh;
    box->BuildMesh(mesh);
    EXPECT_FLOAT_EQ(mesh.vertices[0].color.a, 0.5f) << "the colour's alpha fades every part";
}

TEST_F(SkeletonGraphicTest, ADelayedQueueWaitsAndUnknownNamesAreRefused) {
    box->SetAnimation(0, "open phase1", false);
    box->AddAnimation(0, "idle2", true, 0.2f);
    // This stops 0.1 s into the 0.2 s delay; the next 0.15 s passes its end by 0.05 s.
    box->Tick(0.6f);
    EXPECT_EQ(box->currentAnimation(0), "") << "between the two: the delay";
    box->Tick(0.15f);
    EXPECT_EQ(box->currentAnimation(0), "idle2");
    EXPECT_FALSE(box->SetAnimation(0, "open phase9", false));
    EXPECT_EQ(box->currentAnimation(0), "idle2") << "a bad name leaves the track as it was";
}

} // namespace
} // namespace engine::test
