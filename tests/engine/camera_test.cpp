// Orthographic camera: screen pixels (origin bottom-left, y up) to world points and back.
#include "engine/camera.h"

#include "tests/engine/engine_test_support.h"

namespace qv::test {
namespace {

// The untagged camera is created first, so a lookup that simply took the first camera would return
// the wrong one. The main camera stands off the origin, which exposes a conversion that forgets
// its position.
class CameraTest : public WorldTest {
protected:
    CameraTest() {
        world.CreateObject("Other camera").AddComponent<Camera>();
        Object& eye = world.CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.position = {1.5f, 1.7056f, -10};
        main = &eye.AddComponent<Camera>();
        main->orthographicSize = 4.1111f;
    }
    Camera* main = nullptr;
};

TEST_F(CameraTest, MainCameraIsTheOneTaggedMainCamera) {
    EXPECT_EQ(world.mainCamera(), main);
    // Without the tag the result is null; the other camera is not used as a fallback.
    world.FindWithTag("MainCamera")->tag = "";
    EXPECT_EQ(world.mainCamera(), nullptr);
}

TEST_F(CameraTest, ScreenToWorldCentresOnTheCameraWithOnePixelAsTwiceTheSizeOverTheHeight) {
    // orthographicSize is half the visible height, so 8.2222 units spread over 1920 pixels give
    // about 0.00428 units per pixel.
    const float pixel = 2 * 4.1111f / 1920;
    EXPECT_FLOAT_EQ(main->UnitsPerPixel(), pixel);

    struct Case {
        Vec3 screen;
        Vec3 world;
    };
    const Case cases[] = {
        {{540, 960, 10}, {1.5f, 1.7056f, 0}},                                        // centre
        {{541, 960, 10}, {1.5f + pixel, 1.7056f, 0}},                                // one pixel right
        {{540, 961, 10}, {1.5f, 1.7056f + pixel, 0}},                                // one pixel up: y grows upward
        {{0, 0, 10}, {1.5f - 540 * pixel, 1.7056f - 4.1111f, 0}},                    // bottom-left
        {{1080, 1920, 10}, {1.5f + 540 * pixel, 1.7056f + 4.1111f, 0}},              // top-right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << ", " << c.screen.y);
        // The screen z is a distance in front of the camera: 10 added to the camera's z of -10
        // gives a world z of 0.
        const Vec3 point = main->ScreenToWorld(c.screen);
        EXPECT_NEAR(point.x, c.world.x, 1e-5);
        EXPECT_NEAR(point.y, c.world.y, 1e-5);
        EXPECT_NEAR(point.z, c.world.z, 1e-5);
        const Vec2 back = main->WorldToScreen(point);
        // The way back is compared in pixels, hence the wider tolerance: a hundredth of a pixel is
        // about 0.00004 units.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }

    world.SetScreenSize(1440, 2560);  // same shape, more pixels: the same world height
    // The top edge stays at 1.7056 + 4.1111 = 5.8167 because the smaller unit per pixel makes up
    // for the greater height.
    EXPECT_NEAR(main->ScreenToWorld({720, 2560, 10}).y, 1.7056f + 4.1111f, 1e-5);
    world.SetScreenSize(0, 0);  // a minimised window divides by nothing
    // With a height of 0 both conversions return zero values instead of infinity or NaN.
    EXPECT_EQ(main->UnitsPerPixel(), 0.0f);
    EXPECT_EQ(main->WorldToScreen({3, 3, 0}), (Vec2{}));
}

}  // namespace
}  // namespace qv::test
