#include "sources/Features/Tops/Api/Tops.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Tops/Api/tops_protocol.h"

#include <string>

namespace tops::api {
namespace {

constexpr size_t kTypesCount = static_cast<size_t>(Tops::TopType::Num);

// The leaderboards' names in the config, in the kinds' order.
constexpr std::array<const char*, kTypesCount> kTypeNames{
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

// The account of the last owner enter in this process: cached answers
// carry one account's places and collected milestones.
std::string& lastAccountId() {
    static std::string id;
    return id;
}

bool checkType(Tops::TopType type) {
    return VANTOR_CHECK_ENUM(TopType, type, Tops::TopType::Num);
}

// The kind of a protocol number; Num after a report outside 1..19.
Tops::TopType typeFromProto(int protoValue) {
    const Tops::TopType type = static_cast<Tops::TopType>(protoValue - 1);
    return checkType(type) ? type : Tops::TopType::Num;
}

plist::Elem milestonesConfig() {
    return plist::Elem(config::getNum() > static_cast<int>(Tops::kMilestonesConfig)
                           ? config::get(Tops::kMilestonesConfig)
                           : nullptr);
}

// "tops.<kind>" of the config.
plist::Elem topConfig(Tops::TopType type) {
    return milestonesConfig().getElem("tops").getElem(kTypeNames[static_cast<size_t>(type)]);
}

bool isReached(const Tops::MilestoneInfo& milestone, Tops::TopType type) {
    return !milestone.members.empty() && Tops::isMilestoneUnlocked(type, milestone.value);
}

} // namespace

Tops* Tops::get() {
    // Null for an empty slot or another class in it.
    return dynamic_cast<Tops*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void Tops::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new Tops; } : nullptr);
}

bool Tops::_load(const proto_vantor::OwnerEnterResponse& response) {
    protocol::setupTopInfoCache();
    const std::string& account = response.profile().player_info().account_id();
    if (account != lastAccountId()) {
        for (size_t i = 0; i < kTypesCount; ++i)
            protocol::resetTopInfoCache(static_cast<TopType>(i));
        lastAccountId() = account;
    }
    for (TopData& data : mTops)
        data.state = TopState::NotLoaded;
    for (int entry : response.tops_with_reward()) {
        const TopType type = typeFromProto(entry);
        if (!checkType(type))
            continue;
        mTops[static_cast<size_t>(type)].hasReward = true;
        protocol::resetTopInfoCache(type);
    }
    regEvent<game_event::Id::CampaignMissionPassed>([this] {
        for (size_t i = 0; i < kTypesCount; ++i)
            _updateHasReward(static_cast<TopType>(i));
    });
    return true;
}

const Tops::TopData& Tops::getTopData(TopType type) const {
    static const TopData empty;
    return checkType(type) ? mTops[static_cast<size_t>(type)] : empty;
}

Tops::TopState Tops::getTopState(TopType type) {
    if (!checkType(type))
        return TopState::NotInited;
    TopData& data = mTops[static_cast<size_t>(type)];
    if (data.state == TopState::Loaded && protocol::isTopInfoOutdated(type))
        data.state = TopState::NotLoaded;
    return data.state;
}

void Tops::updateTop(TopType type) {
    if (!checkType(type))
        return;
    TopData& data = mTops[static_cast<size_t>(type)];
    if (data.state != TopState::NotLoaded && data.state != TopState::Failed)
        return;
    _setTopState(type, TopState::Loading);
    // The handle dies with the feature, so the callback never outlives it.
    const uint32_t id = protocol::request_topInfo(
        type, [this, type](const proto_vantor::TopInfoResponse* response) { _onTopInfo(type, response); });
    if (data.state == TopState::Loading)
        data.request = id;
}

void Tops::_onTopInfo(TopType type, const proto_vantor::TopInfoResponse* response) {
    TopData& data = mTops[static_cast<size_t>(type)];
    data.request.reset();
    if (!response) {
        _setTopState(type, TopState::Failed);
        return;
    }
    _setTopState(type, _fillTopInfo(data.top, response) ? TopState::Loaded : TopState::NotLoaded);
}

void Tops::_setTopState(TopType type, TopState state) {
    TopData& data = mTops[static_cast<size_t>(type)];
    if (data.state == state)
        return;
    data.state = state;
    if (state == TopState::Loaded)
        _updateHasReward(type);
    event::send<game_event::Id::TopStateChanged>(static_cast<int>(type));
}

bool Tops::_fillTopInfo(TopInfo& info, const proto_vantor::TopInfoResponse* response) {
    if (!VANTOR_CHECK(response != nullptr && response->has_top()))
        return false;
    const proto_vantor::Top& top = response->top();
    if (!checkType(typeFromProto(top.top_type())))
        return false;
    info.members.clear();
    info.milestones.clear();
    info.ownPlace = top.own_place();
    info.ownValue = top.own_value();
    info.ownYesterdayPlace = top.own_yesterday_place();
    info.firstPlaceSince = top.first_place_since();
    info.members.reserve(static_cast<size_t>(top.members_size()));
    for (const proto_vantor::TopMember& member : top.members()) {
        PlayerInfo& player = info.members.emplace_back();
        player.profile.load(member.profile_info());
        player.place = static_cast<uint32_t>(info.members.size());
        player.value = member.value();
    }
    info.milestones.reserve(static_cast<size_t>(top.milestones_size()));
    for (const proto_vantor::MileStone& message : top.milestones()) {
        MilestoneInfo& milestone = info.milestones.emplace_back();
        milestone.value = message.value();
        milestone.isCollected = message.is_collected();
        milestone.members.reserve(static_cast<size_t>(message.members_size()));
        for (const proto_vantor::MileStoneMember& reached : message.members()) {
            MilestoneMember& member = milestone.members.emplace_back();
            member.profile.load(reached.alien_profile());
            member.timestamp = reached.timestamp();
        }
    }
    return true;
}

void Tops::_updateHasReward(TopType type) {
    TopData& data = mTops[static_cast<size_t>(type)];
    // Until the kind is loaded the enter's hint stands.
    if (data.state != TopState::Loaded)
        return;
    data.hasReward = false;
    for (const MilestoneInfo& milestone : data.top.milestones) {
        if (!milestone.isCollected && isReached(milestone, type)) {
            data.hasReward = true;
            return;
        }
    }
}

bool Tops::hasReward(TopType type) const {
    if (type == TopType::Num) {
        for (const TopData& data : mTops)
            if (data.hasReward)
                return true;
        return false;
    }
    return checkType(type) && mTops[static_cast<size_t>(type)].hasReward;
}

bool Tops::canCollectMilestoneReward(TopType type, unsigned int index) const {
    if (!checkType(type) || getMilestoneReward().isEmpty())
        return false;
    const TopData& data = mTops[static_cast<size_t>(type)];
    if (data.state != TopState::Loaded)
        return false;
    // clang-format off
    if (!VANTOR_CHECK_NOT_BELOW((int)index, 0) ||
        !VANTOR_CHECK_NOT_ABOVE((int)index, (int)data.top.milestones.size()-1))
        return false;
    // clang-format on
    const MilestoneInfo& milestone = data.top.milestones[index];
    return !milestone.isCollected && isReached(milestone, type);
}

bool Tops::collectMilestoneReward(TopType type, unsigned int index) {
    if (!VANTOR_CHECK(canCollectMilestoneReward(type, index)))
        return false;
    // A copy: the stored reward stays uncollected for the next milestone.
    gameAPI::Reward reward = getMilestoneReward();
    reward.collect();
    MilestoneInfo& milestone = mTops[static_cast<size_t>(type)].top.milestones[index];
    milestone.isCollected = true;
    protocol::action_collectMilestoneReward(type, milestone.value);
    protocol::resetTopInfoCache(type);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::CollectTopRatingRewards, 1, 0);
    _updateHasReward(type);
    return true;
}

const gameAPI::Reward& Tops::getMilestoneReward() const {
    if (mMilestoneReward.isEmpty()) {
        const plist::Elem root = milestonesConfig();
        const gameAPI::ResourceInfo resource{
            gameAPI::resource::typeFromString(root.getElem("reward_resource_type").getString("")),
            static_cast<uint64_t>(std::max<int64_t>(root.getElem("reward_count").getInt(0), 0))};
        mMilestoneReward = gameAPI::Reward();
        mMilestoneReward.addItem(gameAPI::RewardItem(resource), true);
    }
    return mMilestoneReward;
}

unsigned int Tops::getFirstUncollectedMilestoneIndex(TopType type) const {
    if (!checkType(type) || getMilestoneReward().isEmpty())
        return 0;
    const TopData& data = mTops[static_cast<size_t>(type)];
    if (data.state != TopState::Loaded || !data.hasReward)
        return 0;
    for (size_t i = 0; i < data.top.milestones.size(); ++i)
        if (!data.top.milestones[i].isCollected)
            return static_cast<unsigned int>(i);
    return 0;
}

unsigned int Tops::getFirstUnreachedMilestoneIndex(TopType type) const {
    if (!checkType(type) || getMilestoneReward().isEmpty())
        return 0;
    const TopData& data = mTops[static_cast<size_t>(type)];
    if (data.state != TopState::Loaded)
        return 0;
    for (size_t i = 0; i < data.top.milestones.size(); ++i)
        if (!isReached(data.top.milestones[i], type))
            return static_cast<unsigned int>(i);
    return 0;
}

bool Tops::getMilestoneRequirement(TopType type, unsigned int value, unsigned int& stage,
                                   unsigned int& mission) {
    if (!checkType(type))
        return false;
    const plist::Elem entry = topConfig(type).getElem(std::to_string(value).c_str());
    if (!entry.isValid())
        return false;
    stage = campaign::api::CampaignFacts::stageIndexFromConfig(entry.getElem("campaign_stage").getInt(1000));
    mission = static_cast<unsigned int>(std::max<int64_t>(entry.getElem("campaign_mission").getInt(1000), 0));
    return true;
}

bool Tops::isMilestoneUnlocked(TopType type, unsigned int value) {
    unsigned int stage = 0;
    unsigned int mission = 0;
    if (!getMilestoneRequirement(type, value, stage, mission))
        return false;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return campaign && campaign->isMissionReached(stage, mission);
}

bool Tops::isTopEnabled(TopType type) {
    const char* name = typeToString(type);
    const plist::Elem disabled = milestonesConfig().getElem("disabled_tops");
    for (unsigned i = 0, count = disabled.getNumElems(); i < count; ++i)
        if (std::string(disabled.getElemAt(i).getString("")) == name)
            return false;
    return true;
}

const char* Tops::typeToString(TopType type) {
    return checkType(type) ? kTypeNames[static_cast<size_t>(type)] : "";
}

proto_vantor::TopType Tops::typeToProto(TopType type) {
    return static_cast<proto_vantor::TopType>(VANTOR_ENUM_TO_PROTO(TopType, type, TopType::Num));
}

void Tops::getUnlockedTopsCount(int scoutingHqLevel, unsigned int& tops, unsigned int& milestones) {
    tops = 0;
    milestones = 0;
    for (size_t i = 0; i < kTypesCount; ++i) {
        const plist::Elem board = topConfig(static_cast<TopType>(i));
        bool opens = false;
        for (unsigned j = 0, count = board.getNumElems(); j < count; ++j) {
            // Signed, as the config writes it: a negative level opens at once.
            if (board.getElemAt(j).getElem("scouting_hq_level").getInt(0) <= scoutingHqLevel) {
                ++milestones;
                opens = true;
            }
        }
        if (opens)
            ++tops;
    }
}

} // namespace tops::api
