#include "sources/Features/Quests/Api/QuestsLogic.h"

#include "sources/CommonApi/QuestEvent/QuestEvent.h"

namespace quests::api {
namespace quests_logic {
std::unique_ptr<QuestsLogic> gLogic;
} // namespace quests_logic

void RestartingQuestsLogic::showNextBanner() {
    if (mWaitingBanners == 0)
        return;
    --mWaitingBanners;
    ++mShownBanners;
}

std::vector<const Quest*> RestartingQuestsLogic::getQuests() const {
    std::vector<const Quest*> quests;
    for (const auto& quest : mQuests)
        quests.push_back(quest.get());
    return quests;
}

QuestsLogic* QuestsLogic::get() {
    return quests_logic::gLogic.get();
}

const BaseQuestsLogic* QuestsLogic::getList(Quest::AggregatorType kind) const {
    switch (kind) {
    case Quest::AggregatorType::Daily:
        return &mDailyQuests;
    case Quest::AggregatorType::Weekly:
        return &mWeeklyQuests;
    case Quest::AggregatorType::Campaign:
        return &mCampaignQuests;
    case Quest::AggregatorType::Story:
        return &mStoryQuests;
    default:
        return nullptr;
    }
}

void QuestsLogic::onMedalTierUpgraded() {
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::UpgradeMedalTier, 1, 0);
    mCalls.emplace_back("onMedalTierUpgraded");
}

void QuestsLogic::onMedalUpgraded() {
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::UpgradeMedal, 1, 0);
    mCalls.emplace_back("onMedalUpgraded");
}

void QuestsLogic::refreshMedalsQuests() {
    mCalls.emplace_back("refreshMedalsQuests");
}

void QuestsLogic::onUnitLevelUp(uint32_t level, gameAPI::Unit::Tier tier) {
    mCalls.push_back("onUnitLevelUp " + std::to_string(level) + " " + std::to_string(static_cast<int>(tier)));
}

void QuestsLogic::refresh() {
    mCalls.emplace_back("refresh");
}

QuestsLogic* QuestsLogic::testing::create() {
    quests_logic::gLogic = std::make_unique<QuestsLogic>();
    return get();
}

void QuestsLogic::testing::remove() {
    quests_logic::gLogic.reset();
}

const std::vector<std::string>& QuestsLogic::testing::calls() {
    static const std::vector<std::string> none;
    return quests_logic::gLogic ? quests_logic::gLogic->mCalls : none;
}

} // namespace quests::api
