// Features that carry only their kind (type, load priority and partial-update
// kind) and record every call the context makes on them, for the context's
// own tests and for tests that load a whole owner without the game's groups.
// Main thread of the test only; the context owns the objects.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game_test {

struct Call {
    gameAPI::Feature::Type type;
    // "create", "load", "partialUpdate", "onLoaded", "fillBattleContext",
    // "onBattleFinished", "getBattleReward", "saveFormation", "delete".
    std::string what;
    // The object's serial: objects made later have larger ones.
    uint32_t serial;
    // The size of the answer a load or a partial update was given, when
    // answers are measured.
    size_t answerBytes = 0;
};

namespace recording_detail {
uint32_t record(gameAPI::Feature::Type type, const char* what, uint32_t serial = 0, size_t answerBytes = 0);
// The serialized size of `answer` when answers are measured, else 0: sizing
// walks the whole answer, 40 times per load. The messages stay declared only,
// so the many tests that see the recorders skip their generated headers.
size_t answerBytes(const proto_vantor::OwnerEnterResponse& answer);
size_t answerBytes(const proto_vantor::PartialUpdateResponse& answer);
bool loadResult(gameAPI::Feature::Type type);
} // namespace recording_detail

// What every recorder and fake carries, so a test can tell them from the
// game's own features.
struct RecordingMark {};

// Whether `feature` is one of the recorders or fakes here.
inline bool isDouble(const gameAPI::Feature* feature) {
    return dynamic_cast<const RecordingMark*>(feature) != nullptr;
}

template <gameAPI::Feature::Type kType, int kPriority, proto_vantor::FeatureEnum kPartial,
          class Base = gameAPI::Feature>
class RecordingFeature : public Base, public RecordingMark {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = kType;

    RecordingFeature() : mSerial(recording_detail::record(kType, "create")) {}
    ~RecordingFeature() override { recording_detail::record(kType, "delete", mSerial); }

    gameAPI::Feature::Type getType() const override { return kType; }
    int getLoadPriority() const override { return kPriority; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override { return kPartial; }
    uint32_t serial() const { return mSerial; }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override {
        recording_detail::record(kType, "load", mSerial, recording_detail::answerBytes(response));
        return recording_detail::loadResult(kType);
    }
    // A kind the server refreshes alone finds its block in every answer.
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override {
        recording_detail::record(kType, "partialUpdate", mSerial, recording_detail::answerBytes(response));
        return kPartial != proto_vantor::FEATURE_NOT_SET;
    }
    void _onContextLoadFinished() override { recording_detail::record(kType, "onLoaded", mSerial); }

private:
    uint32_t mSerial;
};

template <gameAPI::Feature::Type kType, int kPriority, proto_vantor::FeatureEnum kPartial,
          class Base = gameAPI::AttackingFeature>
class RecordingAttackingFeature : public RecordingFeature<kType, kPriority, kPartial, Base> {
public:
    void fillBattleContext(battle::api::AttackContext&) override {
        recording_detail::record(kType, "fillBattleContext", this->serial());
    }
    void onBattleFinished(const battle::api::FinishInfo&) override {
        recording_detail::record(kType, "onBattleFinished", this->serial());
    }
    void getBattleReward(gameAPI::BattleResult, gameAPI::AttackingFeature::DebriefingContext&) override {
        recording_detail::record(kType, "getBattleReward", this->serial());
    }
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>&,
                       const std::vector<std::pair<uint32_t, uint32_t>>&) override {
        recording_detail::record(kType, "saveFormation", this->serial());
    }
    std::vector<int32_t> getSpecialIds() const override { return {}; }
};

namespace recordings {
// Every call since the last reset, in order.
const std::vector<Call>& calls();
// The calls of one kind ("load", ...) in order.
std::vector<Call> callsOf(const std::string& what);
// Whether calls record the size of their answer; off at start.
void setMeasureAnswers(bool measure);
// Makes the loads of one kind fail, or succeed again.
void setLoadResult(gameAPI::Feature::Type type, bool result);
// Forgets the calls; every load succeeds and answers are not measured.
void reset();
} // namespace recordings

// Every slot no group registered makes a double: a recorder of its kind, the
// shared fakes of the neighbours lower layers read (campaign, faction
// campaign, war base, VIP, battle passes), and the tutorial's own feature.
void registerDoublesInUnownedSlots();
// Empties the slots registerDoublesInUnownedSlots filled.
void unregisterDoubles();

} // namespace game_test
