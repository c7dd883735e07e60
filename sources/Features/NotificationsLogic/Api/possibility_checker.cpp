// Whether a possibility is active: the table of every possibility's
// condition, assembled from the groups' files, and the rows of the player's
// own state that belong to no group.
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"
#include "sources/Features/NotificationsLogic/Api/possibility_rows.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/Mail/Api/MailLogic.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "sources/Features/PlayerInfo/Api/InviteFriendsLogic.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsJournal.h"
#include "sources/Features/ScientistsLogic/Api/ScientistsLogic.h"
#include "sources/Features/Tops/Api/Tops.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace notifications_logic::api::possibility_rows {

uint64_t owned(Resource type) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile ? profile->getResourceAmount(type) : 0;
}

uint64_t owned(int type) {
    return owned(static_cast<Resource>(type));
}

bool hasConfig(int index) {
    return config::getNum() > index && config::get(index) != nullptr;
}

int configInt(int index, const char* key, int fallback) {
    if (!hasConfig(index))
        return fallback;
    return plist::Elem(config::get(index)).getElem(key).getInt(fallback);
}

bool isUnlockedAndNew(const gameAPI::Feature* feature) {
    return feature && feature->isUnlockConditionMet() && !feature->isUpdateSeen();
}

namespace {

// The tops the tops feature keeps; 19 names any of them.
constexpr uint32_t kTopsCount = 19;

// At least one of any resource of the closed ranges.
bool ownsAnyOf(std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [first, last] : ranges)
        for (int type = first; type <= last; ++type)
            if (owned(type) >= 1)
                return true;
    return false;
}

bool mailUnread(uint32_t) {
    const mail::api::MailLogic* mail = mail::api::MailLogic::get();
    if (!mail)
        return false;
    const auto& mails = mail->getMails();
    return std::any_of(mails.begin(), mails.end(), [](const auto& one) { return !one->isRead(); });
}

// The level's reward has items and was collected; rewards start at level 1.
bool vipLevelRewardCollected(uint32_t level) {
    const vip::api::Vip* vip = vip::api::Vip::get();
    return vip && level >= 1 && !vip->getLevelReward(level).isEmpty() && vip->isLevelRewardCollected(level);
}

bool vipRewardUncollected(uint32_t) {
    const vip::api::Vip* vip = vip::api::Vip::get();
    if (!vip)
        return false;
    for (uint32_t level = vip->getLevel(); level >= 1; --level)
        if (!vipLevelRewardCollected(level))
            return true;
    return false;
}

// The reward flag of the top; kTopsCount stands for any of them.
bool topReward(uint32_t top) {
    if (!VANTOR_CHECK_ENUM(TopType, top, kTopsCount + 1))
        return false;
    const tops::api::Tops* tops = tops::api::Tops::get();
    return tops && tops->hasReward(static_cast<tops::api::Tops::TopType>(top));
}

bool anyTopReward(uint32_t) {
    return topReward(kTopsCount);
}

bool pushPermissionRequest(uint32_t) {
    const auto* push = push_notifications_logic::api::PushNotificationsLogic::get();
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    return push && push->canRequestPermission() && !push->isSettingsSeen() && campaign &&
           campaign->isMissionReached(gameAPI::Country(2), 1);
}

// Some opened entry of the journal has its reward uncollected.
template <auto getJournal> bool journalReward(uint32_t) {
    const auto* journal = getJournal();
    return journal && journal->hasRewardToCollect();
}

// The entry `name` names is opened and its reward uncollected.
template <auto getJournal, class Name> bool journalEntryReward(uint32_t name) {
    const auto* journal = getJournal();
    return journal && journal->isOpened(Name(name)) && !journal->isCollected(Name(name));
}

bool never(uint32_t) {
    return false;
}

bool forgotten(uint32_t) {
    TOLMAR_SOFT_ASSERT(!"Forgotten possibility!");
    return false;
}

// The rows of the player's resources, mail, VIP, tops, journals, friends'
// invitations and push permission, and those never active.
void setProfileRows(Table& rows) {
    rows[FoldersAvailable] = [](uint32_t) { return owned(Resource(6)) >= 1; };
    rows[FoldersSeveral] = [](uint32_t) { return owned(Resource(6)) > 1; };
    rows[FactionFoldersAvailable] = [](uint32_t) { return owned(Resource(7)) >= 1; };
    rows[FactionFoldersSeveral] = [](uint32_t) { return owned(Resource(7)) > 1; };
    rows[SummonVolumesOwned] = [](uint32_t) { return ownsAnyOf({{23, 23}, {202, 213}}); };
    rows[EquipmentSetsOwned] = [](uint32_t) { return ownsAnyOf({{29, 47}, {176, 185}}); };
    rows[MedalSetsOwned] = [](uint32_t) { return ownsAnyOf({{187, 197}, {51, 59}, {156, 157}}); };
    rows[FactionSetsOwned] = [](uint32_t) {
        return ownsAnyOf({{112, 120}, {172, 173}, {176, 186}, {121, 129}, {174, 175}});
    };
    rows[MailUnread] = &mailUnread;
    rows[UnitsJournalReward] = &journalReward<&units_logic::api::getUnitsJournal>;
    rows[UnitsJournalEntryReward] =
        &journalEntryReward<&units_logic::api::getUnitsJournal, gameAPI::Unit::Name>;
    rows[CommandersJournalReward] = &journalReward<&commanders_logic::api::getCommandersJournal>;
    rows[CommandersJournalEntryReward] =
        &journalEntryReward<&commanders_logic::api::getCommandersJournal, gameAPI::Commander::Name>;
    rows[MedalJournalReward] = &journalReward<&medal_logic::api::getMedalJournal>;
    rows[MedalJournalEntryReward] =
        &journalEntryReward<&medal_logic::api::getMedalJournal, gameAPI::Medal::Type>;
    rows[ScientistsJournalReward] = &journalReward<&scientists_logic::api::getScientistsJournal>;
    rows[ScientistsJournalEntryReward] =
        &journalEntryReward<&scientists_logic::api::getScientistsJournal, gameAPI::Scientist::Name>;
    rows[VipRewardUncollected] = &vipRewardUncollected;
    rows[VipLevelRewardCollected] = &vipLevelRewardCollected;
    rows[TopsAnyReward] = &anyTopReward;
    rows[TopsReward] = &topReward;
    rows[PushPermissionRequest] = &pushPermissionRequest;
    rows[Forgotten101] = &forgotten;
    rows[Forgotten102] = &forgotten;
    rows[InviteFriendsNew] = [](uint32_t) {
        const player_info::api::InviteFriendsLogic* invites = player_info::api::InviteFriendsLogic::get();
        return invites && !invites->isUpdateSeen();
    };
    rows[InviteFriendsReward] = [](uint32_t) {
        const player_info::api::InviteFriendsLogic* invites = player_info::api::InviteFriendsLogic::get();
        return invites && invites->hasRewardToCollect();
    };
    // Never active by their definition; 43's two definitions never meet.
    for (Possibility inactive : {Inactive25, Inactive29, ShopRetentionOfferReady, Inactive140,
                                 CampaignFactionItem, CampaignFactionOperationItem})
        rows[inactive] = &never;
}

// Every possibility's condition, set by the groups' files and here.
const Table& conditions() {
    static const Table table = [] {
        Table rows{};
        setWarBaseRows(rows);
        setCampaignRows(rows);
        setGearRows(rows);
        setArenaRows(rows);
        setQuestRows(rows);
        setVideoAdRows(rows);
        setEventRows(rows);
        setSummonRows(rows);
        setShopRows(rows);
        setProfileRows(rows);
        TOLMAR_SOFT_ASSERT(
            std::all_of(rows.begin(), rows.end(), [](Condition condition) { return condition; }) &&
            "a possibility without a condition");
        return rows;
    }();
    return table;
}

} // namespace
} // namespace notifications_logic::api::possibility_rows

namespace notifications_logic::api::possibility_checker {
namespace {

using possibility_rows::kCount;

Answer& installedAnswer() {
    static Answer answer;
    return answer;
}

} // namespace

// Integer division: a single-precision product, evaluated in double, gives
// other parts (1100 would split into 1, 0, 100).
ResearchKey splitResearchKey(uint32_t key) {
    return {key / 1000, key % 1000 / 100, key % 100};
}

bool check(uint32_t possibility, int id) {
    if (const Answer& answer = installedAnswer())
        return answer(possibility, id);
    if (!VANTOR_CHECK_ENUM(notifications::Possibility, possibility, kCount))
        return false;
    return possibility_rows::conditions()[possibility](static_cast<uint32_t>(id));
}

void setAnswer(Answer answer) {
    installedAnswer() = std::move(answer);
}

} // namespace notifications_logic::api::possibility_checker
