// The commanders' tab of the summon screens over the entered commanders
// owner and a scripted summon logic: the kind's answers to the summon base,
// the buy flow's errors and price tags, the order and the new names of a
// result, the tier chances of the information panel and the points header.
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Context/Protocol/Proto/journals.pb.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommandersJournal.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderEnemyInfoPopup.h"
#include "sources/Features/CommandersLogic/UI/Popups/commanders_widgets.h"
#include "sources/Features/CommandersLogic/UI/Summon/SummonUIHelper_Commanders.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/CommandersLogic/Api/commanders_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/popup_stage.h"
#include "tests/support/game/summon_chances.h"
#include "tests/support/game/summon_logic_double.h"
#include "tests/support/game/summon_offer.h"
#include "tests/support/game/summon_page_double.h"
#include "tests/support/game/summon_way_answers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using commanders_logic::ui::SummonUIHelper_Commanders;
using commanders_test::Commander;
using commanders_test::Resource;
using PackSize = gameAPI::BaseSummonLogic::PackSize;
using SummonType = SummonUIHelperBase::SummonType;
namespace lib = commanders_logic::ui::lib;

constexpr unsigned kCommandersSummonConfig = 17;
constexpr uint32_t kPointsRequired = 5;

Commander made(Commander::Name name, int tier, uint32_t level = 1) {
    Commander commander;
    EXPECT_TRUE(commander.init(name, Commander::Tier(tier), level, true));
    return commander;
}

std::vector<std::pair<Commander::Name, int>> namesAndTiers(const std::vector<Commander>& commanders) {
    std::vector<std::pair<Commander::Name, int>> out;
    for (const Commander& commander : commanders)
        out.emplace_back(commander.getName(), static_cast<int>(commander.getTier()));
    return out;
}

class SummonHelperCommanders : public game_test::PopupStageTest<commanders_test::CommandersTest> {
protected:
    void SetUp() override {
        CommandersTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            startStage({"commanders", "summon", "units_ui", "economy", "collections_summon"}, true));
        // As the game root does, so that the popups' creators are linked.
        commanders_logic::ui::registerPopups();
        resource_tool::testing::reset();
        game_test::setConfigInt(kCommandersSummonConfig, "", "summon_req", kPointsRequired);
        logic.name = "Commanders";
        logic.priceResource = Resource::EventPoints;
        logic.factionResource = Resource::CommanderFactionFolders;
        logic.setPrices("event_points", 10, 90);
        logic.setPrices("gold", 100, 900);
        logic.getSummonByPoints().init(gameAPI::Feature::Type::CommandersLogic);
        logic.getSummonFree().init(gameAPI::Feature::Type::CommandersLogic);
        SummonUIHelper_Commanders::install();
        helper().setSummonLogic(&logic);
        SummonUIHelperBase::setListener(&page);
    }
    void TearDown() override {
        SummonUIHelperBase::resetListener();
        SummonUIHelper_Commanders::install(false);
        resource_tool::testing::reset();
        stopStage();
        CommandersTest::TearDown();
    }

    static SummonUIHelper_Commanders& helper() {
        return *static_cast<SummonUIHelper_Commanders*>(
            SummonUIHelperBase::getHelper(SummonUIHelperBase::FeatureType::Commanders));
    }
    static Page* top() { return page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr; }
    static void closeTop() {
        if (auto* popup = dynamic_cast<PopupPage*>(top()))
            popup->closeImmediately();
    }
    // The buy-slots dialog's text on top, "" without one; the dialog closes.
    std::string takeSlotsDialogText() {
        run(3);
        auto* shown = dynamic_cast<YesNoDialog*>(top());
        if (!shown)
            return "";
        const UIElement* text = shown->getParam()->content->getChild("Text");
        std::string read = text ? text->findProp<UIPText>()->getText() : "?";
        shown->closeImmediately();
        run(2);
        return read;
    }
    // What the commander library's buy-slots dialog says for `slots` slots.
    std::string slotsDialogFor(unsigned slots) {
        lib::showBuyCommanderSlotsPopup(true, slots);
        return takeSlotsDialogText();
    }
    void answer(size_t request, std::vector<Commander> commanders) {
        ASSERT_LT(request, logic.callbacks.size());
        gameAPI::BaseSummonLogic::ResultInfo info;
        info.commanders = std::move(commanders);
        logic.callbacks[request](info);
    }

    game_test::ScriptedSummonLogic logic;
    game_test::RecordingSummonPage page;
};

TEST_F(SummonHelperCommanders, TheKindAnswersTheSummonBaseAsCommanders) {
    EXPECT_EQ(static_cast<int>(helper().getFeatureType()), 4);
    EXPECT_EQ(helper()._getPriceResources(),
              (gameAPI::Resources{
                  {Resource::Gold, 0}, {Resource::CommanderFactionFolders, 0}, {Resource::EventPoints, 0}}));
    EXPECT_EQ(helper()._getFreeSummonPossibility(), 119u);
    EXPECT_EQ(helper()._getCardSize(), glm::vec2(136.0f, 179.0f));
    game_test::expectSummonWays(
        helper(),
        {{SummonType::Common, 115, 116, 10, "badge_cards_commanders", "IDS_UNITS_SUMMON_COMMON_SUMMON"},
         {SummonType::Faction, 117, 118, 153, "", "IDS_UNITS_SUMMON_FACTION_SUMMON"},
         {SummonType::SpecialOffer, 154, 154, 227, "badge_offer_commanders", "IDS_UNITS_SUMMON_OFFER_SUMMON"},
         {SummonType::Points, 154, 154, 227, "", "ERROR"}});
    EXPECT_EQ(helper()._checkSummon(SummonType::Points, PackSize::One, true), 5u);

    // Face-down: the blue back without tier or faction at 0.42; face up: the
    // commander at level 1, opening the enemy info popup.
    helper().setSummonedCommanders({made(Commander::Name::ERommel, 3, 40)});
    const game_test::OwnedElement shirt = game_test::own(helper()._createCardShirt(0));
    const game_test::OwnedElement expectedShirt = game_test::own(
        lib::cardBack(Commander::Tier::Num, glm::vec2(0.0f), gameAPI::Unit::Faction::Num, 0.42f));
    EXPECT_EQ(shirt->getName(), expectedShirt->getName());
    EXPECT_EQ(shirt->getSize(), expectedShirt->getSize());
    UIElement* face = helper()._createCardFace(0);
    ASSERT_NE(face, nullptr);
    const game_test::OwnedElement expectedFace = game_test::own(lib::_card(
        lib::CommanderInfo(Commander::Name::ERommel, Commander::Tier(3), 1), false, glm::vec2(0.0f), 0.42f));
    EXPECT_EQ(face->getSize(), expectedFace->getSize());
    UIElement::getScreen()->addChild(face);
    run(1);
    test_support::tapElement(face);
    run(3);
    auto* info = dynamic_cast<commanders_logic::ui::CommanderEnemyInfoPopup*>(top());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getMode(), 0);
    closeTop();
    face->destroy();
    EXPECT_EQ(helper()._getCardRarity(0), 3u);

    test_support::logs().expectLog(
        test_support::checkReport("!\"(int)index\" \" greater than \" \"(int)count-1\""));
    EXPECT_EQ(helper()._createCardFace(1), nullptr);
    EXPECT_EQ(helper()._getCardRarity(1), 115u);
    EXPECT_FALSE(helper()._isNewItem(1));
}

TEST_F(SummonHelperCommanders, FullSlotsOfferTheSlotsTheSummonWouldHaveTakenOtherRefusalsShowNothing) {
    setOwned(Resource::EventPoints, 1000);
    setOwned(Resource::Gold, 100000);
    ASSERT_NO_FATAL_FAILURE(game_test::startUnitsSpecialOffer(logic.getSpecialOffer(), 100, 10));
    // No free slot: each summon needs slots for all it brings.
    setCapacity(0);
    logic.getSummonByPoints().addPoints(kPointsRequired);
    const std::string forTen = slotsDialogFor(10);
    const std::string forOffer = slotsDialogFor(logic.getSpecialOffer().getEntityCount());
    const std::string forOne = slotsDialogFor(1);
    ASSERT_FALSE(forTen.empty());
    // Ten or more slots take every pack: the offer's ten tell from one.
    ASSERT_NE(forOne, forTen) << "the slot counts must tell apart";
    ASSERT_NE(forOffer, forOne);

    for (uint32_t code : {2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(code);
        logic.summonCheck = [code](bool, PackSize) { return code; };
        logic.offerCheck = code;
        logic.pointsCheck = code;
        const bool full = code == 2;
        helper()._onSummonButton(SummonType::Common, PackSize::Ten);
        EXPECT_EQ(takeSlotsDialogText(), full ? forTen : "");
        helper()._onSummonButton(SummonType::SpecialOffer, PackSize::One);
        EXPECT_EQ(takeSlotsDialogText(), full ? forOffer : "");
        helper()._onSummonButton(SummonType::Points, PackSize::One);
        EXPECT_EQ(takeSlotsDialogText(), full ? forOne : "");
        EXPECT_EQ(top(), nullptr);
    }
    EXPECT_TRUE(logic.requests.empty());
    EXPECT_TRUE(resource_tool::testing::warnings().empty());
}

TEST_F(SummonHelperCommanders, EachWayTagsItsPriceAndAPackOfOneOfTheFreeItemIsFree) {
    setOwned(Resource::CommanderFactionFolders, 10);
    setOwned(Resource::Gold, 100000);
    logic.getSummonFree().init(gameAPI::Feature::Type::CommandersLogic, proto_vantor::DailyCounter());
    logic.freeCheck = [](uint32_t) { return 0u; };
    logic.getSummonByPoints().addPoints(kPointsRequired);
    struct Step {
        SummonType type;
        PackSize pack;
        uint64_t eventPoints;
        // The start of the request: the free and points summons take all
        // they may.
        const char* request;
        uint32_t marker;
    };
    const game_test::OwnedElement common = game_test::own(helper().createItem(SummonType::Common, true));
    ASSERT_GT(helper()._getFreeSummonCount(), 0u);
    for (const Step& s : {Step{SummonType::Common, PackSize::One, 0, "free ", 227},
                          Step{SummonType::Common, PackSize::Ten, 1000, "common resource 10", 10},
                          Step{SummonType::Common, PackSize::Ten, 0, "common gold 10", 10},
                          Step{SummonType::Faction, PackSize::Ten, 0, "faction 10", 153},
                          Step{SummonType::Points, PackSize::One, 0, "points ", 227}}) {
        SCOPED_TRACE(s.request);
        setOwned(Resource::EventPoints, s.eventPoints);
        logic.requests.clear();
        helper()._onSummonButton(s.type, s.pack);
        ASSERT_EQ(logic.requests.size(), 1u);
        EXPECT_EQ(logic.requests[0].rfind(s.request, 0), 0u) << logic.requests[0];
        EXPECT_EQ(helper().getLastPayment(), s.marker);
    }
    // A refused faction summon still tags the faction price.
    setOwned(Resource::CommanderFactionFolders, 0);
    logic.requests.clear();
    helper()._summon(SummonType::Faction, PackSize::One, false);
    EXPECT_TRUE(logic.requests.empty());
    EXPECT_EQ(helper().getLastPayment(), 153u);
}

TEST_F(SummonHelperCommanders, AnOfferResultIsSortedOthersKeepTheServerOrderAndEmptyOnesChangeNothing) {
    setOwned(Resource::EventPoints, 1000);
    setOwned(Resource::Gold, 100000);
    ASSERT_NO_FATAL_FAILURE(game_test::startUnitsSpecialOffer(logic.getSpecialOffer(), 100));
    const std::vector<Commander> server{
        made(Commander::Name::GZhukov, 0, 1), made(Commander::Name::ERommel, 3),
        made(Commander::Name::GZhukov, 0, 50), made(Commander::Name::SBudyonny, 1)};
    helper()._onSummonButton(SummonType::SpecialOffer, PackSize::One);
    ASSERT_NO_FATAL_FAILURE(answer(0, server));
    EXPECT_EQ(namesAndTiers(helper().getSummonedCommanders()),
              (std::vector<std::pair<Commander::Name, int>>{{Commander::Name::ERommel, 3},
                                                            {Commander::Name::SBudyonny, 1},
                                                            {Commander::Name::GZhukov, 0},
                                                            {Commander::Name::GZhukov, 0}}));
    EXPECT_EQ(helper().getSummonedCommanders()[2].getLevel(), 50u) << "the stronger of the equal tiers first";
    EXPECT_EQ(page.calls, (std::vector<std::string>{"onSummonButton", "refresh"}));

    helper()._onSummonButton(SummonType::Common, PackSize::One);
    ASSERT_NO_FATAL_FAILURE(answer(1, server));
    EXPECT_EQ(namesAndTiers(helper().getSummonedCommanders()), namesAndTiers(server));

    page.calls.clear();
    helper()._onSummonButton(SummonType::Common, PackSize::One);
    ASSERT_NO_FATAL_FAILURE(answer(2, {}));
    EXPECT_EQ(namesAndTiers(helper().getSummonedCommanders()), namesAndTiers(server));
    EXPECT_EQ(page.calls, std::vector<std::string>{"onSummonButton"});
}

TEST_F(SummonHelperCommanders, TheSortAsksOnePowerPerServerId) {
    std::vector<Commander> commanders;
    for (int i = 0; i < 12; ++i)
        commanders.push_back(made(Commander::Name::GZhukov, i % 3, static_cast<uint32_t>(1 + i)));
    std::vector<uint32_t> asked;
    commanders_logic::ui::sortByTierAndPower(commanders, [&asked](const Commander& commander) {
        asked.push_back(commander.getUID());
        return commander.getLevel();
    });
    EXPECT_EQ(asked.size(), 12u);
    for (size_t i = 1; i < commanders.size(); ++i) {
        const Commander& before = commanders[i - 1];
        const Commander& after = commanders[i];
        EXPECT_TRUE(before.getTier() > after.getTier() ||
                    (before.getTier() == after.getTier() && before.getLevel() > after.getLevel()))
            << i;
    }
}

TEST_F(SummonHelperCommanders, NewNamesComeFromTheJournalOnceAndAnnounceTheFirstCardOfEachName) {
    commanders_logic::api::CommandersJournal* journal = commanders_logic::api::getCommandersJournal();
    ASSERT_NE(journal, nullptr);
    // Nothing opened yet; the kind has stats for its cards.
    journal->load(proto_vantor::journals::CommandersJournal());
    journal->takeNewCommanders();
    const Commander::Name fresh = Commander::Name::DEisenhower;
    journal->onCommanderObtained(fresh);
    helper().setSummonedCommanders({made(fresh, 1), made(fresh, 1), made(Commander::Name::GZhukov, 0)});
    const game_test::OwnedElement result = game_test::own(helper().createResult(true, false));
    EXPECT_TRUE(helper().isResultShown());
    EXPECT_EQ(helper().getNewCommanders(), std::vector<Commander::Name>{fresh});
    EXPECT_TRUE(journal->takeNewCommanders().empty()) << "the journal's list is emptied";
    EXPECT_TRUE(helper()._isNewItem(0));
    EXPECT_TRUE(helper()._isNewItem(1));
    EXPECT_FALSE(helper()._isNewItem(2));

    UIElement* card = ui_lib::empty::create("Card", glm::vec2(136.0f, 179.0f), glm::vec2(0.0f));
    UIElement::getScreen()->addChild(card);
    card->setPos(glm::vec2(100.0f, -50.0f), true);
    run(1);
    EXPECT_TRUE(helper()._showNewItem(0, card));
    run(2);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->getName(), commanders_logic::ui::NewCommanderPopup::getPageName());
    EXPECT_FALSE(helper()._isNewItem(1)) << "a second card of the name";

    const commanders_logic::ui::NewCommanderPopup::PopupParam param =
        commanders_logic::ui::newCommanderParam(helper().getSummonedCommanders()[0], card);
    EXPECT_EQ(param.startPosition, card->getAbsCenter() - UIElement::getScreen()->getSize() * 0.5f);
    EXPECT_FLOAT_EQ(param.startScale, 0.46f);
    EXPECT_EQ(param.info.name, fresh);
    closeTop();
    card->destroy();

    // Building items ends the result on screen; a new result takes the
    // journal's names again.
    const game_test::OwnedElement item = game_test::own(helper().createItem(SummonType::Common, false));
    EXPECT_FALSE(helper().isResultShown());
    const game_test::OwnedElement again = game_test::own(helper().createResult(true, false));
    EXPECT_TRUE(helper().getNewCommanders().empty());
}

TEST_F(SummonHelperCommanders, TheInfoPanelListsTheFirstTenPositiveChancesByTier) {
    // Tiers 0 to 11 at chance tier + 1 and tier 12 at 0. A dictionary keeps
    // its keys in order: the first ten positive entries are those of the ten
    // first tier names.
    plist::Elem config = game_test::configDict(kCommandersSummonConfig, "");
    config.removeElem("summon_rarity_chances");
    plist::Elem chances = config.addDict("summon_rarity_chances");
    chances.addInt(Commander::tierToString(Commander::Tier(12)), 0);
    std::vector<std::string> names;
    for (int tier = 0; tier <= 11; ++tier) {
        names.push_back(Commander::tierToString(Commander::Tier(tier)));
        chances.addInt(names.back().c_str(), tier + 1);
    }

    std::vector<std::string> percents;
    double sum = 0.0;
    for (const auto& [row, spacing] : helper()._getInfoContent(SummonType::Common)) {
        if (const UIElement* text = row->getChild("Text")) {
            if (const auto percent = game_test::chancePercent(text->findProp<UIPText>()->getText())) {
                percents.push_back(*percent);
                sum += std::atof(percent->c_str());
            }
        }
        row->destroy();
    }
    EXPECT_EQ(percents, game_test::firstTenTierPercents(names));
    EXPECT_NEAR(sum, 100.0, 0.05);
}

TEST_F(SummonHelperCommanders, TheBarEffectRunsOnlyForAPossiblePointsSummonRebuiltWithAnimation) {
    const game_test::OwnedElement root =
        game_test::own(ui_lib::empty::create("Root", glm::vec2(800.0f), glm::vec2(0.0f)));
    const auto running = [] {
        for (const ui_effects::RunningEffect& effect : ui_effects::getRunning())
            if (effect.label == SummonUIHelper_Commanders::kEffectsGroup &&
                effect.name == SummonUIHelper_Commanders::kBarEffect)
                return true;
        return false;
    };
    helper()._recreateHeader(root.get(), true);
    ASSERT_NE(root->getChildByPath("HeaderPanel.PointsBar"), nullptr);
    EXPECT_FALSE(running()) << "points short";
    logic.getSummonByPoints().addPoints(kPointsRequired);
    helper()._recreateHeader(root.get(), false);
    EXPECT_FALSE(running()) << "no animation asked";
    helper()._recreateHeader(root.get(), true);
    EXPECT_TRUE(running());
    logic.pointsCheck = 2;
    helper()._recreateHeader(root.get(), true);
    EXPECT_FALSE(running()) << "a rebuild stops the running effect";
}

TEST_F(SummonHelperCommanders, ABarClickHintsWhilePointsAreShortTurnsHiddenCardsThenSummons) {
    helper()._onPointsBarClick();
    run(3);
    auto* hint = dynamic_cast<YesNoDialog*>(top());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(std::string(hint->getParam()->title.data()),
              ui_tools::localize("IDS_COMMANDERS_SUMMON_HINT_SUMMON_POINT_TITLE"));
    EXPECT_EQ(hint->getParam()->buttonCount, 1u);
    EXPECT_EQ(hint->getParam()->content->getSize(), glm::vec2(629.0f, 210.0f));
    closeTop();
    run(2);
    EXPECT_TRUE(logic.requests.empty());

    logic.getSummonByPoints().addPoints(kPointsRequired);
    helper().setSummonedCommanders({made(Commander::Name::GZhukov, 0)});
    SummonUIHelperBase::acquireCardEffectQueue();
    UIElement* result = helper().createResult(true, false);
    UIElement::getScreen()->addChild(result);
    page.root = result;
    run(1);
    helper()._onPointsBarClick();
    EXPECT_TRUE(logic.requests.empty()) << "the click turns the hidden card";
    EXPECT_EQ(helper().getOpenedCards(), std::vector<uint32_t>{0});
    helper()._onPointsBarClick();
    EXPECT_EQ(logic.requests, std::vector<std::string>{"points 1"});
    page.root = nullptr;
    result->destroy();
    run(1);
    SummonUIHelperBase::releaseCardEffectQueue();
}

} // namespace
