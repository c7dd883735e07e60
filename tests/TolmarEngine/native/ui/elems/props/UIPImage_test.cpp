#include "TolmarEngine/native/ui/elems/props/UIPImage.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "tests/TolmarEngine/native/ui/ui_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

using test_support::logs;

namespace {

class Images : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        element = box("img", screen, {100, 100}, {80, 20}, 7);
        image = element->getProp<UIPImage>();
    }
    UIElement* element = nullptr;
    UIPImage* image = nullptr;
};

TEST_F(Images, AMissingMaterialIsLoggedWithThePathAndLeavesNoSprite) {
    logs().expectLog(
        "Fail to set image of UI element with path 'screen.img', material with name 'nope' not found! ");
    image->setMaterial("nope");
    EXPECT_EQ(image->getSprite(), nullptr);
    image->setMaterial(static_cast<Material*>(nullptr));
    EXPECT_EQ(image->getSprite(), nullptr);
    EXPECT_EQ(logs().count("material with name 'nope' not found!"), 1u);
}

TEST_F(Images, TheSpriteFollowsTheElement) {
    image->setMaterial("ui_normal");
    Sprite* sprite = image->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), glm::vec2(100, 100));
    EXPECT_EQ(sprite->getSize(), glm::vec2(80, 20)) << "stretched over the element";
    EXPECT_EQ(sprite->getLayer(), 7);
    EXPECT_TRUE(sprite->hasFlag(SPRITE_FLAG_CAMERA));

    element->setPos({10, 20});
    element->setSize({30, 40});
    element->setZOrder(9);
    element->setAlpha(0.25f, false);
    element->setHidden(true, 6);
    EXPECT_EQ(sprite->getPosition(), glm::vec2(10, 20));
    EXPECT_EQ(sprite->getSize(), glm::vec2(30, 40));
    EXPECT_EQ(sprite->getLayer(), 9);
    EXPECT_EQ(sprite->getColor().a, 0.25f);
    EXPECT_FALSE(sprite->isVisible());

    image->setMaterial("ui_pressed");
    EXPECT_EQ(image->getSprite(), sprite) << "a second material only swaps";
    EXPECT_EQ(image->getMaterial(), materials[1]);
}

TEST_F(Images, FlagsSetBeforeTheFirstSpriteWaitAndColourKeepsTheElementAlpha) {
    image->setFlipX(true);
    image->setRotation(30.0f);
    image->setNearestFilter(true);
    image->setMaterial("ui_normal");
    Sprite* sprite = image->getSprite();
    EXPECT_FALSE(sprite->hasFlag(SPRITE_FLAG_FLIP_X));
    EXPECT_EQ(sprite->getRotation(), 0.0f);
    EXPECT_TRUE(sprite->hasFlag(SPRITE_FLAG_NEAREST)) << "the filter is applied to a new sprite";
    image->setFlipX(true);
    EXPECT_TRUE(sprite->hasFlag(SPRITE_FLAG_FLIP_X));

    element->setAlpha(0.5f, false);
    image->setColor(0x00FF0000);
    EXPECT_EQ(sprite->getColor(), glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    image->setAdditive(true);
    EXPECT_EQ(sprite->getBlendMode(), 1);
}

TEST_F(Images, AStretchedFrameKeepsItsOffsetInProportion) {
    Material* trimmed = frame("trimmed", 40.0f, 20.0f);
    trimmed->setOffset({4.0f, 0.0f});
    element->setSize({80, 20}); // twice the frame's width
    image->setMaterial(trimmed);
    EXPECT_EQ(image->getSprite()->getPosition(), glm::vec2(104, 100));
    image->setFlipX(true);
    element->setPos({100, 100.5f});
    EXPECT_EQ(image->getSprite()->getPosition(), glm::vec2(96, 100.5f));
    element->setSize({40, 20});
    EXPECT_EQ(image->getSprite()->getPosition(), glm::vec2(100, 100.5f))
        << "no correction at the frame's size";
    image->setSprite(nullptr);
    trimmed->release();
}

TEST_F(Images, MaterialSizeAndATakenSprite) {
    UIElement* empty = box("empty", screen, {5, 5}, {0, 0}, 3);
    auto* sized = empty->getProp<UIPImage>();
    sized->setMaterial("ui_normal", true);
    EXPECT_EQ(empty->getSize(), glm::vec2(40, 20));
    EXPECT_EQ(sized->getSprite()->getSize(), glm::vec2(40, 20));

    Sprite* own = Sprite::create(materials[2], 0);
    element->setVisible(false);
    image->setSprite(own);
    EXPECT_EQ(own->getLayer(), 7);
    EXPECT_EQ(own->getPosition(), glm::vec2(100, 100));
    EXPECT_EQ(own->getSize(), glm::vec2(80, 20));
    EXPECT_FALSE(own->isVisible());
    element->destroy();
    EXPECT_EQ(image->getSprite(), nullptr) << "released with its element";
}

} // namespace
