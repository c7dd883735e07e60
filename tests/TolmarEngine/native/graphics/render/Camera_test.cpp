// The renderer's cameras against projections built directly with GLM from the
// bounds they should have, and the look-at view against where it must put
// the eye and the viewing direction.
#include "TolmarEngine/native/graphics/render/Camera.h"

#include "tests/TolmarEngine/native/graphics/render_fixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

class Cameras : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        r->setScreenSizeCoef(1.0f);
        r->setScreenSize(100, 50);
    }
};

TEST_F(Cameras, TwoDimensionalCentreIsTruncatedTowardZero) {
    Camera2D& camera = r->getCamera2D();
    const struct {
        glm::vec2 position, offset;
        float cx, cy;
    } cases[] = {
        {{10.7f, -3.9f}, {0.6f, 0.2f}, 11.0f, -3.0f},
        {{-0.9f, 0.9f}, {0.0f, 0.0f}, 0.0f, 0.0f},
        {{50.0f, 25.0f}, {-2.5f, 1.5f}, 47.0f, 26.0f},
    };
    for (const auto& c : cases) {
        camera.setPosition(c.position);
        camera.setOffset(c.offset);
        // y grows downwards: bottom is the larger value.
        EXPECT_EQ(camera.getViewProjection(),
                  glm::ortho(c.cx - 50.0f, c.cx + 50.0f, c.cy + 25.0f, c.cy - 25.0f, -1.0f, 1.0f))
            << c.position.x << "," << c.position.y;
    }
    // At the screen centre world and screen coordinates agree: the top left
    // corner is clip (-1, 1).
    camera.setPosition({50.0f, 25.0f});
    camera.setOffset({0.0f, 0.0f});
    const glm::vec4 corner = camera.getViewProjection() * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(glm::vec2(corner), glm::vec2(-1.0f, 1.0f));
}

TEST_F(Cameras, PerspectiveDividesTheFieldOfViewByTheZoom) {
    Camera3D& camera = r->getCamera3D();
    camera.setZoom(2.0f);
    EXPECT_EQ(camera.getPerspective(), glm::perspective(glm::radians(45.0f), 2.0f, 0.1f, 10000.0f));
    camera.setZoom(0.0f);
    EXPECT_EQ(camera.getPerspective(), glm::perspective(glm::radians(90.0f), 2.0f, 0.1f, 10000.0f));
}

TEST_F(Cameras, OrthographicModeTruncatesAndFlipsY) {
    Camera3D& camera = r->getCamera3D();
    camera.setPosition({7.9f, 3.5f, 4.0f});
    camera.setZoom(2.0f);
    EXPECT_FALSE(camera.isFlipY());
    EXPECT_EQ(camera.getOrtho(),
              glm::ortho(7.0f - 25.0f, 7.0f + 25.0f, 3.0f - 12.5f, 3.0f + 12.5f, 0.1f, 10000.0f));
    camera.setFlipY(true);
    EXPECT_TRUE(camera.isFlipY());
    EXPECT_EQ(camera.getOrtho(),
              glm::ortho(7.0f - 25.0f, 7.0f + 25.0f, -3.0f - 12.5f, -3.0f + 12.5f, 0.1f, 10000.0f));
    camera.setZoom(0.0f);
    EXPECT_EQ(camera.getOrtho(),
              glm::ortho(7.0f - 50.0f, 7.0f + 50.0f, -3.0f - 25.0f, -3.0f + 25.0f, 0.1f, 10000.0f));
}

TEST_F(Cameras, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ) {
    Camera3D& camera = r->getCamera3D();
    const glm::vec3 eye(1.0f, 2.0f, 3.0f);
    camera.setPosition(eye);
    const glm::mat4 view = camera.getView();
    // The transform's viewing direction is +z and its up +y.
    EXPECT_EQ(view * glm::vec4(eye, 1.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(view * glm::vec4(eye + glm::vec3(0.0f, 0.0f, 1.0f), 1.0f), glm::vec4(0.0f, 0.0f, -1.0f, 1.0f));
    EXPECT_EQ(view * glm::vec4(eye + glm::vec3(0.0f, 1.0f, 0.0f), 1.0f), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    camera.setMode(1);
    EXPECT_EQ(camera.getView(), glm::mat4(1.0f));
}

TEST(CamerasWithoutARenderer, AnswerTheIdentity) {
    ASSERT_EQ(render::get(), nullptr);
    Camera2D flat;
    flat.setPosition({3.5f, 4.5f});
    EXPECT_EQ(flat.getViewProjection(), glm::mat4(1.0f));
    Camera3D deep;
    EXPECT_EQ(deep.getPerspective(), glm::mat4(1.0f));
    EXPECT_EQ(deep.getOrtho(), glm::mat4(1.0f));
}

} // namespace
