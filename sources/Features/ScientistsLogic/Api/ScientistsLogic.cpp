#include "sources/Features/ScientistsLogic/Api/ScientistsLogic.h"

#include "sources/CommonApi/ParameterResearch/ParameterResearch.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/ScientistsLogic/Api/scientists_configs.h"

#include <algorithm>
#include <limits>

namespace scientists_logic::api {
namespace {

using gameAPI::Scientist;
using gameAPI::Unit;
using Name = Scientist::Name;
using Faction = Unit::Faction;

constexpr Name kNone = Name::Num;

// The faction slot of a protocol faction; false for none of the four.
bool factionSlot(int protoFaction, size_t& slot) {
    if (protoFaction < 1 || protoFaction > static_cast<int>(ScientistsLogic::kFactions))
        return false;
    slot = static_cast<size_t>(protoFaction - 1);
    return true;
}

bool isFactionSlot(Faction faction) {
    return static_cast<int>(faction) >= 0 && static_cast<size_t>(faction) < ScientistsLogic::kFactions;
}

} // namespace

void ScientistsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        Type::ScientistsLogic,
        registered ? +[]() -> gameAPI::Feature* { return new ScientistsLogic; } : nullptr);
}

ScientistsLogic::ScientistsLogic() : mJournal(std::make_unique<ScientistsJournal>()) {
    regEvent<game_event::Id::ParameterResearchRaised>([this](const void* research) {
        _onResearchUpgraded(static_cast<const gameAPI::ParameterResearch*>(research));
    });
}

bool ScientistsLogic::_load(const proto_vantor::OwnerEnterResponse& response) {
    const proto_vantor::journals::ScienceJournal& journal = response.science_journal();
    mJournal->load(journal);
    for (std::vector<ScientistInfo>& list : mScientists)
        list.clear();
    mPoints.fill(0);
    for (const proto_vantor::journals::ScienceJournalItem& item : journal.items()) {
        const Name name = Scientist::nameFromProto(item.science_type());
        size_t slot = 0;
        if (name == kNone || !factionSlot(item.faction(), slot))
            continue;
        // The row's places count from 1, so the last server index has none.
        if (item.index() == std::numeric_limits<uint32_t>::max()) {
            LOG_ERROR("Scientist %s has an index out of range, skipped", Scientist::nameToString(name));
            continue;
        }
        mScientists[slot].push_back(
            {name, static_cast<Faction>(slot), item.index() + 1, item.required_points()});
    }
    for (std::vector<ScientistInfo>& list : mScientists)
        std::stable_sort(list.begin(), list.end(),
                         [](const ScientistInfo& a, const ScientistInfo& b) { return a.index < b.index; });
    for (const proto_vantor::journals::ScienceJournalFactionProgress& progress :
         journal.factions_progress()) {
        size_t slot = 0;
        if (factionSlot(progress.faction(), slot))
            mPoints[slot] = progress.points();
    }
    _updateCurrentScientists();
    return true;
}

void ScientistsLogic::_updateCurrentScientist(Faction faction) {
    if (!VANTOR_CHECK(faction < gameAPI::Unit::Faction::None))
        return;
    const std::vector<ScientistInfo>& list = mScientists[static_cast<size_t>(faction)];
    const auto current = std::find_if(list.begin(), list.end(), [this](const ScientistInfo& info) {
        return !mJournal->isOpened(info.name);
    });
    mCurrentIndex[static_cast<size_t>(faction)] = current == list.end() ? 0 : current->index;
}

void ScientistsLogic::_updateCurrentScientists() {
    for (size_t slot = 0; slot < kFactions; ++slot)
        _updateCurrentScientist(static_cast<Faction>(slot));
}

Name ScientistsLogic::getScientistByIndex(Faction faction, uint32_t index) const {
    if (!TOLMAR_SOFT_ASSERT(faction < gameAPI::Unit::Faction::None))
        return kNone;
    for (const ScientistInfo& info : mScientists[static_cast<size_t>(faction)])
        if (info.index == index)
            return info.name;
    return kNone;
}

Name ScientistsLogic::getCurrentScientist(Faction faction) const {
    if (!TOLMAR_SOFT_ASSERT(faction < gameAPI::Unit::Faction::None))
        return kNone;
    return getScientistByIndex(faction, mCurrentIndex[static_cast<size_t>(faction)]);
}

const ScientistInfo* ScientistsLogic::_find(Name name) const {
    for (const std::vector<ScientistInfo>& list : mScientists)
        for (const ScientistInfo& info : list)
            if (info.name == name)
                return &info;
    return nullptr;
}

ScientistState ScientistsLogic::getScientistState(Name name, float& progress) const {
    progress = 0.0f;
    if (!TOLMAR_SOFT_ASSERT(name < gameAPI::Scientist::Name::Num))
        return ScientistState::NotFound;
    const ScientistInfo* info = _find(name);
    if (!info)
        return ScientistState::NotFound;
    progress = 1.0f;
    if (mJournal->isOpened(name))
        return ScientistState::Opened;
    const uint32_t points = mPoints[static_cast<size_t>(info->faction)];
    if (points >= info->requiredPoints)
        return ScientistState::ReadyToOpen;
    progress = static_cast<float>(points) / static_cast<float>(info->requiredPoints);
    return ScientistState::InProgress;
}

bool ScientistsLogic::canOpenScientist(Name name) const {
    float progress = 0.0f;
    return getScientistState(name, progress) == ScientistState::ReadyToOpen;
}

bool ScientistsLogic::openScientist(Name name) {
    if (!VANTOR_CHECK(canOpenScientist(name)))
        return false;
    const ScientistInfo* info = _find(name);
    mPoints[static_cast<size_t>(info->faction)] -= info->requiredPoints;
    mJournal->openItem(name);
    _updateCurrentScientists();
    event::send<game_event::Id::ScientistOpened>(static_cast<int>(name));
    return true;
}

uint32_t ScientistsLogic::getPoints(Faction faction) const {
    return isFactionSlot(faction) ? mPoints[static_cast<size_t>(faction)] : 0;
}

uint32_t ScientistsLogic::getPointsByResearchLevel(uint32_t level) {
    const plist::Elem levels = configs::scienceJournalConfig().getElem("points_by_research_level");
    const unsigned count = levels.getNumElems();
    if (count == 0)
        return 0;
    const int64_t points = levels.getElemAt(std::min(level, count - 1)).getInt64(0);
    return static_cast<uint32_t>(std::clamp<int64_t>(points, 0, std::numeric_limits<uint32_t>::max()));
}

void ScientistsLogic::_onResearchUpgraded(const gameAPI::ParameterResearch* research) {
    if (!research)
        return;
    const Faction faction = research->getInfo().faction;
    if (!isFactionSlot(faction))
        return;
    uint32_t& points = mPoints[static_cast<size_t>(faction)];
    points = static_cast<uint32_t>(
        std::min<uint64_t>(uint64_t(points) + getPointsByResearchLevel(research->getLevel()),
                           std::numeric_limits<uint32_t>::max()));
    _updateCurrentScientist(faction);
}

ScientistsLogic* getScientistsLogic() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<ScientistsLogic*>(gameAPI::context::getFeatureByType(ScientistsLogic::kFeatureType));
}

ScientistsJournal* getScientistsJournal() {
    ScientistsLogic* feature = getScientistsLogic();
    return feature ? &feature->getJournal() : nullptr;
}

} // namespace scientists_logic::api
