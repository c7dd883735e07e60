// The medal info popup: its frame and buttons for each way it opens, the
// journal's history tab, event 185 for the wearer and for others, the medal
// without ability, taking a medal off, the delayed close behind the upgrade
// popup, and taking a medal from its tier's set.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/UpgradeMedalPopup.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "tests/sources/Features/MedalLogic/UI/Popups/medal_popups_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace medal_popups_test {
namespace {

using medal_logic::ui::MedalInfoPopup;
using test_support::checkReport;
using test_support::logs;
using Tier = Medal::Tier;

class MedalInfo : public MedalPopups {
protected:
    std::shared_ptr<Medal> wear(uint32_t medalUid, uint32_t unitUid) {
        EXPECT_TRUE(units().putOnMedals(unitUid, {medalUid}));
        return medal(medalUid);
    }
    MedalInfoPopup* open(const Page::Params& params) { return show<MedalInfoPopup>(params); }
    static MedalInfoPopup::PopupParam param(int mode, Tier tier) {
        return {mode, Medal::Info(kTankAttack, tier, 0, 0)};
    }
    static UIElement* at(const PopupPage* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
    static std::vector<std::string> childNames(const UIElement* elem) {
        std::vector<std::string> names;
        for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
            names.emplace_back(child->getName().data());
        return names;
    }
    static bool isShown(const char* name) {
        for (unsigned i = 0; i < PopupPage::kMaxPopups; ++i)
            if (const Page* popup = page_manager::getPopup(i, true); popup && popup->getName() == name)
                return true;
        return false;
    }
};

TEST_F(MedalInfo, WhatItOffersFollowsHowItWasOpened) {
    const std::shared_ptr<Medal> worn = wear(61, mTank);
    const struct {
        const char* why;
        std::function<Page::Params()> params;
        float height;
        std::vector<std::string> buttons; // empty: no "Buttons" row
    } cases[] = {
        {"worn", [&] { return Page::Params(worn); }, 593.0f, {"UpgradeButton", "Empty", "Button"}},
        {"owned, not worn", [&] { return Page::Params(medal(63)); }, 522.0f, {}},
        {"a description",
         [] { return Page::Params(Medal::Info(kTankAttack, Tier::Epic, 0, 0)); },
         522.0f,
         {}},
        {"taken from a set", [] { return Page::Params(param(2, Tier::Rare)); }, 593.0f, {"Button"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        MedalInfoPopup* popup = open(c.params());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(at(popup, "Skin")->getSize(), glm::vec2(696.0f, c.height));
        const UIElement* buttons = at(popup, "Skin.Buttons");
        ASSERT_EQ(buttons != nullptr, !c.buttons.empty());
        if (buttons) {
            EXPECT_EQ(childNames(buttons), c.buttons);
            EXPECT_EQ(buttons->getPos(), glm::vec2(0.0f, 238.0f));
        }
        if (c.buttons.size() == 3) {
            EXPECT_EQ(buttons->getChild("Empty")->getSize(), glm::vec2(40.0f));
        }
        for (const char* part :
             {"Header", "DescPanel", "MedalCard", "AttributesList", "OverallPower", "Ability"})
            EXPECT_NE(at(popup, "Skin.Paper.Content")->getChild(part), nullptr) << part;
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(MedalInfo, TheJournalAddsTheHistoryTabForAnOpenedType) {
    MedalInfoPopup* plain = open(Page::Params(param(0, Tier::Rare)));
    const size_t plainButtons = [&] {
        size_t count = 0;
        for (const UIElement* child = at(plain, "Skin.Paper")->getFirstChild(); child;
             child = child->getNext())
            count += child->hasProp<UIPButton>();
        return count;
    }();
    plain->closeImmediately();
    run(2);

    MedalInfoPopup* popup = open(Page::Params(param(1, Tier::Rare)));
    ASSERT_NE(popup, nullptr);
    size_t buttons = 0;
    for (const UIElement* child = at(popup, "Skin.Paper")->getFirstChild(); child; child = child->getNext())
        buttons += child->hasProp<UIPButton>();
    EXPECT_EQ(buttons, plainButtons + 2) << "two tabs";
    EXPECT_EQ(popup->getTab(), MedalInfoPopup::TabType::Main);
    // The history tab's marker follows the type's journal reward.
    const UIPNotification* marker = nullptr;
    std::function<void(const UIElement*)> find = [&](const UIElement* elem) {
        for (const UIElement* child = elem->getFirstChild(); child && !marker; child = child->getNext()) {
            marker = child->findProp<UIPNotification>();
            find(child);
        }
    };
    find(at(popup, "Skin.Paper"));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPossibility(), 65u);
    EXPECT_EQ(marker->getId(), static_cast<int>(kTankAttack));

    popup->_onTabSelect(MedalInfoPopup::TabType::History);
    const UIElement* content = at(popup, "Skin.Paper.Content");
    EXPECT_EQ(childNames(content), (std::vector<std::string>{"Header", "Scroller"}));
    const UIElement* scroller = content->getChild("Scroller");
    EXPECT_EQ(scroller->getSize(), glm::vec2(content->getSize().x, 396.0f));
    EXPECT_EQ(scroller->getPos(), glm::vec2(0.0f, 28.0f));
    popup->_onTabSelect(MedalInfoPopup::TabType::Main);
    EXPECT_NE(content->getChild("MedalCard"), nullptr);
}

TEST_F(MedalInfo, EventsOfTheWearerRedrawOrCloseIt) {
    MedalInfoPopup* popup = open(Page::Params(wear(61, mTank)));
    ASSERT_NE(popup, nullptr);
    event::send<game_event::Id::UnitMedalsChanged>(mInfantry);
    EXPECT_EQ(popup->getInfo().tier, Tier::Rare) << "another unit's event";

    ASSERT_TRUE(units().putOnMedals(mTank, {64}));
    EXPECT_EQ(popup->getInfo().tier, Tier::RarePlus) << "the medal now in the slot";

    ASSERT_TRUE(units().takeOffMedal(mTank, 64));
    run(60);
    EXPECT_FALSE(isShown(MedalInfoPopup::getPageName())) << "the slot is empty";
}

TEST_F(MedalInfo, AMedalWithoutAbilityHasNoBadge) {
    logs().expectLog(checkReport("!\"Invalid AbilityType name!\""));
    MedalInfoPopup* popup = open(Page::Params(medal(65)));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(at(popup, "Skin.Paper.Content.Ability"), nullptr);
}

TEST_F(MedalInfo, TakingOffPlaysTheSoundOfTheUnitsType) {
    logs().expectLog(checkReport("!\"Invalid AbilityType name!\""));
    const struct {
        uint32_t medal;
        bool tank;
        const char* sound;
    } cases[] = {{61, true, "Equipment_Unequip_Vehicle"}, {65, false, "Equipment_Unequip_Infantry"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        const uint32_t unitUid = c.tank ? mTank : mInfantry;
        MedalInfoPopup* popup = open(Page::Params(wear(c.medal, unitUid)));
        ASSERT_NE(popup, nullptr);
        const size_t before = played().size();
        test_support::tapElement(at(popup, "Skin.Buttons")->getChild("Button"));
        run(30);
        EXPECT_EQ(medal(c.medal)->getOnUnitId(), 0u);
        EXPECT_EQ(unit(unitUid)->getMedal(Medal::getSlot(medal(c.medal)->getType())), nullptr);
        const std::vector<std::string> sounds = played();
        EXPECT_EQ(std::vector<std::string>(sounds.begin() + long(before), sounds.end()),
                  std::vector<std::string>{c.sound});
        EXPECT_FALSE(isShown(MedalInfoPopup::getPageName()));
    }
}

TEST_F(MedalInfo, UpgradeOpensTheUpgradePopupAndClosesBehindIt) {
    const std::shared_ptr<Medal> worn = wear(61, mTank);
    MedalInfoPopup* popup = open(Page::Params(worn));
    ASSERT_NE(popup, nullptr);
    popup->_onGradeUp();
    run(2);
    ASSERT_TRUE(isShown(medal_logic::ui::UpgradeMedalPopup::getPageName()));
    for (unsigned i = 0; i < PopupPage::kMaxPopups; ++i)
        if (const auto* upgrade =
                dynamic_cast<const medal_logic::ui::UpgradeMedalPopup*>(page_manager::getPopup(i, true))) {
            EXPECT_EQ(upgrade->getMedal(), worn);
        }
    EXPECT_TRUE(isShown(MedalInfoPopup::getPageName())) << "still there within 0.3 s";
    run(40);
    EXPECT_FALSE(isShown(MedalInfoPopup::getPageName()));

    // Closed before its timer fires: the timer goes with it.
    popup = open(Page::Params(worn));
    ASSERT_NE(popup, nullptr);
    popup->_onGradeUp();
    popup->closeImmediately();
    run(40);
    EXPECT_FALSE(isShown(MedalInfoPopup::getPageName()));
}

TEST_F(MedalInfo, TakingFromTheSetConfirmsThenShowsTheReward) {
    const auto confirm = [this] {
        PopupPage* dialog = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true));
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->getName(), "YesNoDialog");
        std::vector<UIElement*> buttons;
        std::function<void(UIElement*)> collect = [&](UIElement* elem) {
            for (UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
                if (child->getName() == "Button" && child->hasProp<UIPButton>())
                    buttons.push_back(child);
                collect(child);
            }
        };
        collect(dialog->getRoot());
        ASSERT_FALSE(buttons.empty());
        test_support::tapElement(buttons.back());
        run(5);
    };
    using Type = gameAPI::resource::Type;
    const uint64_t medalsBefore = PlayerProfile::getInventory().getMedals().size();

    setOwned(Type::RareMedalSet, 0);
    MedalInfoPopup* popup = open(Page::Params(param(2, Tier::Rare)));
    ASSERT_NE(popup, nullptr);
    popup->_onSummon();
    run(5);
    ASSERT_NO_FATAL_FAILURE(confirm());
    EXPECT_TRUE(RecordingPopup::opened().empty());
    EXPECT_TRUE(isShown(MedalInfoPopup::getPageName())) << "no set: nothing happens";
    EXPECT_EQ(PlayerProfile::getInventory().getMedals().size(), medalsBefore);

    setOwned(Type::RareMedalSet, 1);
    popup->_onSummon();
    run(5);
    ASSERT_NO_FATAL_FAILURE(confirm());
    EXPECT_EQ(owned(Type::RareMedalSet), 0u);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    const Opened& reward = RecordingPopup::opened()[0];
    EXPECT_EQ(reward.name, "RewardPopup");
    EXPECT_EQ(reward.rewardItems, 1u);
    ASSERT_EQ(reward.medals.size(), 1u);
    EXPECT_EQ(reward.medals[0].getMedal(), Medal::Info(kTankAttack, Tier::Rare, 0, 0));
    EXPECT_EQ(reward.medals[0].getCount(), 1u);
    EXPECT_FALSE(reward.medals[0].isNew());
    EXPECT_FALSE(isShown(MedalInfoPopup::getPageName()));
}

} // namespace
} // namespace medal_popups_test
