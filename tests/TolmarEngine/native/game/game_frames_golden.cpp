// Whole frames of the game's effects compared with committed goldens: a game
// sprite moved and faded by affectors over a few frames, and a shaken frame,
// which must equal the same scene unshaken moved by the camera's offset.
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/game/shaker.h"
#include "TolmarEngine/native/graphics/render/Camera.h"
#include "TolmarEngine/native/math/math_common.h"
#include "tests/TolmarEngine/native/graphics/sprite_scene.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <vector>

namespace game_frames_golden {

using graphics_test::Pixel;

constexpr int kQueue = 11; // the game's effects queue
constexpr float kStep = 0.05f;

// Moves its game sprite at a fixed velocity for `duration` seconds.
class MoveAffector : public GameSprite::Affector {
public:
    MoveAffector(glm::vec2 velocity, float duration) : mVelocity(velocity), mLeft(duration) {}
    bool update(GameSprite* owner, float step) override {
        owner->setPosition(owner->getPosition() + mVelocity * step);
        mLeft -= step;
        return mLeft > 1e-4f;
    }
    Affector* clone() const override { return new MoveAffector(*this); }

private:
    glm::vec2 mVelocity;
    float mLeft;
};

// Fades its game sprite's alpha from 1 to 0 over `duration` seconds.
class FadeAffector : public GameSprite::Affector {
public:
    explicit FadeAffector(float duration) : mDuration(duration) {}
    bool update(GameSprite* owner, float step) override {
        mTime += step;
        owner->getSprite()->setAlpha(std::max(0.0f, 1.0f - mTime / mDuration));
        return mTime < mDuration - 1e-4f;
    }
    Affector* clone() const override { return new FadeAffector(*this); }

private:
    float mDuration;
    float mTime = 0.0f;
};

class FinishCount : public GameSprite::Listener {
public:
    void onFinished(GameSprite*) override { ++finished; }
    int finished = 0;
};

class GameFrames : public graphics_test::SpriteScene {
protected:
    void SetUp() override {
        SpriteScene::SetUp();
        vary::createQueue(kQueue, {64, 0.01f, kStep, "EFFECTS"});
        GameSprite::setDefaultQueue(kQueue);
    }
    void TearDown() override {
        vary::removeQueue(kQueue);
        GameSprite::shutdown();
        SpriteScene::TearDown();
    }

    // Frames side by side, in one image.
    static png_io::Image strip(const std::vector<png_io::Image>& frames) {
        png_io::Image out(frames[0].width * uint32_t(frames.size()), frames[0].height);
        for (size_t i = 0; i < frames.size(); ++i)
            for (uint32_t y = 0; y < out.height; ++y)
                std::copy_n(frames[i].pixel(0, y), frames[i].width * 4,
                            out.pixel(uint32_t(i) * frames[0].width, y));
        return out;
    }
    // The part of `image` from (x, y) of size w × h.
    static png_io::Image crop(const png_io::Image& image, uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
        png_io::Image out(w, h);
        for (uint32_t row = 0; row < h; ++row)
            std::copy_n(image.pixel(x, y + row), w * 4, out.pixel(0, row));
        return out;
    }
};

TEST_F(GameFrames, AGameSpriteMovedAndFadedByAffectors) {
    backdrop();
    // An orange 16 × 16 square centred at (16, 20), moving by (80, 40) per
    // second and fading out over 0.4 s; a frame every 0.1 s.
    Sprite* sprite = Sprite::create(white, 5);
    sprite->setPosition({8, 12});
    sprite->setSize({16, 16});
    sprite->setColor(1.0f, 0.5f, 0.0f, 1.0f);
    FinishCount listener;
    GameSprite* gameSprite = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, &listener, -1);
    ASSERT_TRUE(gameSprite);
    ASSERT_TRUE(gameSprite->addAffector(new MoveAffector({80, 40}, 0.4f)));
    ASSERT_TRUE(gameSprite->addAffector(new FadeAffector(0.4f)));

    std::vector<png_io::Image> frames;
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            vary::update(kStep);
            vary::update(kStep);
        }
        frames.push_back(settledFrame());
        // The square's centre after 0.1 k s, at alpha 1 − k / 4.
        const double alpha = 1.0 - k / 4.0;
        const Pixel orange{test_support::unorm8(alpha + 0.2 * (1 - alpha)),
                           test_support::unorm8(0.5 * alpha + 0.2 * (1 - alpha)),
                           test_support::unorm8(0.2 * (1 - alpha)), 255};
        expectNear(at(frames.back(), uint32_t(16 + 8 * k), uint32_t(20 + 4 * k)), orange,
                   "the square's centre");
        expectNear(at(frames.back(), uint32_t(16 + 8 * k - 9), uint32_t(20 + 4 * k)), kGrey,
                   "left of the square");
    }
    test_support::expectMatchesGolden(strip(frames), "game", "game_sprite_affectors");

    // Both affectors end at 0.4 s: the game sprite finishes and takes its sprite along.
    vary::update(kStep);
    vary::update(kStep);
    EXPECT_EQ(listener.finished, 1);
    expectNear(at(settledFrame(), 48, 36), kGrey, "gone at the end");
}

TEST_F(GameFrames, AShakenFrameIsTheSameFrameMovedByTheOffset) {
    // Every draw is 7500: each offset is amplitude × (2 × 0.75 − 1) = 4.
    math::setRandomSource([]() -> uint32_t { return 7500u; });
    shaker::init(kQueue);
    add(-1000, {-16, -16, 96, 96}, {0.2f, 0.2f, 0.2f, 1.0f});
    std::vector<uint32_t> texels(16);
    for (int i = 0; i < 16; ++i)
        texels[size_t(i)] = ((i % 4) + (i / 4)) % 2 ? 0xFFFF0000u : 0xFF0000FFu;
    Texture* texture = Texture::create(TF_RGBA8888, 4, 4, texels.data(), 64, "shake_checker");
    Material* checker = Material::create(texture, "shake_checker");
    texture->release();
    materials.push_back(checker);
    add(0, {8, 8, 24, 24}, {1, 1, 1, 1}, checker)->addFlag(SPRITE_FLAG_NEAREST);
    add(1, {28, 6, 10, 30}, {0.1f, 0.8f, 0.3f, 0.7f});
    // Fixed to the screen: shaking leaves it in place.
    add(2, {44, 44, 16, 16}, {0.9f, 0.9f, 0.2f, 1.0f})->addFlag(SPRITE_FLAG_CAMERA);

    const auto still = settledFrame();
    shaker::start(1.0f, kStep, 8.0f, 0.0f);
    vary::update(kStep);
    ASSERT_EQ(r->getCamera2D().getOffset(), glm::vec2(4, 4));
    const auto shaken = settledFrame();
    test_support::expectMatchesGolden(shaken, "game", "shaken");

    // The world moved by −(4, 4) on screen; the screen-fixed square did not.
    test_support::expectSameFrame(crop(shaken, 0, 0, 40, 40), crop(still, 4, 4, 40, 40), "game",
                                  "shaken_world", 0, "the unshaken frame moved by the offset");
    test_support::expectSameFrame(crop(shaken, 44, 44, 16, 16), crop(still, 44, 44, 16, 16), "game",
                                  "shaken_fixed", 0, "the unshaken frame");

    shaker::shutdown();
    math::setRandomSource(nullptr);
    EXPECT_EQ(r->getCamera2D().getOffset(), glm::vec2(0, 0));
    test_support::expectSameFrame(settledFrame(), still, "game", "after_shake", 0, "the unshaken frame");
}

} // namespace game_frames_golden
