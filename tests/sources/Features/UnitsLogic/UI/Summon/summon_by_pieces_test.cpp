// The dog-tags summon and its result popup, and the change-faction popup,
// over the units owner state: counts, costs and the summon button, a result
// that opens after its popup closed, the result's tap target beside its
// cards, the faction cards and their countdown, and the closing on a faction
// change.
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/UI/Summon/ChangeFactionForSummonPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonByPiecesPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonByPiecesResultPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/UnitsLogic/UI/Summon/summon_screens_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace summon_screens_test {
namespace {

using units_logic::ui::ChangeFactionForSummonPopup;
using units_logic::ui::SummonByPiecesPopup;
using units_logic::ui::SummonByPiecesResultPopup;
using units_logic::ui::UnitInfoSimplePopup;

constexpr const char* kDogTagsPath = "/proto_gs_api/owner/summon_units_by_dog_tags";

std::map<std::string, std::string> paramsOf(UIElement* text) {
    std::map<std::string, std::string> out;
    for (const UIPLocalizable::FormatParam& param : text->getProp<UIPLocalizable>()->getParams())
        out[param.tag.data()] = param.value.data();
    return out;
}

std::string textOf(UIElement* text) {
    return text->getProp<UIPText>()->getText().data();
}

class SummonByPiecesTest : public SummonScreensTest {
protected:
    SummonByPiecesPopup* openDogTags(Resource tags, uint64_t owned) {
        setOwned(tags, owned);
        EXPECT_TRUE(PopupPage::show(SummonByPiecesPopup::getPageName(), UniParam<1024u>(tags), nullptr));
        run(60);
        return top<SummonByPiecesPopup>();
    }
};

TEST_F(SummonByPiecesTest, TheCountIsWhatTheTagsPayAtMostTenAndTheCostFollowsIt) {
    struct Case {
        Resource tags;
        uint64_t owned;
        Tier tier;
        int32_t max;
    } cases[] = {{Resource::EpicDogTags, 250, Tier::Epic, 4},
                 {Resource::RareDogTags, 1000, Tier::Rare, 10},
                 {Resource::RareDogTags, 59, Tier::Rare, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        SummonByPiecesPopup* popup = openDogTags(c.tags, c.owned);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getTier(), c.tier);
        EXPECT_EQ(popup->getMaxCount(), c.max);
        EXPECT_EQ(popup->getCount(), c.max);
        const std::string all = std::to_string(60 * c.max);
        EXPECT_EQ(paramsOf(at(popup, "Skin.Paper.UsingAmount")),
                  (std::map<std::string, std::string>{{"&cur", all}, {"&overall", all}}));
        for (int i = 0; i < 12; ++i)
            popup->_changeCount(-1);
        EXPECT_EQ(popup->getCount(), c.max == 0 ? 0 : 1) << "never below one while one is paid";
        EXPECT_EQ(textOf(at(popup, "Skin.Paper.Count")), std::to_string(popup->getCount()));
        popup->_changeCount(999);
        EXPECT_EQ(popup->getCount(), c.max);
        if (c.max == 0) {
            // Nothing paid: the summon only warns.
            popup->_onSummon();
            EXPECT_EQ(started(kDogTagsPath), GS_HANDLE_INVALID);
        }
        popup->closeImmediately();
        run(5);
    }
}

TEST_F(SummonByPiecesTest, TheSummonButtonGreysWhenTheUnitsDoNotFit) {
    const uint32_t owned = static_cast<uint32_t>(inventory().getUnits().size());
    for (const auto& [slots, grey] : {std::pair{owned + 4, false}, std::pair{owned + 3, true}}) {
        SCOPED_TRACE(slots);
        setSlots(slots);
        SummonByPiecesPopup* popup = openDogTags(Resource::EpicDogTags, 250);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(at(popup, "Skin.SummonButton")->getSaturation(), grey ? 0.0f : 1.0f);
        popup->closeImmediately();
        run(5);
    }
}

TEST_F(SummonByPiecesTest, TheResultOpensEvenWhenThePopupClosedBeforeTheAnswer) {
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst);
        SummonByPiecesPopup* popup = openDogTags(Resource::RareDogTags, 120);
        ASSERT_NE(popup, nullptr);
        popup->_onSummon();
        if (closeFirst) {
            popup->closeImmediately();
            run(5);
        }
        answerSummon(kDogTagsPath, {{proto_vantor::T_34, proto_vantor::RARE_UNIT, 1},
                                    {proto_vantor::T_34, proto_vantor::RARE_UNIT, 1}});
        run(60);
        auto* result = top<SummonByPiecesResultPopup>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getUnits().size(), 2u);
        EXPECT_EQ(page_manager::getPopupsCount(), 1u) << "the dog-tags popup has closed";
        result->closeImmediately();
        run(5);
    }
}

TEST_F(SummonByPiecesTest, TheResultsTapTargetWaitsForEveryCardThenClosesAndResumesToasts) {
    InGameNotification::setPaused(InGameNotification::Quest, true);
    gameAPI::Unit unit;
    const gameAPI::Inventory nothingWorn;
    ASSERT_TRUE(unit.initWithUID(Name::T34, Tier::Rare, 1, 777, &nothingWorn));
    ASSERT_TRUE(PopupPage::show(SummonByPiecesResultPopup::getPageName(),
                                UniParam<1024u>(std::vector<gameAPI::Unit>{unit, unit}), nullptr));
    run(60);
    auto* popup = top<SummonByPiecesResultPopup>();
    ASSERT_NE(popup, nullptr);
    UIElement* tapTarget = at(popup, "Content.CloseBtn");
    UIElement* hint = at(popup, "Content.BottomText");
    EXPECT_FALSE(tapTarget->isVisible());
    EXPECT_EQ(hint->getAlpha(), 0.0f);
    tap(at(popup, "Content.OpenAllBtn"));
    for (int i = 0; i < 600 && !tapTarget->isVisible(); ++i)
        run(1);
    EXPECT_TRUE(tapTarget->isVisible());
    EXPECT_EQ(helper()->getOpenedCards().size(), 2u);
    run(60);
    EXPECT_EQ(hint->getAlpha(), 1.0f);
    EXPECT_TRUE(popup->_isInputEnabled());
    // A card over the tap target takes its own tap and shows its unit; the
    // tap target, beside the cards, closes.
    tap(at(popup, "Content.Result.Cards.0"));
    run(60);
    auto* unitInfo = top<UnitInfoSimplePopup>();
    ASSERT_NE(unitInfo, nullptr);
    unitInfo->closeImmediately();
    run(5);
    ASSERT_EQ(top<SummonByPiecesResultPopup>(), popup);
    EXPECT_TRUE(test_support::tapElement(tapTarget));
    run(60);
    EXPECT_EQ(top<SummonByPiecesResultPopup>(), nullptr);
    EXPECT_FALSE(InGameNotification::isPaused(InGameNotification::Quest));
}

class ChangeFactionTest : public SummonScreensTest {
protected:
    ChangeFactionForSummonPopup* open() {
        EXPECT_TRUE(PopupPage::show(ChangeFactionForSummonPopup::getPageName(), nullptr));
        run(60);
        return top<ChangeFactionForSummonPopup>();
    }
};

TEST_F(ChangeFactionTest, TheCardsFollowThePlayableFactionsWithTheCurrentOneCountingDown) {
    const Faction current = units_logic::api::getUnitSummonLogic()->getCurrentFaction();
    ChangeFactionForSummonPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    std::vector<std::pair<std::string, float>> cards;
    for (UIElement* card = at(popup, "Skin.Paper.Items")->getFirstChild(); card; card = card->getNext())
        cards.emplace_back(card->getName().data(), card->getPos().x);
    EXPECT_EQ(cards, (std::vector<std::pair<std::string, float>>{
                         {"united_kingdom", -300.0f}, {"america", -100.0f}, {"ussr", 100.0f}, {"germany", 300.0f}}));
    const std::string path = std::string("Skin.Paper.Items.") + gameAPI::Unit::factionToString(current);
    for (const auto& [name, x] : cards)
        EXPECT_EQ(at(popup, ("Skin.Paper.Items." + name + ".Row.Price").c_str()) == nullptr,
                  name == gameAPI::Unit::factionToString(current))
            << name;
    UIElement* time = at(popup, (path + ".Row.Time").c_str());
    ASSERT_NE(time, nullptr);
    const std::string before = textOf(time);
    runFor(1.0);
    EXPECT_NE(textOf(time), before) << "the countdown moves once a second";

    tap(at(popup, (path + ".Button").c_str()));
    run(2);
    ASSERT_NE(InGameNotification::get()->getToast(), nullptr);
    EXPECT_EQ(InGameNotification::get()->getCurrentItem().text,
              ui_tools::localize("IDS_UNITS_SUMMON_CHANGE_FACTION_CURRENT_FACTION"));
    EXPECT_EQ(units_logic::api::getUnitSummonLogic()->getCurrentFaction(), current);
    EXPECT_EQ(top<ChangeFactionForSummonPopup>(), popup);
    // The toast goes before the stage does.
    for (int i = 0; i < 600 && InGameNotification::get()->getToast(); ++i)
        run(1);

    event::send<game_event::Id::UnitSummonFactionChanged>();
    run(2);
    EXPECT_EQ(top<ChangeFactionForSummonPopup>(), nullptr);
}

} // namespace
} // namespace summon_screens_test
