#include "sources/CommonApi/Summon/summon_config.h"

#include "TolmarEngine/native/common/config.h"

namespace gameAPI::summon_config {
namespace {

struct SummonKind {
    Feature::Type type;
    unsigned config;
    const char* name;
};

constexpr SummonKind kKinds[] = {
    {Feature::Type::EquipLogic, 21, "equipments"},      {Feature::Type::MedalLogic, 30, "medals"},
    {Feature::Type::UnitsLogic, 66, "units"},           {Feature::Type::ResourcesLogic, 8, "amplifiers"},
    {Feature::Type::CommandersLogic, 17, "commanders"},
};

const SummonKind* findKind(Feature::Type type) {
    for (const SummonKind& kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

} // namespace

plist::Elem getConfig(unsigned index) {
    return config::getNum() > 0 ? plist::Elem(config::get(index)) : plist::Elem();
}

plist::Elem getSummonConfig(Feature::Type type) {
    const SummonKind* kind = findKind(type);
    return kind ? getConfig(kind->config) : plist::Elem();
}

const char* getKindName(Feature::Type type) {
    const SummonKind* kind = findKind(type);
    return kind ? kind->name : "";
}

} // namespace gameAPI::summon_config
