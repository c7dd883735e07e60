#include "sources/Features/CampaignFaction/UI/CampaignFactionReinforcementPopups.h"

#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "tests/sources/Features/CampaignFaction/UI/campaign_faction_screens_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace campaign_faction_reinforcement_popups_test {
namespace {

using campaign_faction::api::CampaignFaction;
using campaign_faction::api::CampaignFactionReinforcements;
using campaign_faction::ui::CampaignFactionReinforcementInfoPopup;
using campaign_faction::ui::CampaignFactionRentedReinforcementsPopup;
using campaign_faction::ui::ReinforcementInfoParam;
using campaign_faction_test::kNow;
using campaign_faction_test::ussrAt;
using test_support::checkReport;
using test_support::logs;
using Filter = CampaignFactionRentedReinforcementsPopup::Filter;

// Ussr at level 10 with `count` t_34 reinforcements rented, uids 1200.., the
// first ending after 600 s, the others after 1,800 s.
proto_vantor::OwnerEnterResponse rented(int count) {
    proto_vantor::OwnerEnterResponse owner = ussrAt(10, 8, 20);
    auto* progress = owner.mutable_faction_campaign()->mutable_faction_progresses(0);
    for (int i = 0; i < count; ++i) {
        auto* reinforcement = progress->add_reinforcements();
        reinforcement->set_required_campaign_level(1);
        reinforcement->set_rent_price(1);
        reinforcement->set_rent_end_timestamp(uint32_t(kNow + (i == 0 ? 600 : 1800)));
        auto* unit = reinforcement->mutable_equipped_unit()->mutable_unit();
        unit->set_unit_id(uint32_t(1200 + i));
        unit->mutable_unit_info()->set_unit_type(i % 2 ? proto_vantor::KV_1 : proto_vantor::T_34);
        unit->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
        unit->mutable_unit_info()->set_level(uint32_t(1 + i));
    }
    return owner;
}

class ReinforcementPopupsTest : public campaign_faction_screens_test::FactionScreensTest {
protected:
    static UIPScroller* scroller(const PopupPage* popup) {
        const UIElement* list = popup->getRoot()->getChildByPath("Skin.Paper.Scroller");
        return list ? list->findProp<UIPScroller>() : nullptr;
    }
    // The scroller's elements: the cards, then the spacer.
    static std::vector<UIElement*> cards(const PopupPage* popup) {
        std::vector<UIElement*> elements;
        UIPScroller* list = scroller(popup);
        for (UIElement* e = list ? list->getContainer()->getFirstChild() : nullptr; e; e = e->getNext())
            elements.push_back(e);
        return elements;
    }
    CampaignFactionReinforcementInfoPopup* openInfo(uint32_t uid) {
        const CampaignFactionReinforcements::Reinforcement* found = nullptr;
        for (const auto* r : CampaignFactionReinforcements::get(0)->getRentedReinforcements())
            if (r->getUid() == uid)
                found = r;
        if (!found)
            return nullptr;
        return open<CampaignFactionReinforcementInfoPopup>(
            Page::Params(ReinforcementInfoParam{found->getEquippedUnit(), found->getName()}));
    }
};

TEST_F(ReinforcementPopupsTest, WithoutRentsOnlyTheTabsAndTheSpacerShow) {
    ASSERT_NO_FATAL_FAILURE(enter(ussrAt(10, 8, 20)));
    auto* popup = open<CampaignFactionRentedReinforcementsPopup>();
    ASSERT_NE(popup, nullptr);
    const std::vector<UIElement*> elements = cards(popup);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->getPos(), glm::vec2(72.0f, 197.0f));
    EXPECT_TRUE(popup->getCardTimers().empty());
}

TEST_F(ReinforcementPopupsTest, CardsFillRowsOfSixAndTabsFilterByFaction) {
    ASSERT_NO_FATAL_FAILURE(enter(rented(13)));
    auto* popup = open<CampaignFactionRentedReinforcementsPopup>();
    ASSERT_NE(popup, nullptr);
    std::vector<UIElement*> elements = cards(popup);
    ASSERT_EQ(elements.size(), 14u);
    EXPECT_EQ(elements[5]->getPos(), glm::vec2(72.0f + 5 * 114.0f, 20.0f));
    EXPECT_EQ(elements[11]->getPos(), glm::vec2(72.0f + 5 * 114.0f, 197.0f));
    EXPECT_EQ(elements[12]->getPos(), glm::vec2(72.0f, 374.0f));
    EXPECT_EQ(elements[13]->getPos(), glm::vec2(72.0f, 551.0f));
    EXPECT_EQ(popup->getCardTimers().size(), 13u);
    // Higher power first.
    const auto powerOf = [](const UIElement* card) {
        const uint32_t uid = uint32_t(std::stoul(std::string(card->getName().data())));
        for (const auto* r : CampaignFactionReinforcements::get(0)->getRentedReinforcements())
            if (r->getUid() == uid)
                return r->getUnit().getPower(0, gameAPI::Unit::Tier::Num);
        return 0u;
    };
    EXPECT_GT(powerOf(elements[0]), powerOf(elements[12]));
    EXPECT_EQ(textAt(elements[1], "Time.Text"), std::string(ui_tools::timeToShortString(1800, false).data()));

    popup->_updateCards(Filter::America);
    EXPECT_EQ(cards(popup).size(), 1u);
    popup->_updateCards(Filter::Ussr);
    EXPECT_EQ(cards(popup).size(), 14u);
}

TEST_F(ReinforcementPopupsTest, ARentsEndRefillsWithoutItsCardKeepingTheScroll) {
    // Three rows both before and after the end: the list scrolls.
    ASSERT_NO_FATAL_FAILURE(enter(rented(14)));
    auto* popup = open<CampaignFactionRentedReinforcementsPopup>();
    ASSERT_NE(popup, nullptr);
    scroller(popup)->setScrollPercent(50);
    ASSERT_EQ(scroller(popup)->getScrollPercent(), 50);
    runFor(600.0);
    const std::vector<UIElement*> elements = cards(popup);
    ASSERT_EQ(elements.size(), 14u);
    for (const UIElement* card : elements)
        EXPECT_NE(std::string(card->getName().data()), "1200");
    EXPECT_EQ(popup->getFilter(), Filter::All);
    EXPECT_EQ(scroller(popup)->getScrollPercent(), 50);
    // Another tab starts at the top.
    popup->_updateCards(Filter::Ussr);
    EXPECT_EQ(scroller(popup)->getScrollPercent(), 0);
}

TEST_F(ReinforcementPopupsTest, TheInfoIsReadOnlyAndClosesOnRentChangesOfItsUnit) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    ASSERT_NO_FATAL_FAILURE(enter(rented(3)));
    CampaignFactionReinforcementInfoPopup* info = openInfo(1201);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->_needEvents());
    EXPECT_FALSE(info->_needButtons());
    EXPECT_FALSE(info->_needLockButton());
    EXPECT_FALSE(info->_needResetButton());
    EXPECT_FALSE(info->_needFireButton());
    EXPECT_FALSE(info->_isSlotsInteractive());
    EXPECT_FALSE(info->_isUpgradable());
    EXPECT_EQ(info->getUnitUID(), 1201u);

    // Another unit's rent ended: it stays; its own: it closes.
    event::send<game_event::Id::ReinforcementRentEnded>(int(gameAPI::Unit::Name::T34));
    run(2);
    EXPECT_EQ(page_manager::getPopup(0, true), info);
    event::send<game_event::Id::ReinforcementRentEnded>(int(gameAPI::Unit::Name::Kv1));
    run(2);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr);

    ASSERT_NE(openInfo(1200), nullptr);
    event::send<game_event::Id::ReinforcementsRented>();
    run(2);
    EXPECT_EQ(page_manager::getPopup(0, true), nullptr);

    logs().expectLog(checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(
        PopupPage::show(CampaignFactionReinforcementInfoPopup::getPageName(), Page::Params(1201u), nullptr));
}

TEST_F(ReinforcementPopupsTest, AReloadUnderOpenPopupsLeavesThemOnTheirCopies) {
    ASSERT_NO_FATAL_FAILURE(enter(rented(3)));
    auto* rentedPopup = open<CampaignFactionRentedReinforcementsPopup>();
    ASSERT_NE(rentedPopup, nullptr);
    UIElement* card = cards(rentedPopup)[0];
    const uint32_t uid = uint32_t(std::stoul(std::string(card->getName().data())));
    ASSERT_TRUE(test_support::tapElement(card));
    run(3);
    auto* info = dynamic_cast<CampaignFactionReinforcementInfoPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(info, nullptr);

    // The records the popups were built from are freed by the load.
    ASSERT_TRUE(CampaignFaction::get()->load(rented(2)));
    runFor(2.0);
    EXPECT_EQ(info->getReinforcement().unit.getUnit().getUID(), uid);
    EXPECT_EQ(info->getUnitUID(), uid);
    EXPECT_EQ(rentedPopup->getCardTimers().size(), 3u);
}

} // namespace
} // namespace campaign_faction_reinforcement_popups_test
