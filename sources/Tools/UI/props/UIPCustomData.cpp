#include "sources/Tools/UI/props/UIPCustomData.h"

#include "TolmarEngine/native/core/prerequisites.h"

void UIPCustomData::setType(Type type, int value) {
    if (static_cast<uint32_t>(type) > static_cast<uint32_t>(Type::RewardItem)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "Type"
                                " enum value!!!",
                               "value '%d'", static_cast<int>(type));
        return;
    }
    if (!TOLMAR_SOFT_ASSERT(type != Type::RewardItem))
        return;
    mDataType = type;
    mValue = value;
}

void UIPCustomData::setRewardItem(const gameAPI::RewardItem& item) {
    mDataType = Type::RewardItem;
    mRewardItem = item;
}
