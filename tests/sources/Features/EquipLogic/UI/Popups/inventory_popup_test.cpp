// The inventory popup over an entered profile: rows of seven per tab, worn
// items left out, the equipment and medal orders, the resource items'
// attention markers, resource changes that drop a cached item with or
// without a rebuild, ignored event values, a new element for a changed
// count, and the popup's own open sound.
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/UI/Popups/InventoryPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/equip_popups.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "tests/sources/CommonUI/page_engine.h"
#include "tests/sources/CommonUI/popup_context.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace inventory_popup_test {
namespace {

using gameAPI::Equip;
using gameAPI::Medal;
using gameAPI::Unit;
using Type = gameAPI::resource::Type;

// The first kinds of the general category, in its order.
const Type kGeneral[] = {Type::Gold,    Type::Oil,          Type::Steel, Type::PlayerExp,
                         Type::UnitExp, Type::CommanderExp, Type::Money, Type::UnitToken};

std::shared_ptr<Equip> makeEquip(uint32_t uid, Equip::Tier tier, Unit::Type type, Unit::EquipSlot slot,
                                 uint32_t grade, Unit::Faction faction, uint32_t wearer = 0) {
    auto equip = std::make_shared<Equip>();
    EXPECT_TRUE(equip->init(type, slot, tier, grade, faction, wearer, uid)) << uid;
    return equip;
}

std::shared_ptr<Medal> makeMedal(uint32_t uid, Medal::Tier tier, uint32_t grade, int type,
                                 uint32_t wearer = 0) {
    auto medal = std::make_shared<Medal>();
    EXPECT_TRUE(medal->init(Medal::Info(Medal::Type(type), tier, grade, 0), wearer, uid)) << uid;
    return medal;
}

class Inventory : public popup_test::PopupInContext {
protected:
    void SetUp() override {
        PopupInContext::SetUp();
        equip_logic::ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(game_test::installModelConfigs());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }
    static void give(Type type, uint64_t amount) { PlayerProfile::get().setResourceAmount({type, amount}); }
    static gameAPI::Inventory& inventory() { return PlayerProfile::getInventory(); }

    InventoryPopup* open() {
        InventoryPopup* popup = openPopup<InventoryPopup>();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static UIPDynamicScroller* list(InventoryPopup* popup) {
        UIElement* scroller = popup->getRoot()->getChildByPath("Screen.Skin.Paper.Scroller");
        return scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    }
    static int itemsInRow(InventoryPopup* popup, int row) {
        const UIElement* line = list(popup)->findItem(row);
        if (!line)
            return -1;
        int count = 0;
        for (const UIElement* child = line->getFirstChild(); child; child = child->getNext())
            ++count;
        return count;
    }
    static void send167(int type) {
        event::sendEvent(event::number(game_event::Id::ResourceChanged),
                         reinterpret_cast<void*>(intptr_t(type)));
    }
};

TEST_F(Inventory, NothingOwnedGivesOneEmptyRowPerTab) {
    InventoryPopup* popup = open();
    ASSERT_NE(list(popup), nullptr);
    for (auto tab :
         {InventoryPopup::All, InventoryPopup::Equip, InventoryPopup::Summon, InventoryPopup::Misc}) {
        popup->_onSelectTab(tab);
        EXPECT_EQ(popup->getRowCount(), 1u) << tab;
        EXPECT_EQ(list(popup)->getNumItems(), 1u) << tab;
        EXPECT_EQ(itemsInRow(popup, 0), 0) << tab;
    }
}

TEST_F(Inventory, ItemsFillRowsOfSeven) {
    struct Case {
        int items;
        unsigned rows;
        int inLastRow;
    };
    const Case cases[] = {{7, 2, 0}, {8, 2, 1}};
    for (const Case& c : cases) {
        for (int i = 0; i < 8; ++i)
            give(kGeneral[i], i < c.items ? 5 : 0);
        InventoryPopup* popup = open();
        ASSERT_EQ(popup->getRowCount(), c.rows) << c.items;
        EXPECT_EQ(itemsInRow(popup, 0), 7) << c.items;
        EXPECT_EQ(itemsInRow(popup, int(c.rows) - 1), c.inLastRow) << c.items;
        popup->closeImmediately();
        runFrames(2);
    }
}

TEST_F(Inventory, TabsListTheirCategoriesThenFreeMedalsThenFreeEquipment) {
    give(Type::Gold, 10);
    give(Type::EpicSummonVolume, 2);
    give(Type::RareUpgradeToken, 3);
    inventory().addEquip(
        makeEquip(11, Equip::Tier::Epic, Unit::Type::Tank, Unit::EquipSlot::Head, 0, Unit::Faction::Num));
    inventory().addEquip(makeEquip(12, Equip::Tier::Heroic, Unit::Type::Tank, Unit::EquipSlot::Head, 0,
                                   Unit::Faction::Num, 77));
    inventory().addMedal(makeMedal(21, Medal::Tier::Rare, 0, 3));
    inventory().addMedal(makeMedal(22, Medal::Tier::Epic, 0, 3, 77));
    InventoryPopup* popup = open();
    struct Case {
        InventoryPopup::Tab tab;
        std::vector<Type> resources;
        bool items;
    };
    const Case cases[] = {
        {InventoryPopup::All, {Type::Gold, Type::EpicSummonVolume, Type::RareUpgradeToken}, true},
        {InventoryPopup::Equip, {Type::RareUpgradeToken}, true},
        {InventoryPopup::Summon, {Type::EpicSummonVolume}, false},
        {InventoryPopup::Misc, {Type::Gold}, false},
    };
    for (const Case& c : cases) {
        popup->_onSelectTab(c.tab);
        EXPECT_EQ(popup->getResourceTypes(), c.resources) << c.tab;
        // Worn pieces never appear.
        EXPECT_EQ(popup->getEquipUids(), c.items ? std::vector<uint32_t>{11} : std::vector<uint32_t>{})
            << c.tab;
        EXPECT_EQ(popup->getMedalUids(), c.items ? std::vector<uint32_t>{21} : std::vector<uint32_t>{})
            << c.tab;
    }
    // Resources, then medals, then equipment along the row.
    popup->_onSelectTab(InventoryPopup::All);
    const UIElement* row = list(popup)->findItem(0);
    ASSERT_NE(row, nullptr);
    std::map<float, std::string> byX;
    for (const UIElement* child = row->getFirstChild(); child; child = child->getNext())
        byX[child->getPos().x] = child->getName().data();
    std::vector<std::string> names;
    for (const auto& [x, name] : byX)
        names.push_back(name);
    const auto item = [](Type type) { return "Inventory_" + std::to_string(int(type)); };
    EXPECT_EQ(names, std::vector<std::string>({item(Type::Gold), item(Type::EpicSummonVolume),
                                               item(Type::RareUpgradeToken), "Empty", "Empty"}));
}

TEST_F(Inventory, ResourceItemsCarryTheirAttentionMarkers) {
    constexpr uint32_t kNone = UIPNotification::kNoPossibility;
    struct Case {
        Type type;
        bool marked;
        uint32_t possibility;
        bool shown;
    };
    const Case cases[] = {
        {Type::Gold, false, kNone, false},
        {Type::EpicSummonVolume, true, kNone, true},
        {Type::RareDogTags, true, 51, false},
        {Type::EpicDogTags, true, 52, false},
        {Type::CommanderRareDogTags, true, 123, false},
        {Type::CommanderEpicDogTags, true, 124, false},
        {Type(39), true, kNone, true},
        {Type(120), true, kNone, true},
        {Type::MedalTokenRare, false, kNone, false},
        {Type::FactionEmblemUssr, false, kNone, false},
    };
    for (const Case& c : cases)
        give(c.type, 1);
    InventoryPopup* popup = open();
    for (const Case& c : cases) {
        const UIElement* item = popup->findResourceItem(c.type);
        ASSERT_NE(item, nullptr) << int(c.type);
        const UIElement* marker = item->getChild("Notification");
        ASSERT_EQ(marker != nullptr, c.marked) << int(c.type);
        if (!marker)
            continue;
        EXPECT_EQ(marker->findProp<UIPNotification>()->getPossibility(), c.possibility) << int(c.type);
        EXPECT_EQ(marker->findProp<UIPNotification>()->isLit(), c.shown) << int(c.type);
        EXPECT_EQ(marker->getPos(), glm::vec2(40.0f, -40.0f));
    }
}

TEST_F(Inventory, EquipmentOrder) {
    using T = Unit::Type;
    using S = Unit::EquipSlot;
    using F = Unit::Faction;
    const auto tier = Equip::Tier::Epic;
    // Expected order; each differs from the one before in one key.
    std::vector<std::shared_ptr<Equip>> expected = {
        makeEquip(1, Equip::Tier::Heroic, T::Infantry, S::Head, 0, F::Num),
        makeEquip(2, tier, T::Tank, S::Weapon, 1, F::America),
        makeEquip(3, tier, T::Tank, S::Weapon, 0, F::America),
        makeEquip(4, tier, T::Tank, S::Weapon, 0, F::UnitedKingdom),
        makeEquip(5, tier, T::Tank, S::Weapon, 0, F::Germany),
        makeEquip(6, tier, T::Tank, S::Weapon, 0, F::Ussr),
        makeEquip(7, tier, T::Tank, S::Weapon, 0, F::Num),
        makeEquip(8, tier, T::Tank, S::Head, 0, F::Num),
        makeEquip(9, tier, T::Tank, S::Body, 0, F::Num),
        makeEquip(10, tier, T::Tank, S::Track, 0, F::Num),
        makeEquip(11, tier, T::Artillery, S::Head, 0, F::Num),
        makeEquip(12, tier, T::Infantry, S::Head, 0, F::Num),
    };
    std::vector<std::shared_ptr<Equip>> shuffled(expected.rbegin(), expected.rend());
    std::swap(shuffled[2], shuffled[7]);
    InventoryPopup::sortEquips(shuffled);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shuffled[i]->getUID(), expected[i]->getUID()) << i;
}

TEST_F(Inventory, EqualPiecesAreOrderedByPower) {
    // The model configs give a common tank helmet a bonus for the ussr;
    // power counts its hit points.
    ASSERT_NO_FATAL_FAILURE(game_test::installUnitConfigs());
    game_test::setConfigFloat(65, "attr_power_coefs_by_class.tank", "hp", 1.0f);
    gameAPI::power_calc::loadCoefs();
    auto plain =
        makeEquip(1, Equip::Tier::Common, Unit::Type::Tank, Unit::EquipSlot::Head, 0, Unit::Faction::Ussr);
    auto modified =
        makeEquip(2, Equip::Tier::Common, Unit::Type::Tank, Unit::EquipSlot::Head, 0, Unit::Faction::Ussr);
    modified->setModifiedWithEmblem();
    ASSERT_NE(plain->getPower(0.0f), modified->getPower(0.0f));
    const uint32_t stronger = plain->getPower(0.0f) > modified->getPower(0.0f) ? 1 : 2;
    for (bool plainFirst : {true, false}) {
        std::vector<std::shared_ptr<Equip>> pieces =
            plainFirst ? std::vector<std::shared_ptr<Equip>>{plain, modified}
                       : std::vector<std::shared_ptr<Equip>>{modified, plain};
        InventoryPopup::sortEquips(pieces);
        EXPECT_EQ(pieces[0]->getUID(), stronger);
    }
}

TEST_F(Inventory, MedalOrder) {
    std::vector<std::shared_ptr<Medal>> expected = {
        makeMedal(1, Medal::Tier::Epic, 0, 0),    makeMedal(2, Medal::Tier::Rare, 2, 0),
        makeMedal(3, Medal::Tier::Rare, 1, 5),    makeMedal(4, Medal::Tier::Rare, 1, 4),
        makeMedal(5, Medal::Tier::Common, 3, 23),
    };
    std::vector<std::shared_ptr<Medal>> shuffled(expected.rbegin(), expected.rend());
    InventoryPopup::sortMedals(shuffled);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shuffled[i]->getUID(), expected[i]->getUID()) << i;
}

TEST_F(Inventory, ResourceChangeDropsTheCachedItemRebuildingOnlyAllAndSummon) {
    give(Type::Gold, 10);
    give(Type::Oil, 10);
    InventoryPopup* popup = open();
    popup->_onSelectTab(InventoryPopup::Misc);
    UIElement* row = list(popup)->findItem(0);
    ASSERT_NE(popup->findResourceItem(Type::Gold), nullptr);
    ASSERT_EQ(itemsInRow(popup, 0), 2);
    send167(int(Type::Gold));
    EXPECT_EQ(popup->findResourceItem(Type::Gold), nullptr);
    EXPECT_EQ(list(popup)->findItem(0), row);
    EXPECT_EQ(itemsInRow(popup, 0), 1);

    popup->_onSelectTab(InventoryPopup::All);
    UIElement* gold = popup->findResourceItem(Type::Gold);
    ASSERT_NE(gold, nullptr);
    send167(int(Type::Gold));
    EXPECT_NE(popup->findResourceItem(Type::Gold), nullptr);
    EXPECT_EQ(itemsInRow(popup, 0), 2);

    // Values past the last kind change nothing.
    UIElement* oil = popup->findResourceItem(Type::Oil);
    for (int value : {227, 500, -1}) {
        send167(value);
        EXPECT_EQ(popup->findResourceItem(Type::Oil), oil) << value;
    }
}

TEST_F(Inventory, ASummonFromAnInfoPopupCountsAsAnEpicVolumeChange) {
    give(Type::EpicSummonVolume, 2);
    InventoryPopup* popup = open();
    ASSERT_NE(popup->findResourceItem(Type::EpicSummonVolume), nullptr);
    popup->_onSelectTab(InventoryPopup::Equip);
    event::send<game_event::Id::SummonFromInfoPopup>();
    EXPECT_EQ(popup->findResourceItem(Type::EpicSummonVolume), nullptr);
    popup->_onSelectTab(InventoryPopup::Summon);
    event::send<game_event::Id::SummonFromInfoPopup>();
    EXPECT_NE(popup->findResourceItem(Type::EpicSummonVolume), nullptr);
    EXPECT_EQ(itemsInRow(popup, 0), 1);
}

TEST_F(Inventory, ChangedCountGetsANewElement) {
    auto medal = makeMedal(21, Medal::Tier::Rare, 0, 3);
    inventory().addMedal(medal);
    InventoryPopup* popup = open();
    UIElement* before = popup->findInventoryItem(21, 1, false);
    ASSERT_NE(before, nullptr);
    medal->setCount(2);
    event::send<game_event::Id::MedalsSummoned>();
    UIElement* after = popup->findInventoryItem(21, 2, false);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(popup->findInventoryItem(21, 1, false), before);
    EXPECT_EQ(list(popup)->findItem(0)->getFirstChild(), after);
}

TEST_F(Inventory, TheCloseButtonClosesAndDestroysTheCachedItems) {
    give(Type::Gold, 10);
    InventoryPopup* popup = open();
    ASSERT_NE(popup->findResourceItem(Type::Gold), nullptr);
    // The close button sits over the full-screen skin, which takes every
    // touch on its area.
    runFrames(20);
    test_support::tap(popup->getRoot()->getChildByPath("Screen.CloseBtn"));
    runFrames(20);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

// Over the page engine, whose sound banks are loaded; without an owner the
// profile reports itself not ready and the popup shows nothing.
class InventorySound : public page_test::PageEngine {
protected:
    void SetUp() override {
        PageEngine::SetUp();
        equip_logic::ui::registerPopups();
    }
};

TEST_F(InventorySound, OpeningPlaysTheEquipmentSound) {
    test_support::logs().expectLog(test_support::checkReport("!\"PlayerProfile is not ready!\""));
    const size_t before = playedCount();
    ASSERT_TRUE(PopupPage::show(InventoryPopup::getPageName(), nullptr));
    run(3);
    // The ambience may start beside it, with no page under the popup.
    const std::vector<std::string> sounds = played(before);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "event:/UI/Open_Equipment"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "event:/UI/Global_Popup_Open"), 0);
}

} // namespace
} // namespace inventory_popup_test
