// One item of a reward: what kind of thing it gives and, for a resource, which
// resource and how much. Main thread; a plain value, copied freely.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

#include <cstdint>

namespace gameAPI {

class RewardItem {
public:
    enum class Type : uint32_t {
        Resource = 0,
        Unit = 1,
        Equipment = 2,
        Medal = 3,
        WarBaseBuilder = 4,
        Commander = 5,
        HqLevel = 6,
        Video = 7,
        MilitaryOperationSlide = 8,
        Num = 9,
    };

    // An invalid item.
    RewardItem() = default;
    RewardItem(resource::Type resourceType, uint64_t amount)
        : mType(Type::Resource), mResource{resourceType, amount} {}
    virtual ~RewardItem() = default;
    RewardItem(const RewardItem&) = default;
    RewardItem& operator=(const RewardItem&) = default;

    Type getType() const { return mType; }
    bool isValid() const { return mType != Type::Num; }
    // Meaningful for a resource item only.
    const ResourceInfo& getResource() const { return mResource; }

    bool operator==(const RewardItem& other) const {
        return mType == other.mType && mResource == other.mResource;
    }

private:
    Type mType = Type::Num;
    ResourceInfo mResource;
};

} // namespace gameAPI
