// The equipment lists and the selection popup over the entered owner state:
// which pieces a slot lists and in what order, the row of a worn piece and
// the row that leads to the summon, the upgrade grid with its placeholders,
// footer and cells, the inventory cell; the popup's layout, sounds, refusals,
// rebuild on new equipment and a tap while it closes.
#include <cmath>

#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonApi/Summon/summon_feature_type.h"
#include "sources/Features/EquipLogic/UI/Popups/SelectEquipPopup.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "tests/sources/Features/EquipLogic/UI/Popups/equip_popups_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace equip_popups_test {
namespace {

namespace lib = equip_logic::ui::lib;
using equip_logic::ui::SelectEquipPopup;
using gameAPI::Unit;

// Pieces the tests add: tank weapons for the USSR tank (11), which wears the
// crude one (43).
constexpr uint32_t kUntouchedCopy = 901;
constexpr uint32_t kCopyWithPoints = 902;
constexpr uint32_t kStrongerRare = 903;
constexpr uint32_t kTankHead = 904;
constexpr uint32_t kNoFaction = 905;
constexpr uint32_t kInfantryWeapon = 906;
constexpr uint32_t kGermanWeapon = 30;

struct Shown {
    std::string name;
    bool equipFilter = false;
};

class SummonRecorder : public PopupPage {
public:
    static std::vector<Shown>& shown() {
        static std::vector<Shown> list;
        return list;
    }
    bool _validateCreationParam(Params& params) override {
        using Kind = gameAPI::SummonFeatureType;
        shown().push_back({getName(), params.holds<Kind>() && params.getValue<Kind>() == Kind::Equips});
        return true;
    }
};

PopupCreator<game_test::RecordingPopupFor<units_logic::ui::SummonPopup, SummonRecorder>> gSummonPopupCreator{
    "SummonPopup", {3, 3}};

class SelectEquip : public EquipPopups {
protected:
    void SetUp() override {
        EquipPopups::SetUp();
        SummonRecorder::shown().clear();
        addPiece(kUntouchedCopy, Unit::Type::Tank, Unit::EquipSlot::Weapon, Equip::Tier::Crude, 0,
                 Unit::Faction::Ussr, 0);
        addPiece(kCopyWithPoints, Unit::Type::Tank, Unit::EquipSlot::Weapon, Equip::Tier::Crude, 0,
                 Unit::Faction::Ussr, 1);
        addPiece(kStrongerRare, Unit::Type::Tank, Unit::EquipSlot::Weapon, Equip::Tier::Rare, 1,
                 Unit::Faction::Ussr, 0);
        addPiece(kTankHead, Unit::Type::Tank, Unit::EquipSlot::Head, Equip::Tier::Rare, 0,
                 Unit::Faction::Ussr, 0);
        addPiece(kNoFaction, Unit::Type::Tank, Unit::EquipSlot::Weapon, Equip::Tier::Rare, 0,
                 Unit::Faction::Num, 0);
        addPiece(kInfantryWeapon, Unit::Type::Infantry, Unit::EquipSlot::Weapon, Equip::Tier::Rare, 0,
                 Unit::Faction::Ussr, 0);
    }
    static void addPiece(uint32_t uid, Unit::Type type, Unit::EquipSlot slot, Equip::Tier tier,
                         uint32_t grade, Unit::Faction faction, uint32_t points) {
        auto piece = std::make_shared<Equip>();
        ASSERT_TRUE(piece->init(type, slot, tier, grade, faction, 0, uid));
        piece->setGradePoints(points);
        ASSERT_TRUE(PlayerProfile::getInventory().addEquip(piece));
    }
    // The uids a selection list offers, top to bottom; 0 for the summon row.
    static std::vector<uint32_t> listed(const UIElement* scroller) {
        std::vector<std::pair<float, uint32_t>> rows;
        forEachRow(scroller, [&rows](const UIElement* row) {
            const UIElement* card = row->getChild("EquipCard");
            uint32_t uid = 0;
            if (const UIElement* button = row->getChild("Button");
                button && findText(row, "IDS_COMMON_BUTTON_GET"))
                uid = 0;
            else if (card)
                uid = rowUid(row);
            rows.push_back({row->getAbsCenter().y, uid});
        });
        std::sort(rows.begin(), rows.end());
        std::vector<uint32_t> uids;
        for (const auto& [y, uid] : rows)
            uids.push_back(uid);
        return uids;
    }
    static void forEachRow(const UIElement* root, const std::function<void(const UIElement*)>& visit) {
        for (const UIElement* child = root->getFirstChild(); child; child = child->getNext()) {
            if (child->getName() == "TextArea")
                visit(child);
            else
                forEachRow(child, visit);
        }
    }
    // The uid a row's button passes, read by tapping it.
    static uint32_t rowUid(const UIElement* row) {
        lastChosen() = 0;
        test_support::tapElement(const_cast<UIElement*>(row->getChild("Button")));
        return lastChosen();
    }
    static uint32_t& lastChosen() {
        static uint32_t uid = 0;
        return uid;
    }
    static lib::SelectCallback recordChoice() {
        return [](unsigned uid) {
            lastChosen() = uid;
            return true;
        };
    }
    static bool findText(const UIElement* root, const char* key) {
        for (const UIElement* child = root->getFirstChild(); child; child = child->getNext()) {
            const UIPLocalizable* text = child->findProp<UIPLocalizable>();
            if ((text && text->getKey() == key) || findText(child, key))
                return true;
        }
        return false;
    }
    UIElement* keepOnScreen(UIElement* elem) {
        UIElement::getScreen()->addChild(elem);
        mOnScreen.push_back(elem);
        run(1);
        return elem;
    }
    // Rows are filled once they reach the screen, which is small here: the
    // element is moved up across it a little at a time, then put back.
    static void sweepAcrossScreen(UIElement* elem, float height) {
        const glm::vec2 home = elem->getAbsPos();
        for (float y = 0.0f; y > -height; y -= 16.0f)
            elem->setAbsPos({home.x, y});
        elem->setAbsPos(home);
    }
    void TearDown() override {
        for (UIElement* elem : mOnScreen)
            elem->destroy();
        EquipPopups::TearDown();
    }

    std::vector<UIElement*> mOnScreen;
};

TEST_F(SelectEquip, ASlotListsItsKindStrongestFirstWithoutItsOwnPieceOrAnUntouchedCopy) {
    UIElement* list =
        keepOnScreen(lib::listByUnitAndSlot({kTank, Unit::EquipSlot::Weapon, kWornCrudeWeapon},
                                            recordChoice(), glm::vec2(620.0f, 410.0f), glm::vec2(0.0f)));
    EXPECT_EQ(list->getName(), "Scroller");
    sweepAcrossScreen(list, 410.0f);
    // Not 43 itself, nor 901; not the German, faction-less, head or infantry pieces.
    EXPECT_EQ(listed(list), (std::vector<uint32_t>{kStrongerRare, kCopyWithPoints}));
}

TEST_F(SelectEquip, ALongListFillsEachRowWhenItFirstReachesTheScreen) {
    for (uint32_t i = 0; i < 30; ++i)
        addPiece(1000 + i, Unit::Type::Tank, Unit::EquipSlot::Weapon, Equip::Tier::Rare, i % 2,
                 Unit::Faction::Ussr, i);
    UIElement* list =
        keepOnScreen(lib::listByUnitAndSlot({kTank, Unit::EquipSlot::Weapon, kWornCrudeWeapon},
                                            recordChoice(), glm::vec2(620.0f, 410.0f), glm::vec2(0.0f)));
    const auto built = [list] {
        std::vector<std::pair<float, bool>> rows;
        forEachRow(list, [&rows](const UIElement* row) {
            rows.push_back({row->getAbsCenter().y, row->getChild("EquipCard") != nullptr});
        });
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const auto before = built();
    ASSERT_EQ(before.size(), 32u);
    EXPECT_TRUE(std::any_of(before.begin(), before.end(), [](const auto& row) { return row.second; }));
    EXPECT_FALSE(before.back().second) << "a row far below the screen waits";

    // Once each has passed the screen, every row is filled.
    sweepAcrossScreen(list, 32 * 116.0f);
    for (const auto& [y, filled] : built())
        EXPECT_TRUE(filled) << "row at " << y;
}

TEST_F(SelectEquip, NothingFittingGivesTheEpicRowThatLeadsToTheSummon) {
    UIElement* list = keepOnScreen(lib::listByUnitAndSlot({kTank, Unit::EquipSlot::Body, 0}, recordChoice(),
                                                          glm::vec2(620.0f, 365.0f), glm::vec2(0.0f)));
    std::vector<const UIElement*> rows;
    forEachRow(list, [&rows](const UIElement* row) { rows.push_back(row); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(findText(rows[0], "IDS_EQUIPS_SELECT_GOTO_SUMMON"));
    EXPECT_TRUE(findText(rows[0], "IDS_COMMON_BUTTON_GET"));
    const UIElement* card = rows[0]->getChild("EquipCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(game_test::material(card->getChild("Bkg")), "icon_equip_card_bkg_epic");
    test_support::tapElement(const_cast<UIElement*>(rows[0]->getChild("Button")));
    run(2);
    ASSERT_EQ(SummonRecorder::shown().size(), 1u);
    EXPECT_TRUE(SummonRecorder::shown()[0].equipFilter);
}

TEST_F(SelectEquip, APieceWornElsewhereShowsItsWearerAndOffersToPickItUp) {
    UIElement* row = keepOnScreen(lib::_itemForListForSelect(
        PlayerProfile::getInventory().getEquip(kWornHead).get(), recordChoice(), 620.0f));
    EXPECT_NE(row->getChild("UnitCard"), nullptr);
    EXPECT_TRUE(findText(row, "IDS_EQUIPS_SELECT_EQUIPED"));
    EXPECT_TRUE(findText(row, "IDS_EQUIPS_SELECT_PICK_UP"));
    EXPECT_EQ(row->getChild("Button")->getPos(), glm::vec2(204.0f, 18.0f));
    EXPECT_EQ(rowUid(row), kWornHead);
}

TEST_F(SelectEquip, AnUnknownUnitGivesAnEmptyListWithAReport) {
    test_support::logs().expectLog("No unit with uid 999 to choose equipment for");
    UIElement* list = keepOnScreen(lib::listByUnitAndSlot({999, Unit::EquipSlot::Weapon, 0}, recordChoice(),
                                                          glm::vec2(620.0f, 365.0f), glm::vec2(0.0f)));
    EXPECT_EQ(list->getName(), "Scroller");
    std::vector<const UIElement*> rows;
    forEachRow(list, [&rows](const UIElement* row) { rows.push_back(row); });
    EXPECT_TRUE(rows.empty());
}

TEST_F(SelectEquip, TheUpgradeGridFillsRowsOfThreeWithPlaceholdersAndAFooter) {
    struct Case {
        const char* what;
        uint64_t tokens;
        std::vector<uint32_t> extra;
        size_t cells;
        size_t placeholders;
        float footerY;
    };
    // The crude tank weapon's free pieces: 901 and 902 (the rare 903 is of another tier but the same kind).
    const Case cases[] = {
        {"two tokens and four pieces", 5, {907}, 6, 0, 113.0f * 2 + 47.0f},
        {"one piece", 0, {}, 3, 0, 113.0f + 47.0f},
    };
    addPiece(907, Unit::Type::Tank, Unit::EquipSlot::Weapon, Equip::Tier::Crude, 1, Unit::Faction::Ussr, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setOwned(kCommonToken, c.tokens);
        setOwned(kRareToken, c.tokens);
        if (c.tokens == 0)
            for (uint32_t uid : {kCopyWithPoints, kStrongerRare, 907u})
                PlayerProfile::getInventory().removeEquip(uid, 1);
        UIElement* grid = keepOnScreen(lib::listForUpgrade(
            *PlayerProfile::getInventory().getEquip(kWornCrudeWeapon), glm::vec2(341.0f, 536.0f), nullptr,
            nullptr, glm::vec2(0.0f), "IDS_EQUIPS_UPGRADE_EMPTY_LIST"));
        size_t cells = 0;
        size_t placeholders = 0;
        const UIElement* footer = nullptr;
        std::vector<const UIElement*> places;
        std::function<void(const UIElement*)> walk = [&](const UIElement* elem) {
            for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
                if (child->hasProp<UIPCustomData>() && child->getName() == "Empty") {
                    ++cells;
                    places.push_back(child);
                } else if (child->getName() == "Empty" && child->getSize() == glm::vec2(95.0f) &&
                           child->getChild("Image")) {
                    ++placeholders;
                    places.push_back(child);
                } else if (child->getName() == "Empty" && child->getSize() == glm::vec2(95.0f, 80.0f)) {
                    footer = child;
                } else {
                    walk(child);
                }
            }
        };
        walk(grid);
        EXPECT_EQ(cells + placeholders, c.cells);
        EXPECT_EQ(placeholders, c.placeholders + (c.tokens == 0 ? 2 : 0));
        ASSERT_NE(footer, nullptr);
        EXPECT_FLOAT_EQ(footer->getPos().y, c.footerY);
        // Cells and placeholders are centred on their places: the rows stay
        // inside the list's width, a row's cells line up with its
        // placeholders, and the footer's button lies below the last row.
        const UIElement* button = footer->getFirstChild();
        ASSERT_NE(button, nullptr);
        const float left = grid->getAbsPos().x;
        for (size_t k = 0; k < places.size(); ++k) {
            const glm::vec2 top = places[k]->getAbsPos();
            EXPECT_GE(top.x, left) << k;
            EXPECT_LE(top.x + 95.0f, left + 341.0f) << k;
            EXPECT_LE(top.y + 95.0f, button->getAbsPos().y) << k;
            for (size_t j = 0; j < k; ++j) {
                const glm::vec2 other = places[j]->getAbsPos();
                EXPECT_TRUE(std::abs(other.y - top.y) < 1.0f || std::abs(other.y - top.y) >= 95.0f)
                    << j << " " << k;
            }
        }
    }
}

TEST_F(SelectEquip, ARefusedAdditionStillRefreshesTheCountAndFlashes) {
    int asked = 0;
    UIElement* cell = keepOnScreen(lib::_itemForUpgradeList(
        true, kCopyWithPoints,
        [&asked](bool, unsigned, unsigned& chosen, unsigned& total) {
            ++asked;
            chosen = 0;
            total = 5;
            return false;
        },
        nullptr));
    test_support::tapElement(cell);
    run(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(text(cell->getChild("Count")), "5");
    EXPECT_FALSE(cell->getChild("Selected")->isVisible());
    bool flashed = false;
    for (const UIElement* child = cell->getFirstChild(); child; child = child->getNext())
        flashed |= game_test::material(child) == "icon_equip_card_bkg_ascended" && child->getZOrder() == 8;
    EXPECT_TRUE(flashed);
}

TEST_F(SelectEquip, AnInventoryCellOpensThePiecesInfo) {
    UIElement* cell =
        keepOnScreen(lib::itemForInventory(PlayerProfile::getInventory().getEquip(kStrongerRare)));
    EXPECT_EQ(cell->getName(), "Empty");
    ASSERT_NE(cell->getChild("EquipCard"), nullptr);
    test_support::tapElement(cell);
    run(30);
    const auto* info = dynamic_cast<const PopupPage*>(page_manager::getPopup(0, true));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getName(), "EquipInfoPopup");
}

TEST_F(SelectEquip, ThePopupPlacesItsListByWhetherTheSlotIsEmpty) {
    const struct {
        uint32_t equipUid;
        bool text;
        float height;
        float y;
    } cases[] = {{0, true, 365.0f, 58.0f}, {kWornCrudeWeapon, false, 410.0f, 35.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equipUid);
        auto* popup = show<SelectEquipPopup>(
            Page::Params(lib::EquipFilterInfo{kTank, Unit::EquipSlot::Weapon, c.equipUid}));
        ASSERT_NE(popup, nullptr);
        UIElement* paper = popup->getRoot()->findChild("Paper");
        ASSERT_NE(paper, nullptr);
        EXPECT_EQ(findText(paper, "IDS_EQUIPS_SELECT_EMPTY_DESC"), c.text);
        const UIElement* list = paper->getChild("Scroller");
        ASSERT_NE(list, nullptr);
        EXPECT_FLOAT_EQ(list->getSize().y, c.height);
        EXPECT_FLOAT_EQ(list->getPos().y, c.y);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(SelectEquip, APickPutsThePieceOnWithItsSoundsAndASecondTapDuringTheCloseIsIgnored) {
    auto* popup = show<SelectEquipPopup>(
        Page::Params(lib::EquipFilterInfo{kTank, Unit::EquipSlot::Weapon, kWornCrudeWeapon}));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->_onSelect(kStrongerRare));
    EXPECT_EQ(PlayerProfile::getInventory().getEquip(kStrongerRare)->getOnUnitId(), kTank);
    EXPECT_EQ(played(),
              (std::vector<std::string>{"Equipment_Equip_tank_weapon", "Equipment_Equip_Faction_Bonus"}));
    EXPECT_FALSE(popup->_onSelect(kCopyWithPoints));
    EXPECT_EQ(PlayerProfile::getInventory().getEquip(kCopyWithPoints)->getOnUnitId(), 0u);
    run(40);

    // A German piece on the USSR tank: the slot sound alone.
    const size_t before = played().size();
    popup = show<SelectEquipPopup>(
        Page::Params(lib::EquipFilterInfo{kTank, Unit::EquipSlot::Weapon, kStrongerRare}));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->_onSelect(kGermanWeapon));
    const std::vector<std::string> sounds = played();
    EXPECT_EQ(std::vector<std::string>(sounds.begin() + long(before), sounds.end()),
              (std::vector<std::string>{"Equipment_Equip_tank_weapon"}));
}

TEST_F(SelectEquip, ARefusedEquipKeepsThePopupOpenAndNewEquipmentRebuildsTheListOnce) {
    auto* popup = show<SelectEquipPopup>(Page::Params(lib::EquipFilterInfo{999, Unit::EquipSlot::Weapon, 0}));
    ASSERT_NE(popup, nullptr);
    test_support::logs().expectLog("No unit with uid 999 to choose equipment for");
    EXPECT_FALSE(popup->_onSelect(kStrongerRare));
    run(5);
    EXPECT_EQ(page_manager::getPopup(0, true), popup);
    EXPECT_TRUE(played().empty());

    test_support::logs().expectLog("No unit with uid 999 to choose equipment for");
    event::send<game_event::Id::EquipSummoned>();
    UIElement* paper = popup->getRoot()->findChild("Paper");
    int scrollers = 0;
    for (const UIElement* child = paper->getFirstChild(); child; child = child->getNext())
        scrollers += child->getName() == "Scroller";
    EXPECT_EQ(scrollers, 1);
}

TEST_F(SelectEquip, ATapBesideThePopupKeepsItOpen) {
    auto* popup = show<SelectEquipPopup>(
        Page::Params(lib::EquipFilterInfo{kTank, Unit::EquipSlot::Weapon, kWornCrudeWeapon}));
    ASSERT_NE(popup, nullptr);
    for (const char* side : {"ScreenBtn.Left", "ScreenBtn.Right"}) {
        UIElement* area = popup->getRoot()->getChildByPath(side);
        ASSERT_NE(area, nullptr) << side;
        test_support::tap(area);
        run(40);
        EXPECT_EQ(page_manager::getPopup(0, true), popup) << side;
    }
}

TEST_F(SelectEquip, AParameterOfAnotherTypeRefusesTheCreation) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog("Popup creating failed!");
    EXPECT_EQ(show<SelectEquipPopup>(Page::Params(7)), nullptr);
}

} // namespace
} // namespace equip_popups_test
