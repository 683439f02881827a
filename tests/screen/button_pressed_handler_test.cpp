/*
 * Checks when a screen button counts as pressed: the point must lie within its stored corners, the
 * button and its optional panel must be active, and presses must not follow each other too
 * closely. Corners are set directly in most tests and derived from a camera and a RectTransform in
 * the last; the timing test steps the world clock.
 */
#include "game/screen/button_pressed_handler.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace qv {
namespace {

class ButtonPressedHandlerTest : public ::testing::Test {
protected:
    MemoryStore store;
    World world{{.playing = true, .store = &store}};
    Object& button = world.CreateObject("Button");
    Object& panel = world.CreateObject("Panel");

    // Steps of 0.1 add up with rounding error; the small tolerance keeps a time just short of the
    // target from costing an extra step.
    void AdvanceTo(float seconds) {
        while (world.clock().time() < seconds - 1e-4f) world.Step(0.1f);
    }
};

TEST_F(ButtonPressedHandlerTest, EdgesAreInsideAndOutsideIsNot) {
    ButtonPressedHandler handler(&button);
    // The order is least x, greatest x, least y, greatest y.
    handler.SetButtonCorners(1, 3, -2, 4);
    struct Case {
        float x, y;
        bool pressed;
    };
    for (const Case c : {Case{1, 0, true}, Case{3, 0, true}, Case{2, -2, true}, Case{2, 4, true}, Case{1, 4, true},
                         Case{0.999f, 0, false}, Case{3.001f, 0, false}, Case{2, 4.001f, false}, Case{2, -2.001f, false}})
        EXPECT_EQ(handler.IsPressed(c.x, c.y), c.pressed) << c.x << ", " << c.y;
}

TEST_F(ButtonPressedHandlerTest, InactiveButtonOrPanelIsNeverPressed) {
    ButtonPressedHandler plain(&button);
    ButtonPressedHandler onPanel(&button, &panel);
    ButtonPressedHandler panelItself(&panel);
    for (auto* h : {&plain, &onPanel, &panelItself}) h->SetButtonCorners(0, 1, 0, 1);
    EXPECT_TRUE(onPanel.IsPressed(0.5f, 0.5f));
    panel.SetActive(false);
    // This handler was not given the panel, so the panel's state does not concern it.
    EXPECT_TRUE(plain.IsPressed(0.5f, 0.5f));
    EXPECT_FALSE(onPanel.IsPressed(0.5f, 0.5f));
    EXPECT_FALSE(panelItself.IsPressed(0.5f, 0.5f));
    button.SetActive(false);
    EXPECT_FALSE(plain.IsPressed(0.5f, 0.5f));
}

TEST_F(ButtonPressedHandlerTest, BeforeAnyCornersOnlyTheOriginIsInside) {
    ButtonPressedHandler handler(&button);
    EXPECT_TRUE(handler.IsPressed(0, 0));
    EXPECT_FALSE(handler.IsPressed(0.01f, 0));
}

TEST_F(ButtonPressedHandlerTest, PressesLessThanHalfASecondApartAreRefused) {
    ButtonPressedHandler handler(&button);
    AdvanceTo(0.3f);
    EXPECT_TRUE(handler.IsPressedTooEarly()) << "the first press counts from clock time 0";
    AdvanceTo(1.0f);
    EXPECT_FALSE(handler.IsPressedTooEarly());
    // Only 0.4 seconds after the press accepted at 1.0, so refused. At 1.6 the gap to 1.0 is 0.6
    // and the press passes, though it is just 0.2 after the refused one.
    AdvanceTo(1.4f);
    EXPECT_TRUE(handler.IsPressedTooEarly());
    AdvanceTo(1.6f);
    EXPECT_FALSE(handler.IsPressedTooEarly()) << "the refused press did not move the press time";
}

TEST_F(ButtonPressedHandlerTest, MirroredArrowGivesARectangleOnlyWithSwappedCorners) {
    Object& cameraObject = world.CreateObject("Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<Camera>();
    auto& rect = button.AddComponent<RectTransform>();
    rect.anchoredPosition = {300, 0};
    rect.sizeDelta = {200, 100};
    // Mirroring puts the rectangle's left corner on the right. Unswapped, the least x exceeds the
    // greatest and no point can lie between them.
    rect.scale = {-1, 1};
    ButtonPressedHandler swapped(&button), plain(&button);
    swapped.UpdateCornersFromButton(camera, true);
    plain.UpdateCornersFromButton(camera, false);
    // The button sits 300 to the right of the screen's middle at 540, 960.
    const Vec3 centre = camera.ScreenToWorld({540 + 300, 960, 0});
    EXPECT_TRUE(swapped.IsPressed(centre.x, centre.y));
    EXPECT_FALSE(plain.IsPressed(centre.x, centre.y));
}

}  // namespace
}  // namespace qv
