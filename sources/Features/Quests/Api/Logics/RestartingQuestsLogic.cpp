#include "sources/Features/Quests/Api/Logics/RestartingQuestsLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/Api/quests_protocol.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

namespace quests::api {
namespace restarting_quests {

using Type = gameAPI::QuestEvent::Type;

// The remote config "quests".
constexpr unsigned kQuestsConfig = 41;

rewards_logic::api::SafeBox::Type safeType(AggregatorType type) {
    return type == AggregatorType::Daily ? rewards_logic::api::SafeBox::Type::DailyQuests
                                         : rewards_logic::api::SafeBox::Type::WeeklyQuests;
}

Quest* firstOfType(const std::vector<Quest*>& quests, Type type) {
    for (Quest* quest : quests)
        if (quest->getType() == type)
            return quest;
    return nullptr;
}

} // namespace restarting_quests

using namespace restarting_quests;

RestartingQuestsLogic::RestartingQuestsLogic(gameAPI::Feature& feature, AggregatorType type)
    : BaseQuestsLogic(type), mFeature(feature) {}

RestartingQuestsLogic::~RestartingQuestsLogic() = default;

bool RestartingQuestsLogic::load(
    const proto_vantor::RestartingQuests& quests,
    const google::protobuf::RepeatedPtrField<proto_vantor::rewards::VipSafe>& safes) {
    BaseQuestsLogic::load(quests.quests(), findSafe(safes, safeType(mAggregatorType)));
    mUpdateAt = quests.update_at();
    mUpdateTimer = VantorTimer::create([this] { _requestNewQuests(); }, false, "",
                                       static_cast<float>(getSecondsToUpdate()) + 1.0f);
    return true;
}

uint32_t RestartingQuestsLogic::getSecondsToUpdate() const {
    return api_tools::getSecondsUntil(mUpdateAt);
}

void RestartingQuestsLogic::_requestNewQuests() {
    if (isRequestPending())
        return;
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner) {
        mFeature._markAsOutOfDate();
        return;
    }
    // The handle forgets the answer when the list goes first.
    mRequestHandle =
        protocol::request_getQuests(mAggregatorType, [this](const proto_vantor::GetQuestsResponse* response) {
            if (response)
                _onNewQuests(*response);
        });
}

void RestartingQuestsLogic::_onNewQuests(const proto_vantor::GetQuestsResponse& response) {
    const bool daily = mAggregatorType == AggregatorType::Daily;
    const bool present = response.has_quests() && (daily ? response.quests().has_daily_quests()
                                                         : response.quests().has_weekly_quests());
    const proto_vantor::RestartingQuests& quests =
        daily ? response.quests().daily_quests() : response.quests().weekly_quests();
    const bool success = present && load(quests, response.vip_safes());
    mRequestHandle.reset();
    if (!VANTOR_CHECK(success)) {
        // Without new quests every collection answers NotAvailable, so the
        // list asks again rather than stay stuck for the session.
        mUpdateTimer = VantorTimer::create([this] { _requestNewQuests(); }, false, "", kRetrySeconds);
        return;
    }
    event::sendEvent(kQuestsRenewedEvent,
                     reinterpret_cast<void*>(static_cast<intptr_t>(static_cast<int>(mAggregatorType))));
}

Quest* RestartingQuestsLogic::getCurrentQuest() const {
    if (mAggregatorType != AggregatorType::Daily)
        return nullptr;
    const plist::Elem config(config::getNum() > 0 ? config::get(kQuestsConfig) : nullptr);
    const plist::Elem routine = config.getElem("daily_routine_quests");
    if (!routine.isValid())
        return nullptr;
    const std::vector<Quest*> shown = getQuests(kFilterLoose, false);
    for (unsigned i = 0; i < routine.getNumElems(); ++i) {
        const Type type = gameAPI::QuestEvent::typeFromString(routine.getElemAt(i).getString(""));
        Quest* quest = firstOfType(shown, type);
        if (!quest)
            continue;
        if (QuestsLogic::isQuestTypeAvailable(type, false) && quest->isFinished() &&
            !quest->getReward().isCollected())
            return quest;
        if (QuestsLogic::isQuestTypeAvailable(type, true) && !quest->isFinished())
            return quest;
    }
    return nullptr;
}

CollectRewardResult RestartingQuestsLogic::canCollectQuestReward(uint32_t uid, bool isVip) {
    if (getSecondsToUpdate() == 0)
        return CollectRewardResult::NotAvailable;
    return BaseQuestsLogic::canCollectQuestReward(uid, isVip);
}

bool RestartingQuestsLogic::collectQuestReward(uint32_t uid, bool isVip) {
    if (!VANTOR_CHECK((canCollectQuestReward(uid, isVip) == CollectRewardResult::Ok)))
        return false;
    return _collectBothRewards(uid);
}

void RestartingQuestsLogic::onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t param) {
    _onQuestsChanged();
    const bool daily = mAggregatorType == AggregatorType::Daily;
    const Type ownCompleteAny = daily ? Type::CompleteAnyDailyQuest : Type::CompleteAnyWeeklyQuest;
    for (size_t i = 0; i < mQuests.size(); ++i) {
        Quest& quest = *mQuests[i];
        const bool wasFinished = quest.isFinished();
        quest.onQuestEvent(type, value, static_cast<uint32_t>(param));
        if (wasFinished || !quest.isFinished())
            continue;
        const Type finished = quest.getType();
        if (finished != ownCompleteAny && finished != Type::ViewAdVideo &&
            finished != Type::CompleteAnyAdQuest) {
            gameAPI::QuestEvent::notify(Type::CompleteAnyQuest, 1, 0);
            gameAPI::QuestEvent::notify(ownCompleteAny, 1, 0);
        }
        if (finished == Type::ViewAdVideo)
            gameAPI::QuestEvent::notify(Type::CompleteAnyAdQuest, 1, 0);
    }
}

void RestartingQuestsLogic::showNextBanner() {
    if (mWaitingBanners == 0)
        return;
    --mWaitingBanners;
    ++mShownBanners;
}

} // namespace quests::api
