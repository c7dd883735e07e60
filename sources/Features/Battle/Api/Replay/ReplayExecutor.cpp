#include "sources/Features/Battle/Api/Replay/ReplayExecutor.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>
#include <cmath>

namespace battle::api {
namespace {

using battle::BattleEvent;

constexpr int kBattleConfig = 10;
constexpr unsigned kPauseFlagOffset = 16;
constexpr unsigned kPauseDurationOffset = 20;

float readBattleLength() {
    const plist::Elem battle(config::getNum() > kBattleConfig ? config::get(kBattleConfig) : nullptr);
    return battle.getElem("battle_time").getFloat(ReplayExecutor::kDefaultBattleLength);
}

} // namespace

ReplayExecutor::ReplayExecutor(VaryManager* manager)
    : mManager(manager ? manager : VaryManager::getDefaultManager()), mBattleLength(readBattleLength()) {}

void ReplayExecutor::addListener(Listener* listener) {
    TOLMAR_ASSERT(mListeners.canAdd());
    mListeners.add(listener);
}

void ReplayExecutor::setSpeed(float speed) {
    if (mManager)
        mManager->setQueueSpeed(kBattleQueue, speed);
    for (Listener* listener : mListeners)
        listener->onReplaySpeedChanged(speed);
}

bool ReplayExecutor::update(float step) {
    if (mPauseLeft > 0) {
        mPauseLeft = std::max(0.0f, mPauseLeft - step);
        return true;
    }
    if (mFinished)
        return true;
    mClock += step;
    _deliverWindow();
    mPreviousClock = mClock;
    if (mFinished) {
        for (Listener* listener : mListeners)
            listener->onReplayFinished();
    }
    return true;
}

void ReplayExecutor::_deliverWindow() {
    unsigned count = 0;
    bool finished = false;
    const BattleEvent* first = mReader.getEvents(count, finished, mPreviousClock, mClock);
    mFinished = mFinished || finished;
    if (!first)
        return;
    const BattleEvent* events = mReader.getParsedEvents().data();
    const auto begin = size_t(first - events);
    for (size_t i = std::max(begin, mNextEvent); i < begin + count; ++i) {
        const BattleEvent& event = events[i];
        for (Listener* listener : mListeners)
            listener->onBattleEvent(event);
        mBattleInfo.onBattleEvent(event);
        mNextEvent = i + 1;
        if (event.isPausedByOrderEvent() && event.get<uint8_t>(kPauseFlagOffset) != 0) {
            const float duration = event.get<float>(kPauseDurationOffset);
            // A duration from another player never stops the replay for good.
            if (std::isfinite(duration))
                mPauseLeft += std::clamp(duration, 0.0f, mBattleLength);
            mClock = event.time;
            mReader.setCursor(events + mNextEvent);
            return;
        }
    }
}

} // namespace battle::api
