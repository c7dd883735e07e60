// The daily and the weekly quest lists: the server renews their quests at a
// time it gives, and the list then asks for the new ones itself. The daily
// list recommends one quest by the "quests" config's routine. Main thread
// only; the quests feature owns both lists.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/Quests/Api/Logics/BaseQuestsLogic.h"

#include <cstdint>

namespace gameAPI {
class Feature;
}

namespace proto_vantor {
class RestartingQuests;
class GetQuestsResponse;
} // namespace proto_vantor

namespace quests::api {

class RestartingQuestsLogic : public BaseQuestsLogic {
public:
    // Sent once new quests arrived; the list's type (0 or 1) as the payload.
    static constexpr unsigned short kQuestsRenewedEvent = 193;
    // After a bad answer the list asks again this much later.
    static constexpr float kRetrySeconds = 60.0f;

    // `feature` is marked out of date when the list cannot ask itself.
    RestartingQuestsLogic(gameAPI::Feature& feature, AggregatorType type);
    ~RestartingQuestsLogic() override;

    bool load(const proto_vantor::RestartingQuests& quests,
              const google::protobuf::RepeatedPtrField<proto_vantor::rewards::VipSafe>& safes);
    uint32_t getSecondsToUpdate() const;
    bool isRequestPending() const { return mRequestHandle.id() != 0; }

    void onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t param) override;
    // The daily routine's first quest to collect or to play; null for the
    // weekly list.
    Quest* getCurrentQuest() const override;
    CollectRewardResult canCollectQuestReward(uint32_t uid, bool isVip) override;
    // Both rewards, whatever `isVip` says; one owner action.
    bool collectQuestReward(uint32_t uid, bool isVip) override;
    void _requestNewQuests();

    // The banners announcing the list's new quests wait until a page can
    // show them: this shows the next one when one waits, nothing otherwise.
    void showNextBanner();
    void queueBanner() { ++mWaitingBanners; }
    unsigned getWaitingBanners() const { return mWaitingBanners; }
    unsigned getShownBanners() const { return mShownBanners; }

private:
    void _onNewQuests(const proto_vantor::GetQuestsResponse& response);

    gameAPI::Feature& mFeature;
    Timer::Owner mUpdateTimer;
    int64_t mUpdateAt = 0;
    gameAPI::protocol::Handle mRequestHandle;
    unsigned mWaitingBanners = 0;
    unsigned mShownBanners = 0;
};

} // namespace quests::api
