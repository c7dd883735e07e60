// Lists of resource amounts: the player's stock, prices, costs, rewards and
// losses, with the checks and arithmetic every feature shares. Main thread;
// plain values, copied and moved freely.
#pragma once

#include "sources/CommonApi/Resources/resource.h"

#include <cstdint>
#include <vector>

namespace gameAPI {

struct ResourceInfo {
    resource::Type type = resource::Type::Num;
    uint64_t amount = 0;

    bool operator==(const ResourceInfo&) const = default;
};

// Amounts saturate at the largest 64-bit value instead of wrapping.
class Resources {
public:
    Resources() = default;
    Resources(std::initializer_list<ResourceInfo> entries);

    // Adds to the entry of that type, else appends one; an invalid type is
    // reported and changes nothing.
    void addResource(const ResourceInfo& info);
    void addResources(const Resources& other);
    // Appends without merging.
    void appendResource(const ResourceInfo& info);
    void appendResources(const Resources& other);
    // Sums equal types into the position of their first occurrence.
    void merge();
    // Takes from the first entry of that type, down to 0 at most; the entry
    // stays. A missing type or too small an amount is reported.
    void subtractResource(const ResourceInfo& info);
    void multiply(uint32_t factor);
    // Every amount times `coef`, rounded up; a coefficient outside 0..100000
    // is reported and changes nothing.
    void multiplyByCoef(double coef);

    // This stock covers `cost` (a kind listed twice needs the sum). An empty
    // or all-zero cost is covered only when `allowZero`.
    bool hasEnough(const Resources& cost, bool allowZero) const;
    bool hasEnoughOf(const ResourceInfo& info) const;

    uint64_t getAmount(resource::Type type) const;
    uint64_t operator[](resource::Type type) const { return getAmount(type); }
    // A copy of the entry; type Num and amount 0 after a report for an index
    // outside the list.
    ResourceInfo at(int index) const;
    size_t size() const { return mArray.size(); }
    // No entries, or every amount 0.
    bool isEmpty() const;
    void clear() { mArray.clear(); }
    void removeEmpty();
    void sortByType();

    const std::vector<ResourceInfo>& entries() const { return mArray; }
    bool operator==(const Resources&) const = default;

private:
    ResourceInfo* find(resource::Type type);
    const ResourceInfo* find(resource::Type type) const;

    std::vector<ResourceInfo> mArray;
};

} // namespace gameAPI
