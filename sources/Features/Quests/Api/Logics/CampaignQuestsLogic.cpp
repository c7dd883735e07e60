#include "sources/Features/Quests/Api/Logics/CampaignQuestsLogic.h"

#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"

namespace quests::api {

CampaignQuestsLogic::CampaignQuestsLogic() : BaseQuestsLogic(AggregatorType::Campaign) {}

bool CampaignQuestsLogic::load(
    const proto_vantor::CampaignQuests& quests,
    const google::protobuf::RepeatedPtrField<proto_vantor::rewards::VipSafe>& safes) {
    return BaseQuestsLogic::load(quests.quests(),
                                 findSafe(safes, rewards_logic::api::SafeBox::Type::CampaignQuests));
}

void CampaignQuestsLogic::onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t param) {
    _onQuestsChanged();
    // By index: a quest event sent here reaches this list before the walk
    // goes on, and the list does not change under it.
    for (size_t i = 0; i < mQuests.size(); ++i) {
        Quest& quest = *mQuests[i];
        const bool wasFinished = quest.isFinished();
        quest.onQuestEvent(type, value, static_cast<uint32_t>(param));
        if (!wasFinished && quest.isFinished())
            gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::CompleteAnyQuest, 1, 0);
    }
}

bool CampaignQuestsLogic::collectQuestReward(uint32_t uid, bool isVip) {
    if (!VANTOR_CHECK((canCollectQuestReward(uid, isVip) == CollectRewardResult::Ok)))
        return false;
    return _collectBothRewards(uid);
}

} // namespace quests::api
