// The equipment modification popups over the equipment owner: the choice's
// rows (which units, where the pieces sit, a piece already modified), the
// confirmation's refusals and its success (event 250, the result at once),
// and the result's reveal and its sound by tier.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/Api/EquipLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyChooseEquipPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyConfirmPopup.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ModifyResultPopup.h"
#include "sources/Features/WarBase/UI/Popups/war_base_misc_popups.h"
#include "sources/Features/WarBase/View/Buildings/ArsenalView.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/WarBase/UI/war_base_ui_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/popup_stage.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using equip_logic::api::EquipLogic;
using gameAPI::Equip;
using Type = gameAPI::resource::Type;
using war_base::ui::ModifyChooseEquipPopup;
using war_base::ui::ModifyConfirmPopup;
using war_base::ui::ModifyResultPopup;

// The USSR tank 1003 wears a rare body (40, slot 1) and a rare weapon (41,
// slot 3); the USSR tank 1004 wears a modified rare weapon (42).
constexpr uint32_t kWeapon = 41;

class ModifyPopupsTest : public game_test::PopupStageTest<game_test::EquipMedalsTest> {
protected:
    void registerFeatures(bool registered) override {
        EquipLogic::registerFeature(registered);
        units_logic::api::UnitsLogic::registerFeature(registered);
    }
    // Called once the configs are in, before the owner enters: rare tank
    // bodies and weapons get stats with a USSR faction bonus, which the
    // powers of modified pieces read.
    proto_vantor::OwnerEnterResponse ownerState() override {
        plist::Elem body = game_test::configDict(58, "equipment.tank_body").addArray("rare");
        for (int grade = 0; grade < 2; ++grade)
            body.addDict(nullptr).addInt("hp", 1);
        for (const char* kind : {"tank_body", "tank_weapon"}) {
            const plist::Elem grades =
                game_test::configDict(58, std::string("equipment.") + kind).getElem("rare");
            for (unsigned grade = 0; grade < grades.getNumElems(); ++grade)
                grades.getElemAt(grade).addDict("faction_bonuses").addDict("ussr").addInt("hp", 2);
        }
        game_test::sendConfigsApplied({58});
        proto_vantor::OwnerEnterResponse response = EquipMedalsTest::ownerState();
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(
            "profile { units { base_uid: 2000 unit_slots: 10"
            "  units { unit_id: 1003 unit_info { unit_type: T_34 unit_tier: COMMON_UNIT level: 1 } }"
            "  units { unit_id: 1004 unit_info { unit_type: T_34 unit_tier: COMMON_UNIT level: 1 } } }"
            "  inventory { equipments {"
            "    equipments { equipment_info { equip_type: TANK_BODY tier: RARE_EQUIPMENT faction: USSR }"
            "                 count: 1 equipment_id: 40 on_unit_id: 1003 }"
            "    equipments { equipment_info { equip_type: TANK_WEAPON tier: RARE_EQUIPMENT faction: USSR }"
            "                 count: 1 equipment_id: 41 on_unit_id: 1003 }"
            "    equipments { equipment_info { equip_type: TANK_WEAPON tier: RARE_EQUIPMENT faction: USSR"
            "                 is_modified_with_emblem: true } count: 1 equipment_id: 42 on_unit_id: 1004 } } "
            "} }"
            "summon { current_faction: USSR faction_update_timestamp: 999000 }",
            &response));
        return response;
    }
    void SetUp() override {
        EquipMedalsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            startStage({"summon", "warbase_popups", "ui_library_extras", "units_ui"}, /*withEffects=*/true));
        war_base::ui::registerMiscPopups();
        page_manager::gotoPage("WarBaseUIHostPage", Page::Params());
        run(5);
        clearToasts();
        mModified.regEvent<game_event::Id::EquipModified>([this](unsigned uid) { modified.push_back(uid); });
        resource_tool::testing::reset();
    }
    void TearDown() override {
        stopStage();
        resource_tool::testing::reset();
        EquipMedalsTest::TearDown();
        audio::testing::reset();
    }

    // Shows the popup and runs the page's fade of the transition popups.
    template <class T> T* show(const Page::Params& params) { return showFor<T>(params, 30); }
    static UIElement* find(BasePage* page, const char* path) {
        UIElement* elem = page->getRoot()->getChildByPath(path);
        EXPECT_NE(elem, nullptr) << path;
        return elem;
    }
    static const char* top() {
        const Page* popup = page_manager::getPopup(0, true);
        return popup ? popup->getName().c_str() : "";
    }
    // A fresh toaster, enabled over the page on screen.
    static void clearToasts() {
        InGameNotification::destroy();
        InGameNotification::init();
        PageStateEvent record{page_manager::getCurrentPage(), 0};
        event::send<game_event::Id::PageState>(&record);
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        if (const InGameNotification* toaster = InGameNotification::get()) {
            for (const InGameNotification::Item& item : toaster->getQueue())
                texts.emplace_back(item.text.data());
            if (toaster->getToast())
                texts.emplace_back(toaster->getCurrentItem().text.data());
        }
        return texts;
    }
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const auto& instance : audio::testing::instances())
            names.push_back(instance.path.substr(instance.path.rfind('/') + 1));
        return names;
    }

    std::vector<unsigned> modified;

private:
    event::SmartListener mModified;
};

TEST_F(ModifyPopupsTest, RowsHoldTheModifiablePiecesFromTheLeftThenPlaceholders) {
    std::vector<unsigned> chosen;
    auto* popup = show<ModifyChooseEquipPopup>(
        Page::Params(ModifyChooseEquipPopup::OnChoose([&chosen](unsigned uid) { chosen.push_back(uid); })));
    ASSERT_NE(popup, nullptr);
    UIElement* container = find(popup, "Skin.Paper.Scroller")->getFirstChild();
    ASSERT_NE(container, nullptr);
    std::vector<std::vector<float>> rows;
    for (UIElement* row = container->getFirstChild(); row; row = row->getNext()) {
        std::vector<float> xs;
        for (UIElement* place = row->getFirstChild(); place; place = place->getNext())
            if (place->getName() == "EquipCard" || place->getName() == "Placeholder")
                xs.push_back(place->getPos().x);
        // Cards draw above the placeholders, so the siblings are not in x order.
        std::sort(xs.begin(), xs.end());
        rows.push_back(xs);
    }
    // Both tanks wear a modifiable piece; the first one's sit in slots 1 and 3.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(std::find(rows.begin(), rows.end(), std::vector<float>{-134.0f, -8.0f, 118.0f, 244.0f}),
              rows.end());
}

TEST_F(ModifyPopupsTest, AModifiedPieceIsListedButRefusedAndAChoiceCloses) {
    std::vector<unsigned> chosen;
    auto* popup = show<ModifyChooseEquipPopup>(
        Page::Params(ModifyChooseEquipPopup::OnChoose([&chosen](unsigned uid) { chosen.push_back(uid); })));
    ASSERT_NE(popup, nullptr);
    // The pieces' cards: the modified one burns.
    UIElement* modifiedCard = nullptr;
    UIElement* plainCard = nullptr;
    std::vector<UIElement*> stack{find(popup, "Skin.Paper.Scroller")};
    while (!stack.empty()) {
        UIElement* elem = stack.back();
        stack.pop_back();
        if (elem->getName() == "EquipCard")
            (elem->findChild("FireAnim") ? modifiedCard : plainCard) = elem;
        for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            stack.push_back(child);
    }
    ASSERT_NE(modifiedCard, nullptr);
    ASSERT_NE(plainCard, nullptr);
    test_support::tapElement(modifiedCard);
    run(2);
    EXPECT_EQ(toasts(), std::vector<std::string>{ui_tools::localize("IDS_EQUIPS_ALREADY_MODIFIED")});
    EXPECT_STREQ(top(), ModifyChooseEquipPopup::getPageName());
    EXPECT_TRUE(chosen.empty());
    test_support::tapElement(plainCard);
    run(40);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(chosen[0] == kWeapon || chosen[0] == 40u);
    EXPECT_STRNE(top(), ModifyChooseEquipPopup::getPageName());
}

// As the arsenal's modify button opens it: the pick leads to its confirmation.
TEST_F(ModifyPopupsTest, TheArsenalsChoiceOpensThePickedPiecesConfirmation) {
    war_base::view::ArsenalView::openModification();
    run(2);
    auto* popup = dynamic_cast<ModifyChooseEquipPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(popup, nullptr);
    run(40);
    UIElement* plainCard = nullptr;
    std::vector<UIElement*> stack{find(popup, "Skin.Paper.Scroller")};
    while (!stack.empty() && !plainCard) {
        UIElement* elem = stack.back();
        stack.pop_back();
        if (elem->getName() == "EquipCard" && !elem->findChild("FireAnim"))
            plainCard = elem;
        for (UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            stack.push_back(child);
    }
    ASSERT_NE(plainCard, nullptr);
    test_support::tapElement(plainCard);
    run(60);
    auto* confirm = dynamic_cast<ModifyConfirmPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(confirm, nullptr) << top();
    EXPECT_TRUE(confirm->getEquipUid() == kWeapon || confirm->getEquipUid() == 40u) << confirm->getEquipUid();
    EXPECT_EQ(page_manager::findPopup(ModifyChooseEquipPopup::getPageName()), nullptr);
}

TEST_F(ModifyPopupsTest, TooFewEmblemsNotifiesWhateverTheMoney) {
    setOwned(Type::FactionEmblemUssr, 0);
    for (uint64_t money : {0u, 100000u}) {
        setOwned(Type::Money, money);
        clearToasts();
        auto* popup = show<ModifyConfirmPopup>(Page::Params(kWeapon));
        ASSERT_NE(popup, nullptr);
        run(60);
        test_support::tapElement(find(popup, "Screen.Skin.ModifyButton"));
        run(2);
        EXPECT_EQ(toasts(), std::vector<std::string>{ui_tools::localize("IDS_EQUIPS_NOT_ENOUGH_EMBLEMS")});
        EXPECT_EQ(resource_tool::testing::warnings().size(), 0u);
        EXPECT_STREQ(top(), ModifyConfirmPopup::getPageName());
        EXPECT_TRUE(modified.empty());
        popup->closeImmediately();
        run(30);
    }
}

TEST_F(ModifyPopupsTest, EnoughEmblemsButTooLittleMoneyWarnsOfTheMoney) {
    setOwned(Type::FactionEmblemUssr, 5);
    setOwned(Type::Money, 10);
    auto* popup = show<ModifyConfirmPopup>(Page::Params(kWeapon));
    ASSERT_NE(popup, nullptr);
    run(60);
    test_support::tapElement(find(popup, "Screen.Skin.ModifyButton"));
    run(2);
    ASSERT_EQ(resource_tool::testing::warnings().size(), 1u);
    EXPECT_EQ(resource_tool::testing::warnings()[0].getAmount(Type::Money), 200u);
    EXPECT_TRUE(modified.empty());
}

TEST_F(ModifyPopupsTest, SuccessSendsTheEventAndShowsTheResultAtOnce) {
    setOwned(Type::FactionEmblemUssr, 5);
    setOwned(Type::Money, 200);
    auto* popup = show<ModifyConfirmPopup>(Page::Params(kWeapon));
    ASSERT_NE(popup, nullptr);
    run(60);
    test_support::tapElement(find(popup, "Screen.Skin.ModifyButton"));
    EXPECT_EQ(modified, std::vector<unsigned>{kWeapon});
    EXPECT_TRUE(equip(kWeapon)->isModifiedWithEmblem());
    EXPECT_STRNE(top(), ModifyConfirmPopup::getPageName()) << "gone without its hide effect";
    run(30);
    EXPECT_STREQ(top(), ModifyResultPopup::getPageName());
}

TEST_F(ModifyPopupsTest, TheResultSoundFollowsTheTier) {
    struct Case {
        Equip::Tier tier;
        const char* event;
        int rarity;
    };
    const Case cases[] = {{Equip::Tier::Common, "Promote_Common", -1},
                          {Equip::Tier::Rare, "Promote_Rare", 0},
                          {Equip::Tier::RarePlus, "Promote_Rare", 1},
                          {Equip::Tier::EpicPlus, "Promote_Epic", 1},
                          {Equip::Tier::Legendary, "Promote_Legendary", 0},
                          {Equip::Tier::HeroicPlus, "Promote_Heroic", 1},
                          {Equip::Tier::Crude, "Promote_Heroic", 0},
                          {Equip::Tier::Ascended, "Promote_Heroic", 0},
                          {Equip::Tier::AscendedPlus, "Promote_Heroic", 1},
                          {static_cast<Equip::Tier>(40), "Promote_Heroic", 1}};
    for (const Case& c : cases) {
        const ModifyResultPopup::Sound sound = ModifyResultPopup::soundFor(c.tier);
        EXPECT_STREQ(sound.event, c.event) << static_cast<int>(c.tier);
        EXPECT_EQ(sound.rarity, c.rarity) << static_cast<int>(c.tier);
    }
}

TEST_F(ModifyPopupsTest, TheResultRevealsTheNewCardThenThePanel) {
    // The effect starts with the popup, once the page behind has faded.
    ASSERT_TRUE(PopupPage::show(ModifyResultPopup::getPageName(), Page::Params(kWeapon), nullptr));
    ModifyResultPopup* popup = nullptr;
    for (int i = 0; i < 120 && !popup; ++i) {
        frame();
        popup = dynamic_cast<ModifyResultPopup*>(page_manager::getPopup(0, true));
    }
    ASSERT_NE(popup, nullptr);
    struct Sample {
        float at;
        bool prev, cur, panel;
    };
    // Times from the popup's opening.
    const Sample samples[] = {
        {1.5f, true, false, false}, {1.65f, false, true, false}, {2.75f, false, true, true}};
    float now = 0.0f;
    for (const Sample& s : samples) {
        for (; now < s.at; now += 1.0f / 60.0f)
            frame();
        SCOPED_TRACE(s.at);
        EXPECT_EQ(find(popup, "Skin.Prev.EquipCard")->isVisible(), s.prev);
        EXPECT_EQ(find(popup, "Skin.Cur")->isVisible(), s.cur);
        EXPECT_EQ(find(popup, "Skin.Skin")->isVisible(), s.panel);
    }
    EXPECT_FLOAT_EQ(find(popup, "Skin.Cur.EquipCard")->getPos().y, -91.0f);
    const std::vector<std::string> sounds = played();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Promote_Rare"), sounds.end());
}

TEST_F(ModifyPopupsTest, ClosedBeforeTheSoundPlaysNothing) {
    auto* popup = show<ModifyResultPopup>(Page::Params(kWeapon));
    ASSERT_NE(popup, nullptr);
    popup->closeImmediately();
    run(90);
    const std::vector<std::string> sounds = played();
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const std::string& s) { return s.starts_with("Promote_"); }),
              0);
}

} // namespace
