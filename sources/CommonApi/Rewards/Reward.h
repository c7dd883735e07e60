// A reward: the items a battle, quest, offer, purchase or mail grants, read
// from the server or a config, merged, scaled and checked, and collected at
// most once through the rewards logic. Main thread only; a plain value,
// copied freely.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Rewards/RewardItem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace proto_vantor::rewards {
class Reward;
}

namespace gameAPI {

// The activities whose rewards earn activity-event points; Num is none.
enum class RewardedActivityType : int {
    CampaignBattleWin = 0,
    SecondCampaignBattleWin = 1,
    EventBattleWin = 2,
    SpiesBattleWin = 3,
    IdleQuest = 4,
    FastReward = 5,
    SingleArenaBattleWin = 6,
    ActivityReward = 7,
    EventSafe1 = 8,
    EventSafe2 = 9,
    EventSafe3 = 10,
    DailyQuest = 11,
    WeeklyQuest = 12,
    Num = 13,
};

class Reward {
public:
    // What grants a reward's items when it is collected; it sees the reward
    // just before it is marked collected.
    using Collector = std::function<void(const Reward&)>;
    // What adds an activity's event points to a reward loaded for it.
    using ActivityPoints = std::function<void(Reward&, RewardedActivityType)>;
    using Filter = std::function<bool(const RewardItem&)>;
    // The largest factor `multiplied` takes.
    static constexpr uint32_t kMaxMultiplier = 10000000;

    Reward() = default;
    virtual ~Reward() = default;
    Reward(const Reward&) = default;
    Reward& operator=(const Reward&) = default;

    // A missing element is reported and gives an empty reward; an array
    // gives its entries' items, merged, a dictionary its one item, anything
    // else none.
    static Reward fromPlist(const plist::Elem& elem);
    // A shared empty reward that is never collected.
    static const Reward& emptyReward();
    // Installed at start-up by the rewards logic; empty removes them.
    static void setCollector(Collector collector);
    static void setActivityPointsHook(ActivityPoints hook);

    // The message's valid items (invalid ones are skipped), its collected
    // state and time; a reward not collected of an activity gets the
    // activity's points. Always true.
    bool load(const proto_vantor::rewards::Reward& message, RewardedActivityType source, bool merge);

    // False, after a report, for an invalid item or a collected reward. With
    // `merge` the item joins the first item it merges with.
    bool addItem(const RewardItem& item, bool merge);
    // The other's items in order, stopping at the first refusal.
    bool addReward(const Reward& other, bool merge);
    // Number of items removed; the others keep their order.
    size_t removeItemsIf(const Filter& filter);

    // Copies of the items of one kind, in order.
    std::vector<RewardItem> getItemsByType(RewardItem::Type type) const;
    std::vector<RewardItem> getUnits() const { return getItemsByType(RewardItem::Type::Unit); }
    std::vector<RewardItem> getEquipments() const { return getItemsByType(RewardItem::Type::Equipment); }
    std::vector<RewardItem> getMedals() const { return getItemsByType(RewardItem::Type::Medal); }
    std::vector<RewardItem> getCommanders() const { return getItemsByType(RewardItem::Type::Commander); }
    std::vector<RewardItem> getVideos() const { return getItemsByType(RewardItem::Type::Video); }
    // The resource items appended in order (equal kinds stay apart).
    Resources getResources() const;

    // Every count times `count` (saturating); builders, levels, videos and
    // slides are dropped. A factor above kMaxMultiplier is reported and
    // changes nothing.
    Reward& multiplied(uint32_t count);
    // A new reward worth `percent` % of this one: resources and equipment
    // scaled down (rounding down, points of events and passes never),
    // units and commanders repeated percent / 100 times, nothing else.
    Reward getPercentPart(uint32_t percent, bool resolvePerMinute);
    void resolvePerMinuteResources();

    // Hands the reward to the collector and marks it collected; a second
    // collect is reported and grants nothing.
    bool collect();
    // Collected now, by the server's clock; reported and unchanged when it
    // already is.
    void _markAsCollected();

    // `count` random items of a kind (Num: of the five kinds at random) for
    // test screens.
    void addRandomItems(uint32_t count, RewardItem::Type type);

    const std::vector<RewardItem>& getItems() const { return mItems; }
    bool isEmpty() const { return mItems.empty(); }
    size_t getNumItems() const { return mItems.size(); }
    bool isCollected() const { return mIsCollected; }
    int64_t getCollectedAt() const { return mCollectedAt; }

private:
    std::vector<RewardItem> mItems;
    bool mIsCollected = false;
    int64_t mCollectedAt = 0;
};

} // namespace gameAPI
