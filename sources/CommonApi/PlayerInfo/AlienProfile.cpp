#include "sources/CommonApi/PlayerInfo/AlienProfile.h"

#include "sources/CommonApi/saturating.h"

#include "TolmarEngine/native/common/localization.h"
#include "sources/CommonApi/PlayerInfo/own_profile.h"
#include "sources/CommonApi/Resources/badges.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/alien_profile.pb.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <limits>

namespace gameAPI {
namespace alien_profile {

// The commanders whose power counts in a profile's power.
constexpr uint32_t kPowerCommanders = 4;

} // namespace alien_profile

bool AlienProfile::load(const proto_vantor::AlienProfile& message) {
    mAccountId = String(message.account_id().c_str());
    mName = String(message.name().c_str());
    mServer = String(message.server().c_str());
    mLanguage = localization::getLanguageByName(message.language().c_str());
    mLevel = message.level();
    mAvatar = message.avatar().pre_installed_avatar_num();
    // The server's sums of another player's powers, held to the 32 bits of
    // every power the game counts itself.
    mAllUnitsPower = std::min<uint64_t>(message.all_units_power(), std::numeric_limits<uint32_t>::max());
    mWarBasePower = std::min<uint64_t>(message.war_base_power(), std::numeric_limits<uint32_t>::max());
    const int64_t stage = message.campaign_info().current_stage();
    mHasCampaignProgress = message.has_campaign_info() && stage != 0;
    if (mHasCampaignProgress) {
        // Below the first stage is as far off the campaign as past the last.
        mStageIndex = stage > 0 ? static_cast<uint32_t>(stage - 1) : std::numeric_limits<uint32_t>::max();
        uint32_t difficulty = 0;
        mCountry =
            static_cast<Country>(campaign::api::CampaignFacts::getCountryOfStage(mStageIndex, difficulty));
        mMission = message.campaign_info().current_mission();
    }
    // A stage that is none of the campaign's (reported above) is no place to show.
    if (mHasCampaignProgress && mCountry == Country::Num) {
        mHasCampaignProgress = false;
        mStageIndex = 0;
        mMission = 0;
    }
    mIsBot = message.is_bot();
    mBonuses = UnitBonuses::createFromAlienProfile(message);
    mCommanders = std::make_shared<CommandersInventory>();
    mCommanders->loadCommanders(message.commanders());
    // A profile shows at most seven units: the first seven the server lists
    // are read, any more are reported below and left unread.
    const size_t listed = static_cast<size_t>(message.equipped_units_size());
    mUnits.clear();
    mUnits.reserve(std::min(listed, kMaxUnits));
    for (size_t i = 0; i < std::min(listed, kMaxUnits); ++i) {
        EquippedUnit unit;
        if (!unit.load(message.equipped_units(static_cast<int>(i)), true))
            continue;
        unit.getUnit().setBonuses(mBonuses);
        mUnits.push_back(std::move(unit));
    }
    mPower = calcPower();
    mResources.clear();
    for (const proto_vantor::Resource& entry : message.resources())
        if (entry.amount() != 0)
            mResources.addResource({resource::typeFromProto(entry.resource_type()), entry.amount()});
    mUpdateTime = message.update_timestamp();
    // The check's report quotes its expression as written here.
    const google::protobuf::RepeatedPtrField<proto_vantor::EquippedUnit>& units = message.equipped_units();
    TOLMAR_SOFT_ASSERT(units.size() <= 7);
    if (message.has_alliance_info())
        mAllianceMember.load(message.alliance_info());
    return true;
}

void AlienProfile::fillFromOwnProfile() {
    own_profile::Facts facts;
    if (!VANTOR_CHECK(own_profile::get(facts)))
        return;
    mAccountId = facts.accountId;
    mName = facts.displayName;
    mLanguage = localization::getLanguage();
    mServer = facts.server;
    mLevel = facts.level;
    mAvatar = facts.avatar;
    mAllUnitsPower = facts.power;
    const war_base::api::WarBaseFacts* warBase = war_base::api::WarBaseFacts::get();
    mWarBasePower = warBase ? warBase->getPower() : 0;
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    mHasCampaignProgress = campaign != nullptr;
    if (campaign) {
        mStageIndex = campaign->getCurrentStageIndex();
        mCountry = static_cast<Country>(campaign->getCurrentCountry());
        mMission = campaign->getCurrentMissionIndex();
    }
    mCommanders = facts.commanders;
    mUnits = facts.units ? facts.units->getStrongestEquippedUnits(kMaxUnits) : std::vector<EquippedUnit>();
    mPower = calcPower();
    mResources = facts.resources ? resources_logic::api::getOwnedBadges(*facts.resources) : Resources();
    mUpdateTime = api_tools::getServerTime();
    if (const alliances::api::AlliancePlayer* member = alliances::api::getOwnMember())
        mAllianceMember = *member;
    mIsBot = false;
}

void AlienProfile::setName(const String& name) {
    mName = name;
    mIsBot = true;
}

void AlienProfile::toProto(proto_vantor::AlienProfile* message) const {
    if (!TOLMAR_SOFT_ASSERT(message))
        return;
    message->set_account_id(mAccountId.data());
    message->set_name(mName.data());
    const char* language = localization::getLanguageName(mLanguage);
    message->set_language(language ? language : "");
    message->set_server(mServer.data());
    message->set_level(mLevel);
    message->mutable_avatar()->set_pre_installed_avatar_num(mAvatar);
    message->set_all_units_power(mAllUnitsPower);
    message->set_war_base_power(mWarBasePower);
    if (mCountry != Country::Num) {
        message->mutable_campaign_info()->set_current_stage(
            static_cast<proto_vantor::campaign::CampaignStageType>(static_cast<int>(mCountry) + 1));
        message->mutable_campaign_info()->set_current_mission(mMission);
    }
    message->set_is_bot(mIsBot);
}

uint32_t AlienProfile::calcPower() const {
    uint32_t power = 0;
    if (mCommanders)
        for (const Commander& commander :
             mCommanders->getStrongestAsHeld(alien_profile::kPowerCommanders))
            power = gameAPI::saturating::add(power, commander.getPower(0, Commander::Tier::Num));
    for (const EquippedUnit& unit : mUnits)
        power = gameAPI::saturating::add(power, unit.getUnit().getPower());
    return power;
}

} // namespace gameAPI
