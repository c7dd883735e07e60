#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/time_tools.h"

#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/plist/elements.h"

#include <algorithm>

namespace war_base::api {

ArsenalBuilding::ArsenalBuilding() : mProcessProduction(new ProcessEquipProduction(this)) {}

ArsenalBuilding::~ArsenalBuilding() {
    delete mProcessProduction;
}

unsigned int ArsenalBuilding::getMaxAmount(unsigned int level) {
    const plist::Elem amount = getLevelConfig(Type::Arsenal, level).getElem("max_amount");
    return static_cast<unsigned int>(std::max(0, amount.getInt(10)));
}

unsigned int ArsenalBuilding::getProductionDuration(unsigned int level) {
    return tools::parseTimeIntervalSec(
        getLevelConfig(Type::Arsenal, level, "generating_duration").getString(""));
}

unsigned int ArsenalBuilding::getTierDropChance(unsigned int level, gameAPI::Equip::Tier tier) {
    const plist::Elem chances = getLevelConfig(Type::Arsenal, level).getElem("equipment_tier_drop_chances");
    float sum = 0;
    for (unsigned index = 0; index < chances.getNumElems(); ++index) {
        const plist::Elem e = chances.getElemAt(index);
        TOLMAR_SOFT_ASSERT(e.getType() == plist::tFloat || e.getType() == plist::tInt);
        sum += e.getFloat(0);
    }
    // The weights name only the tiers the arsenal drops.
    const float value = [&chances, tier] {
        const config::OptionalKeys optional;
        return chances.getElem(gameAPI::Equip::tierToString(tier)).getFloat(0);
    }();
    if (!(sum > 0))
        return 0;
    const double realChanceValue = static_cast<double>(value) / sum * 100.0;
    if (realChanceValue < 0.0) {
        TOLMAR_SOFT_ASSERT(!"realChanceValue"
                            " less than "
                            "0.0");
        return 0;
    }
    if (realChanceValue > 100.0) {
        TOLMAR_SOFT_ASSERT(!"realChanceValue"
                            " greater than "
                            "100.0");
        return 0;
    }
    return static_cast<unsigned int>(realChanceValue * 100.0);
}

Building::ReturnInfo ArsenalBuilding::canStartProduction(unsigned int count) const {
    if (getOrdersCount() + static_cast<uint64_t>(count) > mMaxAmount)
        return {ReturnInfo::Code::LimitReached, 0, {}};
    return {};
}

bool ArsenalBuilding::startProduction(unsigned int count) {
    if (!mProcessProduction->addOrders(count))
        return false;
    PlayerProfile::get().spendResources(getProductionCost(count), "ArsenalProduction");
    _notifyProductionChanged();
    return true;
}

bool ArsenalBuilding::cancelProduction() {
    TOLMAR_SOFT_ASSERT(!"Unused");
    return false;
}

void ArsenalBuilding::collectProduction() {
    if (!VANTOR_CHECK(mProcessProduction && mProcessProduction->collectProductedEquips()))
        return;
    const unsigned int orders = getOrdersCount();
    if (orders < mMaxAmount)
        startProduction(mMaxAmount - orders);
    _notifyProductionChanged();
}

unsigned int ArsenalBuilding::getOrdersCount() const {
    return mProcessProduction ? mProcessProduction->getOrdersCount() : 0;
}

unsigned int ArsenalBuilding::getProductedCount() const {
    return mProcessProduction ? mProcessProduction->getProductedCount() : 0;
}

void ArsenalBuilding::getCurrentOrder(int64_t& finishTime, int64_t& duration) const {
    if (!mProcessProduction)
        return;
    const ProcessEquipProduction::Order order = mProcessProduction->getFirstOrder();
    finishTime = order.finishTime;
    duration = order.duration;
}

void ArsenalBuilding::getLastOrder(int64_t& finishTime, int64_t& duration) const {
    if (!mProcessProduction)
        return;
    const ProcessEquipProduction::Order order = mProcessProduction->getLastOrder();
    finishTime = order.finishTime;
    duration = order.duration;
}

void ArsenalBuilding::handleCollectResponse(const proto_vantor::CollectEquipmentFromArsenalResponse& response,
                                            const EquipmentCallback& callback) {
    std::vector<gameAPI::Equip::Info> received;
    for (const proto_vantor::EquipmentInfo& entry : response.equipment()) {
        gameAPI::Equip::Info info;
        if (!info.load(entry))
            continue;
        received.push_back(info);
        PlayerProfile::getInventory().addEquips(info, 1);
    }
    if (callback)
        callback(received);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::GetEquipment,
                                static_cast<uint32_t>(received.size()), 0);
}

void ArsenalBuilding::_notifyProductionChanged() const {
    const unsigned int id = getId();
    _notifyListeners([id](Listener& listener) { listener.onProductionChanged(id); });
}

void ArsenalBuilding::_notifyProducted(unsigned int count) const {
    const unsigned int id = getId();
    _notifyListeners([&](Listener& listener) { listener.onGeneratedAmountChanged(id, count); });
}

bool ArsenalBuilding::_onLoad(const proto_vantor::Building& message) {
    mMaxAmount = getMaxAmount(mLevel);
    if (message.arsenal_info().generating_processes_size() > 0)
        mProcessProduction->load(message);
    return true;
}

void ArsenalBuilding::_onLevelSet(SetLevelReason) {
    if (mProcessProduction->getOrdersCount() > 0)
        mProcessProduction->finishAllOrders();
}

} // namespace war_base::api
