#include "sources/Features/Tops/Api/Tops.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/proto_enum.h"

#include <array>

namespace tops::api {
namespace {

// The leaderboards' names in the config, in the kinds' order.
constexpr std::array<const char*, static_cast<size_t>(Tops::TopType::Num)> kTypeNames{
    "campaign_progress",
    "second_campaign_progress",
    "total_units_power",
    "america_units_power",
    "united_kingdom_units_power",
    "ussr_units_power",
    "germany_units_power",
    "war_base_power",
    "infantry_power",
    "tanks_power",
    "artillery_power",
    "equipment_power",
    "best_unit_power",
    "all_friends_power",
    "total_commanders_power",
    "america_commanders_power",
    "united_kingdom_commanders_power",
    "ussr_commanders_power",
    "germany_commanders_power",
};

} // namespace

proto_vantor::TopType Tops::typeToProto(TopType type) {
    return static_cast<proto_vantor::TopType>(VANTOR_ENUM_TO_PROTO(TopType, type, TopType::Num));
}

void Tops::getScoutingInfo(unsigned int level, unsigned int& tops, unsigned int& milestones) {
    tops = 0;
    milestones = 0;
    const plist::Elem root(config::getNum() > static_cast<int>(kMilestonesConfig) ? config::get(kMilestonesConfig) : nullptr);
    const plist::Elem boards = root.getElem("tops");
    for (const char* name : kTypeNames) {
        const plist::Elem board = boards.getElem(name);
        bool opens = false;
        for (unsigned i = 0, count = board.getNumElems(); i < count; ++i) {
            // Signed, as the config writes it: a negative level opens at once.
            if (board.getElemAt(i).getElem("scouting_hq_level").getInt(0) <= static_cast<int>(level)) {
                ++milestones;
                opens = true;
            }
        }
        if (opens)
            ++tops;
    }
}

} // namespace tops::api
