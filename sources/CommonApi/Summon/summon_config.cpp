#include "sources/CommonApi/Summon/summon_config.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/Context/Features/neighbour_features.h"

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

bool isSetUnlocked(const plist::Elem& condition) {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const int64_t stage = condition.getElem("campaign_stage").getInt64(0);
    const int64_t mission = condition.getElem("campaign_mission").getInt64(0);
    return campaign && stage >= 1 && mission >= 0 &&
           campaign->isMissionReached(static_cast<uint32_t>(stage - 1), static_cast<uint32_t>(mission));
}

} // namespace gameAPI::summon_config
