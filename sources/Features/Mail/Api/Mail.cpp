#include "sources/Features/Mail/Api/Mail.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/mail.pb.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <array>

namespace mail::api {
namespace {

constexpr size_t kTypesCount = static_cast<size_t>(Mail::Type::Num);
constexpr size_t kTextTypesCount = static_cast<size_t>(Mail::TextType::Num);

// The part of the localization keys of each kind; several differ from the
// protocol's names.
constexpr std::array<const char*, kTypesCount> kTypeKeyParts{
    "_not_used",
    "_not_used",
    "BATTLEPASS_REWARD",
    "BOOTCAMP_REWARD",
    "DAILY_REWARD",
    "WEEKLY_REWARD",
    "INVESTMENTS_REWARD",
    "VIP_CONTRACTS_REWARD",
    "DAILY_LOGIN_REWARD",
    "OILPASS_REWARD",
    "SUMMON_EVENT_REWARD",
    "BEGINNER_TOURNAMENT_REWARD",
    "ACTIVITY_EVENT_REWARD",
    "CHAMPIONS_TOURNAMENT_REWARD",
    "RATING_ARENA_REWARD",
    "RATING_ARENA_SEASON_WINNER",
    "VIP_BATTLEPASS_REWARD",
    "SHOPS_CONTRACT_SUBSCRIPTION_REWARD",
    "RETENTION_OFFER_REWARD",
    "GOLD_BATTLEPASS_REWARD",
    "CONTRACT_SUBSCRIPTION_REACTIVATION_REWARD",
    "ALLIANCE_JOIN_REWARD",
    "ALLIANCE_LEADER_CHANGE",
    "ALLIANCE_PLAYER_KICK",
    "ALLIANCE_WAR_REWARD",
};
constexpr std::array<const char*, kTextTypesCount> kTextKeyParts{"FROM_WHOM", "SUBJECT", "BODY"};

// The reward source of mails, which the rewards logic is not told of.
constexpr gameAPI::RewardedActivityType kMailRewardSource = gameAPI::RewardedActivityType::Num;

bool checkType(Mail::Type type) {
    return VANTOR_CHECK_ENUM(Type, type, Mail::Type::Num);
}

bool checkTextType(Mail::TextType type) {
    return VANTOR_CHECK_ENUM(TextType, type, Mail::TextType::Num);
}

} // namespace

bool Mail::load(const proto_vantor::Mail& message) {
    mId = message.mail_id();
    mType = typeFromProto(message.mail_type());
    mSentTime = message.sent_timestamp();
    mIsRead = message.is_read();
    mExpiredAt = message.expired_at();
    mReward = gameAPI::Reward();
    mReward.load(message.reward(), kMailRewardSource, true);
    mArgs.clear();
    mArgs.reserve(message.mail_args().size());
    for (const auto& [key, value] : message.mail_args())
        mArgs.emplace_back(key, value);
    for (Texts& texts : mTexts)
        texts.clear();
    if (mType == Type::Num)
        return false;
    if (isSystemMail())
        return true;
    const google::protobuf::RepeatedPtrField<proto_vantor::LocalizedText>* sources[] = {
        &message.from_whom(), &message.subject(), &message.body()};
    for (size_t i = 0; i < kTextTypesCount; ++i)
        for (const proto_vantor::LocalizedText& text : *sources[i])
            mTexts[i].emplace_back(api_tools::languageFromProto(text.localization()), text.text());
    return true;
}

bool Mail::isRead() const {
    return mIsRead || (!mReward.isEmpty() && mReward.isCollected());
}

void Mail::read() {
    if (!mReward.isEmpty())
        mReward.collect();
    mIsRead = true;
}

const char* Mail::getArg(const char* key) const {
    for (const auto& [name, value] : mArgs)
        if (name == key)
            return value.c_str();
    return nullptr;
}

String Mail::getText(TextType type) const {
    if (!checkTextType(type))
        return String();
    if (!checkType(mType))
        return String();
    return isSystemMail() ? _getSystemText(type) : _getNotificationText(type);
}

String Mail::_getSystemText(TextType type) const {
    String key = getTextKey(mType, type);
    // The number picks the event's own key; the key without it is not tried.
    if (const char* eventNumber = getArg("event_number"))
        key = String("%s_%s", key.data(), eventNumber);
    std::vector<UIPLocalizable::FormatParam> params;
    params.reserve(mArgs.size());
    // Server values: shown as written, never as markup.
    for (const auto& [name, value] : mArgs)
        params.push_back({name, value, {}, true});
    return String(ui_tools::localizeWithParams(key.data(), params));
}

String Mail::_getNotificationText(TextType type) const {
    const Texts& texts = mTexts[static_cast<size_t>(type)];
    const int language = localization::getLanguage();
    for (int wanted : {language, 0})
        for (const auto& [textLanguage, text] : texts)
            if (textLanguage == wanted)
                return String(text);
    TOLMAR_SOFT_ASSERT_MSG(!"Fail to get text for mail!", "Type: %u", static_cast<unsigned>(mType));
    return String();
}

String Mail::getTextKey(Type type, TextType textType) {
    if (!checkType(type) || !checkTextType(textType))
        return String();
    return String("IDS_MAIL_%s_%s", kTypeKeyParts[static_cast<size_t>(type)],
                  kTextKeyParts[static_cast<size_t>(textType)]);
}

} // namespace mail::api
