// Quest lists filled from protocol quests built in place, for the tests of
// the quests and of the features that drive them. Main thread of the test
// only; the quests feature owns what it loads.
#pragma once

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Context/Protocol/Proto/rewards.pb.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace game_test {

struct QuestFields {
    gameAPI::QuestEvent::Type type;
    // The level, for the kinds that count units or commanders of a level.
    uint32_t condition = 1;
    uint32_t uid = 1;
    uint32_t counter = 0;
    uint32_t configIndex = 0;
    // Gold in the reward; none leaves it empty.
    uint64_t gold = 0;
};

inline proto_vantor::Quest questMessage(const QuestFields& fields) {
    proto_vantor::Quest quest;
    quest.set_quest_type(proto_vantor::QuestType(static_cast<int>(fields.type) + 1));
    quest.set_condition(fields.condition);
    quest.set_quest_id(fields.uid);
    quest.set_counter(fields.counter);
    quest.set_config_index(fields.configIndex);
    if (fields.gold > 0) {
        proto_vantor::rewards::RewardItem* item = quest.mutable_reward()->add_reward_items();
        item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
        item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
        item->mutable_resource_info()->set_amount(fields.gold);
    }
    return quest;
}

inline proto_vantor::RestartingQuests restartingQuests(std::initializer_list<QuestFields> quests,
                                                       int64_t updateAt) {
    proto_vantor::RestartingQuests list;
    for (const QuestFields& fields : quests)
        *list.add_quests() = questMessage(fields);
    list.set_update_at(static_cast<uint32_t>(updateAt));
    return list;
}

// The daily list holds these quests, renewed an hour from now.
inline void loadDailyQuests(quests::api::QuestsLogic& logic, std::initializer_list<QuestFields> quests) {
    logic.getDailyQuests().load(restartingQuests(quests, api_tools::getServerTime() + 3600), {});
}

// The story list holds chapter `chapter` of these quests.
inline void loadStoryQuests(quests::api::QuestsLogic& logic, std::initializer_list<QuestFields> quests,
                            uint32_t chapter = 1) {
    proto_vantor::StoryQuests story;
    story.set_chapter_number(chapter);
    for (const QuestFields& fields : quests)
        *story.add_quests() = questMessage(fields);
    logic.getStoryQuests().load(story);
}

// A bootcamp of `quests` unfinished quests, each opening a reward with its
// VIP reward, completed `completeIn` and collected `collectIn` seconds from
// now.
inline void loadBootcamp(quests::api::QuestsLogic& logic, int64_t completeIn, int64_t collectIn,
                         uint32_t quests = 1, uint32_t eventNumber = 1) {
    proto_vantor::BootcampQuests bootcamp;
    const int64_t now = api_tools::getServerTime();
    bootcamp.set_completing_before_timestamp(static_cast<uint32_t>(now + completeIn));
    bootcamp.set_collect_before_timestamp(static_cast<uint32_t>(now + collectIn));
    bootcamp.set_event_number(eventNumber);
    for (uint32_t i = 0; i < quests; ++i) {
        *bootcamp.add_quests() = questMessage({gameAPI::QuestEvent::Type::SummonUnit, 5, i + 1});
        bootcamp.add_rewards();
        bootcamp.add_vip_rewards();
    }
    if (quests == 0) {
        bootcamp.add_rewards();
        bootcamp.add_vip_rewards();
    }
    logic.getBootcampQuests().load(bootcamp);
}

// A daily login of `quests` daily quests from now on, whose VIP rewards
// wait; `collectIn` above 0 sets its deadline that far ahead.
inline void loadDailyLogin(quests::api::QuestsLogic& logic, int64_t collectIn, uint32_t quests = 1) {
    proto_vantor::DailyLoginQuests daily;
    const int64_t now = api_tools::getServerTime();
    daily.set_start_timestamp(static_cast<uint32_t>(now));
    daily.set_time_for_complete_quest(86400);
    daily.set_event_number(1);
    if (collectIn > 0)
        daily.set_collect_rewards_before(static_cast<uint32_t>(now + collectIn));
    for (uint32_t i = 0; i < quests; ++i)
        *daily.add_quests() = questMessage({gameAPI::QuestEvent::Type::DailyLogin, 1, i + 1, 0, 0, 10});
    logic.getDailyLoginQuests().load(daily);
}

// The player's units at `level` or above.
inline uint32_t unitsAtLevel(uint32_t level) {
    const auto& units = PlayerProfile::getUnitsInventory().getUnits();
    return static_cast<uint32_t>(std::count_if(
        units.begin(), units.end(), [level](const auto& unit) { return unit && unit->getLevel() >= level; }));
}

} // namespace game_test
