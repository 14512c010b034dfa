/*
 * Checks the camera's mapping between world and screen points, and which camera is taken as the
 * main one. Each projection case sets the screen size before its camera is made, then compares
 * results with numbers worked out from that size, and finally sends points to the screen and back.
 * The main camera test changes tags and active state step by step, so each expectation depends on
 * the steps before it.
 */
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {
namespace {

class CameraTest : public SceneTest {
protected:
    // The screen size is shared by the whole program, so the last case's size must not leak into
    // the next test.
    ~CameraTest() override { Screen::SetSize(1280, 720); }
};

TEST_F(CameraTest, WorldToScreenRoundTripAndVisibleHeight) {
    struct Case {
        int w, h;
        float size;
        Vec3 cam;
    };
    const Case cases[] = {{1280, 720, 5.f, {0, 0, -10}}, {2400, 1080, 4.2f, {12.5f, -3, -10}}, {1024, 768, 7.f, {-40, 8, -10}}};
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        auto* cam = MakeWith<Camera>("cam", c.cam);
        cam->orthographicSize = c.size;
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_FLOAT_EQ(cam->aspect(), static_cast<float>(c.w) / c.h);
        // The view is 2 x size high: its top edge is the top row, its bottom edge row 0, its centre the middle.
        EXPECT_NEAR(cam->WorldToScreenPoint({c.cam.x, c.cam.y + c.size, 0}).y, c.h, 1e-3);
        EXPECT_NEAR(cam->WorldToScreenPoint({c.cam.x, c.cam.y - c.size, 0}).y, 0, 1e-3);
        Vec3 mid = cam->WorldToScreenPoint({c.cam.x, c.cam.y, 0});
        EXPECT_NEAR(mid.x, c.w / 2.f, 1e-3);
        EXPECT_NEAR(mid.z, 10, 1e-5) << "z is the distance in front of the camera";
        // Half the view's width is size x aspect: at 1280 x 720 and size 5 that is 8.89 units,
        // which lands on column 1280.
        EXPECT_NEAR(cam->WorldToScreenPoint({c.cam.x + c.size * cam->aspect(), c.cam.y, 0}).x, c.w, 1e-2);
        for (Vec3 p : {Vec3{c.cam.x + 1.25f, c.cam.y - 2.5f, 0}, Vec3{c.cam.x - 6, c.cam.y + 0.5f, 0}}) {
            Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-4);
            EXPECT_NEAR(back.y, p.y, 1e-4);
            EXPECT_NEAR(back.z, p.z, 1e-4);
        }
        // Removed at once, so cameras of earlier cases do not pile up in the scene.
        engine->DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    auto* first = MakeWith<Camera>("first");
    auto* tagged = MakeWith<Camera>("tagged");
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // An inactive camera is passed over even with the tag, so the untagged active one wins again.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(first->transform().position().z, -10.f) << "a camera authored at depth 0 moves to -10";
}

}  // namespace
}  // namespace fh::test
