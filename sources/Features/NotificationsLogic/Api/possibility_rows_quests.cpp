// The quests' rows: the quest lists and their ad videos, the login,
// bootcamp and story quests, the battle passes and the battle help.
#include "sources/Features/NotificationsLogic/Api/possibility_rows.h"

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Quests/Api/BattlePass.h"
#include "sources/Features/Quests/Api/GoldBattlePass.h"
#include "sources/Features/Quests/Api/OilBattlePass.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Quests/Api/VipBattlePass.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"

#include <algorithm>
#include <cstdint>

namespace notifications_logic::api::possibility_rows {
namespace {

// A pass answers only while active; its news is its seen flag.
template <auto getPass> bool battlePassReward(uint32_t) {
    const battle_pass::api::BattlePass* pass = getPass();
    return pass && pass->isActive() && pass->hasRewardsToCollect();
}

template <auto getPass> bool battlePassNew(uint32_t) {
    const battle_pass::api::BattlePass* pass = getPass();
    return pass && pass->isActive() && !pass->isUpdateSeen();
}

bool dailyLoginQuestsReward(uint32_t) {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests && quests->getDailyLoginQuests().isActive() &&
           quests->getDailyLoginQuests().hasRewardToCollect();
}

const quests::api::BootcampQuestsLogic* runningBootcamp() {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests && quests->getBootcampQuests().isActive() ? &quests->getBootcampQuests() : nullptr;
}

bool bootcampQuestsReward(uint32_t) {
    const quests::api::BootcampQuestsLogic* bootcamp = runningBootcamp();
    return bootcamp && bootcamp->hasRewardToCollect();
}

bool bootcampQuestsNew(uint32_t) {
    const quests::api::BootcampQuestsLogic* bootcamp = runningBootcamp();
    return bootcamp && !bootcamp->isSeen();
}

// The quest lists rows 68 to 73 ask.
quests::api::BaseQuestsLogic* dailyQuests() {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests ? &quests->getDailyQuests() : nullptr;
}
quests::api::BaseQuestsLogic* weeklyQuests() {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests ? &quests->getWeeklyQuests() : nullptr;
}
quests::api::BaseQuestsLogic* campaignQuests() {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests ? &quests->getCampaignQuests() : nullptr;
}
using QuestListGetter = quests::api::BaseQuestsLogic* (*)();

// A closed safe box that can open answers at once; an opened one pays the
// VIP rewards straight away, so an uncollected one counts too.
template <QuestListGetter getList> bool questListReward(uint32_t) {
    const quests::api::BaseQuestsLogic* list = getList();
    if (!list)
        return false;
    bool vipCounts = false;
    if (const rewards_logic::api::SafeBox* box = list->getSafeBox()) {
        if (!box->isOpened() && box->canOpen())
            return true;
        vipCounts = box->isOpened();
    }
    for (quests::api::Quest* quest : list->getQuests(quests::api::BaseQuestsLogic::kFilterNone, false))
        if (quest->isFinished() &&
            (!quest->getReward().isCollected() || (vipCounts && !quest->getRewardVip().isCollected())))
            return true;
    return false;
}

bool anyQuestListReward(uint32_t argument) {
    return questListReward<&dailyQuests>(argument) || questListReward<&weeklyQuests>(argument) ||
           questListReward<&campaignQuests>(argument);
}

// An unfinished ad-video quest of the daily list whose video (its counter)
// the ad quests logic can show now.
bool adQuestAvailable(uint32_t) {
    const video_ads::api::AdQuestsLogic* ads = video_ads::api::AdQuestsLogic::get();
    const quests::api::BaseQuestsLogic* list = dailyQuests();
    if (!ads || !list)
        return false;
    const auto& quests = list->getAllQuests();
    return std::any_of(quests.begin(), quests.end(), [ads](const auto& quest) {
        return quest->getType() == gameAPI::QuestEvent::Type::ViewAdVideo && !quest->isFinished() &&
               ads->canShow(static_cast<int>(quest->getCounter()));
    });
}

bool adQuestReady(uint32_t argument) {
    const video_ads::api::AdQuestsLogic* ads = video_ads::api::AdQuestsLogic::get();
    return adQuestAvailable(argument) && ads->isMarkerDue();
}

bool storyQuestsReward(uint32_t) {
    quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get();
    return quests && quests->getStoryQuests().hasRewardToCollect();
}

bool storyQuestsReminder(uint32_t argument) {
    return !storyQuestsReward(argument) && quests::api::StoryQuestsLogic::isTasksButtonMarkShown();
}

bool battleHelpReward(uint32_t) {
    const tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    return tutorial && tutorial->isCompleted() && tutorial->getCanBattleHelpReward();
}

// The reward and news rows of one battle pass from `first` on.
template <auto getPass> void setBattlePassRows(Table& rows, Possibility first) {
    rows[first] = &battlePassReward<getPass>;
    rows[first + 1] = &battlePassNew<getPass>;
}

} // namespace

void setQuestRows(Table& rows) {
    rows[DailyLoginQuestsReward] = &dailyLoginQuestsReward;
    rows[BootcampQuestsReward] = &bootcampQuestsReward;
    rows[BootcampQuestsNew] = &bootcampQuestsNew;
    setBattlePassRows<&battle_pass::api::BattlePass::get>(rows, BattlePassReward);
    setBattlePassRows<&battle_pass::api::OilBattlePass::get>(rows, OilBattlePassReward);
    setBattlePassRows<&battle_pass::api::VipBattlePass::get>(rows, VipBattlePassReward);
    setBattlePassRows<&battle_pass::api::GoldBattlePass::get>(rows, GoldBattlePassReward);
    rows[QuestsReward] = &anyQuestListReward;
    rows[RestartingQuestsReward] = &questListReward<&dailyQuests>;
    rows[RestartingQuestsSecondReward] = &questListReward<&weeklyQuests>;
    rows[CampaignQuestsReward] = &questListReward<&campaignQuests>;
    rows[AdQuestAvailable] = &adQuestAvailable;
    rows[AdQuestReady] = &adQuestReady;
    rows[StoryQuestsReward] = &storyQuestsReward;
    rows[StoryQuestsReminder] = &storyQuestsReminder;
    rows[BattleHelpReward] = &battleHelpReward;
}

} // namespace notifications_logic::api::possibility_rows
