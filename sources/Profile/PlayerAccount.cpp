#include "sources/Profile/PlayerAccount.h"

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
    return true;
}
