// The KRU background: which location's art a country shows and its pack,
// strips laid side by side and centred, the mask stacked, the wide-screen
// lift, missing and excess pieces, and the variants drawn per page.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/render/Texture.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/KRU/KRUBackground.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/battle/battle_scene.h"

#include <array>

namespace kru_background_test {
namespace {

using battle::view::KRUBackground;
using gameAPI::Country;
using test_support::logs;

uint32_t highDraw() {
    return 0xFFFFFFFFu;
}
uint32_t lowDraw() {
    return 0u;
}

class KRUBackgrounds : public battle_test::BattleScene {
protected:
    void TearDown() override {
        math::setRandomSource(nullptr);
        battle::view::params::testing::forgetWideScreen();
        BattleScene::TearDown();
    }
    // Both variants drawn as `variant`.
    static void rollVariants(int variant) {
        math::setRandomSource(variant == 2 ? highDraw : lowDraw);
        KRUBackground::rollVariants();
        math::setRandomSource(nullptr);
        ASSERT_EQ(KRUBackground::getTopVariant(), variant);
        ASSERT_EQ(KRUBackground::getBottomVariant(), variant);
    }
    void loadLocation(const char* pack) {
        PacksManager::get()->wantPacks({pack});
        PacksManager::get()->applyPackStates(true);
    }
    static std::vector<float> leftEdgesOnLayer(const KRUBackground& background, int layer) {
        std::vector<float> edges;
        for (const Sprite* sprite : background.getSprites())
            if (sprite->getLayer() == layer)
                edges.push_back(sprite->getPosition().x);
        return edges;
    }
};

TEST_F(KRUBackgrounds, EveryCountryShowsTheArtOfALocationWithArtOfItsOwn) {
    // By country 0..47: the location whose art it shows.
    constexpr std::array<int, 48> kArt = {2, 2, 2,  3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 4, 3,
                                          5, 6, 7,  8, 7, 6, 9, 2, 4, 2, 4,  13, 12, 3,  3, 3,
                                          7, 2, 12, 4, 3, 3, 3, 2, 2, 3, 3,  3,  3,  3,  3, 2};
    for (int country = 0; country < 48; ++country) {
        const Country art = KRUBackground::getBattlefieldCountry(Country(country));
        EXPECT_EQ(int(art), kArt[size_t(country)]) << country;
        EXPECT_GE(int(art), 2) << country;
        EXPECT_LE(int(art), 13) << country;
    }
    EXPECT_EQ(int(KRUBackground::getBattlefieldCountry(Country(48))), 48);
    EXPECT_EQ(int(KRUBackground::getBattlefieldCountry(Country(-1))), -1);

    const struct {
        int country;
        const char* pack;
    } packs[] = {{0, "battlefield_france"},  {1, "battlefield_france"},   {27, "battlefield_albania"},
                 {47, "battlefield_france"}, {13, "battlefield_albania"}, {28, "battlefield_yugoslavia"}};
    for (const auto& [country, pack] : packs)
        EXPECT_EQ(KRUBackground::getPacks(Country(country)), std::vector<String>{pack}) << country;
    // Every location named has its pack in the bundle.
    for (int country = 0; country < 48; ++country)
        EXPECT_TRUE(PacksManager::get()->hasPack(KRUBackground::getPacks(Country(country)).front()))
            << country;

    logs().expectLog("!\"Wrong type.\"");
    EXPECT_TRUE(KRUBackground::getPacks(Country(48)).empty());
    EXPECT_TRUE(KRUBackground::getPacks(Country(-3)).empty());
    EXPECT_EQ(logs().count("!\"Wrong type.\""), 2u);
}

TEST_F(KRUBackgrounds, StripsLieSideBySideCentredAndTheMaskIsStacked) {
    loadLocation("battlefield_sicily");
    const int spritesBefore = Sprite::getNumObtained();
    const struct {
        int variant;
        std::vector<float> groundEdges;
    } cases[] = {{2, {-768.0f, 0.0f}}, {1, {-1152.0f, -384.0f, 384.0f}}};
    for (const auto& c : cases) {
        rollVariants(c.variant);
        KRUBackground background;
        EXPECT_EQ(int(background.getCountry()), 48);
        background.init(Country(14));
        EXPECT_EQ(int(background.getCountry()), 14);
        const size_t pieces = c.groundEdges.size();
        ASSERT_EQ(background.getSprites().size(), 2 * pieces + 1) << c.variant;
        // Sky first, then ground, both on layer 10.
        std::vector<float> strips = c.groundEdges;
        strips.insert(strips.end(), c.groundEdges.begin(), c.groundEdges.end());
        EXPECT_EQ(leftEdgesOnLayer(background, 10), strips) << c.variant;
        const Sprite* top = background.getSprites().front();
        const Sprite* ground = background.getSprites()[pieces];
        const Sprite* mask = background.getSprites().back();
        EXPECT_EQ(top->getPosition().y, 2.0f - top->getSize().y / 2.0f) << "the sky sits 2 lower";
        EXPECT_EQ(ground->getPosition().y, -ground->getSize().y / 2.0f);
        EXPECT_EQ(mask->getLayer(), 8990);
        EXPECT_EQ(mask->getPosition(), -mask->getSize() / 2.0f) << "centred on the position";
    }
    EXPECT_EQ(Sprite::getNumObtained(), spritesBefore) << "every piece went with its background";
}

TEST_F(KRUBackgrounds, AScreenWiderThanSixteenByNineLiftsThePicture) {
    loadLocation("battlefield_france");
    rollVariants(2);
    const struct {
        int width, height;
        float y0;
    } screens[] = {{1024, 768, 0.0f}, {1280, 720, 0.0f}, {1282, 720, -34.0f}, {2048, 768, -34.0f}};
    for (const auto& [width, height, y0] : screens) {
        render::get()->setScreenSize(width, height);
        battle::view::params::testing::forgetWideScreen();
        KRUBackground background;
        background.init(Country(2));
        ASSERT_FALSE(background.getSprites().empty());
        const Sprite* mask = background.getSprites().back();
        EXPECT_EQ(mask->getPosition().y + mask->getSize().y / 2.0f, y0) << width;
    }
}

TEST_F(KRUBackgrounds, AMissingFirstPieceLeavesItsLayerEmptyWithAReport) {
    rollVariants(1);
    logs().expectLog("Fail to load battle background sprite!");
    logs().expectLog("'i > 1'");
    KRUBackground background;
    background.init(Country(5));
    EXPECT_TRUE(background.getSprites().empty());
    for (const char* name : {"battle_bkg_top_1_1", "battle_bkg_bottom_1_1", "battle_bkg_bottom_1_mask_1"})
        EXPECT_TRUE(logs().contains(String("Fail to load battle background sprite! Name: '%s'", name).data()))
            << name;
}

TEST_F(KRUBackgrounds, AStripEndsAtSixteenPiecesWithAReport) {
    rollVariants(1);
    std::vector<Material*> made;
    for (int piece = 1; piece <= 17; ++piece) {
        const String name("battle_bkg_top_1_%d", piece);
        Texture* texture = Texture::create(TF_RGBA8888, 8, 4, 0u, name.data());
        made.push_back(Material::create(texture, name.data()));
        texture->release();
    }
    logs().expectLog("Fail to load battle background sprite!");
    logs().expectLog("'i > 1'");
    logs().expectLog("A battle background strip ends at 16 pieces; 'battle_bkg_top_1_17' is left out");
    {
        KRUBackground background;
        background.init(Country(2));
        ASSERT_EQ(background.getSprites().size(), 16u);
        EXPECT_EQ(background.getSprites().front()->getPosition().x, -64.0f);
        EXPECT_EQ(background.getSprites().back()->getPosition().x, 56.0f);
    }
    for (Material* material : made)
        material->release();
}

} // namespace
} // namespace kru_background_test
