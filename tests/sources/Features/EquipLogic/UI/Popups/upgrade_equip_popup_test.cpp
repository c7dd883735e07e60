// The equipment upgrade popup where it differs from the medal one: a fully
// chosen kind of token, "AutoButton" that only refreshes the counts, the
// confirmation's title and result, the emblem's flame and faction bonus row
// following a previewed rise, and the list after event 244. Tokens are worth
// 1 and 10 points; a common head rises to rare for 60.
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/Features/EquipLogic/UI/Popups/UpgradeEquipPopup.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/EquipLogic/UI/Popups/equip_popups_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace equip_popups_test {
namespace {

using equip_logic::ui::UpgradeEquipPopup;

class UpgradeEquip : public EquipPopups {
protected:
    UpgradeEquipPopup* open(uint32_t uid) { return show<UpgradeEquipPopup>(Page::Params(equip(uid))); }
    static bool add(UpgradeEquipPopup* popup, bool isItem, uint32_t id, uint32_t& count) {
        uint32_t total = 0;
        return popup->_onItemAdd(isItem, id, count, total);
    }
    // The faction bonus row of the attribute list.
    static UIElement* bonusRow(const PopupPage* popup) {
        UIElement* list = popup->getRoot()->findChild("AttributesList");
        for (UIElement* row = list ? list->getFirstChild() : nullptr; row; row = row->getNext())
            if (const auto* data = row->findProp<UIPCustomData>(); data && data->getValue() >= 100)
                return row;
        return nullptr;
    }
};

TEST_F(UpgradeEquip, AFullyChosenKindOfTokenStillAnswersButAddsNothing) {
    setOwned(kRareToken, 2);
    UpgradeEquipPopup* popup = open(kModified);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(at(popup, "Screen.Skin.Paper.Buttons.AutoButton"), nullptr);
    uint32_t count = 0;
    ASSERT_TRUE(add(popup, false, uint32_t(kRareToken), count));
    EXPECT_EQ(count, 2u);
    const size_t before = played().size();
    EXPECT_TRUE(add(popup, false, uint32_t(kRareToken), count));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(popup->getSelectedResources().getAmount(kRareToken), 2u);
    EXPECT_EQ(played().size(), before) << "the bar did not move";
}

TEST_F(UpgradeEquip, AutoOnlyRefreshesTheCounts) {
    UpgradeEquipPopup* popup = open(kPlainCommon);
    ASSERT_NE(popup, nullptr);
    const UIElement* list = at(popup, "Screen.Skin.Paper.ItemsList");
    ASSERT_NE(list, nullptr);
    popup->_onAuto();
    EXPECT_EQ(at(popup, "Screen.Skin.Paper.ItemsList"), list);
    EXPECT_EQ(popup->getPreview().grade, 1u);
    const uint64_t chosen = popup->getSelectedResources().getAmount(kCommonToken);
    ASSERT_GT(chosen, 0u);
    bool shown = false;
    forEachInTop([&](UIElement* elem) {
        const auto* data = elem->findProp<UIPCustomData>();
        if (data && int(data->getDataType()) == 1 && data->getValue() == int(kCommonToken)) {
            shown = true;
            EXPECT_EQ(text(elem->getChild("Count")), std::to_string(chosen) + "/120");
            EXPECT_TRUE(elem->getChild("Selected")->isVisible());
        }
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(played().back(), "Equipment_Upgrade_Progress_Add_Auto");
}

TEST_F(UpgradeEquip, ARiseTakesTheFlameAndHalvesTheBonusRowUntilItIsUndone) {
    UpgradeEquipPopup* popup = open(kModified);
    ASSERT_NE(popup, nullptr);
    UIElement* fire = at(popup, "Screen.Skin.Paper.EquipCard")->findChild("FireAnim");
    ASSERT_NE(fire, nullptr);
    UIElement* row = bonusRow(popup);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getAlpha(), 1.0f);

    uint32_t count = 0;
    ASSERT_TRUE(add(popup, false, uint32_t(kRareToken), count)); // 60 points: rare
    EXPECT_EQ(count, 6u);
    ASSERT_TRUE(popup->getPreview().tierUpgraded);
    EXPECT_FALSE(fire->isVisible());
    EXPECT_EQ(row->getAlpha(), 0.5f);
    run(60);
    EXPECT_LE(row->findChild("TextAddValue")->getAlpha(), 0.5f) << "the gain fades in to the row's alpha";

    uint32_t total = 0;
    ASSERT_TRUE(popup->_onItemRemove(false, uint32_t(kRareToken), count, total));
    EXPECT_TRUE(fire->isVisible());
    EXPECT_EQ(row->getAlpha(), 1.0f);
}

TEST_F(UpgradeEquip, TheLastColumnTierShowsFiveStarsAndTheNextOneTheNumberedStar) {
    // Three grades at ascended, five at ascended_plus, two at ascended_plus_1;
    // each tap on the rare tokens completes one step.
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigPlist(57, "equip_logic/units_equipment_ascended"));
    game_test::sendConfigsApplied({57});
    const Equip::Info ascended(gameAPI::Unit::Type::Infantry, gameAPI::Unit::EquipSlot::Head,
                               static_cast<Equip::Tier>(10), gameAPI::Unit::Faction::Ussr, false, 3);
    ASSERT_TRUE(PlayerProfile::getInventory().addEquips(ascended, 1));
    const std::vector<std::shared_ptr<Equip>> items = PlayerProfile::getInventory().getEquipsIf(
        [](const std::shared_ptr<Equip>& item) { return item->getTier() == static_cast<Equip::Tier>(10); });
    ASSERT_EQ(items.size(), 1u);
    const std::shared_ptr<Equip>& item = items[0];
    setOwned(kRareToken, 50);
    UpgradeEquipPopup* popup = open(item->getUID());
    ASSERT_NE(popup, nullptr);
    UIElement* card = at(popup, "Screen.Skin.Paper.EquipCard");
    ASSERT_NE(card, nullptr);
    const auto shownStars = [card] {
        int shown = 0;
        for (int i = 0; i < 5; ++i)
            shown += !card->getChildByPath(("Stars." + std::to_string(i)).c_str())->isHidden();
        return shown;
    };
    EXPECT_EQ(shownStars(), 3);

    const struct {
        int taps;
        int tier;
        uint32_t grade;
        // The numbered star's text; empty while the column shows.
        const char* number;
    } steps[] = {{1, 11, 0, ""}, {5, 11, 5, ""}, {1, 12, 0, "6"}, {1, 12, 1, "7"}};
    for (const auto& step : steps) {
        for (int tap = 0; tap < step.taps; ++tap) {
            uint32_t count = 0;
            ASSERT_TRUE(add(popup, false, uint32_t(kRareToken), count));
        }
        SCOPED_TRACE(std::to_string(step.tier) + "/" + std::to_string(step.grade));
        ASSERT_EQ(popup->getPreview().tier, step.tier);
        ASSERT_EQ(popup->getPreview().grade, step.grade);
        UIElement* star = card->getChild("Star");
        ASSERT_NE(star, nullptr);
        if (*step.number == '\0') {
            EXPECT_FALSE(card->getChild("Stars")->isHidden());
            EXPECT_EQ(shownStars(), 5);
            EXPECT_TRUE(star->isHidden());
        } else {
            EXPECT_TRUE(card->getChild("Stars")->isHidden());
            EXPECT_FALSE(star->isHidden());
            EXPECT_EQ(text(star->getChild("NumStars")), step.number);
        }
    }
}

TEST_F(UpgradeEquip, TheConfirmationShowsTheRiseWithoutTheModification) {
    UpgradeEquipPopup* popup = open(kModified);
    ASSERT_NE(popup, nullptr);
    uint32_t count = 0;
    ASSERT_TRUE(add(popup, false, uint32_t(kRareToken), count));
    popup->_onConfirm();
    run(3);
    bool titled = false;
    std::vector<gameAPI::RewardItem> items;
    forEachInTop([&](UIElement* elem) {
        titled = titled || text(elem) == ui_tools::localize("IDS_EQUIPS_UPGRADE_CONFIRM_TITLE");
        const auto* data = elem->findProp<UIPCustomData>();
        if (data && data->getDataType() == UIPCustomData::Type::RewardItem)
            items.push_back(data->getRewardItem());
    });
    EXPECT_TRUE(titled);
    bool result = false;
    for (const gameAPI::RewardItem& item : items)
        if (item.getType() == gameAPI::RewardItem::Type::Equipment &&
            item.getEquip().tier == Equip::Tier::Rare) {
            result = true;
            EXPECT_FALSE(item.getEquip().isModifiedWithEmblem);
        }
    EXPECT_TRUE(result) << "the rare head is the result";
}

TEST_F(UpgradeEquip, EventTwoFortyFourRebuildsTheListWithTheChoice) {
    UpgradeEquipPopup* popup = open(kPlainCommon);
    ASSERT_NE(popup, nullptr);
    uint32_t count = 0;
    ASSERT_TRUE(add(popup, true, 20, count));
    ASSERT_TRUE(add(popup, true, 20, count));
    const UIElement* list = at(popup, "Screen.Skin.Paper.ItemsList");
    event::send<game_event::Id::EquipSummoned>();
    run(2);
    EXPECT_NE(at(popup, "Screen.Skin.Paper.ItemsList"), list);
    bool shown = false;
    forEachInTop([&](UIElement* elem) {
        const auto* data = elem->findProp<UIPCustomData>();
        if (data && int(data->getDataType()) == 0 && data->getValue() == 20) {
            shown = true;
            EXPECT_TRUE(elem->getChild("Selected")->isVisible());
            EXPECT_TRUE(elem->getChild("Sub")->isVisible());
            EXPECT_EQ(text(elem->getChild("Count")), "2/3");
        }
    });
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace equip_popups_test
