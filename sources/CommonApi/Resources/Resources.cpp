#include "sources/CommonApi/Resources/Resources.h"

#include "sources/CommonApi/proto_enum.h"
#include "sources/CommonApi/range_report.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gameAPI {
namespace {

constexpr uint64_t kMaxAmount = std::numeric_limits<uint64_t>::max();

uint64_t addSaturating(uint64_t a, uint64_t b) {
    return b > kMaxAmount - a ? kMaxAmount : a + b;
}

uint64_t multiplySaturating(uint64_t amount, uint64_t factor) {
    return factor != 0 && amount > kMaxAmount / factor ? kMaxAmount : amount * factor;
}

// The ceiling of the double product, clamped into the 64-bit range before
// it is converted (a conversion out of range is undefined).
uint64_t ceilToAmount(double value) {
    const double rounded = std::ceil(value);
    if (!(rounded > 0))
        return 0;
    // 2^64 is the first double above every amount.
    constexpr double kTwoTo64 = 18446744073709551616.0;
    return rounded >= kTwoTo64 ? kMaxAmount : static_cast<uint64_t>(rounded);
}

bool isValidType(resource::Type type) {
    return VANTOR_CHECK_ENUM(resource::Type, type, resource::Type::Num);
}

} // namespace

Resources::Resources(std::initializer_list<ResourceInfo> entries) {
    for (const ResourceInfo& entry : entries)
        appendResource(entry);
}

ResourceInfo* Resources::find(resource::Type type) {
    auto it = std::find_if(mArray.begin(), mArray.end(),
                           [type](const ResourceInfo& ri) { return ri.type == type; });
    return it == mArray.end() ? nullptr : &*it;
}

const ResourceInfo* Resources::find(resource::Type type) const {
    return const_cast<Resources*>(this)->find(type);
}

void Resources::addResource(const ResourceInfo& info) {
    if (!isValidType(info.type))
        return;
    if (ResourceInfo* ri = find(info.type))
        ri->amount = addSaturating(ri->amount, info.amount);
    else
        mArray.push_back(info);
}

void Resources::addResources(const Resources& other) {
    for (const ResourceInfo& info : other.mArray)
        addResource(info);
}

void Resources::appendResource(const ResourceInfo& info) {
    if (isValidType(info.type))
        mArray.push_back(info);
}

void Resources::appendResources(const Resources& other) {
    for (const ResourceInfo& info : other.mArray)
        appendResource(info);
}

void Resources::merge() {
    Resources merged;
    merged.mArray.reserve(mArray.size());
    merged.addResources(*this);
    mArray = std::move(merged.mArray);
}

void Resources::subtractResource(const ResourceInfo& info) {
    ResourceInfo* found = find(info.type);
    if (!found) {
        TOLMAR_SOFT_ASSERT(!"Attempt to substruct nonexistent resource!");
        return;
    }
    ResourceInfo& ri = *found;
    TOLMAR_SOFT_ASSERT(ri.amount >= info.amount && "Attempt to substruct resource amount more than exists!");
    ri.amount = ri.amount >= info.amount ? ri.amount - info.amount : 0;
}

void Resources::multiply(uint32_t factor) {
    for (ResourceInfo& ri : mArray)
        ri.amount = multiplySaturating(ri.amount, factor);
}

void Resources::multiplyByCoef(double coef) {
    if (coef < 0.0) {
        VANTOR_REPORT_LESS("coef", "0.0", static_cast<int>(std::max(coef, -2147483648.0)));
        return;
    }
    if (coef > 10e4) {
        VANTOR_REPORT_GREATER("coef", "10e4", static_cast<int>(std::min(coef, 2147483647.0)));
        return;
    }
    if (!TOLMAR_SOFT_ASSERT(!std::isnan(coef)))
        return;
    for (ResourceInfo& ri : mArray)
        ri.amount = ceilToAmount(static_cast<double>(ri.amount) * coef);
}

bool Resources::hasEnough(const Resources& cost, bool allowZero) const {
    Resources needed = cost;
    needed.merge();
    if (!allowZero && needed.isEmpty())
        return false;
    return std::all_of(needed.mArray.begin(), needed.mArray.end(),
                       [this](const ResourceInfo& info) { return hasEnoughOf(info); });
}

bool Resources::hasEnoughOf(const ResourceInfo& info) const {
    if (!isValidType(info.type))
        return false;
    const ResourceInfo* ri = find(info.type);
    return ri ? ri->amount >= info.amount : info.amount == 0;
}

uint64_t Resources::getAmount(resource::Type type) const {
    const ResourceInfo* ri = find(type);
    return ri ? ri->amount : 0;
}

ResourceInfo Resources::at(int index) const {
    if (index < 0) {
        VANTOR_REPORT_LESS("(int)index", "0", index);
        return {};
    }
    if (index > static_cast<int>(mArray.size()) - 1) {
        VANTOR_REPORT_GREATER("(int)index", "(int)mArray.size()-1", index);
        return {};
    }
    return mArray[static_cast<size_t>(index)];
}

bool Resources::isEmpty() const {
    return std::all_of(mArray.begin(), mArray.end(), [](const ResourceInfo& ri) { return ri.amount == 0; });
}

void Resources::removeEmpty() {
    std::erase_if(mArray, [](const ResourceInfo& ri) { return ri.amount == 0; });
}

void Resources::sortByType() {
    std::sort(mArray.begin(), mArray.end(),
              [](const ResourceInfo& a, const ResourceInfo& b) { return a.type < b.type; });
}

} // namespace gameAPI
