#include "sources/Features/Shop/Api/Logics/ShopBySoft.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/percent.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/shop.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Shop/Api/Logics/ShopAccelerator.h"
#include "sources/Features/Shop/Api/Logics/shop_checks.h"
#include "sources/Features/Shop/Api/Shop.h"
#include "sources/Features/Shop/Api/shop_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace shop::api {
namespace {

using gameAPI::RewardItem;

constexpr int kMaxAmount = 9999;
constexpr float kRetryDelay = 3.0f;
// Remote configs of the locked slots, by shop type; the faction campaign
// shop has none.
constexpr std::array<int, 4> kLockedSlotsConfigs = {50, 47, 51, 46};
// Sorts rewards without resources after every resource kind.
constexpr int kNoResourceType = 227;

std::unique_ptr<ShopBySoft>& madeForTest() {
    static std::unique_ptr<ShopBySoft> instance;
    return instance;
}

bool isValidType(ShopBySoft::ShopType type) {
    return VANTOR_CHECK_ENUM(ShopType, type, ShopBySoft::ShopType::Num);
}

bool isValidAmount(int amount) {
    if (amount < 1) {
        TOLMAR_SOFT_ASSERT_MSG(!"amount"
                                " less than "
                                "1",
                               "value '%d'", amount);
        return false;
    }
    if (amount > kMaxAmount) {
        TOLMAR_SOFT_ASSERT_MSG(!"amount"
                                " greater than "
                                "9999",
                               "value '%d'", amount);
        return false;
    }
    return true;
}

// The power of the reward's first item of a kind, for the slot order.
uint32_t firstItemPower(const std::vector<RewardItem>& items) {
    const RewardItem& item = items.front();
    switch (item.getType()) {
    case RewardItem::Type::Unit:
        return gameAPI::Unit::calcPower(item.getUnit().name, item.getUnit().tier, 1,
                                        gameAPI::ParameterResearches::getEmpty(), String(), 0, 0);
    case RewardItem::Type::Equipment:
        return item.getEquip().getPower(0);
    case RewardItem::Type::Commander:
        return gameAPI::Commander::getPower(item.getCommander().name, item.getCommander().tier, 1);
    default:
        return 0;
    }
}

int firstResourceType(const gameAPI::Reward& reward) {
    const gameAPI::Resources resources = reward.getResources();
    return resources.size() ? static_cast<int>(resources.entries().front().type) : kNoResourceType;
}

// More items of the kind first, then the stronger first item; 0 when the kind
// does not decide.
int compareByKind(const ShopBySoft::Slot& a, const ShopBySoft::Slot& b, RewardItem::Type kind) {
    const std::vector<RewardItem> itemsA = a.reward.getItemsByType(kind);
    const std::vector<RewardItem> itemsB = b.reward.getItemsByType(kind);
    if (itemsA.size() != itemsB.size())
        return itemsA.size() > itemsB.size() ? -1 : 1;
    if (itemsA.empty())
        return 0;
    const uint32_t powerA = firstItemPower(itemsA);
    const uint32_t powerB = firstItemPower(itemsB);
    if (powerA != powerB)
        return powerA > powerB ? -1 : 1;
    return a.index < b.index ? -1 : (a.index > b.index ? 1 : 0);
}

bool slotComesFirst(const ShopBySoft::Slot& a, const ShopBySoft::Slot& b) {
    for (RewardItem::Type kind :
         {RewardItem::Type::Unit, RewardItem::Type::Equipment, RewardItem::Type::Commander})
        if (const int order = compareByKind(a, b, kind))
            return order < 0;
    const int typeA = firstResourceType(a.reward);
    const int typeB = firstResourceType(b.reward);
    if (typeA != typeB)
        return typeA > typeB;
    return a.index < b.index;
}

ShopBySoft::Slot slotFromProto(const proto_vantor::ShopSlot& proto) {
    TOLMAR_SOFT_ASSERT((proto.available_count() == 0) == proto.reward().is_collected());
    ShopBySoft::Slot slot;
    slot.price.addResource({gameAPI::resource::typeFromProto(proto.resource_type()), proto.cost()});
    slot.reward.load(proto.reward(), gameAPI::RewardedActivityType::Num, true);
    slot.discount = gameAPI::heldPercent(proto.discount(), "A soft shop slot's discount");
    slot.index = proto.index();
    slot.availableCount = static_cast<int32_t>(proto.available_count());
    return slot;
}

// Whether the inventory of a kind takes `amount` times the reward's items of
// that kind.
bool inventoryTakes(const gameAPI::Reward& reward, RewardItem::Type kind, int amount) {
    const size_t items = reward.getItemsByType(kind).size();
    if (items == 0)
        return true;
    const auto needed = static_cast<uint32_t>(items * static_cast<size_t>(amount));
    if (kind == RewardItem::Type::Unit)
        return PlayerProfile::getUnitsInventory().canAddUnits(needed);
    const std::shared_ptr<gameAPI::CommandersInventory> commanders = PlayerProfile::getCommandersInventory();
    return commanders && commanders->canAdd(needed);
}

uint32_t hqLevel() {
    const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
    return base ? base->getHQLevel() : 0;
}

} // namespace

ShopBySoft* ShopBySoft::get() {
    if (ShopBySoft* made = madeForTest().get())
        return made;
    Shop* shop = Shop::get();
    return shop ? &shop->getShopBySoft() : nullptr;
}

proto_vantor::ShopType ShopBySoft::shopTypeToProto(ShopType type) {
    return isValidType(type) ? proto_vantor::ShopType(static_cast<int>(type) + 1)
                             : proto_vantor::EMPTY_SHOP_TYPE;
}

ShopBySoft::ShopBySoft() {
    _readLockedSlots();
    regEvent<game_event::Id::BuildingLevelRose>([this](war_base::api::Building* building) {
        const war_base::api::WarBaseFacts* base = war_base::api::WarBaseFacts::get();
        if (!base)
            return;
        const war_base::api::WarBaseFacts::BuildingFacts facts = base->describeBuilding(building);
        if (facts.type == kShopBuildingType)
            _getShops(!facts.isLevelSet);
    });
}

ShopBySoft::~ShopBySoft() = default;

void ShopBySoft::_readLockedSlots() {
    for (size_t type = 0; type < kLockedSlotsConfigs.size(); ++type) {
        const int index = kLockedSlotsConfigs[type];
        const plist::Elem root(config::getNum() > index ? config::get(index) : nullptr);
        const plist::Elem list = root.getElem("locked_slots_info");
        std::vector<LockedSlot>& locked = mShops[type].lockedSlots;
        for (unsigned at = 0; at < list.getNumElems(); ++at) {
            const plist::Elem element = list.getElemAt(at);
            LockedSlot slot;
            slot.reward.addItem(RewardItem::fromPlist(element), true);
            slot.shopLevel = element.getElem("shop_level").getInt(0);
            locked.push_back(std::move(slot));
        }
    }
}

bool ShopBySoft::load(const proto_vantor::Shops& shops) {
    for (const proto_vantor::Shop& shop : shops.shops())
        load(shop);
    return true;
}

bool ShopBySoft::load(const proto_vantor::Shop& proto) {
    const auto type = static_cast<ShopType>(static_cast<int>(proto.shop_type()) - 1);
    // A shop of no known type has no record to fill.
    if (!isValidType(type))
        return true;
    ShopData& shop = mShops[static_cast<size_t>(type)];
    shop.updateAt = proto.update_at();
    _startUpdateTimer(shop);
    shop.refreshersCount = proto.refreshers_count();
    shop.refreshersCosts.assign(proto.refreshers_costs().begin(), proto.refreshers_costs().end());
    shop.openFromLevel = proto.open_from_level();
    shop.slots.clear();
    for (const proto_vantor::ShopSlot& slot : proto.slots())
        shop.slots.push_back(slotFromProto(slot));
    std::sort(shop.slots.begin(), shop.slots.end(), slotComesFirst);
    return true;
}

void ShopBySoft::_startUpdateTimer(ShopData& shop) {
    shop.timer.reset();
    const uint32_t seconds = api_tools::getSecondsUntil(shop.updateAt);
    float delay = static_cast<float>(seconds) + 1.0f;
    if (seconds == 0) {
        // A passed update time is fetched once per object, not at every load.
        if (shop.isRetryScheduled)
            return;
        shop.isRetryScheduled = true;
        delay = kRetryDelay;
    }
    shop.timer = VantorTimer::create([this] { _getShops(false); }, false, "", delay);
}

void ShopBySoft::_getShops(bool withIndicator) {
    if (mGetShopsHandle.id() != 0)
        return;
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner) {
        if (Shop* shop = Shop::get())
            shop->_markAsOutOfDate();
        return;
    }
    mGetShopsHandle = static_cast<uint32_t>(protocol::request_getShops(
        [this](const proto_vantor::Shops* shops) {
            mGetShopsHandle.reset();
            if (shops)
                load(*shops);
            event::send<game_event::Id::SoftShopsReloaded>(static_cast<int>(ShopType::Num));
        },
        withIndicator));
}

const ShopBySoft::Slot* ShopBySoft::_findSlot(ShopType type, int index) const {
    if (!isValidType(type))
        return nullptr;
    const std::vector<Slot>& slots = mShops[static_cast<size_t>(type)].slots;
    return SHOP_CHECK_INDEX(index, slots.size(), "(int)mShops[(uint)type].slots.size()-1")
               ? &slots[static_cast<size_t>(index)]
               : nullptr;
}

const ShopBySoft::LockedSlot* ShopBySoft::_findLockedSlot(ShopType type, int index) const {
    if (!isValidType(type))
        return nullptr;
    const std::vector<LockedSlot>& slots = mShops[static_cast<size_t>(type)].lockedSlots;
    return SHOP_CHECK_INDEX(index, slots.size(), "(int)mShops[(uint)type].lockedSlots.size()-1")
               ? &slots[static_cast<size_t>(index)]
               : nullptr;
}

int ShopBySoft::getSlotsCount(ShopType type) const {
    return isValidType(type) ? static_cast<int>(mShops[static_cast<size_t>(type)].slots.size()) : 0;
}

gameAPI::Resources ShopBySoft::getSlotPrice(ShopType type, int index, int amount) const {
    const Slot* slot = _findSlot(type, index);
    if (!slot || !isValidAmount(amount))
        return {};
    gameAPI::Resources price;
    const int bonus = ShopAccelerator::getBonus(ShopAccelerator::BonusType::ShopBySoftPrice);
    // The factor is rounded to single precision before the product, so a
    // discount of 7 % on 100 costs 94.
    const float factor = static_cast<float>(100 - bonus) * 0.01f;
    for (gameAPI::ResourceInfo entry : slot->price.entries()) {
        if (bonus >= 1 && bonus <= 99)
            entry.amount = static_cast<uint64_t>(std::ceil(static_cast<double>(entry.amount) * factor));
        price.appendResource(entry);
    }
    price.multiply(static_cast<uint32_t>(amount));
    return price;
}

const gameAPI::Reward& ShopBySoft::getSlotReward(ShopType type, int index) const {
    const Slot* slot = _findSlot(type, index);
    return slot ? slot->reward : gameAPI::Reward::emptyReward();
}

uint32_t ShopBySoft::getSlotDiscount(ShopType type, int index) const {
    const Slot* slot = _findSlot(type, index);
    return slot ? slot->discount : 0;
}

int32_t ShopBySoft::getSlotAvailableCount(ShopType type, int index) const {
    const Slot* slot = _findSlot(type, index);
    return slot ? slot->availableCount : 0;
}

int ShopBySoft::getMaxAmountToBuy(ShopType type, int index) const {
    const Slot* slot = _findSlot(type, index);
    if (!slot)
        return 0;
    const gameAPI::Resources price = getSlotPrice(type, index, 1);
    if (price.size() == 0 || price.entries().front().amount == 0 || slot->availableCount <= 0)
        return 0;
    const gameAPI::ResourceInfo first = price.entries().front();
    const uint64_t affordable = PlayerProfile::getResources().getAmount(first.type) / first.amount;
    return static_cast<int>(std::min<uint64_t>(affordable, static_cast<uint64_t>(slot->availableCount)));
}

uint32_t ShopBySoft::getUpdateTime(ShopType type) const {
    return isValidType(type) ? mShops[static_cast<size_t>(type)].updateAt : 0;
}

gameAPI::Resources ShopBySoft::getRefreshPrice(ShopType type) const {
    if (!isValidType(type))
        return {};
    const ShopData& shop = mShops[static_cast<size_t>(type)];
    if (shop.refreshersCosts.empty())
        return {};
    const size_t at = std::min<size_t>(shop.refreshersCount, shop.refreshersCosts.size() - 1);
    return {{gameAPI::resource::Type::Gold, shop.refreshersCosts[at]}};
}

uint32_t ShopBySoft::getOpenFromLevel(ShopType type) const {
    return isValidType(type) ? mShops[static_cast<size_t>(type)].openFromLevel : kNeverOpen;
}

void ShopBySoft::setOpenLevel(ShopType type, uint32_t level) {
    if (isValidType(type))
        mShops[static_cast<size_t>(type)].openFromLevel = level;
}

int ShopBySoft::getLockedSlotsCount(ShopType type) const {
    return isValidType(type) ? static_cast<int>(mShops[static_cast<size_t>(type)].lockedSlots.size()) : 0;
}

const gameAPI::Reward& ShopBySoft::getLockedSlotReward(ShopType type, int index) const {
    const LockedSlot* slot = _findLockedSlot(type, index);
    return slot ? slot->reward : gameAPI::Reward::emptyReward();
}

int ShopBySoft::getLockedSlotShopLevel(ShopType type, int index) const {
    const LockedSlot* slot = _findLockedSlot(type, index);
    return slot ? slot->shopLevel : 0;
}

bool ShopBySoft::_isOpen(const ShopData& shop) const {
    return hqLevel() >= shop.openFromLevel;
}

ShopBySoft::CanBuyReturnCode ShopBySoft::canBuySlot(ShopType type, int index, int amount) const {
    if (!isValidType(type) || !SHOP_CHECK_NOT_NEGATIVE(index))
        return CanBuyReturnCode::SoldOut;
    const ShopData& shop = mShops[static_cast<size_t>(type)];
    if (index >= static_cast<int>(shop.slots.size())) {
        TOLMAR_SOFT_ASSERT_MSG(!"index"
                                " greater than "
                                "mShops[(uint)type].slots.size() - 1",
                               "value '%d'", index);
        return CanBuyReturnCode::SoldOut;
    }
    if (!isValidAmount(amount))
        return CanBuyReturnCode::SoldOut;
    const Slot& slot = shop.slots[static_cast<size_t>(index)];
    if (!_isOpen(shop))
        return CanBuyReturnCode::LowLevel;
    if (slot.reward.isCollected())
        return CanBuyReturnCode::SoldOut;
    if (slot.availableCount < amount)
        return CanBuyReturnCode::NotEnoughCount;
    if (!PlayerProfile::getResources().hasEnough(getSlotPrice(type, index, amount), false))
        return CanBuyReturnCode::NotEnoughResources;
    if (!inventoryTakes(slot.reward, RewardItem::Type::Unit, amount))
        return CanBuyReturnCode::UnitsInventoryFull;
    if (!inventoryTakes(slot.reward, RewardItem::Type::Commander, amount))
        return CanBuyReturnCode::CommandersInventoryFull;
    return CanBuyReturnCode::Ok;
}

bool ShopBySoft::buySlot(ShopType type, int index, int amount) {
    if (!SHOP_CHECK(canBuySlot(type, index, amount) == CanBuyReturnCode::Ok))
        return false;
    Slot& slot = mShops[static_cast<size_t>(type)].slots[static_cast<size_t>(index)];
    PlayerProfile::getInstance()->spendResources(getSlotPrice(type, index, amount), "ShopBySoftItem");
    using Quest = gameAPI::QuestEvent;
    Quest::notify(Quest::Type::BuyItemInAnyShop, 1, 0);
    if (type == ShopType::Operations)
        Quest::notify(Quest::Type::BuyItemInEventShop, static_cast<uint32_t>(amount), 0);
    if (type == ShopType::Main && !slot.reward.getEquipments().empty())
        Quest::notify(Quest::Type::BuyEquipInMainShop, static_cast<uint32_t>(amount), 0);
    gameAPI::Reward received = slot.reward;
    for (int more = 1; more < amount; ++more)
        received.addReward(slot.reward, false);
    received.collect();
    slot.availableCount -= amount;
    if (slot.availableCount <= 0)
        slot.reward._markAsCollected();
    protocol::action_buyShopSlot(type, slot.index, static_cast<uint32_t>(amount));
    return true;
}

bool ShopBySoft::canRefreshShop(ShopType type) const {
    if (!isValidType(type))
        return false;
    const ShopData& shop = mShops[static_cast<size_t>(type)];
    const gameAPI::Resources price = getRefreshPrice(type);
    return _isOpen(shop) && price.size() != 0 && PlayerProfile::getResources().hasEnough(price, false);
}

bool ShopBySoft::refreshShop(ShopType type) {
    if (!SHOP_CHECK(canRefreshShop(type)))
        return false;
    PlayerProfile::getInstance()->spendResources(getRefreshPrice(type), "ShopBySoftRefresh");
    ++mShops[static_cast<size_t>(type)].refreshersCount;
    mRefreshHandles[static_cast<size_t>(type)] = static_cast<uint32_t>(
        protocol::request_refreshShopSlots(type, [this, type](const proto_vantor::Shop* shop) {
            mRefreshHandles[static_cast<size_t>(type)].reset();
            if (shop)
                load(*shop);
            event::send<game_event::Id::SoftShopsReloaded>(static_cast<int>(type));
        }));
    return true;
}

ShopBySoft* ShopBySoft::testing::create() {
    madeForTest() = std::make_unique<ShopBySoft>();
    return madeForTest().get();
}

void ShopBySoft::testing::remove() {
    madeForTest().reset();
}

} // namespace shop::api
