#include "sources/Profile/PlayerAccount.h"

#include "TolmarEngine/native/common/purchase.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Context/Protocol/Proto/player_profile.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Profile/PlayerSave.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cstdio>
#include <string>

namespace player_account {
namespace {

constexpr int kShortIdMax = 9999;

PlayerAccount::GameServiceNameSource& gameServiceNameSource() {
    static PlayerAccount::GameServiceNameSource source = nullptr;
    return source;
}

// The stored short id; a new one drawn and stored when there is none.
int loadShortId() {
    PlayerSave* save = gameAPI::context::getPlayerSave();
    const std::string path = std::string(PlayerAccount::kSaveNode) + "." + PlayerAccount::kShortIdKey;
    int id = save ? save->getElement(path.c_str(), nullptr).getInt(-1) : -1;
    if (id >= 0)
        return id;
    id = math::randomInt(1, kShortIdMax);
    if (!save)
        return id;
    std::string name;
    plist::Elem holder = save->addElement(path.c_str(), nullptr, name);
    if (holder.isValid()) {
        holder.removeElem(name.c_str());
        holder.addInt(name.c_str(), id);
        save->_onChanged();
    }
    return id;
}

} // namespace
} // namespace player_account

using namespace player_account;

PlayerAccount::PlayerAccount() {
    char text[16];
    std::snprintf(text, sizeof(text), "%04d", loadShortId());
    mShortId = text;
}

PlayerAccount::~PlayerAccount() = default;

void PlayerAccount::setGameServiceNameSource(GameServiceNameSource source) {
    gameServiceNameSource() = source;
}

bool PlayerAccount::load(const proto_vantor::PlayerInfo& info) {
    mAvatarNum = info.has_avatar() ? static_cast<int32_t>(info.avatar().pre_installed_avatar_num()) : 0;
    mName = info.name().c_str();
    mCountry = info.country().c_str();
    mAccountId = info.account_id().c_str();
    mServer = info.server().c_str();
    mIsBuyer = info.is_buyer();
    mPurchaseSum = info.purchase_sum();
    mDaysInGame = info.days_in_game();
    mIsDebug = info.is_debug();
    mCreationTime = info.create_timestamp();
    regEvent<event::Id::PurchaseFinished>([this](purchase::Response* response) {
        if (!response || response->kind != purchase::Response::KindBought)
            return;
        mIsBuyer = true;
        mPurchaseSum += purchase::getDollarPrice(response->itemName.data());
    });
    return true;
}

const char* PlayerAccount::getDisplayName() const {
    if (!mName.empty())
        return mName.data();
    static String shared;
    const char* serviceName = gameServiceNameSource() ? gameServiceNameSource()() : nullptr;
    if (serviceName && serviceName[0]) {
        shared = serviceName;
        return shared.data();
    }
    shared = String("%s %s", ui_tools::localize("IDS_COMMON_RECRUIT"), mShortId.data());
    return shared.data();
}

void PlayerAccount::setName(const char* name) {
    if (!TOLMAR_SOFT_ASSERT(name))
        return;
    if (mName == name)
        return;
    mName = name;
    event::send<game_event::Id::PlayerNameChanged>();
}

void PlayerAccount::setAvatarNum(int32_t avatarNum) {
    mAvatarNum = avatarNum;
    event::send<game_event::Id::PlayerAvatarChanged>();
}
