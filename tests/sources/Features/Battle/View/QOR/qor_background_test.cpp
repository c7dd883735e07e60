// The trench assault's still picture: the map and both headquarters with
// their parts, scaled 2.3 times around their places, a picture the atlas
// lacks left out, and its one pack.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "sources/Features/Battle/View/QOR/QORBackground.h"
#include "tests/support/battle/battle_scene.h"

#include <string>
#include <vector>

namespace qor_background_test {
namespace {

using battle::view::QORBackground;

class QORBackgrounds : public battle_test::BattleScene {
protected:
    static void loadTrench() {
        PacksManager::get()->wantPacks(QORBackground::getPacks());
        PacksManager::get()->applyPackStates(true);
    }
    static std::vector<std::string> materials(const QORBackground& background) {
        std::vector<std::string> names;
        for (const Sprite* sprite : background.getSprites())
            names.push_back(sprite->getMaterial()->getName().data());
        return names;
    }
};

TEST_F(QORBackgrounds, NineSpritesAtTwoPointThreeTimesAroundTheirPlaces) {
    EXPECT_EQ(QORBackground::getPacks(), std::vector<String>{"trench"});
    loadTrench();
    const int spritesBefore = Sprite::getNumObtained();
    {
        QORBackground background;
        EXPECT_TRUE(background.getSprites().empty());
        background.init();
        EXPECT_EQ(
            materials(background),
            (std::vector<std::string>{"map", "hq_left", "hq_left_part1", "hq_left_part2", "hq_left_part3",
                                      "hq_right", "hq_right_part1", "hq_right_part2", "hq_right_part3"}));
        const struct {
            size_t index;
            glm::vec2 place;
            int layer;
        } expected[] = {{0, {0.0f, 0.0f}, 10},       {1, {-319.25f, -19.5f}, 13}, {2, {-319.25f, -19.5f}, 12},
                        {4, {-319.25f, -19.5f}, 12}, {5, {319.25f, -19.5f}, 13},  {6, {319.25f, -19.5f}, 12},
                        {8, {319.25f, -19.5f}, 12}};
        for (const auto& e : expected) {
            const Sprite* sprite = background.getSprites()[e.index];
            EXPECT_EQ(sprite->getLayer(), e.layer) << e.index;
            EXPECT_EQ(sprite->getScale(), glm::vec2(2.3f)) << e.index;
            const glm::vec2 at = e.place * 2.3f - sprite->getSize() * 0.5f;
            EXPECT_FLOAT_EQ(sprite->getPosition().x, at.x) << e.index;
            EXPECT_FLOAT_EQ(sprite->getPosition().y, at.y) << e.index;
        }
    }
    EXPECT_EQ(Sprite::getNumObtained(), spritesBefore) << "every sprite went with its background";
}

TEST_F(QORBackgrounds, APictureTheAtlasLacksIsLeftOutQuietly) {
    // An atlas of every picture but the right headquarters' second part.
    std::vector<Material*> made;
    for (const char* name : {"map", "hq_left", "hq_left_part1", "hq_left_part2", "hq_left_part3", "hq_right",
                             "hq_right_part1", "hq_right_part3"}) {
        Texture* texture = Texture::create(TF_RGBA8888, 8, 4, 0u, name);
        made.push_back(Material::create(texture, name));
        texture->release();
    }
    {
        QORBackground background;
        background.init();
        EXPECT_EQ(background.getSprites().size(), 8u);
        EXPECT_EQ(materials(background).back(), "hq_right_part3");
    }
    for (Material* material : made)
        material->release();
}

} // namespace
} // namespace qor_background_test
