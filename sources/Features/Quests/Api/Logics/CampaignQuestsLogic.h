// The campaign quest list: quests tied to the campaign, renewed with the
// quests feature, with their VIP safe box. Main thread only; the quests
// feature owns the list.
#pragma once

#include "sources/Features/Quests/Api/Logics/BaseQuestsLogic.h"

namespace proto_vantor {
class CampaignQuests;
}

namespace quests::api {

class CampaignQuestsLogic : public BaseQuestsLogic {
public:
    CampaignQuestsLogic();

    bool load(const proto_vantor::CampaignQuests& quests,
              const google::protobuf::RepeatedPtrField<proto_vantor::rewards::VipSafe>& safes);
    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t param) override;
    // Both rewards, whatever `isVip` says; one owner action.
    bool collectQuestReward(uint32_t uid, bool isVip) override;
};

} // namespace quests::api
