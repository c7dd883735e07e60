// The rewards logic (feature type 13): every collected reward is applied
// here to the player's resources, units, equipment, medals, builders,
// commanders and headquarters level; rewards of rewarded activities get the
// activity event's points; and the started safe-box purchase is remembered
// across runs. Main thread only; the game context owns the feature.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <functional>

namespace rewards_logic::api {

class RewardsLogic : public gameAPI::Feature {
public:
    static constexpr Type kFeatureType = Type::RewardsLogic;

    // The context's feature; null without it.
    static RewardsLogic* get();
    // Has the context make this feature for type 13 and hands every
    // collected reward and every activity reward to it (or, with false,
    // neither, and the slot's default again).
    static void registerFeature(bool registered = true);

    // Told after medals were received, so the quests logic rechecks its
    // medal quests; the game root installs it, empty removes it.
    using MedalsReceived = std::function<void()>;
    static void setMedalsReceivedHook(MedalsReceived hook);

    Type getType() const override { return kFeatureType; }

    // Applies every item; a refused item is reported and the others still
    // apply, the headquarters level last. False, after a report, for a
    // collected reward or when an item was refused.
    bool applyReward(const gameAPI::Reward& reward);
    // Adds the activity event's points for the kind, merged; false for no
    // points, and after a report for a kind that is no activity.
    bool addActivityPoints(gameAPI::Reward& reward, gameAPI::RewardedActivityType kind);
    // Kinds dropped when applied because the feature owning them is not
    // running: battle pass points, the single arena's league points and the
    // activity events' points.
    bool isResourceSkipped(gameAPI::resource::Type type) const;

    // The safe box whose store purchase was started and the product it
    // started, kept in the player's save until its result is applied; type
    // -1 when none.
    struct PurchasingSafe {
        int type = -1;
        String productId;
    };
    PurchasingSafe getPurchasingSafe() const;
    // Written at once: the payment may outlive the game.
    void setPurchasingSafe(int type, const String& productId);
    void clearPurchasingSafe();

protected:
    // Nothing of the owner state is its own.
    bool _load(const proto_vantor::OwnerEnterResponse&) override { return true; }

private:
    // False when the item was refused.
    bool _applyItem(const gameAPI::RewardItem& item);
    void _applyResource(gameAPI::RewardItem item);
    bool _applyUnits(const gameAPI::RewardItem::UnitInfo& info);
    bool _applyCommanders(const gameAPI::RewardItem::CommanderInfo& info);
    // Asks the server for the war base's part of the owner state and has
    // the war base apply it between events 260 and 261; false when nothing
    // was asked.
    bool _applyHQLevelReward();
};

} // namespace rewards_logic::api
