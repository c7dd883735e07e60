#include "TolmarEngine/native/graphics/2d/sprite_tools.h"

#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

using test_support::hardCheckStop;
using test_support::logs;

namespace {

class SpriteTools : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        texture = Texture::create(TF_RGBA8888, 32, 16, 0u, "sheet");
        material = Material::create(texture, "box");
        material->setRect(glm::vec4(0.0f, 0.0f, 20.0f / 32, 10.0f / 16)); // 20 × 10
    }
    void TearDown() override {
        material->release();
        texture->release();
        RenderFixture::TearDown();
    }
    Texture* texture = nullptr;
    Material* material = nullptr;
};

TEST_F(SpriteTools, AlignmentMovesThePosition) {
    struct Case {
        unsigned align;
        glm::vec2 position;
    };
    const Case cases[] = {
        {0, {100, 100}},
        {tools::SPRITE_ALIGN_HCENTER | tools::SPRITE_ALIGN_VCENTER, {90, 95}},
        {tools::SPRITE_ALIGN_RIGHT | tools::SPRITE_ALIGN_HCENTER | tools::SPRITE_ALIGN_BOTTOM, {80, 90}},
    };
    for (const Case& c : cases) {
        Sprite* s =
            tools::createSprite("box.png", 3, glm::vec2(100.0f, 100.0f), SPRITE_FLAG_NEAREST, c.align, false);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getPosition(), c.position) << c.align;
        EXPECT_EQ(s->getSize(), glm::vec2(20.0f, 10.0f));
        EXPECT_EQ(s->getLayer(), 3);
        EXPECT_TRUE(s->hasFlag(SPRITE_FLAG_NEAREST));
        Sprite::destroy(s);
    }
}

TEST_F(SpriteTools, MissingMaterialGivesNullOnlyWhenIgnored) {
    logs().expectLog("Could not get material 'nothing' from atlas");
    EXPECT_EQ(tools::createSprite("nothing", 0, glm::vec2(0.0f), 0, 0, true), nullptr);
    EXPECT_DEATH(tools::createSprite("nothing", 0, glm::vec2(0.0f), 0, 0, false),
                 hardCheckStop("mat || ignoreAssert"));
}

TEST_F(SpriteTools, AnimSpriteAndFailedText) {
    Material* frames[] = {material};
    const int slot = AnimSprite::addFramesStorage(frames, 1);
    AnimSprite* a =
        tools::createAnimSprite(slot, 1, glm::vec2(10.0f, 10.0f), 0, tools::SPRITE_ALIGN_RIGHT, false);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getPosition(), glm::vec2(-10.0f, 10.0f));
    Sprite::destroy(a);
    AnimSprite::removeFramesStorage(slot);

    logs().expectLog("textRenderer: Couldn't find font 'DejaVuSans', must be loaded at first!");
    logs().expectLog("Could not render text 'Hi' with fontName 'DejaVuSans'");
    EXPECT_EQ(tools::createText("Hi", 0, glm::vec2(0.0f), 0, "DejaVuSans", 12, 0xFFFFFFFFu, 0), nullptr);
    EXPECT_EQ(tools::createText(L"Hi", 0, glm::vec2(0.0f), 0, "DejaVuSans", 12, 0xFFFFFFFFu, 0), nullptr);
}

} // namespace
