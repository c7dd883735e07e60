// The base defence's picture: the location's strips in the variants fixed
// for the run, the headquarters and barricades before the grid, the
// wide-screen lift, a missing strip and its packs.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/View/ZUL/ZULBackground.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_scene.h"

#include <string>
#include <vector>

namespace zul_background_test {
namespace {

using battle::view::ZULBackground;
using test_support::logs;

constexpr const char* kNoFirstPiece = "'i > 1 && \"Fail to load any battle background sprite!\"'";

class ZULBackgrounds : public battle_test::BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        battle::view::params::init(battle::view::params::kZUL);
        mTop = ZULBackground::getTopVariant();
        mBottom = ZULBackground::getBottomVariant();
        battle::view::zul_background_testing::setVariants(1, 2);
    }
    void TearDown() override {
        battle::view::zul_background_testing::setVariants(mTop, mBottom);
        battle::view::params::testing::forgetWideScreen();
        BattleScene::TearDown();
    }
    static void load(const std::vector<String>& packs) {
        PacksManager::get()->wantPacks(packs);
        PacksManager::get()->applyPackStates(true);
    }
    static const Sprite* named(const ZULBackground& background, const char* material) {
        for (const Sprite* sprite : background.getSprites())
            if (sprite->getMaterial()->getName() == material)
                return sprite;
        return nullptr;
    }
    static glm::vec2 centre(const Sprite* sprite) { return sprite->getPosition() + sprite->getSize() * 0.5f; }

private:
    int mTop = 1;
    int mBottom = 1;
};

TEST_F(ZULBackgrounds, StripsHeadquartersAndBarricadesStandWhereTheGridBegins) {
    EXPECT_EQ(ZULBackground::getPacks(), (std::vector<String>{"base_defense", "battlefield_tunisia"}));
    load(ZULBackground::getPacks());
    const struct {
        int width, height;
        float b;
    } screens[] = {{1024, 768, 0.0f}, {2048, 768, -34.0f}};
    for (const auto& [width, height, b] : screens) {
        render::get()->setScreenSize(width, height);
        battle::view::params::testing::forgetWideScreen();
        const int spritesBefore = Sprite::getNumObtained();
        {
            ZULBackground background;
            background.build();
            // Sky of variant 1 (three pieces), ground of variant 2 (two), its mask, the headquarters, four
            // barricades.
            ASSERT_EQ(background.getSprites().size(), 3u + 2u + 1u + 1u + 4u) << width;
            EXPECT_EQ(background.getSprites()[0]->getMaterial()->getName(), "battle_bkg_top_1_1");
            EXPECT_EQ(background.getSprites()[3]->getMaterial()->getName(), "battle_bkg_bottom_2_1");
            EXPECT_EQ(background.getSprites()[5]->getMaterial()->getName(), "battle_bkg_bottom_2_mask_1");
            EXPECT_EQ(background.getSprites()[5]->getLayer(), 8990);
            EXPECT_FLOAT_EQ(centre(background.getSprites()[0]).y, b + 2.0f) << width;
            EXPECT_FLOAT_EQ(centre(background.getSprites()[3]).y, b) << width;
            const Sprite* hq = named(background, "zul_hq");
            ASSERT_NE(hq, nullptr);
            EXPECT_EQ(hq->getLayer(), 11);
            EXPECT_EQ(centre(hq), glm::vec2(-760.0f, b)) << width;
            for (int i = 1; i <= 4; ++i) {
                const Sprite* barricade = named(background, String("zul_barricades_%d", i).data());
                ASSERT_NE(barricade, nullptr) << i;
                EXPECT_EQ(barricade->getLayer(), 11);
                const float x =
                    battle::view::params::toView({float(zul_getLeftSlotsLength()), (float(i) - 0.5f) * 25.0f})
                        .x;
                EXPECT_FLOAT_EQ(centre(barricade).x, x) << i;
                EXPECT_FLOAT_EQ(centre(barricade).y, b + 30.0f) << i;
            }
        }
        EXPECT_EQ(Sprite::getNumObtained(), spritesBefore) << "every sprite went with its background";
    }
}

TEST_F(ZULBackgrounds, WithoutTheLocationEachStripIsReportedAndThePropsStillStand) {
    load({"base_defense"});
    logs().expectLog(kNoFirstPiece);
    ZULBackground background;
    background.build();
    EXPECT_EQ(logs().count(kNoFirstPiece), 3u);
    EXPECT_EQ(background.getSprites().size(), 5u);
    EXPECT_NE(named(background, "zul_hq"), nullptr);
}

} // namespace
} // namespace zul_background_test
