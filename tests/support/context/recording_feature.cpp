#include "tests/support/context/recording_feature.h"

#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/support/context/fake_features.h"

#include <array>

namespace game_test {
namespace {

using Type = gameAPI::Feature::Type;
constexpr size_t kNumTypes = static_cast<size_t>(Type::Num);

struct State {
    std::vector<Call> calls;
    std::array<bool, kNumTypes> loadFails{};
    bool measureAnswers = false;
};
State _;
uint32_t gNextSerial = 1;

size_t measuredBytes(const google::protobuf::MessageLite& answer) {
    return _.measureAnswers ? answer.ByteSizeLong() : 0;
}

template <class T> gameAPI::Feature* make() {
    return new T;
}

template <Type kType, int kPriority, int kPartial> gameAPI::features::Constructor recorder() {
    return &make<RecordingFeature<kType, kPriority, proto_vantor::FeatureEnum(kPartial)>>;
}
template <Type kType, int kPriority, int kPartial> gameAPI::features::Constructor attackingRecorder() {
    return &make<RecordingAttackingFeature<kType, kPriority, proto_vantor::FeatureEnum(kPartial)>>;
}

// Row i makes the double of type i, with the load priority and partial-update
// kind of the real feature.
const std::array<gameAPI::features::Constructor, kNumTypes> kDoubles = {
    recorder<Type::FormationsLogic, 2, 0>(),
    &make<FakeCampaign>,
    attackingRecorder<Type::CampaignSecond, 2, 2>(),
    recorder<Type::EquipLogic, 2, 0>(),
    recorder<Type::MedalLogic, 2, 0>(),
    recorder<Type::IdleQuests, 2, 6>(),
    recorder<Type::MailLogic, 2, 0>(),
    attackingRecorder<Type::PeriodicEvent, 2, 4>(),
    recorder<Type::Quests, 2, 3>(),
    &make<FakeBattlePass<Type::BattlePass>>,
    &make<FakeBattlePass<Type::OilBattlePass>>,
    recorder<Type::VipBattlePass, 2, 0>(),
    recorder<Type::SummonEvent, 2, 0>(),
    recorder<Type::RewardsLogic, 2, 0>(),
    recorder<Type::Shop, 2, 0>(),
    recorder<Type::Supply, 2, 0>(),
    recorder<Type::UnitsLogic, 2, 0>(),
    &make<FakeVip>,
    &make<FakeWarBase>,
    recorder<Type::NotificationsLogic, 2, 0>(),
    recorder<Type::VideoAds, 1, 5>(),
    recorder<Type::Tops, 2, 0>(),
    &make<tutorial_logic::api::TutorialLogic>,
    recorder<Type::ActivityReward, 2, 0>(),
    attackingRecorder<Type::Spies, 2, 7>(),
    recorder<Type::PushNotifications, 2, 0>(),
    recorder<Type::RateUs, 2, 0>(),
    attackingRecorder<Type::SingleArena, 2, 9>(),
    attackingRecorder<Type::RatingArena, 1, 13>(),
    recorder<Type::BeginnersTournamentsLogic, 2, 10>(),
    recorder<Type::ActivityEvent, 2, 11>(),
    recorder<Type::ActivityEventSummon, 2, 17>(),
    &make<FakeCampaignFaction>,
    recorder<Type::ChampionsTournamentsLogic, 2, 14>(),
    recorder<Type::ResourcesLogic, 2, 0>(),
    recorder<Type::ScientistsLogic, 2, 0>(),
    recorder<Type::CommandersLogic, 2, 0>(),
    recorder<Type::InviteFriendsLogic, 2, 0>(),
    &make<FakeBattlePass<Type::GoldBattlePass>>,
    recorder<Type::Alliances, 2, 0>(),
};

std::array<bool, kNumTypes> gFilled{};

} // namespace

namespace recording_detail {

uint32_t record(Type type, const char* what, uint32_t serial, size_t answerBytes) {
    if (serial == 0)
        serial = gNextSerial++;
    _.calls.push_back({type, what, serial, answerBytes});
    return serial;
}

size_t answerBytes(const proto_vantor::OwnerEnterResponse& answer) {
    return measuredBytes(answer);
}

size_t answerBytes(const proto_vantor::PartialUpdateResponse& answer) {
    return measuredBytes(answer);
}

bool loadResult(Type type) {
    return !_.loadFails[static_cast<size_t>(type)];
}

} // namespace recording_detail

namespace recordings {
const std::vector<Call>& calls() {
    return _.calls;
}
std::vector<Call> callsOf(const std::string& what) {
    std::vector<Call> out;
    for (const Call& call : _.calls)
        if (call.what == what)
            out.push_back(call);
    return out;
}
void setMeasureAnswers(bool measure) {
    _.measureAnswers = measure;
}
void setLoadResult(Type type, bool result) {
    _.loadFails[static_cast<size_t>(type)] = !result;
}
void reset() {
    _ = State{};
}
} // namespace recordings

void registerDoublesInUnownedSlots() {
    for (size_t index = 0; index < kNumTypes; ++index) {
        const auto type = static_cast<Type>(index);
        if (gameAPI::features::hasOwner(type))
            continue;
        gameAPI::features::registerConstructor(type, kDoubles[index]);
        gFilled[index] = true;
    }
}

void unregisterDoubles() {
    for (size_t index = 0; index < kNumTypes; ++index)
        if (gFilled[index])
            gameAPI::features::registerConstructor(static_cast<Type>(index), nullptr);
    gFilled = {};
}

} // namespace game_test
