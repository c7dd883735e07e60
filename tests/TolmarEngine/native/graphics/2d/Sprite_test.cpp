#include "TolmarEngine/native/graphics/2d/Sprite.h"

#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/MeshSprite.h"
#include "TolmarEngine/native/graphics/2d/internal/static_batching.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Mesh.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "tests/TolmarEngine/native/graphics/render_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

using test_support::checkReport;
using test_support::logs;

namespace {

class Sprites : public graphics_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        texture = Texture::create(TF_RGBA8888, 100, 60, 0u, "sheet"); // 128 × 64
        material = Material::create(texture, "frame");
        static_batching::testing::resetCounts();
    }
    void TearDown() override {
        for (Sprite* s : made)
            Sprite::destroy(s);
        AnimSprite::removeAllFramesStorages();
        for (Material* m : extra)
            m->release();
        material->release();
        texture->release();
        RenderFixture::TearDown();
    }

    Sprite* sprite(int layer) {
        made.push_back(Sprite::create(material, layer));
        return made.back();
    }
    // A material of w × h pixels of the sheet.
    Material* frameOf(float w, float h, const char* name) {
        Material* m = Material::create(texture, name);
        m->setRect(glm::vec4(0.0f, 0.0f, w / 128.0f, h / 64.0f));
        extra.push_back(m);
        return m;
    }
    static std::vector<Sprite*> drawOrder() {
        std::vector<Sprite*> order;
        for (Sprite* s = Sprite::getRoot(); s; s = s->getNext())
            order.push_back(s);
        return order;
    }
    static int invalidations() { return static_batching::testing::counts().invalidated; }

    Texture* texture = nullptr;
    Material* material = nullptr;
    std::vector<Sprite*> made;
    std::vector<Material*> extra;
};

TEST_F(Sprites, LayerChangesLandAtTheEndOfTheirLayer) {
    Sprite* a5 = sprite(5);
    Sprite* b6 = sprite(6);
    Sprite* c7 = sprite(7);
    Sprite* d5 = sprite(5); // made after the others of layer 5
    Sprite::sortByLayers();
    EXPECT_EQ(drawOrder(), (std::vector<Sprite*>{a5, d5, b6, c7}));
    c7->setLayer(5);
    Sprite::sortByLayers();
    EXPECT_EQ(drawOrder(), (std::vector<Sprite*>{a5, d5, c7, b6}));
    a5->setLayer(6);
    Sprite::sortByLayers();
    EXPECT_EQ(drawOrder(), (std::vector<Sprite*>{d5, c7, b6, a5}));
}

// Rounds of random layer changes, new sprites and removals over a few
// layers: each sort leaves the kept sprites in their order and puts every
// changed one after all kept ones of its layer, the changed ones of a layer
// in their order in the list before the sort.
TEST_F(Sprites, ChangedSpritesJoinTheEndOfTheirLayerInListOrder) {
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i)
        sprite(int(random() % 6));
    Sprite::sortByLayers();
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // New sprites count as changed; setting the layer a sprite has does not.
        std::set<const Sprite*> flagged;
        const int changes = round % 4 == 0 ? 250 : int(random() % 20);
        for (int i = 0; i < changes; ++i) {
            Sprite* s = made[random() % made.size()];
            const int layer = int(random() % 6);
            if (layer != s->getLayer())
                flagged.insert(s);
            s->setLayer(layer);
        }
        for (int i = 0; i < 3; ++i)
            flagged.insert(sprite(int(random() % 6)));
        const size_t gone = random() % made.size();
        flagged.erase(made[gone]);
        made[gone]->destroy();
        made.erase(made.begin() + std::ptrdiff_t(gone));

        std::vector<Sprite*> kept;
        std::vector<Sprite*> changed;
        for (Sprite* s : drawOrder())
            (flagged.count(s) ? changed : kept).push_back(s);
        std::vector<Sprite*> expected = kept;
        expected.insert(expected.end(), changed.begin(), changed.end());
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Sprite* a, const Sprite* b) { return a->getLayer() < b->getLayer(); });
        Sprite::sortByLayers();
        ASSERT_EQ(drawOrder(), expected);
    }
}

TEST_F(Sprites, KeepCentreKeepsTheCentre) {
    Sprite* s = sprite(0);
    s->setSize(glm::vec2(100.0f, 50.0f));
    s->setPosition(glm::vec2(0.0f, 0.0f));
    s->setMaterial(frameOf(60.0f, 30.0f, "small"), true);
    EXPECT_EQ(s->getSize(), glm::vec2(60.0f, 30.0f));
    EXPECT_EQ(s->getPosition(), glm::vec2(20.0f, 10.0f));
}

TEST_F(Sprites, BatchInvalidationFollowsTheTolerance) {
    Sprite* s = sprite(0);
    s->setStaticBatching(true);
    ASSERT_TRUE(s->getStaticBatching());
    s->setPosition(glm::vec2(10.0f, 10.0f));
    const int base = invalidations();
    s->setPosition(glm::vec2(10.0005f, 10.0f));
    EXPECT_EQ(s->getPosition().x, 10.0005f);
    EXPECT_EQ(invalidations(), base);
    s->setPosition(glm::vec2(10.002f, 10.0f));
    EXPECT_EQ(invalidations(), base + 1);

    s->setVisible(false);
    EXPECT_EQ(invalidations(), base + 2);
    s->setPosition(glm::vec2(50.0f, 10.0f));
    s->setAlpha(0.2f);
    s->addFlag(SPRITE_FLAG_NEAREST);
    EXPECT_EQ(invalidations(), base + 2) << "nothing while hidden";
    s->setVisible(true);
    s->setBlendMode(1);
    EXPECT_EQ(invalidations(), base + 3) << "the blend mode never invalidates";
    s->setColor(0xFF00FF00u);
    s->setLayer(3);
    EXPECT_EQ(static_batching::testing::counts().relinked, 1);
    EXPECT_EQ(invalidations(), base + 5);
    s->setStaticBatching(false);
    EXPECT_EQ(static_batching::testing::counts().removed, 1);
}

TEST_F(Sprites, ColourForms) {
    Sprite* s = sprite(0);
    s->setColor(0x80FF0000u);
    EXPECT_EQ(s->getColor(), glm::vec4(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    s->setColor(0.5f, 0.25f, 0.125f, -1.0f);
    EXPECT_EQ(s->getColor(), glm::vec4(0.5f, 0.25f, 0.125f, 128.0f / 255.0f));
}

TEST_F(Sprites, QuadCornersWithOffsetFlipsScaleAndRotation) {
    Material* m = frameOf(20.0f, 10.0f, "quad");
    m->setOffset(glm::vec2(2.0f, 1.0f));
    Sprite* s = sprite(0);
    s->setMaterial(m, true);
    s->setPosition(glm::vec2(100.0f, 50.0f));
    SpriteVertex v[4];
    s->computeQuad(v);
    // Centre (110, 55), half (10, 5), offset (2, 1).
    EXPECT_EQ(v[0].position, glm::vec2(102.0f, 51.0f));
    EXPECT_EQ(v[3].position, glm::vec2(122.0f, 61.0f));
    EXPECT_EQ(v[1].texCoord, glm::vec2(20.0f / 128, 0.0f));
    EXPECT_EQ(v[2].texCoord, glm::vec2(0.0f, 10.0f / 64));

    s->addFlag(SPRITE_FLAG_FLIP_X);
    s->setScale(glm::vec2(2.0f, 1.0f));
    s->computeQuad(v);
    EXPECT_EQ(v[0].position, glm::vec2(110.0f - 24.0f, 51.0f));
    EXPECT_EQ(v[0].texCoord, glm::vec2(20.0f / 128, 0.0f));

    s->removeFlag(SPRITE_FLAG_FLIP_X);
    s->setScale(glm::vec2(1.0f));
    m->setOffset(glm::vec2(0.0f));
    s->setRotation(90.0f);
    s->computeQuad(v);
    EXPECT_NEAR(v[0].position.x, 115.0f, 1e-4);
    EXPECT_NEAR(v[0].position.y, 45.0f, 1e-4);
}

TEST_F(Sprites, PassesAndBlendModesAreChecked) {
    Sprite* s = sprite(0);
    logs().expectLog(checkReport("!\"Pass targets are equals!\""));
    auto* same = new RenderPass;
    same->source = same->dest = RenderPass::Offscreen1;
    s->addPass(same);
    EXPECT_EQ(s->getPasses(), nullptr);
    delete same;
    auto* pass = new RenderPass;
    pass->dest = RenderPass::Own;
    s->addPass(pass);
    EXPECT_EQ(s->getPasses(), pass);

    logs().expectLog(checkReport("!\"Invalid blend mode!\""));
    s->setBlendMode(12);
    EXPECT_EQ(s->getBlendMode(), 0);
}

TEST_F(Sprites, MeshSpriteHoldsItsMeshAndTexture) {
    const float tri[] = {10, 20, 0, 0, 40, 5, 0, 0, 25, 60, 0, 0};
    Mesh* mesh = mesh::create(tri, 3, PK_TRIANGLES, VertexDecl::make({{VU_POSITION, 2}, {VU_TEXCOORD, 2}}));
    ASSERT_TRUE(mesh);
    Texture* tiles = Texture::create(TF_RGBA8888, 8, 8, 0u, "tiles");
    MeshSprite* s = MeshSprite::create(mesh, tiles, 3);
    mesh->release();
    tiles->release();

    EXPECT_EQ(s->getType(), 1);
    EXPECT_EQ(s->getLayer(), 3);
    EXPECT_EQ(s->getSize(), glm::vec2(30.0f, 55.0f)) << "the mesh's bounds give the size";
    EXPECT_EQ(mesh::getNumMeshes(), 1u) << "the sprite keeps the mesh alive";
    EXPECT_EQ(Texture::find("tiles"), tiles) << "the sprite keeps the texture alive";
    logs().expectLog(checkReport("!\"Not available!\""));
    s->setStaticBatching(true);
    EXPECT_EQ(static_batching::testing::counts().added, 0);

    Sprite::destroy(s);
    EXPECT_EQ(mesh::getNumMeshes(), 0u);
    EXPECT_EQ(Texture::find("tiles"), nullptr);
}

class AnimSprites : public Sprites {
protected:
    AnimSprite* fourFrames() {
        for (int i = 0; i < 4; ++i)
            frames[i] = frameOf(float(10 + i), 10.0f, ("f" + std::to_string(i)).c_str());
        const int slot = AnimSprite::addFramesStorage(frames, 4);
        AnimSprite* a = AnimSprite::create(slot, 0);
        made.push_back(a);
        a->setFPS(10.0f);
        return a;
    }
    Material* frames[4] = {};
};

TEST_F(AnimSprites, StepTable) {
    struct Case {
        const char* what;
        int startFrame;
        unsigned flags;
        float dt;
        int frame;
        float timer;
        bool result;
    };
    const Case cases[] = {
        {"within one period", 0, 0, 0.05f, 0, 0.05f, true},
        {"two frames on", 0, 0, 0.25f, 2, 0.05f, true},
        {"last frame holds", 3, 0, 0.15f, 3, 0.15f, false},
        {"last frame stops", 3, SPRITE_FLAG_ANIM_STOP_AT_END, 0.15f, 3, 0.15f, true},
        {"loop", 3, SPRITE_FLAG_ANIM_LOOP, 0.15f, 0, 0.05f, true},
    };
    AnimSprite* a = fourFrames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->setFlags(c.flags);
        a->gotoFrame(c.startFrame);
        EXPECT_EQ(a->update(c.dt), c.result);
        EXPECT_EQ(a->getFrame(), c.frame);
        EXPECT_NEAR(a->getTimer(), c.timer, 1e-5);
        EXPECT_EQ(a->getMaterial(), frames[c.frame]);
    }
    a->setFlags(SPRITE_FLAG_ANIM_STOP_AT_END);
    a->gotoFrame(3);
    EXPECT_TRUE(a->isFinished());
    EXPECT_EQ(a->getSize(), glm::vec2(13.0f, 10.0f)) << "frames change the size without KEEP_SIZE";
}

TEST_F(AnimSprites, FrameStorageHas1024Slots) {
    Material* one[] = {material};
    for (int i = 0; i < AnimSprite::kNumSlots; ++i)
        ASSERT_EQ(AnimSprite::addFramesStorage(one, 1), i);
    logs().expectLog("Coudnt't add frames to storage, limit is reached!\n");
    EXPECT_EQ(AnimSprite::addFramesStorage(one, 1), -1);
    AnimSprite::removeFramesStorage(7);
    EXPECT_EQ(AnimSprite::addFramesStorage(one, 1), 7);

    Material* withNull[] = {material, nullptr};
    logs().expectLog("Coudnt't add frames to storage, because frame 1 is null!\n");
    EXPECT_EQ(AnimSprite::addFramesStorage(withNull, 2), -1);
}

TEST_F(AnimSprites, EmptyOrInvalidSlotGivesNull) {
    logs().expectLog(checkReport("usable"));
    EXPECT_EQ(AnimSprite::create(5, 0), nullptr);
    EXPECT_EQ(AnimSprite::create(1024, 0), nullptr);
    EXPECT_EQ(AnimSprite::create(-1, 0), nullptr);
}

} // namespace
