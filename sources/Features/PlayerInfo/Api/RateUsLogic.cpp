#include "sources/Features/PlayerInfo/Api/RateUsLogic.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/context.h"

#include <algorithm>
#include <memory>

namespace player_info::api {
namespace {

// The engine start in which the question was last answered; 0 before any.
uint32_t gShownInRun = 0;

std::unique_ptr<RateUsLogic>& testInstance() {
    static std::unique_ptr<RateUsLogic> logic;
    return logic;
}

plist::Elem rateConfig() {
    return plist::Elem(config::getNum() > RateUsLogic::kConfig ? config::get(RateUsLogic::kConfig) : nullptr)
        .getElem("rate");
}

} // namespace

RateUsLogic* RateUsLogic::get() {
    if (auto* logic = dynamic_cast<RateUsLogic*>(gameAPI::context::getFeatureByType(kFeatureType)))
        return logic;
    return testInstance().get();
}

void RateUsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new RateUsLogic; } : nullptr);
}

bool RateUsLogic::_load(const proto_vantor::OwnerEnterResponse&) {
    mTriggers.clear();
    const plist::Elem count = getSavedData("num");
    mShownCount =
        count.isValid() ? static_cast<uint32_t>(std::clamp<int64_t>(count.getInt64(0), 0, kAllReached)) : 0;
    mDisabled = getSavedData("disabled").getBool(false);
    if (mDisabled)
        return true;
    const plist::Elem triggers = rateConfig().getElem("triggers");
    for (unsigned i = 0; i < triggers.getNumElems(); ++i) {
        const plist::Elem trigger = triggers.getElemAt(i);
        const char* stage = trigger.getElem("stage").getString("");
        const gameAPI::Country country = gameAPI::countryFromString(stage ? stage : "");
        if (country == gameAPI::Country::Num)
            continue;
        const int64_t mission = trigger.getElem("mission").getInt64(0);
        mTriggers.push_back({static_cast<uint32_t>(country),
                             static_cast<int>(std::clamp<int64_t>(mission, INT32_MIN, INT32_MAX))});
    }
    return true;
}

uint32_t RateUsLogic::_countReachedTriggers() const {
    if (mTriggers.empty())
        return 0;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    for (size_t i = 0; i < mTriggers.size(); ++i) {
        const Trigger& trigger = mTriggers[i];
        if (!campaign || trigger.mission < 0 ||
            !campaign->isMissionReached(static_cast<gameAPI::Country>(trigger.country),
                                        static_cast<uint32_t>(trigger.mission)))
            return static_cast<uint32_t>(i);
    }
    return kAllReached;
}

bool RateUsLogic::canShow() const {
    if (mDue)
        return *mDue;
    if (mDisabled || gShownInRun == app::getInitCount())
        return false;
    return _countReachedTriggers() > mShownCount;
}

void RateUsLogic::onShown() {
    if (mDisabled)
        return;
    gShownInRun = app::getInitCount();
    mShownCount = _countReachedTriggers();
    if (mShownCount != kAllReached)
        setSavedData(static_cast<int64_t>(mShownCount), "num");
    else
        disable();
}

void RateUsLogic::disable() {
    mDisabled = true;
    setSavedData(true, "disabled");
}

RateUsLogic* RateUsLogic::testing::create() {
    testInstance() = std::make_unique<RateUsLogic>();
    return testInstance().get();
}

void RateUsLogic::testing::remove() {
    testInstance().reset();
}

void RateUsLogic::testing::setDue(RateUsLogic& logic, bool due) {
    logic.mDue = due;
}

} // namespace player_info::api
