// Features that carry only their kind: type, load priority and partial-update
// kind, recording every call the context makes on them, for slots whose
// feature class has no logic of its own here. Main thread only; the context
// owns the objects.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gameAPI::standin {

struct Call {
    Feature::Type type;
    // "create", "load", "partialUpdate", "onLoaded", "fillBattleContext",
    // "onBattleFinished", "getBattleReward", "saveFormation", "delete".
    std::string what;
    // The object's serial: objects made later have larger ones.
    uint32_t serial;
    // The size of the answer a load or a partial update was given, when
    // answers are measured.
    size_t answerBytes = 0;
};

uint32_t _record(Feature::Type type, const char* what, uint32_t serial = 0, size_t answerBytes = 0);
// The serialized size of `answer` when answers are measured, else 0: sizing
// walks the whole answer, 40 times per load. The messages stay declared only,
// so the many sources that see the stand-ins skip their generated headers.
size_t _answerBytes(const proto_vantor::OwnerEnterResponse& answer);
size_t _answerBytes(const proto_vantor::PartialUpdateResponse& answer);
bool _loadResult(Feature::Type type);

template <Feature::Type kType, int kPriority, proto_vantor::FeatureEnum kPartial, class Base = Feature>
class StandInFeature : public Base {
public:
    static constexpr Feature::Type kFeatureType = kType;

    StandInFeature() : mSerial(_record(kType, "create")) {}
    ~StandInFeature() override { _record(kType, "delete", mSerial); }

    Feature::Type getType() const override { return kType; }
    int getLoadPriority() const override { return kPriority; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override { return kPartial; }
    uint32_t serial() const { return mSerial; }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override {
        _record(kType, "load", mSerial, _answerBytes(response));
        return _loadResult(kType);
    }
    // A kind the server refreshes alone finds its block in every answer.
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override {
        _record(kType, "partialUpdate", mSerial, _answerBytes(response));
        return kPartial != proto_vantor::FEATURE_NOT_SET;
    }
    void _onContextLoadFinished() override { _record(kType, "onLoaded", mSerial); }

private:
    uint32_t mSerial;
};

template <Feature::Type kType, int kPriority, proto_vantor::FeatureEnum kPartial,
          class Base = AttackingFeature>
class StandInAttackingFeature : public StandInFeature<kType, kPriority, kPartial, Base> {
public:
    void fillBattleContext(battle::api::AttackContext&) override {
        _record(kType, "fillBattleContext", this->serial());
    }
    void onBattleFinished(const battle::api::FinishInfo&) override {
        _record(kType, "onBattleFinished", this->serial());
    }
    void getBattleReward(BattleResult, AttackingFeature::DebriefingContext&) override {
        _record(kType, "getBattleReward", this->serial());
    }
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>&,
                       const std::vector<std::pair<uint32_t, uint32_t>>&) override {
        _record(kType, "saveFormation", this->serial());
    }
    std::vector<int32_t> getSpecialIds() const override { return {}; }
};

namespace testing {
// Every call since the last reset, in order.
const std::vector<Call>& calls();
// The calls of one kind ("load", ...) in order.
std::vector<Call> callsOf(const std::string& what);
// Whether calls record the size of their answer; off at start.
void setMeasureAnswers(bool measure);
// Makes the loads of one kind fail, or succeed again.
void setLoadResult(Feature::Type type, bool result);
// Forgets the calls; every load succeeds and answers are not measured.
void reset();
} // namespace testing

} // namespace gameAPI::standin
