// A headless run through the real host, shell and engine whose game hook makes
// a few sprites: the saved frames show them where the renderer puts them.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "VantorApp/VantorAppDelegate.h"
#include "platform/host/host.h"
#include "platform/metal/png_image.h"
#include "platform/testing/reset_all.h"
#include "sources/root.h"

#include "tests/VantorApp/game_run.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace sprite_run {

struct Scene {
    std::vector<Sprite*> sprites;
    Material* material = nullptr;
    glm::vec2 logicalScreen{0.0f};
};
Scene gScene;

// Three sprites in logical units on a grey backdrop: red and green apart, a
// half-transparent blue one over both, on a higher layer.
void makeSprites() {
    Texture* texture = Texture::create(TF_RGBA8888, 1, 1, 0xFFFFFFFFu, "run_white");
    gScene.material = Material::create(texture, "run_white");
    texture->release();
    struct Placed {
        int layer;
        glm::vec4 rect, colour;
    };
    const Placed placed[] = {
        {0, {0, 0, 2000, 2000}, {0.2f, 0.2f, 0.2f, 1}},
        {1, {100, 100, 200, 100}, {1, 0, 0, 1}},
        {1, {400, 100, 200, 100}, {0, 1, 0, 1}},
        {2, {250, 150, 200, 200}, {0, 0, 1, 0.5f}},
    };
    for (const Placed& p : placed) {
        Sprite* sprite = Sprite::create(gScene.material, p.layer);
        sprite->setPosition({p.rect.x, p.rect.y});
        sprite->setSize({p.rect.z, p.rect.w});
        sprite->setColor(p.colour.r, p.colour.g, p.colour.b, p.colour.a);
        gScene.sprites.push_back(sprite);
    }
}

void endSprites() {
    // Known once the view reported its size, at the first frame.
    gScene.logicalScreen = render::get()->getScreenSize();
    for (Sprite* sprite : gScene.sprites)
        Sprite::destroy(sprite);
    gScene.sprites.clear();
    gScene.material->release();
    gScene.material = nullptr;
}

constexpr VantorViewController::GameHooks kGameHooks{makeSprites, endSprites};

TEST(SpriteRun, SavedFramesShowTheGameSprites) {
    gScene = Scene();
    // The engine starts after the three frames of the consent step.
    game_run::ScratchRun run(13, 10);
    host::Options& options = run.options;

    const int status = run.run(kGameHooks);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(gScene.sprites.empty()) << "the shutdown hook ended the sprites";

    png_io::Image frame;
    ASSERT_TRUE(png_io::read(options.screenshotsDir + "/frame_00010.png", frame));
    ASSERT_GT(gScene.logicalScreen.x, 0.0f);
    // Logical units to the drawable's pixels.
    const float scale = float(frame.width) / gScene.logicalScreen.x;
    const auto at = [&](float x, float y) {
        const uint8_t* p = frame.pixel(uint32_t(x * scale), uint32_t(y * scale));
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    const auto near = [](const std::array<int, 4>& actual, const std::array<int, 4>& expected) {
        for (int c = 0; c < 4; ++c)
            if (std::abs(actual[c] - expected[c]) > 2)
                return false;
        return true;
    };
    EXPECT_PRED2(near, at(50, 50), (std::array<int, 4>{51, 51, 51, 255})) << "backdrop";
    EXPECT_PRED2(near, at(150, 120), (std::array<int, 4>{255, 0, 0, 255})) << "red";
    EXPECT_PRED2(near, at(550, 120), (std::array<int, 4>{0, 255, 0, 255})) << "green";
    EXPECT_PRED2(near, at(280, 180), (std::array<int, 4>{128, 0, 128, 255})) << "blue over red";
    EXPECT_PRED2(near, at(420, 180), (std::array<int, 4>{0, 128, 128, 255})) << "blue over green";
    EXPECT_PRED2(near, at(350, 300), (std::array<int, 4>{26, 26, 153, 255})) << "blue over the backdrop";
}

} // namespace sprite_run
