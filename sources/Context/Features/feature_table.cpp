#include "sources/Context/Features/feature_table.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <array>

namespace gameAPI::features {
namespace {

std::array<Constructor, static_cast<size_t>(Feature::Type::Num)>& registered() {
    static std::array<Constructor, static_cast<size_t>(Feature::Type::Num)> constructors{};
    return constructors;
}

bool inRange(Feature::Type type) {
    return static_cast<size_t>(type) < registered().size();
}

} // namespace

Feature* create(Feature::Type type) {
    if (!inRange(type))
        return nullptr;
    const Constructor own = registered()[static_cast<size_t>(type)];
    return own ? own() : nullptr;
}

bool hasOwner(Feature::Type type) {
    return inRange(type) && registered()[static_cast<size_t>(type)] != nullptr;
}

void registerConstructor(Feature::Type type, Constructor constructor) {
    if (TOLMAR_SOFT_ASSERT(inRange(type)))
        registered()[static_cast<size_t>(type)] = constructor;
}

} // namespace gameAPI::features
