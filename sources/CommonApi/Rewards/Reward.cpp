#include "sources/CommonApi/Rewards/Reward.h"

#include "TolmarEngine/native/math/math_common.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <limits>

namespace gameAPI {
namespace reward {

using Type = RewardItem::Type;

Reward::Collector& collector() {
    static Reward::Collector installed;
    return installed;
}

Reward::ActivityPoints& activityPoints() {
    static Reward::ActivityPoints installed;
    return installed;
}

uint64_t clampAmount(unsigned __int128 value) {
    return value > std::numeric_limits<uint64_t>::max() ? std::numeric_limits<uint64_t>::max()
                                                        : static_cast<uint64_t>(value);
}

uint32_t clampCount(uint64_t value) {
    return value > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                        : static_cast<uint32_t>(value);
}

// Points of events, passes and arenas are earned, never handed out in parts.
bool isPointResource(resource::Type type) {
    using resource::Type;
    switch (type) {
    case Type::EventPoints:
    case Type::DogTagsBattlePassPoint:
    case Type::OilBattlePassPoint:
    case Type::SingleArenaCurrency:
    case Type::SingleArenaLeaguePoint:
    case Type::SingleArenaPoint:
    case Type::ActivityEventPoints:
    case Type::ActivityEventSummonPoints:
    case Type::GoldBattlePassPoint:
        return true;
    default:
        return false;
    }
}

RewardItem randomItem(Type type) {
    switch (type) {
    case Type::Resource:
        return RewardItem(static_cast<resource::Type>(math::randomInt(0, 226)),
                          static_cast<uint64_t>(10 * math::randomInt(1, 5)));
    case Type::Unit: {
        const auto name = static_cast<Unit::Name>(math::randomInt(0, static_cast<int>(Unit::Name::Num) - 1));
        const int maxTier = std::max(0, static_cast<int>(Unit::getMaxTier(name)));
        return RewardItem(
            RewardItem::UnitInfo{name, static_cast<Unit::Tier>(math::randomInt(0, maxTier)), 1});
    }
    case Type::Equipment: {
        Equip::Info info;
        info.type = static_cast<Unit::Type>(math::randomInt(0, 2));
        info.slot = static_cast<Unit::EquipSlot>(math::randomInt(0, 3));
        info.tier = static_cast<Equip::Tier>(math::randomInt(0, 110));
        return RewardItem(info, 1, false);
    }
    case Type::Medal: {
        Medal::Info info;
        info.type = static_cast<Medal::Type>(math::randomInt(0, 23));
        info.tier = static_cast<Medal::Tier>(math::randomInt(0, 109));
        return RewardItem(info, 1, false);
    }
    case Type::Commander: {
        const auto name =
            static_cast<Commander::Name>(math::randomInt(0, static_cast<int>(Commander::Name::Num) - 1));
        const int maxTier = std::max(0, static_cast<int>(Commander::getMaxTier(name)));
        return RewardItem(
            RewardItem::CommanderInfo{name, static_cast<Commander::Tier>(math::randomInt(0, maxTier)), 1});
    }
    default:
        return RewardItem();
    }
}

} // namespace reward

Reward Reward::fromPlist(const plist::Elem& elem) {
    Reward result;
    if (!VANTOR_CHECK(elem.isValid()))
        return result;
    if (elem.getType() == plist::tArray) {
        for (unsigned i = 0; i < elem.getNumElems(); ++i)
            result.addItem(RewardItem::fromPlist(elem.getElemAt(i)), true);
    } else if (elem.getType() == plist::tDict) {
        result.addItem(RewardItem::fromPlist(elem), true);
    }
    return result;
}

const Reward& Reward::emptyReward() {
    static const Reward empty;
    return empty;
}

void Reward::setCollector(Collector collector) {
    reward::collector() = std::move(collector);
}

void Reward::setActivityPointsHook(ActivityPoints hook) {
    reward::activityPoints() = std::move(hook);
}

bool Reward::load(const proto_vantor::rewards::Reward& message, RewardedActivityType source, bool merge) {
    for (const proto_vantor::rewards::RewardItem& entry : message.reward_items()) {
        RewardItem item;
        if (!item.load(entry))
            continue;
        if (!addItem(item, merge))
            TOLMAR_SOFT_ASSERT(!"Reward::load() invalid RewardItem");
    }
    mIsCollected = message.is_collected();
    mCollectedAt = message.collected_at();
    const bool isActivity =
        source >= RewardedActivityType::CampaignBattleWin && source < RewardedActivityType::Num;
    if (isActivity && !mIsCollected && reward::activityPoints())
        reward::activityPoints()(*this, source);
    return true;
}

bool Reward::addItem(const RewardItem& item, bool merge) {
    // The check's report quotes its expression as written here.
    const RewardItem& rewardItem = item;
    if (!VANTOR_CHECK(rewardItem.isValid()) || !VANTOR_CHECK(!mIsCollected))
        return false;
    if (merge) {
        const auto same = std::find_if(mItems.begin(), mItems.end(),
                                       [&](const RewardItem& held) { return held.isSameItem(item); });
        if (same != mItems.end()) {
            same->addCount(item.getCount());
            return true;
        }
    }
    mItems.push_back(item);
    return true;
}

bool Reward::addReward(const Reward& other, bool merge) {
    // A copy, so adding a reward to itself walks what it held.
    const std::vector<RewardItem> items = other.mItems;
    bool added = true;
    for (const RewardItem& item : items)
        if (!(added = addItem(item, merge)))
            break;
    return added;
}

size_t Reward::removeItemsIf(const Filter& filter) {
    if (!VANTOR_CHECK(filter))
        return 0;
    const size_t before = mItems.size();
    mItems.erase(std::remove_if(mItems.begin(), mItems.end(), filter), mItems.end());
    return before - mItems.size();
}

std::vector<RewardItem> Reward::getItemsByType(RewardItem::Type type) const {
    std::vector<RewardItem> found;
    if (!VANTOR_CHECK_ENUM(RewardItem::Type, type, RewardItem::Type::Num))
        return found;
    for (const RewardItem& item : mItems)
        if (item.getType() == type)
            found.push_back(item);
    return found;
}

Resources Reward::getResources() const {
    Resources resources;
    for (const RewardItem& item : mItems)
        if (item.getType() == RewardItem::Type::Resource)
            resources.appendResource(item.getResource());
    return resources;
}

Reward& Reward::multiplied(uint32_t count) {
    if (!VANTOR_CHECK_NOT_ABOVE(count, 10000000))
        return *this;
    std::vector<RewardItem> scaled;
    scaled.reserve(mItems.size());
    for (RewardItem item : mItems) {
        switch (item.getType()) {
        case RewardItem::Type::Resource:
            item.mResource.amount =
                reward::clampAmount(static_cast<unsigned __int128>(item.mResource.amount) * count);
            break;
        case RewardItem::Type::Unit:
            item.mUnit.count = reward::clampCount(uint64_t{item.mUnit.count} * count);
            break;
        case RewardItem::Type::Commander:
            item.mCommander.count = reward::clampCount(uint64_t{item.mCommander.count} * count);
            break;
        case RewardItem::Type::Equipment:
        case RewardItem::Type::Medal:
            item.mCount = reward::clampCount(uint64_t{item.mCount} * count);
            item.mIsNew = false;
            break;
        default:
            continue;
        }
        scaled.push_back(std::move(item));
    }
    mItems = std::move(scaled);
    return *this;
}

Reward Reward::getPercentPart(uint32_t percent, bool resolvePerMinute) {
    if (resolvePerMinute)
        resolvePerMinuteResources();
    Reward part;
    for (const RewardItem& item : mItems) {
        switch (item.getType()) {
        case RewardItem::Type::Resource: {
            if (reward::isPointResource(item.getResource().type))
                break;
            const unsigned __int128 scaled =
                static_cast<unsigned __int128>(percent) * item.getResource().amount;
            if (scaled >= 100)
                part.addItem(RewardItem(item.getResource().type, reward::clampAmount(scaled / 100)), true);
            break;
        }
        case RewardItem::Type::Unit:
        case RewardItem::Type::Commander:
            for (uint32_t i = 0; i < percent / 100; ++i)
                part.addItem(item, true);
            break;
        case RewardItem::Type::Equipment: {
            const uint64_t scaled = uint64_t{percent} * item.mCount;
            if (scaled >= 100)
                part.addItem(RewardItem(item.getEquip(), reward::clampCount(scaled / 100), false), true);
            break;
        }
        default:
            break;
        }
    }
    return part;
}

void Reward::resolvePerMinuteResources() {
    for (RewardItem& item : mItems)
        item.resolvePerMinuteResource();
}

bool Reward::collect() {
    if (!VANTOR_CHECK(!mIsCollected))
        return false;
    if (reward::collector())
        reward::collector()(*this);
    _markAsCollected();
    return true;
}

void Reward::_markAsCollected() {
    if (!VANTOR_CHECK(!mIsCollected))
        return;
    mIsCollected = true;
    mCollectedAt = api_tools::getServerTime();
}

void Reward::addRandomItems(uint32_t count, RewardItem::Type type) {
    static constexpr RewardItem::Type kRandomKinds[] = {RewardItem::Type::Resource, RewardItem::Type::Unit,
                                                        RewardItem::Type::Equipment, RewardItem::Type::Medal,
                                                        RewardItem::Type::Commander};
    for (uint32_t i = 0; i < count; ++i) {
        const RewardItem::Type kind =
            type == RewardItem::Type::Num ? kRandomKinds[math::randomInt(0, 4)] : type;
        const RewardItem item = reward::randomItem(kind);
        if (item.isValid())
            addItem(item, true);
    }
}

} // namespace gameAPI
