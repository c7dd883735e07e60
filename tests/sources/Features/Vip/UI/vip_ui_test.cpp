// The VIP screens over an entered owner with eight VIP levels: the badges,
// the list of a level's reward, contracts and bonuses in both forms, the info
// popup's levels, arrows, markers, collection and warning, and the level-up
// popup. Clicks are touches at the elements' centres.
#include "tests/sources/Features/Vip/UI/vip_ui_fixture.h"

#include <algorithm>

namespace vip_ui_test {
namespace {

namespace lib = vip::ui::lib;

TEST_F(VipUITest, BadgesShowTheLevelAndLevelZeroGreyOrLocked) {
    ASSERT_NO_FATAL_FAILURE(enter({}));
    UIElement* grey = lib::icon(0, 1.0f, false, {0.0f, 0.0f});
    EXPECT_EQ(grey->getName(), "VipIcon");
    EXPECT_EQ(grey->getSaturation(), 0.0f);
    EXPECT_FLOAT_EQ(grey->getAlpha(), 0.7f);
    EXPECT_EQ(textOf(grey->getChild("Level")), "0");
    EXPECT_EQ(grey->getChild("Level")->findProp<UIPText>()->getColor(), 0xFFC6C6C6u);
    UIElement* gold = lib::icon("Badge", 3, 0.3f, false, {0.0f, 0.0f});
    EXPECT_NE(gold->getSaturation(), 0.0f);
    EXPECT_EQ(textOf(gold->getChild("Level")), "3");
    EXPECT_EQ(gold->getChild("Level")->findProp<UIPText>()->getColor(), 0xFFFFFF97u);

    UIElement* locked = lib::iconHUD({0.0f, 0.0f});
    EXPECT_NE(locked->getChild("Lock"), nullptr);
    EXPECT_EQ(locked->getChild("Level"), nullptr);
    Vip::get()->setLevel(2);
    UIElement* hud = lib::iconHUD({0.0f, 0.0f});
    EXPECT_EQ(hud->getChild("Lock"), nullptr);
    EXPECT_EQ(textOf(hud->getChild("Level")), "2");
    for (UIElement* elem : {grey, gold, locked, hud})
        elem->destroy();
}

TEST_F(VipUITest, BonusRowsFollowTheLevelsAbilitiesAndTheirKeys) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 2}));
    struct Case {
        uint32_t level;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // Nothing at level 1: the title alone.
        {1, {}},
        // Fast rewards have no key of their own: one row for each numbered key.
        {2, {"IDS_VIP_BONUS_FAST_REWARD_1", "IDS_VIP_BONUS_FAST_REWARD_2"}},
        // The new free summons come before the improved fast rewards.
        {3, {"IDS_VIP_BONUS_FREE_SUMMON", "IDS_VIP_BONUS_FAST_REWARD_1", "IDS_VIP_BONUS_FAST_REWARD_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UIElement* list = lib::listOfRewardsAndBonuses(c.level, false, nullptr);
        std::vector<std::string> rows;
        std::vector<std::string> values;
        for (UIElement* child = list->getFirstChild(); child; child = child->getNext())
            if (child->getName() == "Bonus") {
                const UIPLocalizable* text = child->findProp<UIPLocalizable>();
                rows.push_back(text->getKey());
                values.push_back(text->getParams().at(0).value);
            }
        EXPECT_EQ(rows, c.rows);
        if (c.level == 2) {
            EXPECT_EQ(values, (std::vector<std::string>{"1", "1"}));
        }
        EXPECT_EQ(keysUnder(list).front(), "IDS_VIP_LEVEL_UP_BONUSES");
        list->destroy();
    }
}

TEST_F(VipUITest, TheInfoPopupOpensOnTheAskedTheOwnOrTheHighestLevel) {
    struct Case {
        uint32_t vipLevel;
        Page::Params params;
        const char* shown;
    };
    const Case cases[] = {
        {0, Page::Params(), "8"},
        {4, Page::Params(), "4"},
        {4, Page::Params(7u), "7"},
    };
    ASSERT_NO_FATAL_FAILURE(enter({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Vip::get()->setLevel(c.vipLevel);
        VipInfoPopup* popup = openInfo(c.params);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shownLevel(popup), c.shown);
        popup->closeImmediately();
        run(5);
    }
}

TEST_F(VipUITest, ArrowsAreInertAtTheEndsAndMarkUncollectedLevelsOnEachSide) {
    Enter state{.level = 5};
    state.collected = {true, false, true, true, false, true, true, true};
    ASSERT_NO_FATAL_FAILURE(enter(state));
    VipInfoPopup* popup = openInfo(Page::Params(1u));
    ASSERT_NE(popup, nullptr);
    UIElement* left = at(popup, "Screen.Left");
    UIElement* right = at(popup, "Screen.Right");
    EXPECT_TRUE(left->isDisabled());
    EXPECT_EQ(left->getSaturation(), 0.0f);
    tap(left);
    EXPECT_EQ(shownLevel(popup), "1");

    // Paging by the right arrow: the get button only on levels 2 and 5.
    std::vector<std::string> collectable;
    for (uint32_t level = 1; level <= kMaxLevel; ++level) {
        UIElement* list = at(popup, "Screen.Skin")->findChild("Empty");
        if (getButton(list))
            collectable.push_back(shownLevel(popup));
        if (level == 3) {
            EXPECT_TRUE(markerShown(left));
            EXPECT_TRUE(markerShown(right));
        }
        if (level < kMaxLevel)
            tap(right);
    }
    EXPECT_EQ(collectable, (std::vector<std::string>{"2", "5"}));
    EXPECT_EQ(shownLevel(popup), "8");
    EXPECT_TRUE(right->isDisabled());
    EXPECT_EQ(right->getSaturation(), 0.0f);
    EXPECT_FALSE(markerShown(right));
    EXPECT_TRUE(markerShown(left));
    tap(right);
    EXPECT_EQ(shownLevel(popup), "8");
}

TEST_F(VipUITest, CollectingByTapRebuildsTheWindowWithoutTheButton) {
    Enter state{.level = 2};
    state.collected[0] = true;
    ASSERT_NO_FATAL_FAILURE(enter(state));
    VipInfoPopup* popup = openInfo(Page::Params(2u));
    ASSERT_NE(popup, nullptr);
    UIElement* list = at(popup, "Screen.Skin")->findChild("Empty");
    UIElement* button = getButton(list);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(keysUnder(button), std::vector<std::string>{"IDS_COMMON_BUTTON_GET"});
    EXPECT_TRUE(markerShown(button));
    EXPECT_FLOAT_EQ(list->getChild("LevelReward")->getAlpha(), 1.0f);

    // The tap destroys the window holding the button it runs from.
    tap(button);
    EXPECT_TRUE(Vip::get()->isLevelRewardCollected(2));
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "RewardPopup");
    EXPECT_EQ(RecordingPopup::opened()[0].params.getValue<gameAPI::Reward>().getNumItems(), 1u);
    list = at(popup, "Screen.Skin")->findChild("Empty");
    EXPECT_EQ(getButton(list), nullptr);
    EXPECT_FLOAT_EQ(list->getChild("LevelReward")->getAlpha(), 1.0f);
    EXPECT_FALSE(markerShown(at(popup, "Screen.Left")));
    // A level not reached yet is dimmed.
    dynamic_cast<PopupPage*>(page_manager::getPopup(0, true))->closeImmediately();
    run(5);
    tap(at(popup, "Screen.Right"));
    list = at(popup, "Screen.Skin")->findChild("Empty");
    EXPECT_FLOAT_EQ(list->getChild("LevelReward")->getAlpha(), 0.7f);
}

// The shop's VIP badge opens a second info popup over the first: a reward
// collected in either takes the button away in both, so none offers it twice.
TEST_F(VipUITest, ARewardCollectedInOnePopupLeavesNoButtonInTheOther) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 3}));
    VipInfoPopup* below = openInfo(Page::Params(2u));
    VipInfoPopup* above = openInfo(Page::Params(2u));
    ASSERT_NE(below, nullptr);
    ASSERT_NE(above, nullptr);
    ASSERT_NE(below, above);
    ASSERT_NE(getButton(at(below, "Screen.Skin")->findChild("Empty")), nullptr);

    tap(getButton(at(above, "Screen.Skin")->findChild("Empty")));
    EXPECT_TRUE(Vip::get()->isLevelRewardCollected(2));
    for (VipInfoPopup* popup : {below, above}) {
        EXPECT_EQ(getButton(at(popup, "Screen.Skin")->findChild("Empty")), nullptr);
        EXPECT_TRUE(markerShown(at(popup, "Screen.Left"))) << "level 1 still waits";
        EXPECT_TRUE(markerShown(at(popup, "Screen.Right"))) << "level 3 still waits";
    }
    // Collected from anywhere else, level 1 stops waiting in both.
    ASSERT_TRUE(Vip::get()->collectLevelReward(1));
    run(2);
    for (VipInfoPopup* popup : {below, above})
        EXPECT_FALSE(markerShown(at(popup, "Screen.Left")));
    EXPECT_FALSE(test_support::logs().contains("mIsCollected"));
}

TEST_F(VipUITest, ContractsAreDimmedOffTheOwnLevelAndShowTheRunningTime) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 3, .superLeft = 2 * 3600 + 5 * 60}));
    UIElement* own = lib::listOfRewardsAndBonuses(3, true, nullptr);
    UIElement* super = own->getChild("SuperContract");
    EXPECT_FLOAT_EQ(super->getAlpha(), 1.0f);
    EXPECT_NE(super->getChild("Time"), nullptr);
    EXPECT_EQ(super->findChild("Button"), nullptr);
    UIElement* common = own->getChild("CommonContract");
    EXPECT_FLOAT_EQ(common->getAlpha(), 0.7f);
    UIElement* activate = common->findChild("Button");
    ASSERT_NE(activate, nullptr);
    EXPECT_EQ(keysUnder(activate), std::vector<std::string>{"IDS_PUSH_NOTIFICATION_ACTIVATE_BUTTON"});

    UIElement* other = lib::listOfRewardsAndBonuses(4, true, nullptr);
    for (const char* name : {"SuperContract", "CommonContract"}) {
        EXPECT_FLOAT_EQ(other->getChild(name)->getAlpha(), 0.7f) << name;
        EXPECT_EQ(other->getChild(name)->findChild("Button"), nullptr) << name;
        EXPECT_EQ(other->getChild(name)->getChild("Time"), nullptr) << name;
    }
    own->destroy();
    other->destroy();

    // The activate button opens the premium shop on its contracts tab.
    VipInfoPopup* popup = openInfo();
    ASSERT_NE(popup, nullptr);
    tap(at(popup, "Screen.Skin")->findChild("Empty")->getChild("CommonContract")->findChild("Button"));
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    const auto& param = RecordingPopup::opened()[0].params.getValue<shop::ui::ShopByHardPopupParams::PopupParam>();
    EXPECT_EQ(param.shopType.shopTypeEnum, shop::ui::ShopByHardPopupParams::ShopTypeEnum::contracts);
    EXPECT_EQ(param.profitOffersType, shop::api::ShopProfitOffersLogic::ShopType::Num);
    EXPECT_EQ(param.subscriptionType, shop::api::ShopSubscription::SubscriptionType::None);
}

TEST_F(VipUITest, ALevelChangeWhileOpenMovesToTheNewLevel) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 2}));
    VipInfoPopup* popup = openInfo();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(shownLevel(popup), "2");
    Vip::get()->setLevel(6);
    event::send<game_event::Id::VipLevelUp>(6u);
    run(2);
    EXPECT_EQ(shownLevel(popup), "6");
    // One window: the old one went at once.
    int windows = 0;
    for (UIElement* child = at(popup, "Screen")->getFirstChild(); child; child = child->getNext())
        windows += child->getName() == "Skin" ? 1 : 0;
    EXPECT_EQ(windows, 1);
}

TEST_F(VipUITest, TheWarningIsOnlyForNonBuyersBelowTheBonusLevel) {
    struct Case {
        bool buyer;
        uint32_t level;
        const char* key;
    };
    const Case cases[] = {
        {false, 0, "IDS_VIP_INFO_LEVEL_0_WARNING"},
        {false, 3, "IDS_VIP_INFO_LEVEL_WARNING"},
        {false, 5, nullptr},
        {true, 0, nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(enter({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buyer << " " << c.level);
        Vip::get()->setLevel(c.level);
        proto_vantor::PlayerInfo info;
        info.set_is_buyer(c.buyer);
        PlayerProfile::getInstance()->getAccount().load(info);
        VipInfoPopup* popup = openInfo();
        ASSERT_NE(popup, nullptr);
        UIElement* warning = popup->getRoot()->getChildByPath("Screen.ShopWarning");
        if (!c.key) {
            EXPECT_EQ(warning, nullptr);
        } else {
            ASSERT_NE(warning, nullptr);
            const UIPLocalizable* text = warning->findProp<UIPLocalizable>();
            EXPECT_EQ(text->getKey(), c.key);
            EXPECT_EQ(text->getParams().at(0).value, "5");
            EXPECT_GE(warning->getAbsPos().y, 0.0f) << "whole on the screen";
        }
        popup->closeImmediately();
        run(5);
    }
}

TEST_F(VipUITest, TheLevelUpPopupShowsTheStepAndTheLightListWithoutButtons) {
    ASSERT_NO_FATAL_FAILURE(enter({.level = 1}));
    VipNewLevelPopup* popup = showFor<VipNewLevelPopup>(Page::Params(), 30);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(at(popup, "Screen.PrevLevel.Level")), "0");
    EXPECT_EQ(textOf(at(popup, "Screen.CurLevel.Level")), "1");
    UIElement* list = at(popup, "Screen.Scroller")->findChild("Empty");
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> keys = keysUnder(list);
    EXPECT_EQ(keys.front(), "IDS_VIP_LEVEL_UP_BONUSES");
    EXPECT_NE(std::find(keys.begin(), keys.end(), "IDS_VIP_LEVEL_UP_REWARD_FOR_REACH"), keys.end());
    int buttons = 0;
    forEach(list, [&](UIElement* e) { buttons += e->hasProp<UIPButton>() ? 1 : 0; });
    EXPECT_EQ(buttons, 0);
    std::vector<std::string> sounds;
    for (const auto& instance : audio::testing::instances())
        sounds.push_back(instance.path.substr(instance.path.rfind('/') + 1));
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Global_VIP_Levelup"), sounds.end());
    // The close button waits for the opening effect.
    run(150);
    tap(at(popup, "Screen.CloseBtn"));
    EXPECT_GE(frames.pumpUntil([] { return page_manager::getPopup(0, true) == nullptr; }), 0);
}

} // namespace
} // namespace vip_ui_test
