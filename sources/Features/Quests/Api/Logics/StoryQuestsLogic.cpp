#include "sources/Features/Quests/Api/Logics/StoryQuestsLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/Api/quests_protocol.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>

namespace quests::api {
namespace story_quests {

// The remote config "simplified_onboarding".
constexpr unsigned kOnboardingConfig = 52;
constexpr const char* kSaveGroup = "story_quests";
constexpr const char* kSaveName = "last_reminder_timestamp";

enum class Mark { Shown = 0, Hidden = 1, Unknown = 2 };

// One value for the whole run: the cooldown is compared with the clock only
// at the first query.
Mark gMark = Mark::Unknown;

uint32_t cooldownSeconds() {
    const plist::Elem config(config::getNum() > 0 ? config::get(kOnboardingConfig) : nullptr);
    return tools::parseTimeIntervalSec(config.getElem("yellow_mark_tasks_button_cooldown").getString("3h"));
}

} // namespace story_quests

using namespace story_quests;

StoryQuestsLogic::StoryQuestsLogic(QuestsLogic& feature)
    : BaseQuestsLogic(AggregatorType::Story), mFeature(feature),
      mSelf(std::make_shared<StoryQuestsLogic*>(this)) {}

StoryQuestsLogic::~StoryQuestsLogic() {
    mSelf.reset();
}

bool StoryQuestsLogic::load(const proto_vantor::StoryQuests& quests) {
    mIsLoading = true;
    BaseQuestsLogic::load(quests.quests(), nullptr);
    mIsLoading = false;
    mChapterReward = gameAPI::Reward();
    if (!mChapterReward.load(quests.reward(), gameAPI::RewardedActivityType::Num, true))
        return false;
    mChapterNumber = quests.chapter_number();
    return true;
}

void StoryQuestsLogic::onQuestEvent(gameAPI::QuestEvent::Type type, uint32_t value, int32_t param) {
    _onQuestsChanged();
    if (mIsLoading) {
        for (const auto& quest : mQuests)
            quest->onQuestEvent(type, value, static_cast<uint32_t>(param));
        return;
    }
    const Quest* current = getCurrentQuest();
    if (current && current->getType() != type)
        current = nullptr;
    const uint32_t currentCounter = current ? current->getCounter() : 0;
    for (size_t i = 0; i < mQuests.size(); ++i) {
        Quest* quest = mQuests[i].get();
        const bool wasFinished = quest->isFinished();
        const uint32_t counter = quest->getCounter();
        quest->onQuestEvent(type, value, static_cast<uint32_t>(param));
        if (!wasFinished && quest->getCounter() != counter)
            event::send<game_event::Id::QuestProgressChanged>(quest);
    }
    if (current && current->getCounter() != currentCounter)
        event::sendEvent(kCurrentQuestChangedEvent);
}

Quest* StoryQuestsLogic::getCurrentQuest() const {
    for (Quest* quest : getQuests(kFilterNone, true))
        if (!quest->getReward().isCollected())
            return quest;
    return nullptr;
}

bool StoryQuestsLogic::collectQuestReward(uint32_t uid, bool isVip) {
    if (!VANTOR_CHECK(isVip == false))
        return false;
    return _collectRewardImpl(uid, false, false);
}

bool StoryQuestsLogic::collectQuestRewardAndNotify(uint32_t uid, bool notify) {
    if (!_collectRewardImpl(uid, false, false))
        return false;
    if (notify)
        event::send<game_event::Id::QuestProgressChanged>(findQuest(uid));
    return true;
}

uint32_t StoryQuestsLogic::getFinishedCount() const {
    return static_cast<uint32_t>(
        std::count_if(mQuests.begin(), mQuests.end(), [](const auto& quest) { return quest->isFinished(); }));
}

bool StoryQuestsLogic::_allQuestsPaid() const {
    return std::all_of(mQuests.begin(), mQuests.end(), [](const auto& quest) {
        return quest->isFinished() && quest->getReward().isCollected();
    });
}

bool StoryQuestsLogic::canCollectChapterReward() const {
    // A paid chapter reward stays paid until the next chapter replaces it,
    // so a second tap cannot pay it again.
    return _allQuestsPaid() && !mChapterReward.isCollected() && !mChapterRequestPending;
}

bool StoryQuestsLogic::hasRewardToCollect() const {
    if (mQuests.empty())
        return false;
    const bool questToPay = std::any_of(mQuests.begin(), mQuests.end(), [](const auto& quest) {
        return quest->isFinished() && !quest->getReward().isCollected();
    });
    return questToPay || canCollectChapterReward();
}

bool StoryQuestsLogic::collectChapterReward() {
    if (!VANTOR_CHECK(canCollectChapterReward()))
        return false;
    protocol::action_collectAggregatorReward(mAggregatorType);
    gameAPI::Reward copy = mChapterReward;
    copy.collect();
    mChapterReward._markAsCollected();
    std::weak_ptr<StoryQuestsLogic*> self = mSelf;
    mChapterRequestPending = gameAPI::protocol::requestPartialUpdate(
        &mFeature,
        [self](const proto_vantor::PartialUpdateResponse* response) {
            // A feature recreated meanwhile took its story from its own load.
            const auto alive = self.lock();
            if (!alive)
                return;
            StoryQuestsLogic& list = **alive;
            list.mChapterRequestPending = false;
            if (!response || response == &proto_vantor::PartialUpdateResponse::default_instance() ||
                !response->has_quests() || !response->quests().has_story_quests())
                return;
            list.load(response->quests().story_quests());
            list.refreshQuests();
            gMark = Mark::Shown;
            event::sendEvent(kChangedEvent);
        },
        gameAPI::protocol::InputPolicy::BlockInputLateIndicator);
    return mChapterRequestPending;
}

bool StoryQuestsLogic::isTasksButtonMarkShown() {
    if (gMark != Mark::Unknown)
        return gMark == Mark::Shown;
    const QuestsLogic* quests = QuestsLogic::get();
    const int64_t saved = quests ? quests->getSavedData(kSaveName, kSaveGroup).getInt64(0) : 0;
    const uint32_t due = static_cast<uint32_t>(saved) + cooldownSeconds();
    gMark = api_tools::isTimeReached(due) ? Mark::Shown : Mark::Hidden;
    return gMark == Mark::Shown;
}

void StoryQuestsLogic::hideTasksButtonMark() {
    if (gMark != Mark::Shown)
        return;
    gMark = Mark::Hidden;
    if (QuestsLogic* quests = QuestsLogic::get())
        quests->setSavedData(api_tools::getServerTime(), kSaveName, kSaveGroup);
}

void StoryQuestsLogic::testing::resetTasksButtonMark() {
    gMark = Mark::Unknown;
}

} // namespace quests::api
