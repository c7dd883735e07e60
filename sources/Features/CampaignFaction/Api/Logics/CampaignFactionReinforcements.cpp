#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionReinforcements.h"

#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/faction_campaign.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Features/CampaignFaction/Api/campaign_faction_protocol.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <random>
#include <utility>

namespace campaign_faction::api {
namespace {

using gameAPI::Unit;

CampaignFactionReinforcements::SeedSource& seedSource() {
    static CampaignFactionReinforcements::SeedSource source;
    return source;
}

uint32_t drawSeed() {
    if (seedSource())
        return seedSource()();
    std::random_device device;
    return device();
}

bool isOfCurrentFaction(const Unit& unit) {
    return static_cast<uint32_t>(Unit::getFactionByName(unit.getName())) ==
           CampaignFaction::getCurrentFaction();
}

} // namespace

CampaignFactionReinforcements* CampaignFactionReinforcements::get(uint32_t faction) {
    const uint32_t slot = faction == kCurrentFaction ? CampaignFaction::getCurrentFaction() : faction;
    CampaignFactionMissions* missions = CampaignFactionMissions::get(slot);
    return missions ? &missions->getReinforcements() : nullptr;
}

void CampaignFactionReinforcements::setSeedSource(SeedSource source) {
    seedSource() = std::move(source);
}

CampaignFactionReinforcements::CampaignFactionReinforcements(CampaignFaction& owner) : mOwner(owner) {}

CampaignFactionReinforcements::~CampaignFactionReinforcements() = default;

void CampaignFactionReinforcements::load(const proto_vantor::faction_campaign::FactionProgress& progress) {
    const int faction = static_cast<int>(progress.faction()) - 1;
    mFaction = VANTOR_CHECK_ENUM(gameAPI::Unit::Faction, faction, Unit::Faction::Num) ? Unit::Faction(faction)
                                                                                      : Unit::Faction::Num;
    mReinforcements.clear();
    for (const proto_vantor::faction_campaign::Reinforcement& message : progress.reinforcements()) {
        auto record = std::make_unique<Reinforcement>();
        record->mEquippedUnit.load(message.equipped_unit(), true);
        record->mRequiredLevel = message.required_campaign_level();
        record->mRentPrice = message.rent_price();
        record->mRentEnd = message.rent_end_timestamp();
        mReinforcements[record->mRequiredLevel].push_back(std::move(record));
    }
    _updateTimer(api_tools::getServerTime());
}

uint32_t CampaignFactionReinforcements::getAvailableLevel() const {
    const CampaignFactionMissions* current = mOwner.getMissionsLogic(CampaignFaction::getCurrentFaction());
    // The stored levels at or below the faction's, downwards to 1.
    for (auto it = mReinforcements.upper_bound(current->getLevel()); it != mReinforcements.begin();) {
        --it;
        if (it->first == 0)
            break;
        if (!getReinforcements(it->first).empty())
            return it->first;
    }
    return 0;
}

CampaignFactionReinforcements::List CampaignFactionReinforcements::getReinforcements(uint32_t level) const {
    List found;
    const auto it = mReinforcements.find(level);
    if (it == mReinforcements.end())
        return found;
    for (const auto& record : it->second)
        if (isOfCurrentFaction(record->getUnit()))
            found.push_back(record.get());
    return found;
}

CampaignFactionReinforcements::List CampaignFactionReinforcements::getOfferedReinforcements() const {
    List offered = getReinforcements(getAvailableLevel());
    std::mt19937 random(drawSeed());
    // Fisher-Yates from the front: each place takes one of the places left.
    for (size_t i = 0; i + 1 < offered.size(); ++i) {
        std::uniform_int_distribution<size_t> pick(i, offered.size() - 1);
        std::swap(offered[i], offered[pick(random)]);
    }
    if (offered.size() > kMaxOffered)
        offered.resize(kMaxOffered);
    return offered;
}

CampaignFactionReinforcements::List CampaignFactionReinforcements::getRentedReinforcements() const {
    List rented;
    for (const auto& [level, records] : mReinforcements)
        for (const auto& record : records)
            if (api_tools::isInFuture(record->mRentEnd))
                rented.push_back(record.get());
    return rented;
}

const CampaignFactionReinforcements::Reinforcement*
CampaignFactionReinforcements::getRentedReinforcement(Unit::Name name) const {
    for (const auto& [level, records] : mReinforcements) {
        const auto it = std::find_if(records.begin(), records.end(),
                                     [name](const auto& record) { return record->getName() == name; });
        if (it != records.end() && api_tools::isInFuture((*it)->mRentEnd))
            return it->get();
    }
    return nullptr;
}

void CampaignFactionReinforcements::rent(const std::string& videoId) {
    const CampaignFactionMissions* missions = mOwner.getMissionsLogic(static_cast<int>(mFaction));
    const int64_t end = missions->getEndTimestamp();
    for (auto& [level, records] : mReinforcements)
        for (auto& record : records)
            record->mRentEnd = end;
    event::send<game_event::Id::ReinforcementsRented>();
    protocol::action_rentReinforcements(videoId, mFaction);
    _updateTimer(api_tools::getServerTime());
}

void CampaignFactionReinforcements::endRents() {
    for (auto& [level, records] : mReinforcements)
        for (auto& record : records)
            record->mRentEnd = 0;
    _updateTimer(api_tools::getServerTime());
}

String CampaignFactionReinforcements::_timerTag() const {
    return String("Reinforcements_%d", static_cast<int>(mFaction));
}

void CampaignFactionReinforcements::_updateTimer(int64_t after) {
    mOwner._removeTimer(_timerTag());
    const Reinforcement* earliest = nullptr;
    for (const auto& [level, records] : mReinforcements)
        for (const auto& record : records)
            if (record->mRentEnd > after && (!earliest || record->mRentEnd < earliest->mRentEnd))
                earliest = record.get();
    if (!earliest)
        return;
    // A rent ending at or before the fired time has ended: the timer's own
    // time, not a second clock, picks the next.
    const int64_t end = earliest->mRentEnd;
    const Unit::Name name = earliest->getName();
    mOwner._createTimestampTimer(_timerTag(), end, [this, end, name] {
        event::send<game_event::Id::ReinforcementRentEnded>(static_cast<int>(name));
        _updateTimer(end);
    });
}

} // namespace campaign_faction::api
