#include "sources/Features/EquipLogic/UI/Popups/InventoryPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/props/UIPDestroyCallback.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <string>

namespace inventory_popup {
namespace {

using gameAPI::resource::Type;
using Faction = gameAPI::Unit::Faction;

constexpr const char* kTabGroup = "InventoryTabs";
constexpr glm::vec2 kScrollerSize{827.0f, 485.0f};
constexpr glm::vec2 kRowSize{10.0f, 110.0f};
constexpr float kFirstItemX = -330.0f;
constexpr int kScrollClipLayers = 50;
constexpr unsigned kLastResourceEvent = 226;
constexpr int kSkinZOrder = 1000;
// Over the full-screen skin and everything in it, whose touch walls would
// hide the button and take its taps.
constexpr int kCloseZOrder = 2000;

std::vector<int> categoriesOf(InventoryPopup::Tab tab) {
    switch (tab) {
    case InventoryPopup::All:
        return {0, 1, 4, 5, 6, 3, 2};
    case InventoryPopup::Equip:
        return {3, 2};
    case InventoryPopup::Summon:
        return {1};
    case InventoryPopup::Misc:
        return {0, 4, 5, 6};
    default:
        return {};
    }
}

int unitTypeRank(gameAPI::Unit::Type type) {
    switch (type) {
    case gameAPI::Unit::Type::Tank:
        return 0;
    case gameAPI::Unit::Type::Artillery:
        return 1;
    default:
        return 2;
    }
}

int slotRank(gameAPI::Unit::EquipSlot slot) {
    return slot == gameAPI::Unit::EquipSlot::Weapon ? 0 : int(slot) + 1;
}

int factionRank(Faction faction) {
    switch (faction) {
    case Faction::America:
        return 0;
    case Faction::UnitedKingdom:
        return 1;
    case Faction::Germany:
        return 2;
    case Faction::Ussr:
        return 3;
    default:
        return 4;
    }
}

// The dog tags' markers follow their notification possibility; every kind
// that opens into something shows its marker always.
UIElement* attentionMarker(Type type) {
    namespace res = gameAPI::resource;
    const glm::vec2 pos(40.0f, -40.0f);
    constexpr float kScale = 0.6f;
    switch (type) {
    case Type::RareDogTags:
        return UIPNotification::createForPossibility(51, pos, kScale);
    case Type::EpicDogTags:
        return UIPNotification::createForPossibility(52, pos, kScale);
    case Type::CommanderRareDogTags:
        return UIPNotification::createForPossibility(123, pos, kScale);
    case Type::CommanderEpicDogTags:
        return UIPNotification::createForPossibility(124, pos, kScale);
    default:
        break;
    }
    if (res::isSummonVolume(type) || res::isEquipmentSet(type) || res::isRandomEquipmentSet(type) ||
        res::isFactionEquipmentSet(type) || res::isMedalSet(type) || res::isRandomMedalSet(type) ||
        res::isFactionEmblemSet(type) || res::isRandomFactionEmblemSet(type)) {
        UIElement* marker = UIPNotification::create(pos, kScale);
        UIPNotification::setVisible(marker, true);
        return marker;
    }
    return nullptr;
}

} // namespace
} // namespace inventory_popup

void InventoryPopup::sortEquips(std::vector<EquipPtr>& equips) {
    PowerMemo powers;
    sortEquips(equips, powers);
}

void InventoryPopup::sortEquips(std::vector<EquipPtr>& equips, PowerMemo& powers) {
    using namespace inventory_popup;
    const auto powerOf = [&powers](const EquipPtr& equip) {
        const auto found = powers.find(equip->getUID());
        if (found != powers.end())
            return found->second;
        const uint32_t power = equip->getPower(0.0f);
        powers.emplace(equip->getUID(), power);
        return power;
    };
    std::stable_sort(equips.begin(), equips.end(), [&powerOf](const EquipPtr& a, const EquipPtr& b) {
        if (a->getTier() != b->getTier())
            return a->getTier() > b->getTier();
        if (unitTypeRank(a->getType()) != unitTypeRank(b->getType()))
            return unitTypeRank(a->getType()) < unitTypeRank(b->getType());
        if (slotRank(a->getSlot()) != slotRank(b->getSlot()))
            return slotRank(a->getSlot()) < slotRank(b->getSlot());
        if (a->getGrade() != b->getGrade())
            return a->getGrade() > b->getGrade();
        if (factionRank(a->getFaction()) != factionRank(b->getFaction()))
            return factionRank(a->getFaction()) < factionRank(b->getFaction());
        return powerOf(a) > powerOf(b);
    });
}

void InventoryPopup::sortMedals(std::vector<MedalPtr>& medals) {
    std::stable_sort(medals.begin(), medals.end(), [](const MedalPtr& a, const MedalPtr& b) {
        if (a->getTier() != b->getTier())
            return a->getTier() > b->getTier();
        if (a->getGrade() != b->getGrade())
            return a->getGrade() > b->getGrade();
        return a->getType() > b->getType();
    });
}

InventoryPopup::~InventoryPopup() = default;

void InventoryPopup::_onShow() {
    using namespace inventory_popup;
    for (game_event::Id listed : {game_event::Id::ResourceChanged, game_event::Id::SummonFromInfoPopup,
                                  game_event::Id::EquipSummoned, game_event::Id::MedalsSummoned}) {
        const unsigned short id = event::number(listed);
        regEvent(id,
                 [this, id](void* param) { _onInventoryEvent(id, int(reinterpret_cast<intptr_t>(param))); });
    }
    PopupPage::_onShow();

    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* screen = ui_lib::screen_layer::create(getRoot());
    ui_tools::pushParent(screen);

    UIElement* close = ui_tools::placeInParent(ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _close();
        },
        glm::vec2(34.0f, 32.0f), false));
    close->setAlignAndAnchor(UIElement::Align::TopRight, UIElement::Anchor::Center);
    close->setZOrder(kCloseZOrder);

    UIElement* skin =
        ui_tools::placeInParent(ui_lib::skin::create(screen->getSize(), glm::vec2(0.0f), kSkinZOrder));
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(ui_lib::paper::createInPopupWithSmallBottom(skin));
    ui_tools::pushParent(paper);
    UIElement* scroller =
        ui_tools::placeInParent(ui_lib::empty::create("Scroller", kScrollerSize, {0.0f, -3.0f}));
    scroller->setZOrder(20);

    UIPButton::createGroup(kTabGroup);
    struct TabInfo {
        const char* key;
        float x;
        Tab tab;
    };
    const TabInfo tabs[] = {{"IDS_COMMON_ALL", -311.0f, All},
                            {"IDS_COMMON_EQUIP", -104.0f, Equip},
                            {"IDS_COMMON_SUMMON", 104.0f, Summon},
                            {"IDS_COMMON_MISC", 311.0f, Misc}};
    for (const TabInfo& info : tabs) {
        UIElement* tab = ui_tools::placeInParent(ui_lib::button::createTabSize1WithText(
            info.key,
            [alive = getLivenessToken(), this, tab = info.tab] {
                if (!alive.expired())
                    _onSelectTab(tab);
            },
            kTabGroup, info.x));
        if (tab && info.tab == All)
            tab->getProp<UIPButton>()->setSelected(true);
    }
    ui_tools::popParent();
    ui_tools::popParent();
    ui_tools::popParent();
    ui_tools::clearParents();
    _onSelectTab(All);
}

void InventoryPopup::_initShowUIEffect() {
    // The base makes the skin's screenshot that the items below stand on.
    PopupPage::_initShowUIEffect();
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, 50.0f), false),
                     UIEffectItem("Screen.Skin", glm::vec2(-100.0f, 0.0f), true)},
                    nullptr, 0.0f);
}

void InventoryPopup::_initHideUIEffect() {
    PopupPage::_initHideUIEffect();
    _createUIEffect("HidePopup", {UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.Skin", glm::vec2(100.0f, 0.0f))});
}

void InventoryPopup::_onSelectTab(Tab tab) {
    using namespace inventory_popup;
    mTab = tab;
    UIElement* scroller = getRoot() ? getRoot()->getChildByPath("Screen.Skin.Paper.Scroller") : nullptr;
    if (!scroller)
        return;
    mResourceTypes.clear();
    mEquipUids.clear();
    mMedalUids.clear();

    if (tab == All || tab == Equip) {
        const gameAPI::Inventory& inventory = PlayerProfile::getInventory();
        std::vector<EquipPtr> equips =
            inventory.getEquipsIf([](const EquipPtr& equip) { return equip->getOnUnitId() == 0; });
        _sortFreeEquips(equips);
        for (const EquipPtr& equip : equips)
            mEquipUids.push_back(equip->getUID());
        std::vector<MedalPtr> medals =
            inventory.getMedalsIf([](const MedalPtr& medal) { return medal->getOnUnitId() == 0; });
        sortMedals(medals);
        for (const MedalPtr& medal : medals)
            mMedalUids.push_back(medal->getUID());
    }
    const gameAPI::Resources& resources = PlayerProfile::getResources();
    for (gameAPI::resource::Type type : ui_lib::resources::getInventoryTypes(categoriesOf(tab)))
        if (resources.getAmount(type) != 0)
            mResourceTypes.push_back(type);

    if (UIPDynamicScroller* list = scroller->findProp<UIPDynamicScroller>()) {
        list->reload(0);
        return;
    }
    UIPDynamicScroller* list = scroller->getProp<UIPDynamicScroller>();
    list->setScrollType(UIPDynamicScroller::Vertical, kScrollClipLayers);
    list->setup([this](unsigned row) { return _createRow(row); },
                [this](unsigned row) { return row < getRowCount(); }, 0, false);
}

unsigned InventoryPopup::getRowCount() const {
    const size_t total = mResourceTypes.size() + mMedalUids.size() + mEquipUids.size();
    return unsigned(total / kItemsPerRow) + 1;
}

UIElement* InventoryPopup::_createRow(unsigned row) {
    using namespace inventory_popup;
    UIElement* line = ui_lib::empty::create(kRowSize, glm::vec2(0.0f));
    line->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
    const size_t resources = mResourceTypes.size();
    const size_t medals = mMedalUids.size();
    const size_t total = resources + medals + mEquipUids.size();
    for (size_t k = 0; k < kItemsPerRow; ++k) {
        const size_t i = size_t(row) * kItemsPerRow + k;
        if (i >= total)
            break;
        UIElement* item = i < resources ? _createResourceItem(mResourceTypes[i])
                          : i < resources + medals
                              ? _createInventoryItem(mMedalUids[i - resources], false)
                              : _createInventoryItem(mEquipUids[i - resources - medals], true);
        if (!item)
            continue;
        item->setAlignAndAnchor(UIElement::Align::TopCenter, UIElement::Anchor::TopCenter);
        item->setPos(glm::vec2(kFirstItemX + kItemStep * float(k), 0.0f));
        line->addChild(item);
    }
    // Dropped rows hand their items back to the caches untouched.
    line->getProp<UIPDestroyCallback>()->setCallback(
        [](UIElement* dropped) { dropped->removeAllChildren(false); });
    return line;
}

UIElement* InventoryPopup::_createResourceItem(gameAPI::resource::Type type) {
    const auto found = mResourceItems.find(type);
    if (found != mResourceItems.end())
        return found->second;
    UIElement* item = ui_lib::resources::itemForInventory(type);
    if (UIElement* marker = inventory_popup::attentionMarker(type))
        item->addChild(marker);
    mResourceItems.emplace(type, item);
    return item;
}

UIElement* InventoryPopup::_createInventoryItem(uint32_t uid, bool equip) {
    const gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    if (equip) {
        const EquipPtr piece = inventory.getEquip(uid);
        if (!piece)
            return nullptr;
        UIElement*& item = mEquipItems[{uid, piece->getCount()}];
        if (!item)
            item = equip_logic::ui::lib::itemForInventory(piece);
        return item;
    }
    const MedalPtr medal = inventory.getMedal(uid);
    if (!medal)
        return nullptr;
    UIElement*& item = mMedalItems[{uid, medal->getCount()}];
    if (!item)
        item = medal_logic::ui::lib::itemForInventory(medal);
    return item;
}

UIElement* InventoryPopup::findResourceItem(gameAPI::resource::Type type) const {
    const auto found = mResourceItems.find(type);
    return found == mResourceItems.end() ? nullptr : found->second;
}

UIElement* InventoryPopup::findInventoryItem(uint32_t uid, uint32_t count, bool equip) const {
    const auto& items = equip ? mEquipItems : mMedalItems;
    const auto found = items.find({uid, count});
    return found == items.end() ? nullptr : found->second;
}

void InventoryPopup::_onInventoryEvent(unsigned short id, int param) {
    using namespace inventory_popup;
    if (id == unsigned(game_event::Id::SummonFromInfoPopup)) {
        id = unsigned(game_event::Id::ResourceChanged);
        param = int(gameAPI::resource::Type::EpicSummonVolume);
    }
    if (id == unsigned(game_event::Id::ResourceChanged)) {
        // Negative numbers read as huge ones and are ignored too.
        if (unsigned(param) > kLastResourceEvent)
            return;
        const auto found = mResourceItems.find(gameAPI::resource::Type(param));
        if (found != mResourceItems.end()) {
            UIElement::destroyElement(found->second);
            mResourceItems.erase(found);
        }
        if (mTab == All || mTab == Summon)
            _onSelectTab(mTab);
        return;
    }
    if (mTab == All || mTab == Equip)
        _onSelectTab(mTab);
}

void InventoryPopup::_destroyItems() {
    for (auto* items : {&mMedalItems, &mEquipItems})
        for (auto& [key, item] : *items)
            if (item)
                UIElement::destroyElement(item);
    for (auto& [type, item] : mResourceItems)
        UIElement::destroyElement(item);
    mMedalItems.clear();
    mEquipItems.clear();
    mResourceItems.clear();
}

void InventoryPopup::_onStartClose() {
    _destroyItems();
}

void InventoryPopup::_onClose() {
    _destroyItems();
    PopupPage::_onClose();
}
