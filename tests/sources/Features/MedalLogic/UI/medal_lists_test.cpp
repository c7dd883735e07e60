// The medal upgrade grid: its cells' places, placeholders and footer, the
// empty state, and what a cell's add and remove buttons change.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/CommonApi/Summon/summon_feature_type.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "tests/sources/Features/MedalLogic/UI/medal_ui_fixture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

namespace medal_ui_test {
namespace {

using gameAPI::resource::Type;

class MedalUpgradeGrid : public MedalUITest {
protected:
    void SetUp() override {
        MedalUITest::SetUp();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        setOwned(Type::MedalTokenCommon, 0);
        setOwned(Type::MedalTokenRare, 0);
        PlayerProfile::getInventory().clear();
    }
    void TearDown() override {
        PlayerProfile::getInventory().clear();
        MedalUITest::TearDown();
    }
    static void setOwned(Type type, uint64_t amount) {
        PlayerProfile::get().setResourceAmount({type, amount});
    }
    static void addMedal(uint32_t uid, uint32_t count) {
        auto medal = std::make_shared<Medal>();
        ASSERT_TRUE(medal->init(Medal::Info(kArtaDef, Tier::Epic, 0, 0), 0, uid));
        medal->setCount(count);
        PlayerProfile::getInventory().addMedal(medal);
    }
    UIElement* grid(lib::UpgradeCallback onAdd = {}, lib::UpgradeCallback onSub = {}) {
        return keep(lib::listForUpgrade(lib::MedalInfo(), glm::vec2(340.0f, 400.0f), std::move(onAdd),
                                        std::move(onSub), glm::vec2(0.0f), "IDS_MEDALS_UPGRADE_EMPTY"));
    }
    // The list's own children, past the scroller's content container.
    static std::vector<UIElement*> cells(const UIElement* list) {
        std::vector<UIElement*> out;
        for (UIElement* child = list->getFirstChild(); child; child = child->getNext())
            if (child->getName() != "_container")
                out.push_back(child);
        return out;
    }
    // (name, custom data kind or -1, position) of every child, in sibling order.
    static std::vector<std::tuple<std::string, int, glm::vec2>> layout(const UIElement* list) {
        std::vector<std::tuple<std::string, int, glm::vec2>> out;
        for (const UIElement* child = list->getFirstChild(); child; child = child->getNext()) {
            if (child->getName() == "_container")
                continue;
            const UIPCustomData* data = child->findProp<UIPCustomData>();
            out.emplace_back(child->getName().data(), data ? int(data->getDataType()) : -1, child->getPos());
        }
        return out;
    }
};

TEST_F(MedalUpgradeGrid, ThreeCellsFillOneRowWithTheFooterBelow) {
    setOwned(Type::MedalTokenCommon, 5);
    setOwned(Type::MedalTokenRare, 2);
    addMedal(31, 3);
    UIElement* list = grid();
    EXPECT_EQ(list->getName(), "ItemsList");
    using Entry = std::tuple<std::string, int, glm::vec2>;
    EXPECT_EQ(layout(list), (std::vector<Entry>{{"Empty", 1, {60.0f, 57.0f}},
                                                {"Empty", 1, {170.0f, 57.0f}},
                                                {"Empty", 0, {280.0f, 57.0f}},
                                                {"Empty", -1, {0.0f, 160.0f}}}));
    const UIElement* medalCell = cells(list)[2];
    EXPECT_EQ(medalCell->findProp<UIPCustomData>()->getValue(), 31);
    EXPECT_EQ(cells(list)[0]->findProp<UIPCustomData>()->getValue(), int(Type::MedalTokenCommon));
    EXPECT_EQ(medalCell->getChildByPath("MedalCard.Count"), nullptr);
}

TEST_F(MedalUpgradeGrid, AnIncompleteRowIsFilledWithPlaceholders) {
    setOwned(Type::MedalTokenRare, 2);
    UIElement* list = grid();
    using Entry = std::tuple<std::string, int, glm::vec2>;
    EXPECT_EQ(layout(list), (std::vector<Entry>{{"Empty", 1, {60.0f, 57.0f}},
                                                {"Empty", -1, {170.0f, 57.0f}},
                                                {"Empty", -1, {280.0f, 57.0f}},
                                                {"Empty", -1, {0.0f, 160.0f}}}));
    EXPECT_FLOAT_EQ(cells(list)[1]->getFirstChild()->getAlpha(), 0.1f);
}

TEST_F(MedalUpgradeGrid, AFourthCellStartsASecondRowThatPlaceholdersFill) {
    setOwned(Type::MedalTokenCommon, 5);
    setOwned(Type::MedalTokenRare, 2);
    addMedal(31, 1);
    addMedal(32, 2);
    // The grid orders medals by power, which reads their grade's stats.
    ASSERT_NO_FATAL_FAILURE(
        installConfig(63, "<key>medals</key><dict><key>arta_orden_def_1</key><dict><key>epic</key><array>"
                          "<dict><key>hp</key><real>4</real></dict></array></dict></dict>"));
    UIElement* list = grid();
    using Entry = std::tuple<std::string, int, glm::vec2>;
    EXPECT_EQ(layout(list), (std::vector<Entry>{{"Empty", 1, {60.0f, 57.0f}},
                                                {"Empty", 1, {170.0f, 57.0f}},
                                                {"Empty", 0, {280.0f, 57.0f}},
                                                {"Empty", 0, {60.0f, 170.0f}},
                                                {"Empty", -1, {170.0f, 170.0f}},
                                                {"Empty", -1, {280.0f, 170.0f}},
                                                {"Empty", -1, {0.0f, 273.0f}}}));
}

TEST_F(MedalUpgradeGrid, NothingToOfferShowsTheCallersTextAndTheGetButton) {
    UIElement* list = grid();
    const UIElement* column = list->getFirstChild();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->getNext(), nullptr);
    std::vector<std::string> keys;
    for (const UIElement* child = column->getFirstChild(); child; child = child->getNext())
        if (const UIPLocalizable* text = child->findProp<UIPLocalizable>(); text && !text->getKey().empty())
            keys.push_back(text->getKey());
    EXPECT_EQ(keys.front(), "IDS_MEDALS_UPGRADE_EMPTY");
}

TEST_F(MedalUpgradeGrid, AddAndRemoveShowTheSelectionOnlyWhenTheCallerTakesIt) {
    setOwned(Type::MedalTokenCommon, 5);
    bool accept = false;
    uint32_t chosen = 0;
    UIElement* list = grid(
        [&](bool isMedal, uint32_t id, uint32_t& selected, uint32_t& total) {
            EXPECT_FALSE(isMedal);
            EXPECT_EQ(id, uint32_t(Type::MedalTokenCommon));
            if (!accept)
                return false;
            selected = ++chosen;
            total = 5;
            return true;
        },
        [&](bool, uint32_t, uint32_t& selected, uint32_t& total) {
            selected = --chosen;
            total = 5;
            return true;
        });
    frame();
    UIElement* cell = cells(list)[0];
    const auto children = [cell] {
        int n = 0;
        for (const UIElement* child = cell->getFirstChild(); child; child = child->getNext())
            ++n;
        return n;
    };
    const int before = children();
    ASSERT_TRUE(test_support::tapElement(cell, cell->getAbsCenter() + glm::vec2(-20.0f, 20.0f)));
    EXPECT_FALSE(cell->getChild("Selected")->isVisible());
    EXPECT_FALSE(cell->getChild("Sub")->isVisible());
    EXPECT_EQ(children(), before);

    accept = true;
    ASSERT_TRUE(test_support::tapElement(cell, cell->getAbsCenter() + glm::vec2(-20.0f, 20.0f)));
    EXPECT_TRUE(cell->getChild("Selected")->isVisible());
    EXPECT_TRUE(cell->getChild("Sub")->isVisible());
    // The flash.
    EXPECT_EQ(children(), before + 1);
    EXPECT_EQ(drawnText(), "1/5");

    ASSERT_TRUE(test_support::tapElement(cell->getChild("Sub")));
    EXPECT_FALSE(cell->getChild("Selected")->isVisible());
    EXPECT_FALSE(cell->getChild("Sub")->isVisible());
    EXPECT_EQ(drawnText(), "5");
}

// A unit of the medal type's class wearing medals, and spare ones, over the
// unit configs and power weights the sort reads.
class MedalSelectList : public MedalUITest {
protected:
    void SetUp() override {
        MedalUITest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installUnitConfigs());
        game_test::sendConfigsApplied({31, 52, 56, 60, 64, 65, 66});
        gameAPI::power_calc::init();
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        ASSERT_NO_FATAL_FAILURE(installConfig(63, kStats));
        PlayerProfile::getInventory().clear();
        PlayerProfile::getUnitsInventory().addUnitSlots(2);
        ASSERT_TRUE(addUnit(kWearer));
        ASSERT_TRUE(addUnit(kOther));
    }
    void TearDown() override {
        PlayerProfile::getInventory().clear();
        gameAPI::power_calc::shutdown();
        MedalUITest::TearDown();
    }

    static constexpr uint32_t kWearer = 500;
    static constexpr uint32_t kOther = 501;
    // hp by tier and grade: the higher, the more power.
    static constexpr const char* kStats =
        "<key>medals</key><dict><key>arta_orden_def_1</key><dict>"
        "<key>rare</key><array><dict><key>hp</key><real>100</real></dict>"
        "<dict><key>hp</key><real>500</real></dict></array>"
        "<key>epic</key><array><dict><key>hp</key><real>100</real></dict></array></dict></dict>";

    // A unit of the type's class and faction.
    static bool addUnit(uint32_t uid) {
        for (int n = 0; n < static_cast<int>(Unit::Name::Num); ++n) {
            const auto name = static_cast<Unit::Name>(n);
            if (Unit::getTypeByName(name) != Medal::getUnitType(kArtaDef) ||
                Unit::getFactionByName(name) != Medal::getFaction(kArtaDef))
                continue;
            Unit unit;
            return unit.initWithUID(name, Unit::Tier(0), 1, uid, &PlayerProfile::getInventory()) &&
                   PlayerProfile::getUnitsInventory().addUnit(unit);
        }
        return false;
    }
    static std::shared_ptr<Medal> addMedal(uint32_t uid, Tier tier, uint32_t grade, uint32_t wearer) {
        auto medal = std::make_shared<Medal>();
        EXPECT_TRUE(medal->init(Medal::Info(kArtaDef, tier, grade, 0), wearer, uid));
        PlayerProfile::getInventory().addMedal(medal);
        return medal;
    }
    UIElement* list(uint32_t currentMedalUid) {
        lib::MedalFilterInfo filter;
        filter.unitUid = kWearer;
        filter.currentMedalUid = currentMedalUid;
        filter.slot = Medal::getSlot(kArtaDef);
        return keep(lib::listForSelect(
            filter, [](uint32_t) { return true; }, glm::vec2(600.0f, 365.0f), glm::vec2(0.0f, 58.0f)));
    }
};

TEST_F(MedalSelectList, UnwornMedalsComeFirstThenPowerThenTier) {
    const auto weak = addMedal(21, Tier::Rare, 0, 0);
    const auto strongWorn = addMedal(22, Tier::Rare, 1, kOther);
    const auto epic = addMedal(23, Tier::Epic, 0, 0);
    ASSERT_GT(strongWorn->getPower(0.0f), weak->getPower(0.0f));
    ASSERT_EQ(epic->getPower(0.0f), weak->getPower(0.0f));
    const UIElement* scroller = list(0);
    EXPECT_EQ(scroller->getName(), "Scroller");
    // The wearer's unit card marks the worn row.
    std::vector<bool> worn;
    std::vector<bool> epicRow;
    for (const UIElement* row = scroller->getFirstChild(); row; row = row->getNext()) {
        if (row->getName() == "_container")
            continue;
        worn.push_back(row->getChild("UnitCard") != nullptr);
        const UIElement* bkg = row->getChildByPath("MedalCard.Bkg");
        epicRow.push_back(bkg && material(bkg) == "icon_equip_card_bkg_epic");
    }
    EXPECT_EQ(worn, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(epicRow, (std::vector<bool>{true, false, false}));
}

TEST_F(MedalSelectList, TheWornMedalsIdenticalTwinIsLeftOut) {
    addMedal(21, Tier::Rare, 0, kWearer);
    addMedal(24, Tier::Rare, 0, 0);
    addMedal(25, Tier::Epic, 0, 0);
    std::vector<bool> epicRow;
    const UIElement* scroller = list(21);
    for (const UIElement* row = scroller->getFirstChild(); row; row = row->getNext())
        if (row->getName() != "_container")
            epicRow.push_back(material(row->getChildByPath("MedalCard.Bkg")) == "icon_equip_card_bkg_epic");
    EXPECT_EQ(epicRow, (std::vector<bool>{true}));
}

TEST_F(MedalSelectList, WithoutCandidatesARowOpensTheMedalSummon) {
    using Kind = gameAPI::SummonFeatureType;
    std::vector<std::pair<std::string, Kind>> opened;
    ui_lib::pages::PageHooks hooks;
    hooks.showPopup = [&opened](const char* name, const UniParam<1024u>& param) {
        opened.emplace_back(name, param.holds<Kind>() ? param.getValue<Kind>() : Kind::Num);
        return true;
    };
    ui_lib::pages::setPageHooks(hooks);
    UIElement* scroller = list(0);
    frame();
    std::vector<UIElement*> found;
    for (UIElement* row = scroller->getFirstChild(); row; row = row->getNext())
        if (row->getName() != "_container")
            found.push_back(row);
    ASSERT_EQ(found.size(), 1u);
    UIElement* button = found[0]->findChild("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(test_support::tapElement(button));
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, Kind>>{{"SummonPopup", Kind::Medals}}));
}

} // namespace
} // namespace medal_ui_test
