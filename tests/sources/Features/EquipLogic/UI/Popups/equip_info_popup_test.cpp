// The equipment info popup: its frame, card stars and buttons for an unworn
// and a worn piece, the disabled actions, taking a piece off and the events
// that follow, the toast on a modified piece, the delayed close behind the
// modification and upgrade popups, and taking a piece from a plain or a
// faction set.
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/EquipLogic/UI/Popups/EquipInfoPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/UpgradeEquipPopup.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/EquipLogic/UI/Popups/equip_popups_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace equip_popups_test {
namespace {

using equip_logic::ui::EquipInfoPopup;

class EquipInfo : public EquipPopups {
protected:
    void SetUp() override {
        EquipPopups::SetUp();
        RecordingPopup::opened().clear();
    }
    EquipInfoPopup* open(const Page::Params& params) { return show<EquipInfoPopup>(params); }
    static bool isShown(const char* name) {
        for (unsigned i = 0; i < PopupPage::kMaxPopups; ++i)
            if (const Page* popup = page_manager::getPopup(i, true); popup && popup->getName() == name)
                return true;
        return false;
    }
    static std::vector<std::string> childNames(const UIElement* elem) {
        std::vector<std::string> names;
        for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
            names.emplace_back(child->getName().data());
        return names;
    }
    static bool hasMarker(const UIElement* button) { return button && button->findChild("Notification"); }
};

TEST_F(EquipInfo, UnwornAndWornPiecesGetTheirFrames) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    EquipInfoPopup* plain = open(Page::Params(equip(kPlainCommon)));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRoot()->getChild("Skin")->getSize(), glm::vec2(696.0f, 490.0f));
    EXPECT_EQ(plain->getRoot()->getChildByPath("Skin.Buttons"), nullptr);
    for (const char* path : {"Skin.Paper.EquipCard", "Skin.Paper.AttributesList", "Skin.Paper.OverallPower",
                             "Skin.Paper.DescPanel.Text"})
        EXPECT_NE(plain->getRoot()->getChildByPath(path), nullptr) << path;
    // Grade 0 below the numbered tiers still shows the grade's empty stars.
    const UIElement* stars = plain->getRoot()->getChildByPath("Skin.Paper.EquipCard.Stars");
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->isHidden());
    EXPECT_EQ(childNames(stars).size(), Equip::cfg_getMaxGrade(Equip::Tier::Common));
    plain->closeImmediately();
    run(2);

    ASSERT_NE(equip(kWornHead), nullptr);
    EquipInfoPopup* worn = open(Page::Params(equip(kWornHead)));
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->getRoot()->getChild("Skin")->getSize(), glm::vec2(696.0f, 561.0f));
    EXPECT_EQ(childNames(worn->getRoot()->getChildByPath("Skin.Buttons")),
              (std::vector<std::string>{"ModifyButton", "Empty", "UpgradeButton", "Empty", "Button"}));
    EXPECT_FALSE(worn->getRoot()->getChildByPath("Skin.Buttons.ModifyButton")->isDisabled());
    EXPECT_FALSE(worn->getRoot()->getChildByPath("Skin.Buttons.UpgradeButton")->isDisabled());

    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_FALSE(PopupPage::show(EquipInfoPopup::getPageName(), Page::Params(kWornHead), nullptr));
}

TEST_F(EquipInfo, ActionsThatCannotRunAreDisabledWithoutMarker) {
    const struct {
        const char* why;
        uint32_t uid;
        const char* button;
    } cases[] = {
        {"crude has no modification price", kWornCrudeWeapon, "Skin.Buttons.ModifyButton"},
        {"rare grade 1 is the last step", kWornLastStep, "Skin.Buttons.UpgradeButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EquipInfoPopup* popup = open(Page::Params(equip(c.uid)));
        ASSERT_NE(popup, nullptr);
        const UIElement* button = popup->getRoot()->getChildByPath(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isDisabled());
        EXPECT_FALSE(hasMarker(button));
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(EquipInfo, TakingOffIgnoresTheEventsThatFollow) {
    EquipInfoPopup* popup = open(Page::Params(equip(kWornHead)));
    ASSERT_NE(popup, nullptr);
    const size_t before = audio::testing::instances().size();
    popup->_onUnequip();
    EXPECT_EQ(popup->getEquip(), nullptr);
    EXPECT_EQ(equip(kWornHead)->getOnUnitId(), 0u);
    ASSERT_GT(audio::testing::instances().size(), before);
    EXPECT_EQ(audio::testing::instances().back().path, "event:/Equipment/Equipment_Unequip_Infantry");
    run(60);
    EXPECT_FALSE(isShown(EquipInfoPopup::getPageName()));
}

TEST_F(EquipInfo, EventsOfOthersAreIgnoredAndAnEmptiedSlotCloses) {
    EquipInfoPopup* popup = open(Page::Params(equip(kWornHead)));
    ASSERT_NE(popup, nullptr);
    const UIElement* card = popup->getRoot()->getChildByPath("Skin.Paper.EquipCard");
    event::send<game_event::Id::EquipGradeUpgraded>(kWornLastStep);
    event::send<game_event::Id::UnitEquipmentChanged>(kTank);
    EXPECT_EQ(popup->getRoot()->getChildByPath("Skin.Paper.EquipCard"), card) << "not rebuilt";
    event::send<game_event::Id::EquipGradeUpgraded>(kWornHead);
    EXPECT_NE(popup->getRoot()->getChildByPath("Skin.Paper.EquipCard"), card) << "rebuilt";

    ASSERT_TRUE(units_logic::api::UnitsLogic::get()->takeOffEquip(kInfantry, kWornHead));
    run(60);
    EXPECT_FALSE(isShown(EquipInfoPopup::getPageName())) << "nothing left in the slot";
}

TEST_F(EquipInfo, ModifyAndUpgradeOpenTheirPopupsAndCloseBehind) {
    // A modified piece only says so.
    EquipInfoPopup* modified = open(Page::Params(equip(kModified)));
    ASSERT_NE(modified, nullptr);
    modified->_onModify();
    EXPECT_TRUE(RecordingPopup::opened().empty());
    modified->closeImmediately();
    run(2);

    EquipInfoPopup* popup = open(Page::Params(equip(kWornHead)));
    ASSERT_NE(popup, nullptr);
    popup->_onModify();
    run(2);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "ModifyConfirmPopup");
    EXPECT_EQ(RecordingPopup::opened()[0].uid, kWornHead);
    EXPECT_TRUE(isShown(EquipInfoPopup::getPageName())) << "still there within 0.3 s";
    run(40);
    EXPECT_FALSE(isShown(EquipInfoPopup::getPageName()));

    popup = open(Page::Params(equip(kWornHead)));
    ASSERT_NE(popup, nullptr);
    popup->_onGradeUp();
    run(40);
    EXPECT_TRUE(isShown(equip_logic::ui::UpgradeEquipPopup::getPageName()));
    EXPECT_FALSE(isShown(EquipInfoPopup::getPageName()));
}

TEST_F(EquipInfo, ModifyOnAModifiedPieceToasts) {
    Page page;
    PageStateEvent shown{&page, 0};
    event::send<game_event::Id::PageState>(&shown);
    EquipInfoPopup* popup = open(Page::Params(equip(kModified)));
    ASSERT_NE(popup, nullptr);
    popup->_onModify();
    const InGameNotification* toasts = InGameNotification::get();
    ASSERT_NE(toasts, nullptr);
    const std::string text = toasts->getQueue().empty() ? toasts->getCurrentItem().text.data()
                                                        : toasts->getQueue().back().text.data();
    EXPECT_EQ(text, ui_tools::localize("IDS_EQUIPS_ALREADY_MODIFIED"));
    PageStateEvent gone{&page, 1};
    event::send<game_event::Id::PageState>(&gone);
}

TEST_F(EquipInfo, TakingFromASetDrawsGradeZeroAndKeepsOnlyAFactionSetsFaction) {
    const struct {
        const char* why;
        gameAPI::Unit::Faction faction;
        ResourceType set;
        bool badge;
    } cases[] = {
        {"a plain set", static_cast<gameAPI::Unit::Faction>(6), static_cast<ResourceType>(39), false},
        {"a faction set", gameAPI::Unit::Faction::Ussr, static_cast<ResourceType>(176), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RecordingPopup::opened().clear();
        const uint64_t sets = owned(c.set);
        ASSERT_GT(sets, 0u);
        const Equip::Info offered(gameAPI::Unit::Type::Infantry, gameAPI::Unit::EquipSlot::Head,
                                  Equip::Tier::Common, c.faction, false, 2);
        EquipInfoPopup* popup = open(Page::Params(EquipInfoPopup::SummonFromSetInfo{offered}));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getShownGrade(), 0);
        EXPECT_EQ(childNames(popup->getRoot()->getChildByPath("Skin.Buttons")),
                  std::vector<std::string>{"Button"});

        popup->_onSummon();
        run(3);
        UIElement* hostElem =
            ui_lib::text::create("Host", "", glm::vec2(100.0f), ui_lib::text::Info(), glm::vec2(0.0f), true);
        UIElement* name = ui_lib::_createTextTemplElem("colorfull_equip_name", hostElem->getProp<UIPText>());
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->findChild("Badge") != nullptr, c.badge);
        name->destroy();
        hostElem->destroy();
        const std::vector<UIElement*> buttons = dialogButtons();
        ASSERT_EQ(buttons.size(), 2u);
        takeActions();
        test_support::tapElement(buttons[0]);
        run(5);
        EXPECT_EQ(owned(c.set), sets - 1);
        ASSERT_EQ(RecordingPopup::opened().size(), 1u);
        ASSERT_EQ(RecordingPopup::opened()[0].items.size(), 1u);
        const Equip::Info taken = RecordingPopup::opened()[0].items[0].getEquip();
        EXPECT_EQ(taken.grade, 0u);
        if (c.badge)
            EXPECT_EQ(taken.faction, c.faction);
        else
            EXPECT_LE(int(taken.faction), 3) << "drawn from 0..3";
        // The server applies the same set: its resource, the infantry head and the faction drawn.
        EXPECT_EQ(takeActions(), std::vector<std::string>{
                                     "5 5 resource_type: " + std::to_string(int(c.set) + 1) +
                                     " equip_type: 1 faction: " + std::to_string(int(taken.faction) + 1)});
        EXPECT_FALSE(isShown(EquipInfoPopup::getPageName()));
        PopupPage::closeAllPopups();
        run(3);
    }
}

} // namespace
} // namespace equip_popups_test
