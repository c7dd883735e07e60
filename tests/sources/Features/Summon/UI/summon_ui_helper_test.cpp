// The summon screens' shared helper over a scripted kind: the buy flow from
// check codes to the calls made, the buy buttons, the information square,
// and the result of cards.
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/CommonApi/Summon/SummonFree.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/VantorTimer.h"
#include "tests/sources/Features/Summon/UI/summon_screen.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace summon_screen_test {

using gameAPI::Resources;
namespace res = gameAPI::resource;
using page_test::tap;
using test_support::logs;

TEST(SummonHelpers, KindsMapToFeatureTypesAndBack) {
    using FeatureType = SummonUIHelperBase::FeatureType;
    using Game = gameAPI::Feature::Type;
    const std::pair<FeatureType, Game> kinds[] = {
        {FeatureType::Units, Game::UnitsLogic},           {FeatureType::Equips, Game::EquipLogic},
        {FeatureType::Medals, Game::MedalLogic},          {FeatureType::Amplifiers, Game::ResourcesLogic},
        {FeatureType::Commanders, Game::CommandersLogic}, {FeatureType::Scientists, Game::ScientistsLogic},
    };
    for (const auto& [kind, game] : kinds) {
        EXPECT_EQ(SummonUIHelperBase::toFeatureType(game), kind);
        EXPECT_EQ(SummonUIHelperBase::toGameFeatureType(kind), game);
    }
    EXPECT_EQ(SummonUIHelperBase::toFeatureType(Game::Campaign), FeatureType::Num);
    EXPECT_EQ(SummonUIHelperBase::toGameFeatureType(FeatureType::Num), Game::Num);
    // No factory: no helper.
    EXPECT_EQ(SummonUIHelperBase::getHelper(FeatureType::Medals), nullptr);
    logs().expectLog(test_support::checkReport("!\"Invalid \" \"FeatureType\" \" enum value!!!\""));
    EXPECT_EQ(SummonUIHelperBase::getHelper(static_cast<FeatureType>(9)), nullptr);
}

TEST_F(SummonScreen, ATapFollowsTheCheckCodes) {
    using Checks = std::map<std::tuple<Type, Pack, bool>, uint32_t>;
    struct Case {
        const char* what;
        Type type;
        Pack pack;
        bool freeMode;
        uint32_t freeCheck;
        Checks checks;
        uint32_t offerCheck;
        uint32_t pointsCheck;
        std::vector<std::string> calls;
        std::vector<Resources> warnings;
        uint32_t lastPayment;
    };
    const Type C = Type::Common;
    const Case cases[] = {
        {"free first in free mode", C, Pack::One, true, 0, {}, 4, 4, {"free"}, {}, 6},
        {"free refused for want of it: own resource",
         C,
         Pack::One,
         true,
         1,
         {},
         4,
         4,
         {"summon 0 0 resource"},
         {},
         6},
        {"free refused by the kind", C, Pack::One, true, 2, {}, 4, 4, {"error 0 0 2"}, {}, 6},
        {"no free outside free mode", C, Pack::One, false, 0, {}, 4, 4, {"summon 0 0 resource"}, {}, 6},
        {"own resource short: gold",
         C,
         Pack::Ten,
         false,
         0,
         {{{C, Pack::Ten, true}, 1}},
         4,
         4,
         {"summon 0 1 gold"},
         {},
         0},
        {"both short: the gold price is warned about",
         C,
         Pack::Ten,
         false,
         0,
         {{{C, Pack::Ten, true}, 1}, {{C, Pack::Ten, false}, 1}},
         4,
         4,
         {},
         {{{res::Type::Gold, 300}}},
         0},
        {"the kind refuses the own-resource summon",
         C,
         Pack::Ten,
         false,
         0,
         {{{C, Pack::Ten, true}, 2}},
         4,
         4,
         {"error 0 1 2"},
         {},
         6},
        {"the kind refuses the gold summon",
         C,
         Pack::Ten,
         false,
         0,
         {{{C, Pack::Ten, true}, 1}, {{C, Pack::Ten, false}, 6}},
         4,
         4,
         {"error 0 1 6"},
         {},
         0},
        {"faction", Type::Faction, Pack::One, false, 0, {}, 4, 4, {"summon 1 0 gold"}, {}, 7},
        {"faction short",
         Type::Faction,
         Pack::Ten,
         false,
         0,
         {{{Type::Faction, Pack::Ten, false}, 1}},
         4,
         4,
         {},
         {{{res::Type::FactionFolders, 10}}},
         7},
        {"special offer", Type::SpecialOffer, Pack::One, false, 0, {}, 0, 4, {"offer"}, {}, 227},
        {"special offer short",
         Type::SpecialOffer,
         Pack::One,
         false,
         0,
         {},
         1,
         4,
         {},
         {{{res::Type::Gold, 800}}},
         227},
        {"no special offer", Type::SpecialOffer, Pack::One, false, 0, {}, 3, 4, {"error 2 0 3"}, {}, 227},
        {"points", Type::Points, Pack::One, false, 0, {}, 4, 0, {"points"}, {}, 227},
        {"points not available", Type::Points, Pack::One, false, 0, {}, 4, 4, {"error 3 0 4"}, {}, 227},
        {"no such summon", Type::Num, Pack::One, false, 0, {}, 4, 4, {"error 4 0 5"}, {}, 227},
    };
    gameAPI::SummonSpecialOffer offer;
    ASSERT_NO_FATAL_FAILURE(game_test::startUnitsSpecialOffer(offer, 800));
    helper->offer = &offer;
    for (const Case& c : cases) {
        helper->calls.clear();
        screen.calls.clear();
        resource_tool::testing::reset();
        helper->freeCount = 1;
        helper->freeCheck = c.freeCheck;
        helper->checks = c.checks;
        helper->offerCheck = c.offerCheck;
        helper->pointsCheck = c.pointsCheck;
        // Building a common item sets the free mode; units also ask the free check.
        helper->freeCheck = 0;
        UIElement* item = helper->createItem(Type::Common, c.freeMode);
        item->destroy();
        helper->freeCheck = c.freeCheck;
        ASSERT_EQ(helper->isFreeMode(Type::Common), c.freeMode) << c.what;

        helper->_onSummonButton(c.type, c.pack);
        EXPECT_EQ(helper->calls, c.calls) << c.what;
        EXPECT_EQ(resource_tool::testing::warnings(), c.warnings) << c.what;
        EXPECT_EQ(helper->getLastPayment(), c.lastPayment) << c.what;
        EXPECT_EQ(helper->getLastSummonType(), c.type) << c.what;
        EXPECT_EQ(screen.calls, std::vector<std::string>{"onSummonButton"}) << c.what;
    }
}

TEST_F(SummonScreen, BuyButtonsShowWhatATapWouldPayAndStayLive) {
    helper->checks = {{{Type::Common, Pack::Ten, true}, 1},
                      {{Type::Common, Pack::Ten, false}, 1},
                      {{Type::Common, Pack::One, true}, 2}};
    helper->packPossibility = 20;
    UIElement* item = helper->createItem(Type::Common, false);
    page->getRoot()->addChild(item);
    run(1);

    UIElement* one = item->getChild("Btn_0_16");
    UIElement* ten = item->getChild("Btn_1_16");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(one->getPos(), glm::vec2(0.0f, 109.0f));
    EXPECT_EQ(ten->getPos(), glm::vec2(0.0f, 197.0f));
    // Refused with their own codes: grey, but a tap still goes through the flow.
    EXPECT_EQ(one->getSaturation(), 0.0f);
    EXPECT_EQ(ten->getSaturation(), 1.0f); // gold short too: enabled, the tap warns
    ASSERT_NE(ten->findChild("Notification"), nullptr);
    EXPECT_EQ(ten->findChild("Notification")->getProp<UIPNotification>()->getPossibility(), 20u);

    tap(one);
    run(1);
    EXPECT_EQ(helper->calls, std::vector<std::string>{"error 0 0 2"});
    tap(ten);
    run(1);
    EXPECT_EQ(resource_tool::testing::warnings(), (std::vector<Resources>{{{res::Type::Gold, 300}}}));
}

TEST_F(SummonScreen, TheFreeButtonTakesThePlaceOfThePackOfOne) {
    helper->freeCount = 3;
    UIElement* item = helper->createItem(Type::Common, true);
    page->getRoot()->addChild(item);
    run(1);
    EXPECT_EQ(item->getChild("Btn_0_16"), nullptr);
    UIElement* free = item->getChild("FreeBtn");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->getPos(), glm::vec2(0.0f, 109.0f));
    UIElement* marker = free->findChild("Notification");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPos(), glm::vec2(98.0f, -25.0f));
    EXPECT_EQ(marker->getProp<UIPNotification>()->getPossibility(), 12u);

    const std::string word = ui_tools::localize("IDS_COMMON_BUTTON_FREE");
    EXPECT_EQ(SummonUIHelperBase::getFreeButtonLabel(1), word);
    EXPECT_EQ(SummonUIHelperBase::getFreeButtonLabel(3), word + " x3");

    tap(free);
    run(1);
    EXPECT_EQ(helper->calls, std::vector<std::string>{"free"});
    // The faction item has no free button; the free countdown is the common item's.
    UIElement* faction = helper->createItem(Type::Faction, true);
    EXPECT_EQ(faction->getChild("FreeBtn"), nullptr);
    EXPECT_NE(faction->getChild("Btn_0_16"), nullptr);
    EXPECT_NE(item->getChild("FreeTime"), nullptr);
    EXPECT_EQ(faction->getChild("FreeTime"), nullptr);
    ASSERT_NE(faction->findChild("btn_refresh"), nullptr);
    page->getRoot()->addChild(faction);
    run(1);
    tap(faction->findChild("btn_refresh"));
    run(3);
    EXPECT_EQ(game_test::RecordingSummonTargetPopup::opened(),
              (std::vector<std::pair<std::string, int>>{{"ChangeFactionForSummonPopup", -1}}));
}

TEST_F(SummonScreen, TheInfoSquareOpensTheKindsInformation) {
    helper->infoRows = {{30.0f, 10.0f}, {60.0f, 0.0f}, {20.0f, 5.0f}};
    UIElement* item = helper->createItem(Type::Common, false);
    page->getRoot()->addChild(item);
    run(1);
    UIElement* info = item->getChild("InfoBtn");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->hasProp<UIPHint>());
    tap(info);
    run(2);
    const UIElement* hint = info->findProp<UIPHint>()->getHintElement();
    ASSERT_NE(hint, nullptr);
    const UIElement* panel = hint->findChild("Info");
    ASSERT_NE(panel, nullptr);
    // The rows stack from the panel's top, 5 in from its left, each below the
    // last by its height and gap, and the panel is as high as they are.
    EXPECT_FLOAT_EQ(panel->getSize().x, 310.0f);
    EXPECT_FLOAT_EQ(panel->getSize().y, 125.0f);
    const Rect<float> box = panel->getScreenRect();
    std::vector<glm::vec2> corners;
    for (const UIElement* row = panel->getFirstChild(); row; row = row->getNext()) {
        const Rect<float> at = row->getScreenRect();
        corners.emplace_back(at.x - box.x, at.y - box.y);
    }
    const float scale = panel->getScreenRect().w / 310.0f;
    EXPECT_EQ(corners, (std::vector<glm::vec2>{{5.0f * scale, 0.0f}, {5.0f * scale, 40.0f * scale},
                                               {5.0f * scale, 100.0f * scale}}));
}

TEST_F(SummonScreen, TheFreeButtonStaysFreeBesideAFactionItem) {
    using FeatureType = SummonUIHelperBase::FeatureType;
    for (FeatureType kind : {FeatureType::Units, FeatureType::Equips, FeatureType::Medals,
                             FeatureType::Commanders, FeatureType::Scientists}) {
        const int kindNumber = static_cast<int>(SummonUIHelperBase::toGameFeatureType(kind));
        helper->featureType = kind;
        helper->freeCount = 2;
        UIElement* common = helper->createItem(Type::Common, true);
        // Free summons are the common item's: the faction item comes without.
        UIElement* faction = helper->createItem(Type::Faction, false);
        // Side by side, as a summon screen shows them.
        common->setPos(common->getPos() - glm::vec2(180.0f, 0.0f), true);
        faction->setPos(faction->getPos() + glm::vec2(180.0f, 0.0f), true);
        page->getRoot()->addChild(common);
        page->getRoot()->addChild(faction);
        run(1);
        const std::string one = "Btn_0_" + std::to_string(kindNumber);
        const std::string ten = "Btn_1_" + std::to_string(kindNumber);
        ASSERT_NE(common->getChild("FreeBtn"), nullptr) << kindNumber;
        ASSERT_NE(faction->getChild(one.c_str()), nullptr) << kindNumber;
        const std::pair<UIElement*, std::string> taps[] = {
            {common->getChild("FreeBtn"), "free"},
            {common->getChild(ten.c_str()), "summon 0 1 resource"},
            {faction->getChild(one.c_str()), "summon 1 0 gold"},
            {common->getChild("FreeBtn"), "free"},
        };
        for (const auto& [button, call] : taps) {
            helper->calls.clear();
            tap(button);
            run(1);
            EXPECT_EQ(helper->calls, std::vector<std::string>{call}) << kindNumber;
        }
        common->destroy();
        faction->destroy();
        run(1);
    }
}

TEST_F(SummonScreen, TheSpecialOfferItemSellsItsBundle) {
    EXPECT_FALSE(helper->isSummonTypeAvailable(Type::SpecialOffer));
    EXPECT_TRUE(helper->isSummonTypeAvailable(Type::Faction));
    EXPECT_FALSE(helper->isSummonTypeAvailable(Type::Points));
    gameAPI::SummonSpecialOffer offer;
    ASSERT_NO_FATAL_FAILURE(game_test::startUnitsSpecialOffer(offer, 800));
    helper->offer = &offer;
    EXPECT_TRUE(helper->isSummonTypeAvailable(Type::SpecialOffer));
    helper->offerCheck = 1;
    UIElement* item = helper->createItem(Type::SpecialOffer, true);
    page->getRoot()->addChild(item);
    run(2);
    EXPECT_NE(item->getChild("Glow"), nullptr);
    EXPECT_NE(item->getChild("OfferTime"), nullptr);
    EXPECT_NE(item->findChild("Cross"), nullptr);
    UIElement* buy = item->getChild("Btn_0_16");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getPos(), glm::vec2(0.0f, 197.0f));
    // Short of gold the offer stays on sale; the tap tells why.
    EXPECT_EQ(buy->getSaturation(), 1.0f);
    tap(buy);
    run(1);
    EXPECT_EQ(resource_tool::testing::warnings(), (std::vector<Resources>{{{res::Type::Gold, 800}}}));
    EXPECT_EQ(helper->getLastPayment(), SummonUIHelperBase::kNoRepeat);
}

TEST_F(SummonScreen, TenCardsOpenOneEveryFifthOfASecond) {
    UIElement* result = showResult(std::vector<uint32_t>(10, 0));
    ASSERT_TRUE(helper->_showAllCardsAnim());
    EXPECT_EQ(helper->getOpenedCards().size(), 1u);
    EXPECT_FALSE(helper->isSkipping());
    // The timers' queue at a quarter speed: 1/32 s a frame, so 0.2 s is
    // six frames and a part.
    vary::setQueueSpeed(VantorTimer::kGlobalQueue, 0.25f);
    std::vector<int> openedAt;
    size_t before = 1;
    for (int frame = 1; frame <= 200 && before < 10; ++frame) {
        frames.frame();
        const size_t now = helper->getOpenedCards().size();
        EXPECT_LE(now, before + 1) << frame;
        if (now > before)
            openedAt.push_back(frame);
        before = now;
    }
    vary::setQueueSpeed(VantorTimer::kGlobalQueue, 1.0f);
    ASSERT_EQ(openedAt.size(), 9u);
    for (size_t i = 1; i < openedAt.size(); ++i) {
        EXPECT_GE(openedAt[i] - openedAt[i - 1], 6) << i;
        EXPECT_LE(openedAt[i] - openedAt[i - 1], 7) << i;
    }
    run(5);
    EXPECT_EQ(helper->getOpenedCards(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "onAllCardsOpened"), 1);
    EXPECT_EQ(screen.locks, 0);
    EXPECT_FALSE(helper->_showAllCardsAnim());
    EXPECT_TRUE(cardsOf(result)->getChildByPath("9.Face")->isVisible());
    EXPECT_FALSE(cardsOf(result)->getChildByPath("9.Shirt")->isVisible());
}

TEST_F(SummonScreen, TheResultMayGoWhileItsCardsOpen) {
    helper->newItems = {0, 1, 2};
    UIElement* result = showResult(std::vector<uint32_t>(6, 1));
    ASSERT_TRUE(helper->_showAllCardsAnim());
    run(1);
    result->destroy();
    run(30);
    EXPECT_LT(helper->getOpenedCards().size(), 6u);
    EXPECT_EQ(topPopup(), nullptr);
    EXPECT_FALSE(helper->_showAllCardsAnim());
}

TEST_F(SummonScreen, ElevenCardsOpenAtOnceWithoutNewItemPopups) {
    helper->newItems = {0, 5, 10};
    UIElement* result = showResult(std::vector<uint32_t>(11, 1));
    ASSERT_TRUE(helper->_showAllCardsAnim());
    EXPECT_TRUE(helper->isSkipping());
    EXPECT_EQ(helper->getOpenedCards().size(), 11u);
    run(60);
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "onCardAnimFinished"), 11);
    EXPECT_TRUE(std::none_of(helper->calls.begin(), helper->calls.end(),
                             [](const std::string& call) { return call.rfind("newItem", 0) == 0; }));
    EXPECT_EQ(topPopup(), nullptr);
    (void)result;
}

TEST_F(SummonScreen, TwelveCardsLayOutFiveFiveTwoInTheScroller) {
    UIElement* result = showResult(std::vector<uint32_t>(12, 0));
    UIElement* scroller = result->getChild("Cards");
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->getSize(), glm::vec2(780.0f, 408.0f));
    EXPECT_EQ(scroller->getPos(), glm::vec2(0.0f, -50.0f));
    UIElement* grid = scroller->getChild("Cards");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getSize(), glm::vec2(5 * 140.0f + 100.0f, 3 * 140.0f + 50.0f));
    const std::vector<glm::vec2> expected = {
        {-280, -140}, {-140, -140}, {0, -140}, {140, -140}, {280, -140}, {-280, 0},
        {-140, 0},    {0, 0},       {140, 0},  {280, 0},    {-70, 140},  {70, 140},
    };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(grid->getChild(std::to_string(i).c_str())->getPos(), expected[i]) << i;

    // Ten or fewer stand directly in "Cards" without a scroller.
    helper->rarities.resize(10);
    UIElement* small = helper->createResult(false, false);
    EXPECT_EQ(small->getChild("Cards")->getChild("Cards"), nullptr);
    small->destroy();
}

TEST_F(SummonScreen, AtMostAHundredCards) {
    UIElement* result = showResult(std::vector<uint32_t>(101, 0), true);
    EXPECT_EQ(helper->getCardCount(), 100u);
    EXPECT_EQ(cardsOf(result)->getChild("100"), nullptr);
    EXPECT_NE(cardsOf(result)->getChild("99"), nullptr);
    EXPECT_EQ(result->getChild("OkBtn"), nullptr);
}

TEST_F(SummonScreen, OkOpensClosedCardsBeforeItLeaves) {
    helper->_onSummonButton(Type::Common, Pack::Ten);
    UIElement* result = showResult({0, 0, 0});
    UIElement* ok = result->getChild("OkBtn");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getPos(), glm::vec2(-252.0f, 199.0f));
    EXPECT_NE(result->getChild("Pack0Btn"), nullptr);
    EXPECT_EQ(result->getChild("Pack1Btn")->getPos(), glm::vec2(252.0f, 199.0f));
    // The repeats take the open-all button's place once every card is open.
    EXPECT_TRUE(result->getChild("OpenAllBtn")->isVisible());
    EXPECT_FALSE(result->getChild("Pack1Btn")->isVisible());
    screen.calls.clear();
    helper->calls.clear();

    tap(ok);
    run(1);
    EXPECT_EQ(helper->getOpenedCards().size(), 1u);
    run(60);
    EXPECT_EQ(helper->getOpenedCards().size(), 3u);
    EXPECT_TRUE(helper->calls.empty());
    EXPECT_FALSE(result->getChild("OpenAllBtn")->isVisible());
    EXPECT_TRUE(result->getChild("Pack0Btn")->isVisible());
    EXPECT_TRUE(result->getChild("Pack1Btn")->isVisible());
    tap(ok);
    run(1);
    EXPECT_EQ(helper->calls, std::vector<std::string>{"resultFinished"});
    EXPECT_EQ(screen.calls.back(), "closeResult");

    // A repeat summons the same pack again once every card is open.
    helper->calls.clear();
    tap(result->getChild("Pack1Btn"));
    run(1);
    EXPECT_EQ(helper->calls, (std::vector<std::string>{"resultFinished", "summon 0 1 resource"}));
}

TEST_F(SummonScreen, OffersAndPointsHaveNoRepeats) {
    for (Type type : {Type::SpecialOffer, Type::Points}) {
        helper->offerCheck = 0;
        helper->pointsCheck = 0;
        helper->_onSummonButton(type, Pack::One);
        UIElement* result = showResult({0, 0});
        ASSERT_NE(result->getChild("OkBtn"), nullptr);
        EXPECT_EQ(result->getChild("OkBtn")->getPos(), glm::vec2(0.0f, 199.0f));
        EXPECT_EQ(result->getChild("Pack0Btn"), nullptr);
        EXPECT_EQ(result->getChild("Pack1Btn"), nullptr);
        result->destroy();
    }
}

TEST_F(SummonScreen, RevealsGlowAndSoundByRarity) {
    UIElement* result = showResult({0, 2, 3, 4});
    UIElement* cards = cardsOf(result);
    EXPECT_EQ(cards->getChildByPath("0.Glow"), nullptr);
    for (const char* glowing : {"1.Glow", "2.Glow", "3.Glow"})
        ASSERT_NE(cards->getChildByPath(glowing), nullptr) << glowing;

    std::vector<std::vector<std::string>> sounds;
    for (const char* card : {"0", "1", "2", "3"}) {
        const size_t before = playedCount();
        helper->_showCardAnim(cards->getChild(card));
        run(3);
        sounds.push_back(played(before));
    }
    EXPECT_EQ(sounds, (std::vector<std::vector<std::string>>{{"event:/Recruit/Recruit_Card_Reveal_Common"},
                                                             {"event:/Recruit/Recruit_Card_Reveal_Rare"},
                                                             {"event:/Recruit/Recruit_Card_Reveal_Epic"},
                                                             {}}));
    // The fourth glows: its glow is fading from full.
    const float glow = cards->getChildByPath("3.Glow")->getAlpha();
    EXPECT_GT(glow, 0.0f);
    EXPECT_LT(glow, 1.0f);
}

TEST_F(SummonScreen, ANewItemPausesTheResultUntilItsPopupCloses) {
    helper->newItems = {1};
    UIElement* result = showResult({0, 3, 0});
    UIElement* card = cardsOf(result)->getChild("1");
    helper->_showCardAnim(card);
    run(30);
    EXPECT_EQ(helper->calls, std::vector<std::string>{"newItem 1"});
    EXPECT_FALSE(card->isShown());
    EXPECT_TRUE(card->isVisible()); // hidden for the popup, not made invisible
    ASSERT_NE(topPopup<game_test::TestNewItemPopup>(), nullptr);
    const int runs = probeRuns();
    run(10);
    EXPECT_EQ(probeRuns(), runs);
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "onCardAnimFinished"), 0);

    topPopup()->closeImmediately();
    run(2);
    EXPECT_GT(probeRuns(), runs);
    EXPECT_TRUE(card->isShown());
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "onCardAnimFinished"), 1);
}

TEST_F(SummonScreen, ARefusedNewItemPopupLeavesNothingPaused) {
    helper->newItems = {0};
    helper->newItemPopupOpens = false;
    UIElement* result = showResult({2});
    UIElement* card = cardsOf(result)->getChild("0");
    helper->_showCardAnim(card);
    run(30);
    EXPECT_EQ(helper->calls, std::vector<std::string>{"newItem 0"});
    EXPECT_TRUE(card->isShown());
    const int runs = probeRuns();
    run(3);
    EXPECT_GT(probeRuns(), runs);
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "onCardAnimFinished"), 1);
}

TEST_F(SummonScreen, APageLeavingResumesAFrozenResult) {
    helper->newItems = {0};
    UIElement* result = showResult({1});
    helper->_showCardAnim(cardsOf(result)->getChild("0"));
    run(30);
    const int runs = probeRuns();
    run(3);
    ASSERT_EQ(probeRuns(), runs);
    SummonUIHelperBase::resetListener();
    run(3);
    EXPECT_GT(probeRuns(), runs);
    SummonUIHelperBase::setListener(&screen);
}

} // namespace summon_screen_test
