// The HUD's panels and items: the builders panel's count (never below 0), its
// refresh on event 298 and its tap; the buildings offer found by its video
// goods, its countdown and its hiding for good; the difficulty panel; the
// research items at a level, at the maximum and without levels.
#include "sources/Features/WarBase/UI/war_base_ui_lib.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/Shop/UI/ShopByHardPopupParams.h"
#include "sources/Features/WarBase/UI/Popups/BuildersAreBusyPopup.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "tests/sources/Features/Shop/Api/offers_fixture.h"
#include "tests/sources/Features/WarBase/UI/war_base_ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/recording_popup.h"

namespace war_base_ui_test {

// The UI library's own tests run without the war base's popups: the busy
// builders' popup only records its opening here.
inline PopupCreator<game_test::RecordingPopupFor<war_base::ui::BuildersAreBusyPopup, RecordingPopup>>
    gBuildersAreBusyCreator{"BuildersAreBusyPopup", {3, 3}};
namespace {

using gameAPI::Unit;
using Resource = gameAPI::resource::Type;
using shop::api::ShopOffersLogic;
using test_support::checkReport;
using test_support::logs;

glm::vec4 rgba(uint32_t argb) {
    return glm::vec4(float((argb >> 16) & 0xFF), float((argb >> 8) & 0xFF), float(argb & 0xFF),
                     float(argb >> 24)) /
           255.0f;
}

glm::vec4 tintOf(const UIElement* elem) {
    const UIPImage* image = elem->findProp<UIPImage>();
    return image && image->getSprite() ? image->getSprite()->getColor() : glm::vec4(-1.0f);
}

// Two builders, three upgrades loaded from the server.
constexpr const char* kOverBusyBase = R"(
war_base {
  buildings { id: 1 level: 5 place: 1000 building_type: HEADQUARTERS }
  buildings { id: 2 level: 1 place: 1 building_type: STEEL_PLANT
              upgrade_process { duration: 3600 finish_timestamp: 1767747600 } }
  buildings { id: 3 level: 1 place: 2 building_type: SHOP
              upgrade_process { duration: 3600 finish_timestamp: 1767747600 } }
  buildings { id: 4 level: 1 place: 3 building_type: AIRPORT
              upgrade_process { duration: 3600 finish_timestamp: 1767747600 } }
  buildings_base_uid: 5
  builders_count: 2
  unlocked_places: [1, 2, 3]
  is_unlocked: true
}
action_base_uid: 1
apply_actions_delay_ms: 0
)";

class WarBaseUILib : public WarBaseUITest {
protected:
    void TearDown() override {
        ShopOffersLogic::testing::remove();
        WarBaseUITest::TearDown();
    }
    // On the page on screen, where touches reach it.
    static UIElement* onScreen(UIElement* elem) {
        static_cast<BasePage*>(page_manager::getCurrentPage())->getRoot()->addChild(elem);
        return elem;
    }
};

TEST_F(WarBaseUILib, BuildersPanelCountsFreeBuildersAndFollowsEvent298) {
    WarBase& base = enterBase();
    UIElement* panel = onScreen(war_base::ui::lib::buildersNumberPanel(glm::vec2(200.0f, 200.0f)));
    EXPECT_EQ(drawnText(), "2/2");
    EXPECT_EQ(panel->getName(), "BuildersNumberPanel");
    ASSERT_TRUE(base.getBuilding(2)->startUpgrade());
    EXPECT_EQ(drawnText(), "1/2") << "refreshed by event 298";

    runFrames(30);
    test_support::tap(panel);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    const Opened& opened = RecordingPopup::opened()[0];
    EXPECT_EQ(opened.name, "BuildersAreBusyPopup");
    ASSERT_TRUE(opened.params.holds<bool>());
    EXPECT_TRUE(opened.params.getValue<bool>());

    // A gone panel hears no more.
    panel->destroy();
    runFrames(1);
    base.getBuilding(2)->finishNow();
    game_test::takePendingBatch();
}

TEST_F(WarBaseUILib, BuildersPanelNeverShowsANegativeCount) {
    enterBase(kOverBusyBase);
    UIElement* panel = war_base::ui::lib::buildersNumberPanel(glm::vec2(0.0f));
    EXPECT_EQ(drawnText(), "0/2");
    panel->destroy();
}

TEST_F(WarBaseUILib, TheOfferIconTakesTheFirstVideoGoodsAndHidesForGoodAtItsEnd) {
    enterBase();
    EXPECT_EQ(war_base::ui::createBuildingsOfferIcon(0.0f, 0.0f), nullptr) << "no shop";
    ShopOffersLogic* logic = shop_test::loadOffersLogic(
        shop_test::tabState({shop_test::offerText("plain", "t", shop_test::kFarEnd),
                             shop_test::offerText("video", "t", war_base_test::kNow + 3),
                             shop_test::offerText("same", "t", shop_test::kFarEnd)}));
    auto goodsOf = [](gameAPI::Reward reward) {
        auto goods = std::make_shared<shop::api::ShopGoods>();
        goods->reward = std::move(reward);
        return goods;
    };
    gameAPI::Reward gold;
    gold.addItem(gameAPI::RewardItem(Resource::Gold, 10), false);
    gameAPI::Reward video = gold;
    // The common model makes video items for nothing else and says so.
    logs().expectLog(checkReport("type == Type::WarBaseBuilder"));
    video.addItem(gameAPI::RewardItem(gameAPI::RewardItem::Type::Video), false);
    const std::shared_ptr<shop::api::ShopOffer> plain = logic->findOffer("plain");
    const std::shared_ptr<shop::api::ShopOffer> withVideo = logic->findOffer("video");
    const std::shared_ptr<shop::api::ShopOffer> sameGoods = logic->findOffer("same");
    ASSERT_TRUE(plain && withVideo && sameGoods);
    plain->addGoods(goodsOf(gold));
    EXPECT_EQ(war_base::ui::createBuildingsOfferIcon(0.0f, 0.0f), nullptr) << "no video goods";
    withVideo->addGoods(goodsOf(gold));
    withVideo->addGoods(goodsOf(video));
    for (const std::shared_ptr<shop::api::ShopGoods>& goods : withVideo->getGoods())
        sameGoods->addGoods(goods);
    ASSERT_EQ(war_base::ui::findBuildingsOffer().goods, withVideo->getGoods()[1]);

    UIElement* icon = onScreen(war_base::ui::createBuildingsOfferIcon(10.0f, 0.0f));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getName(), "BuildingsOffer");
    EXPECT_EQ(icon->getPos(), glm::vec2(-0.25f * icon->getSize().x - 10.0f, 20.0f));
    EXPECT_EQ(drawnText(), ui_tools::timeToShortString(3, false).data());
    runFrames(30);
    test_support::tap(icon);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "ShopByHardPopup");
    const auto& param = RecordingPopup::opened()[0].params.getValue<shop::ui::ShopByHardPopupParams::PopupParam>();
    EXPECT_EQ(param.shopType.shopTypeEnum, shop::ui::ShopByHardPopupParams::ShopTypeEnum::Num);
    EXPECT_EQ(param.goods, withVideo->getGoods()[1]);
    EXPECT_EQ(param.profitOffersType, shop::api::ShopProfitOffersLogic::ShopType::Num);
    EXPECT_EQ(param.subscriptionType, shop::api::ShopSubscription::SubscriptionType::None);
    PopupPage::closeAllPopups();

    // At 0 the icon hides, and an offer that seems to run again brings it
    // back only when the icon is built anew.
    GSProtocol::testing::setServerTime(war_base_test::kNow + 3);
    for (int i = 0; i < 90; ++i)
        runFrames(1);
    EXPECT_FALSE(icon->isVisible());
    GSProtocol::testing::setServerTime(war_base_test::kNow);
    runFrames(90);
    EXPECT_FALSE(icon->isVisible());
    icon->destroy();
    UIElement* lower = war_base::ui::createBuildingsOfferIcon(0.0f, 30.0f);
    EXPECT_EQ(lower->getPos().y, -10.0f) << "y / -3";
    lower->destroy();
}

TEST_F(WarBaseUILib, TheDifficultyPanelNamesTheCurrentDifficultyAndFitsItsText) {
    enterBase();
    game_test::FakeCampaign::get()->setDifficulty(3);
    UIElement* panel = war_base::ui::createCampaignDifficultPanel(glm::vec2(73.0f, 60.0f));
    const std::string expected =
        ui_tools::localizeWithParams("IDS_CAMPAIGN_NEW_DIFFICULTY_CURRENT",
                                     {{"&cur", ui_tools::localize("IDS_CAMPAIGN_NEW_DIFFICULTY_DIFFICULTY_3"), {}, true}});
    EXPECT_EQ(drawnText(), expected);
    EXPECT_EQ(panel->getName(), "CampaignDifficult");
    EXPECT_EQ(panel->getPos(), glm::vec2(73.0f, 60.0f));
    EXPECT_EQ(panel->getSize(), panel->getChild("Text")->getSize() + glm::vec2(14.0f, 10.0f));
    panel->destroy();
}

class ResearchItems : public WarBaseUILib {
protected:
    void SetUp() override {
        WarBaseUILib::SetUp();
        // Tank hit points: levels 1 (common blueprints) and 2 (epic); no
        // levels at all for tank damage.
        ASSERT_NO_FATAL_FAILURE(installConfig(
            64, "<key>researches</key><dict><key>ussr</key><dict><key>hp</key><dict><key>tank</key><array>"
                "<dict><key>gain</key><integer>0</integer></dict>"
                "<dict><key>gain</key><integer>5</integer><key>price</key><dict>"
                "<key>blueprint_common</key><integer>3</integer></dict></dict>"
                "<dict><key>gain</key><integer>12</integer><key>price</key><dict>"
                "<key>blueprint_epic</key><integer>4</integer></dict></dict>"
                "</array></dict></dict></dict>"));
    }
    static gameAPI::ParameterResearch research(Unit::Attribute attribute) {
        gameAPI::ParameterResearch value;
        EXPECT_TRUE(value.init(attribute, Unit::Type::Tank, Unit::Faction::Ussr));
        return value;
    }
};

TEST_F(ResearchItems, AnItemShowsItsLevelRarityAndMarkers) {
    UIElement* item = war_base::ui::lib::createResearchItem(Unit::Type::Tank, Unit::Attribute::Hp);
    EXPECT_EQ(item->getName(), "Image");
    EXPECT_EQ(item->getZOrder(), 3);
    EXPECT_EQ(item->getChild("Level")->findProp<UIPText>()->getColor(), 0xFF785F64u);
    const gameAPI::ParameterResearch hp = research(Unit::Attribute::Hp);
    struct Case {
        unsigned level;
        bool canUpgrade;
        uint32_t rarity;
        float bar;
        bool atMax;
    };
    const Case cases[] = {
        {0, true, 0xFFFFFFFFu, 0.0f, false},
        {1, true, 0xFFD87843u, 42.0f, false},
        {2, false, 0xFFFBCA3Du, 84.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        war_base::ui::lib::updateResearchItem(item, hp, c.level, c.canUpgrade, true);
        EXPECT_EQ(tintOf(item), rgba(c.rarity));
        EXPECT_EQ(tintOf(item->getChild("Icon")), rgba(c.atMax ? c.rarity : 0xFFFFFFFFu));
        EXPECT_EQ(item->getChild("Gradient")->isVisible(), c.level > 0);
        EXPECT_EQ(item->getChildByPath("BarBack.Bar")->getSize(), glm::vec2(c.bar, 3.0f));
        EXPECT_EQ(tintOf(item->getChildByPath("BarBack.Bar")), rgba(c.rarity));
        EXPECT_EQ(item->getChild("FullUpgradeMarker")->isVisible(), c.atMax);
        EXPECT_EQ(item->getChild("UpgradeMarker")->isVisible(), c.canUpgrade);
        EXPECT_EQ(item->getChild("Value")->findProp<UIPText>()->getColor(), c.atMax ? c.rarity : 0xFFFFFFFFu);
        EXPECT_EQ(drawnText(),
                  "+" + std::to_string(gameAPI::ParameterResearch::cfg_getGain(hp.getInfo(), c.level)));
    }
    // One marker, made anew: faction 0, type 1 (tank), attribute 0 (hp).
    int markers = 0;
    for (const UIElement* child = item->getFirstChild(); child; child = child->getNext())
        markers += child->getName() == "Notification";
    runFrames(1);
    EXPECT_EQ(markers, 1);
    const UIPNotification* marker = item->getChild("Notification")->findProp<UIPNotification>();
    EXPECT_EQ(marker->getPossibilities(), std::vector<uint32_t>{114});
    EXPECT_EQ(marker->getId(), 100);
    item->destroy();
}

TEST_F(ResearchItems, AResearchWithoutLevelsDrawsAnEmptyBar) {
    UIElement* item = war_base::ui::lib::createResearchItem(Unit::Type::Tank, Unit::Attribute::Dps);
    logs().expectLog(checkReport("elem.isValid()"));
    war_base::ui::lib::updateResearchItem(item, research(Unit::Attribute::Dps), 0, false, false);
    EXPECT_EQ(item->getChildByPath("BarBack.Bar")->getSize(), glm::vec2(0.0f, 3.0f));
    EXPECT_EQ(item->getChild("Notification"), nullptr);
    item->destroy();
}

} // namespace
} // namespace war_base_ui_test
