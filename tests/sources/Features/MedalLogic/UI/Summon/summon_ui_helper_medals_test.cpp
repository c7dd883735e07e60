// The medals' tab of the summon screens over the entered medal owner and a
// scripted summon logic: the kind's answers to the summon base, the absent
// points summon, the order and the new types of a result, the cards and the
// information panel.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Protocol/Proto/journals.pb.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/NewMedalPopup.h"
#include "sources/Features/MedalLogic/UI/Summon/SummonUIHelper_Medals.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/sources/Features/MedalLogic/UI/Popups/medal_popups_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/summon_chances.h"
#include "tests/support/game/summon_logic_double.h"
#include "tests/support/game/summon_offer.h"
#include "tests/support/game/summon_page_double.h"
#include "tests/support/game/summon_way_answers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using gameAPI::Medal;
using gameAPI::Unit;
using medal_logic::ui::NewMedalPopup;
using medal_logic::ui::SummonUIHelper_Medals;
using medal_popups_test::kInfantryAttack;
using medal_popups_test::kTankAttack;
using PackSize = gameAPI::BaseSummonLogic::PackSize;
using SummonType = SummonUIHelperBase::SummonType;
using Resource = gameAPI::resource::Type;

constexpr unsigned kMedalsSummonConfig = 30;

class SummonHelperMedals : public medal_popups_test::MedalPopups {
protected:
    void SetUp() override {
        MedalPopups::SetUp();
        ASSERT_TRUE(
            Material::loadAtlas("collections_summon", "packs/features/collections_summon", file::stData));
        resource_tool::testing::reset();
        logic.name = "Medals";
        logic.priceResource = Resource::Chevron;
        logic.factionResource = Resource::MedalFactionFolders;
        logic.setPrices("chevron", 10, 90);
        logic.setPrices("gold", 100, 900);
        SummonUIHelper_Medals::install();
        helper().setSummonLogic(&logic);
        SummonUIHelperBase::setListener(&page);
    }
    void TearDown() override {
        SummonUIHelperBase::resetListener();
        SummonUIHelper_Medals::install(false);
        resource_tool::testing::reset();
        Material::unloadAtlas("collections_summon");
        // The stage runs without the effects module: the result's patterns go here.
        ui_effects::removePatterns(SummonUIHelperBase::kEffectsLabel);
        MedalPopups::TearDown();
    }

    static SummonUIHelper_Medals& helper() {
        return *static_cast<SummonUIHelper_Medals*>(
            SummonUIHelperBase::getHelper(SummonUIHelperBase::FeatureType::Medals));
    }
    static Page* top() { return page_manager::getPopupsCount() ? page_manager::getPopup(0, true) : nullptr; }
    static void closeTop() {
        if (auto* popup = dynamic_cast<PopupPage*>(top()))
            popup->closeImmediately();
    }
    void answer(size_t request, std::vector<Medal::Info> medals) {
        ASSERT_LT(request, logic.callbacks.size());
        gameAPI::BaseSummonLogic::ResultInfo info;
        info.medals = std::move(medals);
        logic.callbacks[request](info);
    }
    // Each text as shown, followed by the values it is localized with.
    static std::vector<std::string> texts(const std::vector<std::pair<UIElement*, float>>& rows) {
        std::vector<std::string> out;
        const std::function<void(const UIElement*)> collect = [&](const UIElement* elem) {
            if (const UIPText* text = elem->findProp<UIPText>()) {
                out.push_back(text->getText());
                if (const UIPLocalizable* localized = elem->findProp<UIPLocalizable>())
                    for (const UIPLocalizable::FormatParam& param : localized->getParams())
                        out.back() += " " + param.tag + "=" + param.value;
            }
            for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
                collect(child);
        };
        for (const auto& [row, spacing] : rows) {
            collect(row);
            row->destroy();
        }
        return out;
    }

    game_test::ScriptedSummonLogic logic;
    game_test::RecordingSummonPage page;
};

TEST_F(SummonHelperMedals, TheKindAnswersTheSummonBaseAsMedalsWithoutAPointsSummon) {
    EXPECT_EQ(static_cast<int>(helper().getFeatureType()), 2);
    EXPECT_EQ(helper()._getPriceResources(),
              (gameAPI::Resources{
                  {Resource::Gold, 0}, {Resource::MedalFactionFolders, 0}, {Resource::Chevron, 0}}));
    EXPECT_EQ(helper()._getFreeSummonPossibility(), 134u);
    EXPECT_EQ(helper()._getCardSize(), glm::vec2(140.0f, 140.0f));
    game_test::expectSummonWays(
        helper(),
        {{SummonType::Common, 130, 131, 50, "badge_cards_medals", "IDS_EQUIPS_SUMMON_COMMON_SUMMON"},
         {SummonType::Faction, 132, 133, 143, "", "IDS_EQUIPS_SUMMON_FACTION_SUMMON"},
         {SummonType::SpecialOffer, 154, 154, 227, "badge_offer_medals", "IDS_EQUIPS_SUMMON_OFFER_SUMMON"}});

    // The scripted logic would summon by points; the tab never asks it.
    logic.getSummonByPoints().init(gameAPI::Feature::Type::MedalLogic);
    EXPECT_EQ(helper()._checkSummonByPoints(), 4u);
    helper()._onSummonButton(SummonType::Points, PackSize::One);
    EXPECT_TRUE(logic.requests.empty());
    EXPECT_EQ(top(), nullptr);
    EXPECT_TRUE(resource_tool::testing::warnings().empty());

    // Paid summons tag their price resource, refused or not.
    setOwned(Resource::Chevron, 1000);
    helper()._onSummonButton(SummonType::Common, PackSize::Ten);
    EXPECT_EQ(logic.requests, std::vector<std::string>{"common resource 10"});
    EXPECT_EQ(helper().getLastPayment(), 50u);
    helper()._summon(SummonType::Faction, PackSize::One, false);
    EXPECT_EQ(logic.requests.size(), 1u);
    EXPECT_EQ(helper().getLastPayment(), 143u);
}

TEST_F(SummonHelperMedals, TheFreeButtonStaysFreeAfterTheFactionItemIsBuilt) {
    logic.getSummonFree().init(gameAPI::Feature::Type::MedalLogic, proto_vantor::DailyCounter());
    ASSERT_GT(helper()._getFreeSummonCount(), 0u);
    setOwned(Resource::Chevron, 1000);
    setOwned(Resource::MedalFactionFolders, 10);
    // As the summon popup builds them: the common item with free summons,
    // then the faction item without.
    UIElement* common = helper().createItem(SummonType::Common, true);
    UIElement* faction = helper().createItem(SummonType::Faction, false);
    common->setPos(glm::vec2(-180.0f, 0.0f), true);
    faction->setPos(glm::vec2(180.0f, 0.0f), true);
    UIElement::getScreen()->addChild(common);
    UIElement::getScreen()->addChild(faction);
    run(1);
    UIElement* free = common->getChild("FreeBtn");
    ASSERT_NE(free, nullptr);
    test_support::tapElement(free);
    run(1);
    ASSERT_EQ(logic.requests.size(), 1u);
    EXPECT_EQ(logic.requests[0].rfind("free ", 0), 0u) << logic.requests[0];
    EXPECT_EQ(helper().getLastPayment(), 227u);
    common->destroy();
    faction->destroy();
}

TEST_F(SummonHelperMedals, CardsShowTheMedalFaceDownAtFactionFourAndOpenItsInfo) {
    const game_test::OwnedElement shirt = game_test::own(helper()._createCardShirt(0));
    const game_test::OwnedElement expected =
        game_test::own(medal_logic::ui::lib::cardBack(Medal::Tier::Num, Unit::Faction(4), 0, 0, 0.48f));
    EXPECT_EQ(shirt->getName(), "MedalCardShirt");
    EXPECT_EQ(shirt->getSize(), expected->getSize());

    setOwned(Resource::Chevron, 1000);
    helper()._onSummonButton(SummonType::Common, PackSize::One);
    ASSERT_NO_FATAL_FAILURE(answer(0, {Medal::Info(kTankAttack, Medal::Tier(2), 1, 7)}));
    EXPECT_EQ(helper()._getCardRarity(0), 2u);
    UIElement* face = helper()._createCardFace(0);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getName(), "MedalCard");
    UIElement::getScreen()->addChild(face);
    run(1);
    test_support::tapElement(face);
    run(3);
    auto* info = dynamic_cast<medal_logic::ui::MedalInfoPopup*>(top());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getInfo().type, kTankAttack);
    EXPECT_EQ(info->getInfo().grade, 1u);
    EXPECT_EQ(info->getInfo().gradePoints, 7u);
    closeTop();
    face->destroy();

    test_support::logs().expectLog(
        test_support::checkReport("!\"(int)index\" \" greater than \" \"(int)count-1\""));
    EXPECT_EQ(helper()._createCardFace(1), nullptr);
    EXPECT_EQ(helper()._getCardRarity(1), 115u);
    EXPECT_FALSE(helper()._showNewItem(1, nullptr));
}

TEST_F(SummonHelperMedals, AnOfferResultIsSortedByTierThenPowerOthersKeepTheServerOrder) {
    setOwned(Resource::Chevron, 1000);
    setOwned(Resource::Gold, 100000);
    ASSERT_NO_FATAL_FAILURE(game_test::startUnitsSpecialOffer(logic.getSpecialOffer(), 100));
    const std::vector<Medal::Info> server{Medal::Info(kTankAttack, Medal::Tier(1), 0, 0),
                                          Medal::Info(kTankAttack, Medal::Tier(3), 0, 0),
                                          Medal::Info(kTankAttack, Medal::Tier(1), 2, 0)};
    const auto grades = [] {
        std::vector<std::pair<int, uint32_t>> out;
        for (const Medal::Info& medal : helper().getSummonedMedals())
            out.emplace_back(static_cast<int>(medal.tier), medal.grade);
        return out;
    };
    ASSERT_GT(server[2].getPower(0.0f), server[0].getPower(0.0f));
    helper()._onSummonButton(SummonType::SpecialOffer, PackSize::One);
    ASSERT_NO_FATAL_FAILURE(answer(0, server));
    EXPECT_EQ(grades(), (std::vector<std::pair<int, uint32_t>>{{3, 0}, {1, 2}, {1, 0}}));
    helper()._onSummonButton(SummonType::Common, PackSize::One);
    ASSERT_NO_FATAL_FAILURE(answer(1, server));
    EXPECT_EQ(grades(), (std::vector<std::pair<int, uint32_t>>{{1, 0}, {3, 0}, {1, 2}}));

    page.calls.clear();
    helper()._onSummonButton(SummonType::Common, PackSize::One);
    ASSERT_NO_FATAL_FAILURE(answer(2, {}));
    EXPECT_EQ(grades(), (std::vector<std::pair<int, uint32_t>>{{1, 0}, {3, 0}, {1, 2}}));
    EXPECT_EQ(page.calls, std::vector<std::string>{"onSummonButton"});
}

TEST_F(SummonHelperMedals, ANewTypeIsAnnouncedByItsFirstCardOfOneResult) {
    medal_logic::api::MedalJournal* journal = medal_logic::api::getMedalJournal();
    ASSERT_NE(journal, nullptr);
    // Nothing opened yet.
    journal->load(proto_vantor::journals::MedalsJournal());
    journal->takeNewOpened();
    journal->open(kTankAttack);
    setOwned(Resource::Chevron, 1000);
    helper()._onSummonButton(SummonType::Common, PackSize::One);
    ASSERT_NO_FATAL_FAILURE(answer(0, {Medal::Info(kTankAttack, Medal::Tier(1), 3, 0),
                                       Medal::Info(kTankAttack, Medal::Tier(2), 0, 0),
                                       Medal::Info(kInfantryAttack, Medal::Tier(0), 0, 0)}));
    const game_test::OwnedElement result = game_test::own(helper().createResult(true, false));
    EXPECT_EQ(helper().getNewMedalTypes(), std::vector<uint32_t>{static_cast<uint32_t>(kTankAttack)});
    EXPECT_TRUE(journal->takeNewOpened().empty());
    EXPECT_TRUE(helper()._isNewItem(1));
    EXPECT_FALSE(helper()._isNewItem(2));

    UIElement* card = ui_lib::empty::create("Card", glm::vec2(140.0f), glm::vec2(0.0f));
    UIElement::getScreen()->addChild(card);
    card->setPos(glm::vec2(-120.0f, 60.0f), true);
    run(1);
    ASSERT_TRUE(helper()._showNewItem(0, card));
    run(3);
    auto* popup = dynamic_cast<NewMedalPopup*>(top());
    ASSERT_NE(popup, nullptr);
    const NewMedalPopup::PopupParam param = popup->getParam();
    EXPECT_EQ(param.info.type, kTankAttack);
    EXPECT_EQ(param.info.tier, Medal::Tier(1));
    EXPECT_EQ(param.info.grade, 3u);
    EXPECT_EQ(param.info.faction, Medal::getFaction(kTankAttack));
    EXPECT_EQ(param.startPos, card->getAbsCenter() - UIElement::getScreen()->getSize() * 0.5f);
    EXPECT_FLOAT_EQ(param.startScale, 0.46f);
    EXPECT_FALSE(helper()._isNewItem(1)) << "the second medal of the type";
    closeTop();
    card->destroy();

    const game_test::OwnedElement again = game_test::own(helper().createResult(true, false));
    EXPECT_TRUE(helper().getNewMedalTypes().empty());
}

TEST_F(SummonHelperMedals, TheInfoPanelShowsTheFactionsAndTheFirstTenPositiveChancesByTier) {
    // Tiers 0 to 11 at chance tier + 1 and tier 12 at 0. A dictionary keeps
    // its keys in order: the first ten positive entries are those of the ten
    // first tier names.
    std::string chances =
        std::string("<key>") + Medal::tierToString(Medal::Tier(12)) + "</key><integer>0</integer>";
    std::vector<std::string> names;
    for (int tier = 0; tier <= 11; ++tier) {
        names.push_back(Medal::tierToString(Medal::Tier(tier)));
        chances += "<key>" + names.back() + "</key><integer>" + std::to_string(tier + 1) + "</integer>";
    }
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        kMedalsSummonConfig, "<key>medal_tier_chances</key><dict>" + chances + "</dict>"));
    std::vector<std::string> percents;
    for (const std::string& line : texts(helper()._getInfoContent(SummonType::Common)))
        if (const auto percent = game_test::chancePercent(line))
            percents.push_back(*percent);
    EXPECT_EQ(percents, game_test::firstTenTierPercents(names));

    // The owner's summon faction is USSR; the rotation goes on to Germany.
    const std::vector<std::string> faction = texts(helper()._getInfoContent(SummonType::Faction));
    const std::string current = "&country=" + localization_tool::getLocalizedName(Unit::Faction(0), 0);
    const std::string next = "&country=" + localization_tool::getLocalizedName(Unit::Faction::Germany, 0);
    const auto findText = [&faction](const std::string& part) {
        for (size_t i = 0; i < faction.size(); ++i)
            if (faction[i].find(part) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    };
    ASSERT_NE(current, next);
    const int currentAt = findText(current);
    const int nextAt = findText(next);
    ASSERT_GE(currentAt, 0);
    EXPECT_GT(nextAt, currentAt);
}

} // namespace
