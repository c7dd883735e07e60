// What the beginners' and champions' tournament logics share: the prize
// ranges and bonus prize lists of their configs, their participant records,
// the UI state they remember between looks, and the one pass purchase each
// runs. Main thread only; each logic owns its records and its pass state.
#pragma once

#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/PlayerInfo/AlienProfile.h"
#include "sources/CommonApi/Purchasable/Purchasable.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/model_check.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tournaments_logic::api {

// At most this many listed participants are kept.
inline constexpr size_t kMaxListedPlayers = 50;

// The prize of `kind` (0 common, 1 and 2 the premium ones) of the first range
// of `prizes` holding `place`; empty when none does.
gameAPI::Reward prizeOfPlace(const plist::Elem& prizes, int place, int kind);

// A list of bonus prizes, each a dictionary with "required_points" and "prize".
uint32_t bonusPrizesCount(const plist::Elem& list);
uint32_t bonusPointsForPrize(const plist::Elem& list, int index);
gameAPI::Reward bonusPrize(const plist::Elem& list, int index);

// The own player's account id is that of a listed participant.
bool isOwnAccount(const gameAPI::AlienProfile& profile);

// The owned participant records of a logic: the own entry and the listed
// ones, at most kMaxListedPlayers in message order.
template <class Player> struct PlayerList {
    std::unique_ptr<Player> own;
    std::vector<std::unique_ptr<Player>> listed;

    template <class Message, class Listed> void load(const Message& ownEntry, const Listed& entries) {
        own = std::make_unique<Player>(ownEntry, true);
        listed.clear();
        for (const auto& entry : entries) {
            if (listed.size() == kMaxListedPlayers)
                break;
            auto player = std::make_unique<Player>(entry, false);
            player->isMe = isOwnAccount(*player);
            listed.push_back(std::move(player));
        }
    }
    void clear() {
        own.reset();
        listed.clear();
    }
};

// The record handed out when the asked one is missing.
template <class Player> const Player& emptyPlayer() {
    static const Player empty;
    return empty;
}
// The own record, or the empty one after the "mPlayer" report.
template <class Player> const Player& ownPlayerOrEmpty(const std::unique_ptr<Player>& mPlayer) {
    return TOLMAR_SOFT_ASSERT(mPlayer) ? *mPlayer : emptyPlayer<Player>();
}
// The listed record at `index`, or the empty one after the bound report.
template <class Player>
const Player& listedPlayerOrEmpty(const std::vector<std::unique_ptr<Player>>& mPlayers, int index) {
    // clang-format off
    const bool valid = VANTOR_CHECK_NOT_BELOW(index, 0) &&
                       VANTOR_CHECK_NOT_ABOVE(index, (int)mPlayers.size()-1);
    // clang-format on
    return valid ? *mPlayers[static_cast<size_t>(index)] : emptyPlayer<Player>();
}

// The prev/cur values the UI library compares, under a logic's saved data.
namespace saved_ui {
std::string getPrevLeader(const gameAPI::Feature& feature);
std::string getCurLeader(const gameAPI::Feature& feature);
// 999 before the first look.
int64_t getPrevPlace(const gameAPI::Feature& feature);
int64_t getCurPlace(const gameAPI::Feature& feature);
int64_t getPrevState(const gameAPI::Feature& feature);
int64_t getCurState(const gameAPI::Feature& feature);
// The current leader, place and state become the previous ones.
void saveAsPrev(gameAPI::Feature& feature);
// The leader when given, the place and the state of this look.
void saveCurrent(gameAPI::Feature& feature, const String* leader, int64_t place, int64_t state);
} // namespace saved_ui

// The one store purchase of a logic's pass: the buyer's callback, held until
// the pass item's purchase ends.
class PassPurchase {
public:
    bool isPending() const { return mPending; }
    // Starts buying `item` unless a purchase runs (reported).
    void buy(gameAPI::Purchasable& seller, const String& item, std::function<void(bool)> callback);
    // The pass item's purchase ended, whether this logic started it or not:
    // the callback, moved out first, hears it once.
    void finish(bool success);

private:
    bool mPending = false;
    std::function<void(bool)> mCallback;
};

// The checks of both logics on a pass item; an empty item is never sold.
gameAPI::Purchasable::PurchaseError checkPassItem(gameAPI::Purchasable& seller, const String& item,
                                                  const String& passItem, bool purchased);
bool isPassItem(const String& item, const String& passItem);

} // namespace tournaments_logic::api
