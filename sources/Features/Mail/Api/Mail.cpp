#include "sources/Features/Mail/Api/Mail.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/string_tools.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/mail.pb.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <array>
#include <string_view>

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
static_assert(Mail::kMaxLanguageTexts == localization::kNumLanguages + 1);

// The reward source of mails, which the rewards logic is not told of.
constexpr gameAPI::RewardedActivityType kMailRewardSource = gameAPI::RewardedActivityType::Num;

bool checkType(Mail::Type type) {
    return VANTOR_CHECK_ENUM(Type, type, Mail::Type::Num);
}

bool checkTextType(Mail::TextType type) {
    return VANTOR_CHECK_ENUM(TextType, type, Mail::TextType::Num);
}

using Args = std::vector<std::pair<std::string, std::string>>;

// The arguments a mail keeps, in the map's order: every one up to the bound,
// else those of the smallest keys, so that one answer always keeps the same.
Args heldArgs(uint32_t mailId, const google::protobuf::Map<std::string, std::string>& args) {
    const std::string* lastKept = nullptr;
    if (args.size() > Mail::kMaxArgs) {
        std::vector<const std::string*> keys;
        keys.reserve(args.size());
        for (const auto& entry : args)
            keys.push_back(&entry.first);
        const auto last = keys.begin() + (Mail::kMaxArgs - 1);
        std::nth_element(keys.begin(), last, keys.end(),
                         [](const std::string* a, const std::string* b) { return *a < *b; });
        lastKept = *last;
        LOG_WARNING("Mail %u: %zu of its %zu arguments are left out; a mail keeps %zu\n", mailId,
                    args.size() - Mail::kMaxArgs, args.size(), Mail::kMaxArgs);
    }
    Args kept;
    kept.reserve(std::min(args.size(), Mail::kMaxArgs));
    size_t cut = 0;
    for (const auto& [key, value] : args) {
        // Map keys differ, so exactly the bound's number are kept.
        if (lastKept && key > *lastKept)
            continue;
        const std::string_view held = string_tools::utf8Prefix(value, Mail::kMaxBodyBytes);
        cut += held.size() < value.size();
        kept.emplace_back(key, held);
    }
    if (cut != 0)
        LOG_WARNING("Mail %u: %zu of its argument values are cut to %zu bytes\n", mailId, cut,
                    Mail::kMaxBodyBytes);
    return kept;
}

// The text as far as a text of the type shows, with a warning when that cuts it.
std::string_view heldText(uint32_t mailId, Mail::TextType type, std::string_view text) {
    const std::string_view held = string_tools::utf8Prefix(text, Mail::maxTextBytes(type));
    if (held.size() < text.size())
        LOG_WARNING("Mail %u: its %s text of %zu bytes is cut to %zu\n", mailId,
                    kTextKeyParts[static_cast<size_t>(type)], text.size(), held.size());
    return held;
}

// A notification's texts of one type, each cut to what the type shows. The
// first text of a language is the one shown, so no more texts are read than
// there are languages.
std::vector<std::pair<int, std::string>>
heldTexts(uint32_t mailId, Mail::TextType type,
          const google::protobuf::RepeatedPtrField<proto_vantor::LocalizedText>& texts) {
    const char* name = kTextKeyParts[static_cast<size_t>(type)];
    const int count = std::min(texts.size(), static_cast<int>(Mail::kMaxLanguageTexts));
    if (count < texts.size())
        LOG_WARNING("Mail %u: of its %d %s texts it keeps the first %d\n", mailId, texts.size(), name, count);
    std::vector<std::pair<int, std::string>> held;
    held.reserve(static_cast<size_t>(count));
    size_t cut = 0;
    for (int i = 0; i < count; ++i) {
        const std::string& text = texts.Get(i).text();
        const std::string_view shown = string_tools::utf8Prefix(text, Mail::maxTextBytes(type));
        cut += shown.size() < text.size();
        held.emplace_back(api_tools::languageFromProto(texts.Get(i).localization()), shown);
    }
    if (cut != 0)
        LOG_WARNING("Mail %u: %zu of its %s texts are cut to %zu bytes\n", mailId, cut, name,
                    Mail::maxTextBytes(type));
    return held;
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
    mArgs = heldArgs(mId, message.mail_args());
    for (Texts& texts : mTexts)
        texts.clear();
    if (mType == Type::Num)
        return false;
    if (isSystemMail())
        return true;
    const google::protobuf::RepeatedPtrField<proto_vantor::LocalizedText>* sources[] = {
        &message.from_whom(), &message.subject(), &message.body()};
    for (size_t i = 0; i < kTextTypesCount; ++i)
        mTexts[i] = heldTexts(mId, static_cast<TextType>(i), *sources[i]);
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
    const std::string text = ui_tools::localizeWithParams(key.data(), params);
    const std::string_view held = heldText(mId, type, text);
    String shown;
    shown.assign(held.data(), static_cast<unsigned>(held.size()));
    return shown;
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
