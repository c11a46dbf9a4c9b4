/*
 * Checks which interface element a pointer hits and what follows from it: clicks, tints,
 * selection, enter events and whether the game may spray. Elements are placed on a canvas at plain
 * coordinates, and the pointer is fed in one of two ways. Most tests hand samples straight to
 * ProcessPointer, often through Tap, and see the result at once. Tests about frames install a
 * pointer source instead and run scene updates, so that the event system fetches the sample
 * itself. TopName turns a hit into a name, which lets tables of points be compared with the
 * expected element.
 */
#include "UiTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <string>
#include <vector>

namespace engine::test {
namespace {

// Records the pointer-enter events a chest box would react to.
class EnterRecorder : public Component, public PointerEnterHandler {
  public:
    // Counts every call but keeps held from the latest one only.
    void OnPointerEnter(const PointerEventData& event) override {
        ++enters;
        held = event.held;
    }
    int enters = 0;
    bool held = false;
};

// Stands for the spray input: asks the interface before it sprays.
class SprayProbe : public Component {
  public:
    // Sprays only if an event system exists, nothing is selected and the pointer is over no
    // element. The answer is worked out anew in each update, so it describes the current frame.
    void Update() override {
        EventSystem* events = EventSystem::Current();
        sprays = events != nullptr && events->selected() == nullptr && !events->IsPointerOverUI();
    }
    bool sprays = false;
};

class EventSystemTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &MakeCanvas();
        events = &scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    }

    // The centre is measured from the parent's lower left corner, not from its middle. A child at
    // (0, 0) with size 50 in a parent that starts at 300 therefore covers 275 to 325 and sticks
    // out of the parent on two sides.
    GameObject& ImageAt(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& object = Element(name, parent, {0, 0}, size, centre);
        object.AddComponent<Image>();
        return object;
    }

    // The button is 200 by 100, so a centre of (540, 300) covers 440 to 640 across and 250 to 350
    // up. The listener keeps a reference to clicks, which has to live as long as the button can be
    // clicked.
    Button& ButtonAt(const std::string& name, Vec2 centre, int& clicks) {
        GameObject& object = ImageAt(name, canvas->gameObject(), centre, {200, 100});
        Button& button = object.AddComponent<Button>();
        button.onClick().AddListener([&clicks] { ++clicks; });
        return button;
    }

    std::string TopName(Vec2 point) const {
        Graphic* top = events->RaycastTop(point);
        return top != nullptr ? top->gameObject().name() : "";
    }

    // Two samples, pressed and then released, are handled at once without running a frame.
    void Tap(Vec2 down, Vec2 up) {
        events->ProcessPointer({down, true});
        events->ProcessPointer({up, false});
    }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

TEST_F(EventSystemTest, TheTopmostTargetUnderThePointerWins) {
    // "back" covers 300 to 700 both ways and "front" 450 to 650 across and 400 to 600 up. "inner"
    // sits on the lower left corner of "back", which is why (310, 310) hits it and (340, 340) does
    // not.
    GameObject& back = ImageAt("back", canvas->gameObject(), {500, 500}, {400, 400});
    ImageAt("front", canvas->gameObject(), {550, 500}, {200, 200});
    ImageAt("inner", back, {0, 0}, {50, 50}); // child of back, still below "front"
    GameObject& glass = ImageAt("glass", canvas->gameObject(), {500, 500}, {100, 100});
    glass.GetComponent<Image>()->SetRaycastTarget(false);

    const struct {
        Vec2 point;
        const char* top;
    } cases[] = {
        {{550, 500}, "front"}, // later sibling over earlier
        {{500, 500}, "front"}, // the glass on top lets the pointer through
        {{340, 340}, "back"},  // outside "front" and "inner"
        {{100, 100}, ""},      // over the game
        {{310, 310}, "inner"}, // a child draws over its parent
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TopName(c.point), c.top) << c.point.x << "," << c.point.y;
    }
    EXPECT_TRUE(events->IsPointerOverUI({550, 500}));
    EXPECT_FALSE(events->IsPointerOverUI({100, 100}));
}

TEST_F(EventSystemTest, CanvasGroupsAndInactiveObjectsLetThePointerThrough) {
    ImageAt("back", canvas->gameObject(), {500, 500}, {400, 400});
    GameObject& popup = ImageAt("popup", canvas->gameObject(), {500, 500}, {200, 200});
    CanvasGroup& group = popup.AddComponent<CanvasGroup>();
    ASSERT_EQ(TopName({500, 500}), "popup");

    group.SetBlocksRaycasts(false);
    EXPECT_EQ(TopName({500, 500}), "back");
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0.0f);
    EXPECT_EQ(TopName({500, 500}), "popup")
        << "an invisible group still catches the pointer unless told not to";
    popup.SetActive(false);
    EXPECT_EQ(TopName({500, 500}), "back");
}

TEST_F(EventSystemTest, HigherSortingCanvasesAreHitFirst) {
    ImageAt("low", canvas->gameObject(), {500, 500}, {200, 200});
    // This canvas has sorting order 5. The first canvas is moved to 10 and then to 0, above and
    // below it, and each change counts for the very next hit test.
    Canvas& overlay = MakeCanvas(0.0f, 5);
    ImageAt("high", overlay.gameObject(), {500, 500}, {200, 200});
    canvas->SetSortingOrder(10);
    EXPECT_EQ(TopName({500, 500}), "low");
    canvas->SetSortingOrder(0);
    EXPECT_EQ(TopName({500, 500}), "high");
}

// A finger is wider than a small button: a target drawn smaller than 44
// points catches the taps that miss it narrowly, but not those meant for
// what is drawn over it or for a neighbour's own rectangle.
TEST_F(EventSystemTest, SmallTargetsCatchTapsOverAFingertip) {
    // A 20 pixel button now catches taps in an 88 pixel square, 44 pixels to each side of its
    // centre. For "pause" at 500 that is 456 to 544, so 455 falls through to the panel.
    Screen::SetPixelsPerPoint(2.0f); // 44 points are 88 pixels
    ImageAt("panel", canvas->gameObject(), {500, 500}, {800, 800});
    int clicks = 0;
    const auto smallButton = [&](const std::string& name, Vec2 centre) {
        GameObject& object = ImageAt(name, canvas->gameObject(), centre, {20, 20});
        object.AddComponent<Button>().onClick().AddListener([&clicks] { ++clicks; });
    };
    smallButton("pause", {500, 500});
    // This one's grown area runs from 516 to 604 and shares 516 to 544 with "pause". There the
    // nearer centre wins: 525 is 25 away from "pause" and 35 from "next", while 536 is 36 and 24
    // away.
    smallButton("next", {560, 500}); // 60 px right: the two grown areas overlap
    // Its own rectangle starts at 540 upwards, inside the grown area of "pause". So 530 still goes
    // to "pause", and 541 goes to the button that is really drawn there.
    GameObject& wide = ImageAt("wide", canvas->gameObject(), {500, 590}, {200, 100});
    wide.AddComponent<Button>();
    ImageAt("cover", canvas->gameObject(), {500, 450}, {100, 20}); // a plain picture on top
    ImageAt("decor", canvas->gameObject(), {300, 300}, {10, 10});  // no handler: not grown

    const struct {
        Vec2 point;
        const char* top;
    } cases[] = {
        {{500, 500}, "pause"}, {{470, 470}, "pause"}, // 20 px off each way: inside 44 points
        {{455, 500}, "panel"},                        // 45 px left of the centre: past 44 points
        {{525, 500}, "pause"},                        // between the two, nearer the pause button
        {{536, 500}, "next"},                         // nearer the next button
        {{500, 530}, "pause"},                        // below the wide button's own rectangle
        {{500, 541}, "wide"},                         // the wide button's own rectangle beats the grown area
        {{500, 458}, "cover"},                        // drawn over the grown area
        {{310, 310}, "panel"},                        // a picture without a handler is not grown
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TopName(c.point), c.top) << c.point.x << "," << c.point.y;
    }
    Tap({470, 470}, {475, 470});
    EXPECT_EQ(clicks, 1);
    // The grown square is now 44 pixels, 22 to each side: 478 to 522. That leaves 470 outside,
    // while 478 lies just on the edge and still counts.
    Screen::SetPixelsPerPoint(1.0f);
    EXPECT_EQ(TopName({470, 470}), "panel") << "on a desktop 44 points are 44 pixels";
    EXPECT_EQ(TopName({478, 478}), "pause");
    const UiRect grown = EventSystem::TouchRect(*wide.GetComponent<Image>());
    EXPECT_EQ(grown.size(), Vec2(200.0f, 100.0f)) << "a target larger than a fingertip keeps its size";
}

TEST_F(EventSystemTest, PressAndReleaseOnTheButtonClicks) {
    int clicks = 0;
    ButtonAt("ok", {540, 300}, clicks);
    // Press and release may be at different points, such as (540, 300) and (560, 310), as long as
    // both are on the button.
    const struct {
        const char* name;
        Vec2 down, up;
        int clicks;
    } cases[] = {
        {"press and release on it", {540, 300}, {560, 310}, 1},
        {"release elsewhere", {540, 300}, {540, 900}, 0},
        {"press elsewhere, release on it", {540, 900}, {540, 300}, 0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(EventSystemTest, AButtonThatCannotBeUsedIgnoresTheTap) {
    int clicks = 0;
    Button& button = ButtonAt("ok", {540, 300}, clicks);
    button.SetInteractable(false);
    Tap({540, 300}, {540, 300});
    EXPECT_EQ(clicks, 0);
    // The tint is checked after an update, since setting the button's state is not expected to
    // repaint it by itself.
    scene.RunUpdate();
    EXPECT_EQ(button.targetGraphic()->tint(), button.colors().disabled) << "the disabled look";

    button.SetInteractable(true);
    // The group sits on the canvas object, an ancestor of the button, so its setting reaches the
    // button although the button's own flag is on again.
    CanvasGroup& group = canvas->gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Tap({540, 300}, {540, 300});
    EXPECT_EQ(clicks, 0) << "a canvas group that is not interactable disables its buttons";
    group.SetInteractable(true);
    Tap({540, 300}, {540, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ALabelOnAButtonDoesNotStealTheTap) {
    int clicks = 0;
    Button& button = ButtonAt("ok", {540, 300}, clicks);
    // The label is a child of the button and drawn over it, so the tapped point lies on both; the
    // click has to reach the button's listener all the same.
    GameObject& label = scene.CreateObject("label", &button.transform());
    RectOf(label).Stretch();
    label.AddComponent<Text>().SetText("OK");
    Tap({540, 300}, {540, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheSelectionLastsWhileTheFingerIsDownOnAButton) {
    int clicks = 0;
    Button& button = ButtonAt("close", {540, 300}, clicks);
    // Closing the popup hides the button's object in the click handler.
    button.onClick().AddListener([&button] { button.gameObject().SetActive(false); });

    events->ProcessPointer({{540, 300}, true});
    EXPECT_EQ(events->selected(), &button.gameObject()) << "no spraying while a button is held";
    EXPECT_TRUE(button.isPressed());
    events->ProcessPointer({{540, 300}, false});
    EXPECT_EQ(clicks, 1);
    // The click handler has hidden the button by now. A selection still held here would keep
    // SprayProbe's kind of check from spraying on the next press.
    EXPECT_EQ(events->selected(), nullptr) << "after the tap the next press must spray at once";

    events->ProcessPointer({{540, 1200}, true});
    EXPECT_EQ(events->selected(), nullptr);
    EXPECT_FALSE(events->IsPointerOverUI());
}

TEST_F(EventSystemTest, APressedButtonTintsAndShrinksAtOnceAndComesBack) {
    int clicks = 0;
    Button& button = ButtonAt("ok", {540, 300}, clicks);
    PointerSample pointer{{540, 300}, false};
    // The source returns the local by reference capture, so changing pointer.held is all it takes
    // for the next update to see a press or a release.
    events->SetPointerSource([&pointer] { return pointer; });
    auto runFrames = [this](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Time::BeginFrame(1.0f / 60.0f);
            scene.RunUpdate();
        }
    };
    // Each round is one frame to see the press at once, 30 more for the shrinking to finish and 30
    // for the return, about half a second each. Repeating it 20 times would add up a small error
    // if the scale did not come back to 1.
    for (int press = 0; press < 20; ++press) {
        pointer.held = true;
        runFrames(1);
        EXPECT_EQ(button.targetGraphic()->tint(), button.colors().pressed)
            << "the press shows in its own frame";
        EXPECT_LT(button.transform().localScale().x, 1.0f);
        runFrames(30);
        EXPECT_NEAR(button.transform().localScale().x, button.pressedScale(), 1e-4f);
        pointer.held = false;
        runFrames(30);
        EXPECT_EQ(button.targetGraphic()->tint(), button.colors().normal);
    }
    EXPECT_EQ(clicks, 20);
    EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-5f) << "twenty presses later: no drift";
}

TEST_F(EventSystemTest, GameplayThatRunsFirstStillSeesThisFramesPress) {
    int clicks = 0;
    Button& button = ButtonAt("close", {540, 300}, clicks);
    button.onClick().AddListener([&button] { button.gameObject().SetActive(false); });
    SprayProbe& probe = scene.CreateObject("spray").AddComponent<SprayProbe>();
    // The fixture's event system was created before the probe, so it would update first. It is
    // switched off and a new one is created after the probe, which makes the probe ask before the
    // event system's own update has run in that frame.
    events->SetEnabled(false);
    EventSystem& late =
        scene.CreateObject("late events").AddComponent<EventSystem>(); // updates after the probe
    PointerSample pointer{{540, 300}, false};
    late.SetPointerSource([&pointer] { return pointer; });
    const struct {
        const char* step;
        Vec2 position;
        bool held;
        bool sprays;
    } frames[] = {
        {"finger lands on the close button", {540, 300}, true, false},
        {"finger lifts: the popup closes", {540, 300}, false, true},
        {"finger lands on the game", {540, 1200}, true, true},
        {"held on the game", {560, 1250}, true, true},
    };
    // In the second frame the release closes the button, and the probe must already see the result
    // in that same frame. So asking the event system has to handle the new sample first, not
    // report the previous frame's state. The last two positions are far above the button.
    for (const auto& frame : frames) {
        pointer = {frame.position, frame.held};
        Time::BeginFrame(1.0f / 60.0f);
        scene.RunUpdate();
        EXPECT_EQ(probe.sprays, frame.sprays) << frame.step;
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ASelectionThatGoesAwayIsNotReported) {
    int clicks = 0;
    Button& button = ButtonAt("ok", {540, 300}, clicks);
    events->SetSelected(&button.gameObject());
    ASSERT_EQ(events->selected(), &button.gameObject());
    button.SetInteractable(false);
    EXPECT_EQ(events->selected(), nullptr);
    button.SetInteractable(true);
    button.gameObject().SetActive(false);
    EXPECT_EQ(events->selected(), nullptr);
    button.gameObject().SetActive(true);
    scene.Destroy(button.gameObject());
    // Destroy only marks the object; it is gone after this flush. The selection must then read as
    // null and not as a pointer to a dead object.
    scene.FlushDestroys();
    EXPECT_EQ(events->selected(), nullptr);
}

TEST_F(EventSystemTest, AFingerSlidingOntoAnElementEntersIt) {
    GameObject& box = ImageAt("box", canvas->gameObject(), {300, 300}, {200, 200});
    // The icon is centred on the box's lower left corner and covers 160 to 240, while the box
    // covers 200 to 400. (210, 210) is on both, and as the icon has no enter handler, the event
    // goes up to its parent.
    GameObject& icon = ImageAt("icon", box, {0, 0}, {80, 80});
    EnterRecorder& recorder = box.AddComponent<EnterRecorder>();
    ASSERT_EQ(TopName({210, 210}), icon.name()) << "the icon is hit; the box above it hears the enter";

    events->ProcessPointer({{800, 800}, true});
    EXPECT_EQ(recorder.enters, 0);
    events->ProcessPointer({{210, 210}, true}); // slides onto the box (over its icon)
    EXPECT_EQ(recorder.enters, 1);
    EXPECT_TRUE(recorder.held) << "a finger, not a hovering mouse";
    events->ProcessPointer({{220, 220}, true}); // moving inside is not a new enter
    EXPECT_EQ(recorder.enters, 1);
    // The third value, false, says that no pointer is left at all, unlike a released mouse that
    // still hovers. The box is therefore left, and the next touch inside it counts as a second
    // enter.
    events->ProcessPointer({{220, 220}, false, false}); // finger lifted
    events->ProcessPointer({{210, 210}, true});         // lands on it again
    EXPECT_EQ(recorder.enters, 2);
}

} // namespace
} // namespace engine::test
