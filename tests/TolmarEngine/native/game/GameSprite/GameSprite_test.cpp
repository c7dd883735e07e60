#include "TolmarEngine/native/game/GameSprite/GameSprite.h"

#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_sprite_test {

using test_support::logs;

constexpr int kQueue = 11; // the game's effects queue

// Writes its name into a shared trace on every update and runs for a given
// number of updates after its first (step 0) one.
class TraceAffector : public GameSprite::Affector {
public:
    TraceAffector(std::string name, std::vector<std::string>* trace, int updates, int* released = nullptr)
        : mName(std::move(name)), mTrace(trace), mLeft(updates), mReleased(released) {}
    void release() override {
        if (mReleased)
            ++*mReleased;
        delete this;
    }
    bool update(GameSprite*, float step) override {
        if (step == 0.0f)
            return mLeft > 0;
        mTrace->push_back(mName);
        return --mLeft > 0;
    }
    Affector* clone() const override { return new TraceAffector(*this); }

private:
    std::string mName;
    std::vector<std::string>* mTrace;
    int mLeft;
    int* mReleased;
};

class FinishListener : public GameSprite::Listener {
public:
    void onFinished(GameSprite* gameSprite) override { finished.push_back(gameSprite); }
    std::vector<GameSprite*> finished;
};

class GameSprites : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        vary::createQueue(kQueue, {64, 0.01f, 0.05f, "EFFECTS"});
        Texture* texture = Texture::create(TF_RGBA8888, 8, 4, 0u, "gs");
        material = Material::create(texture, "gs");
        texture->release();
        GameSprite::setDefaultQueue(kQueue);
    }
    void TearDown() override {
        vary::removeQueue(kQueue);
        GameSprite::shutdown();
        material->release();
        RenderFixture::TearDown();
    }
    GameSprite* make(unsigned char flags, GameSprite::Listener* listener = nullptr) {
        return GameSprite::create(Sprite::create(material, 0), flags | GameSprite::FLAG_OWNS_SPRITE, listener,
                                  -1);
    }
    static void step() { vary::update(0.02f); }

    Material* material = nullptr;
    std::vector<std::string> trace;
};

TEST_F(GameSprites, WithoutAffectorsItFinishesAtItsFirstUpdate) {
    FinishListener listener;
    const int spritesBefore = Sprite::getNumObtained();
    GameSprite* gameSprite = make(0, &listener);
    ASSERT_TRUE(gameSprite);
    EXPECT_EQ(vary::getNumObjects(kQueue), 1u);
    step();
    EXPECT_EQ(listener.finished, std::vector<GameSprite*>{gameSprite});
    EXPECT_EQ(vary::getNumObjects(kQueue), 0u);
    EXPECT_EQ(Sprite::getNumObtained(), spritesBefore); // owned sprite destroyed with it
}

TEST_F(GameSprites, PausedEverythingStandsStill) {
    GameSprite* gameSprite = make(0);
    gameSprite->addAffector(new TraceAffector("A", &trace, 5));
    step();
    gameSprite->pause();
    step();
    step();
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_FLOAT_EQ(gameSprite->getTime(), 0.02f);
    gameSprite->resume();
    step();
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_FLOAT_EQ(gameSprite->getTime(), 0.04f);
}

TEST_F(GameSprites, AnAffectorDoneAtOnceIsReleasedAndThe33rdIsRefused) {
    GameSprite* gameSprite = make(0);
    int released = 0;
    EXPECT_TRUE(gameSprite->addAffector(new TraceAffector("done", &trace, 0, &released)));
    EXPECT_EQ(released, 1);
    for (unsigned i = 0; i < GameSprite::kMaxAffectors; ++i)
        ASSERT_TRUE(gameSprite->addAffector(new TraceAffector("x", &trace, 9)));
    logs().expectLog("mAffectors.canAdd()");
    EXPECT_FALSE(gameSprite->addAffector(new TraceAffector("33rd", &trace, 9, &released)));
    EXPECT_EQ(released, 2);
    EXPECT_EQ(gameSprite->getNumAffectors(), GameSprite::kMaxAffectors);
}

TEST_F(GameSprites, RemovingTheFirstAffectorMovesTheLastOrShiftsInOrder) {
    struct Case {
        unsigned char flags;
        std::vector<std::string> secondUpdate;
    };
    for (const Case& c : {Case{0, {"C", "B"}}, Case{GameSprite::FLAG_ORDERED_REMOVAL, {"B", "C"}}}) {
        GameSprite* gameSprite = make(c.flags);
        gameSprite->addAffector(new TraceAffector("A", &trace, 1));
        gameSprite->addAffector(new TraceAffector("B", &trace, 5));
        gameSprite->addAffector(new TraceAffector("C", &trace, 5));
        trace.clear();
        step();
        EXPECT_EQ(trace, (std::vector<std::string>{"A", c.secondUpdate[0], c.secondUpdate[1]}));
        trace.clear();
        step();
        EXPECT_EQ(trace, c.secondUpdate);
        GameSprite::destroy(gameSprite);
        EXPECT_EQ(gameSprite, nullptr);
    }
}

TEST_F(GameSprites, DestroyDoesNotTellTheListenerAndHidesAnUnownedSprite) {
    FinishListener listener;
    Sprite* sprite = Sprite::create(material, 0);
    GameSprite* gameSprite = GameSprite::create(sprite, GameSprite::FLAG_HIDE_AT_END, &listener, kQueue);
    gameSprite->addAffector(new TraceAffector("A", &trace, 5));
    GameSprite::destroy(gameSprite);
    EXPECT_TRUE(listener.finished.empty());
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(vary::getNumObjects(kQueue), 0u);
    GameSprite::destroy(gameSprite); // null: nothing
    Sprite::destroy(sprite);
}

// Listeners keep their game sprites' pointers until told, as the game's effects
// do, and destroy those they still hold when they go.
struct Holder : GameSprite::Listener {
    GameSprite* held = nullptr;
    int told = 0;
    bool clears = false; // clears the queue when told
    void onFinished(GameSprite* gameSprite) override {
        EXPECT_EQ(gameSprite, held);
        held = nullptr;
        ++told;
        if (clears)
            vary::clearQueue(kQueue);
    }
    ~Holder() override { GameSprite::destroy(held); }
};

TEST_F(GameSprites, AClearedQueueTellsEachListenerOnce) {
    Holder finishing, running, clearer, cleared;
    clearer.clears = true;
    finishing.held = make(0, &finishing);
    running.held = make(0, &running);
    running.held->addAffector(new TraceAffector("A", &trace, 5));
    clearer.held = make(0, &clearer);
    // The clearer finishes after `running` updated and clears it away.
    step();
    EXPECT_EQ(std::vector<int>({finishing.told, running.told, clearer.told}), std::vector<int>({1, 1, 1}));
    EXPECT_EQ(vary::getNumObjects(kQueue), 0u);

    cleared.held = make(0, &cleared);
    cleared.held->addAffector(new TraceAffector("B", &trace, 5));
    vary::clearQueue(kQueue);
    EXPECT_EQ(cleared.told, 1);
    EXPECT_EQ(cleared.held, nullptr);
}

TEST_F(GameSprites, AnimatedFlagOnAPlainSpriteIsRefused) {
    const int before = Sprite::getNumObtained();
    logs().expectLog("Invalid sprite type!");
    EXPECT_EQ(make(GameSprite::FLAG_ANIMATED), nullptr);
    EXPECT_EQ(Sprite::getNumObtained(), before);
    Sprite* kept = Sprite::create(material, 0);
    EXPECT_EQ(GameSprite::create(kept, GameSprite::FLAG_ANIMATED, nullptr, kQueue), nullptr);
    EXPECT_EQ(Sprite::getNumObtained(), before + 1);
    Sprite::destroy(kept);
}

TEST_F(GameSprites, SetPositionMovesTheSpriteByTheChangeOfItsCentre) {
    GameSprite* gameSprite = make(0);
    Sprite* sprite = gameSprite->getSprite();
    EXPECT_EQ(gameSprite->getPosition(), glm::vec2(4.0f, 2.0f));
    gameSprite->setPosition({14.0f, -3.0f});
    EXPECT_EQ(sprite->getPosition(), glm::vec2(10.0f, -5.0f));
}

TEST_F(GameSprites, TemplatesRefuseTakenNamesA13thMaterialAndBlendMode12) {
    GameSpriteTemplate* smoke = GameSpriteTemplate::create("smoke", 3, 0, -1);
    ASSERT_TRUE(smoke);
    logs().expectLog("because it's already exists");
    EXPECT_EQ(GameSpriteTemplate::create("smoke", 3, 0, -1), nullptr);
    EXPECT_TRUE(GameSpriteTemplate::create("Smoke", 3, 0, -1));
    EXPECT_EQ(GameSpriteTemplate::getNumTemplates(), 2u);
    EXPECT_EQ(GameSpriteTemplate::find("smoke"), smoke);
    logs().expectLog("Invalid name!");
    EXPECT_EQ(GameSpriteTemplate::create("", 0, 0, -1), nullptr);

    EXPECT_EQ(smoke->createSprite(), nullptr); // no materials
    for (unsigned i = 0; i < GameSpriteTemplate::kMaxMaterials; ++i)
        ASSERT_TRUE(smoke->addMaterial(material));
    logs().expectLog("Couldn't add material to template with name 'smoke'");
    EXPECT_FALSE(smoke->addMaterial(material));
    EXPECT_EQ(smoke->getNumMaterials(), GameSpriteTemplate::kMaxMaterials);

    smoke->setBlendMode(BM_ADDITIVE);
    logs().expectLog("Invalid blend mode!");
    smoke->setBlendMode(12);
    EXPECT_EQ(smoke->getBlendMode(), BM_ADDITIVE);

    GameSpriteTemplate::remove("Smoke");
    EXPECT_EQ(GameSpriteTemplate::find("Smoke"), nullptr);
}

TEST_F(GameSprites, ATemplateStampsOutSpritesWithClonedAffectors) {
    GameSpriteTemplate* spark = GameSpriteTemplate::create("spark", 2, GameSprite::FLAG_OWNS_SPRITE, -1);
    spark->addMaterial(material);
    spark->setBlendMode(BM_ADDITIVE);
    ASSERT_TRUE(spark->addAffector(new TraceAffector("P", &trace, 2)));
    GameSprite* first = spark->createSprite();
    GameSprite* second = spark->createSprite();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getSprite()->getBlendMode(), BM_ADDITIVE);
    EXPECT_EQ(first->getSprite()->getLayer(), 2);
    GameSpriteTemplate::removeAll(); // made sprites do not depend on it
    step();
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"P", "P", "P", "P"}));
    EXPECT_EQ(vary::getNumObjects(kQueue), 0u);
}

} // namespace game_sprite_test
