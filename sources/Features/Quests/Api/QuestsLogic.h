// The quests feature (feature type 8): the six quest lists kept in step with
// the owner state, the quest events it sends for spending, levelling and
// medal upgrades, and whether quests of a type can be played now. Main
// thread only; the game context owns the feature, the feature its lists.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Features/Quests/Api/Logics/BootcampQuestsLogic.h"
#include "sources/Features/Quests/Api/Logics/CampaignQuestsLogic.h"
#include "sources/Features/Quests/Api/Logics/DailyLoginQuestsLogic.h"
#include "sources/Features/Quests/Api/Logics/RestartingQuestsLogic.h"
#include "sources/Features/Quests/Api/Logics/StoryQuestsLogic.h"

#include <memory>

namespace proto_vantor {
class Quests;
}

namespace quests::api {

class QuestsLogic : public gameAPI::Feature, public event::SmartListener {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::Quests;
    // The safe boxes of the daily, weekly and campaign lists, by index; a
    // safe box's change is announced with engine event 203.
    static constexpr unsigned kSafeBoxCount = 3;
    static constexpr unsigned short kSafeBoxChangedEvent = 203;

    // The context's quests feature; null without it.
    static QuestsLogic* get();
    // Installs (or, with false, removes) the feature's constructor.
    static void registerFeature(bool registered = true);

    QuestsLogic();
    ~QuestsLogic() override;

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override { return proto_vantor::QUESTS; }
    void _onContextLoadFinished() override;

    RestartingQuestsLogic& getDailyQuests() { return mDailyQuests; }
    const RestartingQuestsLogic& getDailyQuests() const { return mDailyQuests; }
    RestartingQuestsLogic& getWeeklyQuests() { return mWeeklyQuests; }
    CampaignQuestsLogic& getCampaignQuests() { return mCampaignQuests; }
    BootcampQuestsLogic& getBootcampQuests() { return mBootcampQuests; }
    DailyLoginQuestsLogic& getDailyLoginQuests() { return mDailyLoginQuests; }
    StoryQuestsLogic& getStoryQuests() { return mStoryQuests; }
    // The list of a kind; null for the bootcamp, whose shape is its own.
    const BaseQuestsLogic* getList(AggregatorType kind) const;
    rewards_logic::api::SafeBox* getSafeBox(unsigned index) const;
    // Gives the list of a safe-box index a safe box of its own.
    void setSafeBox(unsigned index, std::unique_ptr<rewards_logic::api::SafeBox> box);

    // Whether quests of a type can be played now; `strict` also asks that
    // one can start at once.
    static bool isQuestTypeAvailable(gameAPI::QuestEvent::Type type, bool strict);

    // Recount the quests counting units or commanders of a level, or
    // medals, of every list but the bootcamp.
    void refreshUnitsQuests();
    void refreshMedalsQuests();
    // A unit's level or tier rose: the level-up quest events with the counts
    // of the units at each row's tier and level, then the units recount.
    void onUnitLevelUp(unsigned level, int tier);
    void onMedalUpgraded();
    void onMedalTierUpgraded();

    // The lists' feature timers, "Quests_<tag>".
    bool armTimer(const char* tag, TimerCallback callback, float interval);
    bool armTimestampTimer(const char* tag, int64_t timestamp, TimerCallback callback);
    void disarmTimer(const char* tag);

    struct testing {
        // A feature outside the context, answered by get() while the
        // context holds none.
        static QuestsLogic* create();
        static void remove();
    };

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    void _loadQuests(const proto_vantor::Quests& quests,
                     const google::protobuf::RepeatedPtrField<proto_vantor::rewards::VipSafe>& safes);
    void _onResourcesSpent(const int* spent);
    BaseQuestsLogic* _listOfSafeBox(unsigned index);

    RestartingQuestsLogic mDailyQuests;
    RestartingQuestsLogic mWeeklyQuests;
    CampaignQuestsLogic mCampaignQuests;
    BootcampQuestsLogic mBootcampQuests;
    DailyLoginQuestsLogic mDailyLoginQuests;
    StoryQuestsLogic mStoryQuests;
};

} // namespace quests::api
