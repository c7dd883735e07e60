#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/war_base.pb.h"
#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>

namespace war_base::api {

bool Process::hasRoom(unsigned int count) {
    return vary::hasQueue(kQueue) && vary::getNumObjects(kQueue) + count <= vary::getCapacity(kQueue);
}

Process::Process(Building* owner) : mOwner(owner) {
    const bool ok = vary::add(this, kQueue);
    TOLMAR_SOFT_ASSERT(ok);
}

Process::~Process() = default;

bool Process::update(float) {
    if (!mOwner)
        return true;
    _onTick();
    if (isInfinite() || getTimeLeft() != 0)
        return true;
    // The owner may delete this process here: nothing of it is touched after.
    _onFinished();
    return true;
}

unsigned int Process::getTimeLeft() const {
    return isInfinite() ? 0 : api_tools::getSecondsUntil(mFinishTime);
}

unsigned int Process::getProgress() const {
    if (isInfinite())
        return 0;
    const uint64_t left = getTimeLeft();
    if (left == 0)
        return 100;
    if (mDuration == 0)
        return 0;
    // A finish time beyond the duration (clock moved back) counts as no progress.
    const uint64_t done = mDuration - std::min<uint64_t>(left, mDuration);
    return static_cast<unsigned int>(std::min<uint64_t>(done * 100 / mDuration, 100));
}

void Process::start(int64_t finishTime, unsigned int duration) {
    if (!TOLMAR_SOFT_ASSERT(!isInfinite()))
        return;
    mFinishTime = finishTime;
    mDuration = duration;
}

void Process::speedUp(unsigned int seconds) {
    if (!TOLMAR_SOFT_ASSERT(!isInfinite()))
        return;
    if (seconds < mFinishTime)
        mFinishTime -= seconds;
}

bool Process::_loadProcess(const proto_vantor::BuildingProcess* message) {
    if (!message) {
        TOLMAR_SOFT_ASSERT(!"WTF!?");
        return false;
    }
    start(message->finish_timestamp(), message->duration());
    return true;
}

bool ProcessUpgrade::load(const proto_vantor::Building& message) {
    return _loadProcess(&message.upgrade_process());
}

void ProcessUpgrade::startUpgrade() {
    const unsigned int duration = getOwner()->getNextLevelUpgradeDuration();
    start(api_tools::getServerTimeAfter(duration), duration);
}

void ProcessUpgrade::finishNow() {
    getOwner()->_completeUpgrade();
}

void ProcessUpgrade::_onFinished() {
    getOwner()->_completeUpgrade();
}

bool ProcessGenerate::load(const proto_vantor::Building& message) {
    const proto_vantor::GeneratorInfo& info = message.generator_info();
    mGeneratedResources = static_cast<double>(info.resource().amount());
    mLastMineTime = info.last_mine_timestamp();
    return true;
}

void ProcessGenerate::refresh() {
    if (mLastMineTime == 0)
        mLastMineTime = static_cast<uint32_t>(api_tools::getServerTime());
    const auto* owner = static_cast<const GeneratingBuilding*>(getOwner());
    mResourcePerHour = owner->getResourcesPerHour();
    mCapacity = owner->getCapacity();
    if (mResourcePerHour < 1)
        VANTOR_REPORT_LESS("mResourcePerHour", "1", static_cast<int>(mResourcePerHour));
    if (mCapacity < 1)
        VANTOR_REPORT_LESS("mCapacity", "1", static_cast<int>(mCapacity));
}

void ProcessGenerate::generate() {
    const int64_t now = api_tools::getServerTime();
    if (mLastMineTime >= now)
        return;
    const uint32_t last = mLastMineTime;
    mLastMineTime = static_cast<uint32_t>(now);
    if (getOwner()->isUpgrading())
        return;
    mGeneratedResources += static_cast<double>(now - last) * static_cast<double>(mResourcePerHour) / 3600.0;
    mGeneratedResources = std::min(mGeneratedResources, static_cast<double>(mCapacity));
}

void ProcessGenerate::collect(unsigned int count) {
    if (count == 0)
        return;
    if (count > mGeneratedResources) {
        VANTOR_REPORT_GREATER("count", "mGeneratedResources", static_cast<int>(count));
        return;
    }
    mGeneratedResources -= count;
    const auto left = static_cast<unsigned int>(mGeneratedResources);
    const unsigned int id = getOwner()->getId();
    static_cast<GeneratingBuilding*>(getOwner())->_notifyGenerated(id, left);
}

void ProcessGenerate::_onTick() {
    const auto before = static_cast<unsigned int>(mGeneratedResources);
    generate();
    const auto after = static_cast<unsigned int>(mGeneratedResources);
    if (after != before)
        static_cast<GeneratingBuilding*>(getOwner())->_notifyGenerated(getOwner()->getId(), after);
}

bool ProcessEquipProduction::update(float step) {
    if (mOrders.empty())
        return true;
    return Process::update(step);
}

bool ProcessEquipProduction::load(const proto_vantor::Building& message) {
    const auto& entries = message.arsenal_info().generating_processes();
    const unsigned int cap = WarBase::limits().maxArsenalOrders;
    const auto count = static_cast<unsigned int>(entries.size());
    if (count > cap)
        LOG_ERROR("Arsenal %u lists %u orders, over the cap of %u: the rest are dropped\n", message.id(),
                  count, cap);
    for (unsigned int index = 0; index < std::min(count, cap); ++index) {
        const proto_vantor::BuildingProcess& entry = entries[static_cast<int>(index)];
        if (api_tools::isTimeReached(entry.finish_timestamp()))
            ++mNumProductedEquips;
        else
            mOrders.push_back({static_cast<int64_t>(entry.finish_timestamp()), entry.duration()});
    }
    return true;
}

unsigned int ProcessEquipProduction::getTimeLeft() const {
    return mOrders.empty() ? 0 : api_tools::getSecondsUntil(mOrders.back().finishTime);
}

bool ProcessEquipProduction::addOrders(unsigned int equipsCount) {
    if (!VANTOR_CHECK_NOT_BELOW(equipsCount, 1) || !VANTOR_CHECK_NOT_ABOVE(equipsCount, 100))
        return false;
    const unsigned int oneEquipDuration = ArsenalBuilding::getProductionDuration(getOwner()->getLevel());
    if (!VANTOR_CHECK_NOT_BELOW(oneEquipDuration, 1) || !VANTOR_CHECK_NOT_ABOVE(oneEquipDuration, 1000000))
        return false;
    int64_t t = mOrders.empty() ? api_tools::getServerTime() : mOrders.back().finishTime;
    for (unsigned int i = 0; i < equipsCount; ++i) {
        t += oneEquipDuration;
        mOrders.push_back({t, oneEquipDuration});
    }
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::StartGeneratingEquipment, equipsCount, 0);
    return true;
}

bool ProcessEquipProduction::collectProductedEquips() {
    if (!VANTOR_CHECK_NOT_BELOW(mNumProductedEquips, 1))
        return false;
    mNumProductedEquips = 0;
    return true;
}

void ProcessEquipProduction::finishAllOrders() {
    mNumProductedEquips += static_cast<unsigned int>(mOrders.size());
    mOrders.clear();
    _onFinished();
}

void ProcessEquipProduction::_onTick() {
    const unsigned int before = mNumProductedEquips;
    while (!mOrders.empty() && api_tools::isTimeReached(mOrders.front().finishTime)) {
        mOrders.erase(mOrders.begin());
        ++mNumProductedEquips;
    }
    if (mNumProductedEquips != before)
        static_cast<const ArsenalBuilding*>(getOwner())->_notifyProducted(mNumProductedEquips);
}

void ProcessEquipProduction::_onFinished() {
    TOLMAR_SOFT_ASSERT(mOrders.empty());
    TOLMAR_SOFT_ASSERT(mNumProductedEquips > 0);
    mOrders.clear();
    static_cast<const ArsenalBuilding*>(getOwner())->_notifyProductionChanged();
}

} // namespace war_base::api
