// The VYX mode's own popups over its battle page: the battle hint's checks,
// counter and labels, its texts on its picture, the defeat debriefing's
// controls and restart, and the new unit roll's stop, speed, tap and close;
// the upgrades panel's layout.
#include "tests/sources/Features/Battle/UI/VYX/vyx_page_fixture.h"
#include "tests/support/base/check_text.h"

namespace vyx_battle_page_test {
namespace {

using gameAPI::Unit;

class VYXPopups : public VYXPage {
protected:
    PopupPage* showPopup(const char* name, const Page::Params& params) {
        if (!PopupPage::show(name, params, nullptr))
            return nullptr;
        for (int i = 0; i < 3; ++i)
            frame();
        return topPopup<PopupPage>();
    }
    void giveHero() { ASSERT_NO_FATAL_FAILURE(giveT34Hero()); }
    size_t reports() const {
        return size_t(std::count_if(feature.calls.begin(), feature.calls.end(), [](const std::string& call) {
            return call.rfind("onBattleFinished", 0) == 0;
        }));
    }
};

UIElement* under(PopupPage* popup, const char* path) {
    return popup && popup->getRoot() ? popup->getRoot()->getChildByPath(path) : nullptr;
}

std::vector<std::string> texts(UIElement* parent) {
    std::vector<std::string> found;
    for (UIElement* child = parent->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "Text")
            found.push_back(child->getProp<UIPText>()->getText().data());
    return found;
}

TEST_F(VYXPopups, AHintIndexOfThreeOrAnotherTypeIsRefusedAndEachShowCountsOnce) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    ASSERT_NE(open(), nullptr);
    logs().expectLog("mHintIndex >= 0 && mHintIndex < 3");
    logs().expectLog("Popup creating failed!");
    EXPECT_EQ(showPopup("VYXBattleHint", Page::Params(3u)), nullptr);
    logs().expectLog("Popup creating failed!");
    EXPECT_EQ(showPopup("VYXBattleHint", Page::Params(2)), nullptr) << "an int is not the index";
    EXPECT_EQ(vyx::getBattleHintIndex(), 0);

    PopupPage* hint = showPopup("VYXBattleHint", Page::Params(2u));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(vyx::getBattleHintIndex(), 1);
    UIElement* picture = under(hint, "Content.Image");
    ASSERT_NE(picture, nullptr);
    std::vector<std::string> expected;
    for (const char* key : {"IDS_BATTLE_VYX_HINT_3_1", "IDS_BATTLE_VYX_HINT_3_2",
                            "IDS_GAIN_PURE_DAMAGE_TITLE", "IDS_COMMON_ABILITY_REPAIR"})
        expected.push_back(ui_tools::localize(key));
    EXPECT_EQ(texts(picture), expected);
    UIElement* band = under(hint, "Content.Line");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getSize(), glm::vec2(hint->getRoot()->getSize().x - 80.0f, 40.0f));
    hint->close();
    runSeconds(1.0f);

    PopupPage* first = showPopup("VYXBattleHint", Page::Params(0u));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(vyx::getBattleHintIndex(), 2);
    EXPECT_EQ(texts(under(first, "Content.Image")).size(), 2u) << "no labels before the third";
}

// Each hint's lines and the third's labels lie wholly on its picture, and the
// picture, placed from the screen's bottom left corner, on the least screen
// the game lays out: 1024 points wide, and 640 high on a phone.
TEST_F(VYXPopups, EveryTextOfAHintLiesOnItsPictureOnTheScreen) {
    ASSERT_NE(open(), nullptr);
    const glm::vec2 leastScreen(1024.0f, 640.0f);
    const auto inside = [](const glm::vec2& pos, const glm::vec2& size, const glm::vec2& outerPos,
                           const glm::vec2& outerSize) {
        return pos.x >= outerPos.x && pos.y >= outerPos.y && pos.x + size.x <= outerPos.x + outerSize.x &&
               pos.y + size.y <= outerPos.y + outerSize.y;
    };
    for (unsigned hint = 0; hint < 3; ++hint) {
        SCOPED_TRACE("hint " + std::to_string(hint + 1));
        PopupPage* popup = showPopup("VYXBattleHint", Page::Params(hint));
        ASSERT_NE(popup, nullptr);
        runSeconds(1.0f);
        UIElement* picture = under(popup, "Content.Image");
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->getAlignH() + 3 * picture->getAlignV(), unsigned(UIElement::Align::BottomLeft));
        EXPECT_TRUE(inside(picture->getPos(), picture->getSize(), glm::vec2(0.0f), leastScreen));
        size_t lines = 0;
        for (UIElement* text = picture->getFirstChild(); text; text = text->getNext()) {
            if (text->getName() != "Text")
                continue;
            ++lines;
            EXPECT_GT(text->getSize().x, 0.0f) << text->getProp<UIPText>()->getText().data();
            EXPECT_TRUE(inside(text->getAbsPos(), text->getSize(), picture->getAbsPos(), picture->getSize()))
                << text->getProp<UIPText>()->getText().data();
        }
        EXPECT_EQ(lines, hint == 2 ? 4u : 2u);
        popup->close();
        runSeconds(1.0f);
    }
}

TEST_F(VYXPopups, ADefeatWithoutGearsOnlyContinuesAndItsRestartReportsTheLossOnce) {
    VYXBattlePage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(startBattle());
    static_cast<battle::api::VYXBattlefield*>(battlefield())->killUnits(Team::Left, true);
    ASSERT_GE(
        frames.pumpUntil([] { return topPopup<battle::ui::VYXDebriefingDefeatPopup>() != nullptr; }, 300), 0);
    auto* defeat = topPopup<battle::ui::VYXDebriefingDefeatPopup>();
    EXPECT_EQ(defeat->getRootPage(), page);
    defeat->onBackButtonPressed();
    frame();
    EXPECT_EQ(topPopup<battle::ui::VYXDebriefingDefeatPopup>(), defeat) << "back is ignored";
    EXPECT_EQ(under(defeat, "Skin.Back.Empty"), nullptr) << "no video offer without gears";
    UIElement* button = under(defeat, "Skin.Back.Button");
    ASSERT_NE(button, nullptr);
    const size_t before = reports();
    ASSERT_TRUE(test_support::tapElement(button));
    EXPECT_EQ(reports(), before + 1) << "the loss is reported before the restart";
}

TEST_F(VYXPopups, AMissingRootPageRestartsThroughTheFeature) {
    ASSERT_NE(open(), nullptr);
    PopupPage* defeat =
        showPopup("VYXDebriefingDefeatPopup", Page::Params(static_cast<VYXBattlePage*>(nullptr)));
    ASSERT_NE(defeat, nullptr);
    logs().expectLog("page");
    ASSERT_TRUE(test_support::tapElement(under(defeat, "Skin.Back.Button")));
}

TEST_F(VYXPopups, AThreeSecondRollStopsCentredOnItem23AfterSlowingAndATapEndsIt) {
    game_test::setConfigJson(27, "vyx.additional_hero.hero_selection", "roll_time", R"("3s")");
    ASSERT_NO_FATAL_FAILURE(giveHero());
    auto* roll = static_cast<battle::VYXNewUnitPopup*>(showPopup("VYXNewUnitPopup", Page::Params(false)));
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->getStopIndex(), 23);
    float last = roll->getScrollPos();
    bool sawFast = false;
    for (int i = 0; i < 60 * 10 && !roll->isRollFinished(); ++i) {
        frame();
        const float step = roll->getScrollPos() - last;
        last = roll->getScrollPos();
        if (!roll->isRollFinished() && roll->getStopPos() - roll->getScrollPos() >= 1330.0f)
            sawFast = sawFast || std::abs(step - 1500.0f / 60.0f) < 0.5f;
        if (!roll->isRollFinished()) {
            EXPECT_GE(step, 100.0f / 60.0f - 0.01f);
        }
    }
    ASSERT_TRUE(roll->isRollFinished());
    EXPECT_TRUE(sawFast);
    EXPECT_EQ(roll->getScrollPos(), roll->getStopPos());
    EXPECT_FLOAT_EQ(roll->getStopPos(), 23.5f * 190.0f - 0.5f * UIElement::getScreen()->getSize().x)
        << "item 23 centred";
    EXPECT_FALSE(roll->isAnimFinished());
    runSeconds(1.2f);
    EXPECT_TRUE(roll->isAnimFinished());
    roll->onBackButtonPressed();
    frame();
    EXPECT_EQ(topPopup<battle::VYXNewUnitPopup>(), roll) << "back is ignored";
    ASSERT_TRUE(test_support::tapElement(under(roll, "ScreenBtn")));
    runSeconds(1.0f);
    EXPECT_EQ(topPopup<battle::VYXNewUnitPopup>(), nullptr);
}

TEST_F(VYXPopups, AFirstTapStopsTenItemsAfterTheLastMadeAndASecondChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(giveHero());
    auto* roll = static_cast<battle::VYXNewUnitPopup*>(showPopup("VYXNewUnitPopup", Page::Params(false)));
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->getStopIndex(), 473);
    runSeconds(1.0f);
    ASSERT_TRUE(test_support::tapElement(under(roll, "ScreenBtn")));
    const int stop = roll->getStopIndex();
    EXPECT_EQ(stop, roll->getLastItemIndex() + 10);
    runSeconds(0.5f);
    ASSERT_TRUE(test_support::tapElement(under(roll, "ScreenBtn")));
    EXPECT_EQ(roll->getStopIndex(), stop);
    ASSERT_GE(frames.pumpUntil([roll] { return roll->isAnimFinished(); }, 900), 0);
}

TEST_F(VYXPopups, ANoTimeRollEndsAtOnceAndBecomesClosable) {
    game_test::setConfigJson(27, "vyx.additional_hero.hero_selection", "roll_time", R"("0s")");
    ASSERT_NO_FATAL_FAILURE(giveHero());
    auto* roll = static_cast<battle::VYXNewUnitPopup*>(showPopup("VYXNewUnitPopup", Page::Params(true)));
    ASSERT_NE(roll, nullptr);
    ASSERT_GE(frames.pumpUntil([roll] { return roll->isAnimFinished(); }, 180), 0);
    EXPECT_EQ(roll->getScrollPos(), roll->getStopPos());
}

TEST_F(VYXPopups, WithoutOfferAndMercenaryThePanelPlacesEnergyDividerAndArmies) {
    ASSERT_NE(open(), nullptr);
    runSeconds(1.5f);
    UIElement* panel = find("__content.UpgradesPanel");
    ASSERT_NE(panel, nullptr);
    const float centre = panel->getAbsPos().x + panel->getSize().x * 0.5f;
    const auto rel = [panel, centre](const char* path) {
        UIElement* item = panel->getChildByPath(path);
        return item ? item->getAbsPos().x + item->getSize().x * 0.5f - centre : -9999.0f;
    };
    EXPECT_FLOAT_EQ(rel("Base.Item_0"), -304.0f);
    EXPECT_FLOAT_EQ(rel("Army.Item_0"), -77.0f);
    EXPECT_FLOAT_EQ(rel("Army.Item_2"), 84.0f);
    EXPECT_FLOAT_EQ(rel("Army.Item_1"), 245.0f);
    EXPECT_EQ(panel->getChildByPath("Base.Item_2"), nullptr);
    EXPECT_EQ(panel->getChildByPath("Army.Item_3"), nullptr);
    EXPECT_NE(panel->getChildByPath("Army.Item_1.Btn"), nullptr) << "the tank is locked";
    EXPECT_EQ(panel->getChildByPath("Army.Item_0.Btn"), nullptr) << "infantry is unlocked: a plate";
}

TEST_F(VYXPopups, HoldingTheEnergyButtonBuysALevelEachFifthOfASecondUntilTheNextIsUnaffordable) {
    game_test::setConfigJson(27, "vyx.bonus", "energy_production",
                             R"([{"energy_production": 50}, {"energy_production": 60, "gears_cost": 1},
            {"energy_production": 70, "gears_cost": 1}, {"energy_production": 80, "gears_cost": 1},
            {"energy_production": 90, "gears_cost": 1}])");
    vyx::setEnergyLevel(1);
    vyx::setGears(2);
    ASSERT_NE(open(), nullptr);
    runSeconds(1.5f);
    UIElement* button = find("__content.UpgradesPanel.Base.Item_0.Btn");
    ASSERT_NE(button, nullptr);
    InputEvent press = test_support::oneFinger(button->getAbsCenter(), 0);
    ASSERT_TRUE(button->dispatchTouch(press));
    runSeconds(0.25f);
    EXPECT_EQ(vyx::getEnergyLevel(), 2u) << "one level after 0.2 s";
    EXPECT_EQ(find("__content.UpgradesPanel.Base.Item_0.Btn"), button) << "still affordable: texts only";
    runSeconds(0.6f);
    EXPECT_EQ(vyx::getEnergyLevel(), 3u) << "the next is unaffordable: the repeat ended";
    EXPECT_EQ(vyx::getGears(), 0u);
    UIElement* grey = find("__content.UpgradesPanel.Base.Item_0.Btn");
    ASSERT_NE(grey, nullptr);
    EXPECT_NE(grey, button) << "rebuilt";
    EXPECT_EQ(grey->findChild("Value")->getProp<UIPText>()->getColor(), 0xFFFF0000u);
    EXPECT_EQ(text("__content.GearsPanel.Value"), "0");
}

TEST_F(VYXPopups, TheTopEnergyLevelShowsItsPlateInPlaceOfAButton) {
    vyx::setEnergyLevel(2);
    ASSERT_NE(open(), nullptr);
    runSeconds(1.5f);
    UIElement* item = find("__content.UpgradesPanel.Base.Item_0");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->findChild("Btn"), nullptr);
    EXPECT_EQ(texts(item->getLastChild()),
              std::vector<std::string>{ui_tools::localize("IDS_COMMON_MAX_SHORT")});
}

TEST_F(VYXPopups, AnUnaffordableTypeWarnsInRedAndAnUnlockPlaysItsCardEffect) {
    ASSERT_NE(open(), nullptr);
    runSeconds(1.5f);
    UIElement* tank = find("__content.UpgradesPanel.Army.Item_1.Btn");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->findChild("Value")->getProp<UIPText>()->getColor(), 0xFFFF0000u);
    EXPECT_EQ(tank->findChild("Value")->getProp<UIPText>()->getText(), "4");
    ASSERT_TRUE(test_support::tapElement(tank));
    EXPECT_STREQ(toast().text.data(), "Warning!");
    EXPECT_FALSE(vyx::isArmyUnlocked(Unit::Type::Tank));

    vyx::setGears(4);
    VYXBattlePage* page = dynamic_cast<VYXBattlePage*>(page_manager::getCurrentPage());
    ASSERT_NE(page, nullptr);
    page->onPopupClosed("RewardPopup", Page::Params());
    tank = find("__content.UpgradesPanel.Army.Item_1.Btn");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->findChild("Value")->getProp<UIPText>()->getColor(), 0xFFFFFFFFu);
    ASSERT_TRUE(test_support::tapElement(tank));
    EXPECT_TRUE(vyx::isArmyUnlocked(Unit::Type::Tank));
    EXPECT_EQ(vyx::getGears(), 0u);
    EXPECT_EQ(find("__content.UpgradesPanel.Army.Item_1.Btn"), nullptr) << "an empty plate";
    UIElement* flash = find("__content.UpgradesPanel.Army.Item_1.Card.AnimCard");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(ui_effects::hasPattern(page->getName(), "NewArmyType_1"));
    runSeconds(0.5f);
    EXPECT_FALSE(flash->isVisible()) << "hidden after 0.4 s";
}

class VYXFullPanelItems : public VYXFullPanel {
protected:
    float fromCentre(const char* path) const {
        UIElement* panel = find("__content.UpgradesPanel");
        UIElement* item = panel ? panel->getChildByPath(path) : nullptr;
        return item ? item->getAbsCenter().x - panel->getAbsCenter().x : -9999.0f;
    }
};

TEST_F(VYXFullPanelItems, AnOfferAndTheMercenaryShiftTheItemsAndAWatchedVideoShowsTheHeroOnce) {
    ASSERT_NE(open(), nullptr);
    runSeconds(1.5f);
    EXPECT_FLOAT_EQ(fromCentre("Base.Item_0"), -423.0f);
    EXPECT_FLOAT_EQ(fromCentre("Base.Item_2"), -235.0f);
    EXPECT_FLOAT_EQ(fromCentre("Army.Item_0"), -57.0f);
    EXPECT_FLOAT_EQ(fromCentre("Army.Item_2"), 104.0f);
    EXPECT_FLOAT_EQ(fromCentre("Army.Item_1"), 265.0f);
    EXPECT_FLOAT_EQ(fromCentre("Army.Item_3"), 426.0f);
    EXPECT_NE(find("__content.UpgradesPanel.Base.Item_2.Btn"), nullptr) << "the no-ads offer's button";

    // The hero is rolled from the player's own T-34.
    ASSERT_NO_FATAL_FAILURE(giveT34(false));
    UIElement* get = find("__content.UpgradesPanel.Army.Item_3.Btn");
    ASSERT_NE(get, nullptr);
    ASSERT_TRUE(test_support::tapElement(get));
    videoAds->end(true, 0.5f);
    ASSERT_GE(frames.pumpUntil([] { return topPopup<battle::VYXNewUnitPopup>() != nullptr; }, 120), 0);
    ASSERT_NE(vyx::getAdsUnit(), nullptr);
    UIElement* item = find("__content.UpgradesPanel.Army.Item_3");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->findChild("Btn"), nullptr) << "no rerolls allowed";
    unsigned marks = 0;
    for (UIElement* card = item->getFirstChild(); card; card = card->getNext())
        for (UIElement* child = card->getFirstChild(); child; child = child->getNext())
            marks += child->getName() == "Power" ? 1u : 0u;
    EXPECT_EQ(marks, vyx::getAdsUnitPower() + 1);

    // The start waits for the packs of every unit the view knows, the hero's
    // among them: the view heard of it from the battlefield.
    auto* roll = topPopup<battle::VYXNewUnitPopup>();
    ASSERT_TRUE(test_support::tapElement(under(roll, "ScreenBtn")));
    ASSERT_GE(frames.pumpUntil([roll] { return roll->isAnimFinished(); }, 900), 0);
    ASSERT_TRUE(test_support::tapElement(under(roll, "ScreenBtn")));
    ASSERT_GE(frames.pumpUntil([] { return topPopup<battle::VYXNewUnitPopup>() == nullptr; }, 120), 0);
    ASSERT_NO_FATAL_FAILURE(startBattle());
}

TEST_F(VYXFullPanelItems, AFailedMercenaryVideoOnlyToasts) {
    ASSERT_NE(open(), nullptr);
    runSeconds(1.5f);
    UIElement* get = find("__content.UpgradesPanel.Army.Item_3.Btn");
    ASSERT_NE(get, nullptr);
    ASSERT_TRUE(test_support::tapElement(get));
    videoAds->end(false, 0.0f);
    ASSERT_GE(frames.pumpUntil([] { return toast().text == "No video is ready. Try again later."; }, 120), 0);
    EXPECT_EQ(vyx::getAdsUnit(), nullptr);
    EXPECT_EQ(topPopup<battle::VYXNewUnitPopup>(), nullptr);
    EXPECT_NE(find("__content.UpgradesPanel.Army.Item_3.Btn"), nullptr);
}

} // namespace
} // namespace vyx_battle_page_test
