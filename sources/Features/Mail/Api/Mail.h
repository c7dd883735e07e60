// One message of the player's mailbox: id, kind, send and expiry times, read
// mark, attached reward, named arguments and texts. Server-written
// notifications carry their texts in several languages; the mails of game
// systems build theirs from localization keys named after the kind. Main
// thread only; the mail feature owns the records, and every text is handed
// out as a value of its own.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace proto_vantor {
class Mail;
} // namespace proto_vantor

namespace mail::api {

class Mail {
public:
    // The protocol's MailType less one; 0 and 1 are the server-written
    // notifications, 2..24 the system mails.
    enum class Type : uint32_t {
        GameNotification = 0,
        UpdateNotification = 1,
        BattlePassReward = 2,
        BootcampReward = 3,
        DailyReward = 4,
        WeeklyReward = 5,
        InvestmentsReward = 6,
        VipContractsReward = 7,
        DailyLoginReward = 8,
        OilBattlePassReward = 9,
        SummonEventReward = 10,
        BeginnerTournamentReward = 11,
        ActivityEventReward = 12,
        ChampionsTournamentReward = 13,
        RatingArenaReward = 14,
        RatingArenaSeasonWinner = 15,
        VipBattlePassReward = 16,
        ContractSubscriptionDailyReward = 17,
        RetentionOfferReward = 18,
        GoldBattlePassReward = 19,
        ContractSubscriptionReactivationReward = 20,
        AllianceJoinReward = 21,
        AllianceLeaderChange = 22,
        AlliancePlayerKick = 23,
        AllianceWarReward = 24,
        // Not set, or beyond the kinds the client knows.
        Num = 25,
    };
    enum class TextType : uint32_t { FromWhom = 0, Subject = 1, Body = 2, Num = 3 };

    // What a mail holds of an answer, as much as its popups show: its three
    // texts hold a few placeholders, so far fewer arguments than this fill
    // them. A text, and an argument's value, longer than its type shows is
    // cut, with a warning, between code points.
    static constexpr size_t kMaxArgs = 64;
    // A notification's texts of a type: one in each language and one of none.
    static constexpr size_t kMaxLanguageTexts = 19;
    static constexpr size_t kMaxLineBytes = 256; // the sender and the subject
    static constexpr size_t kMaxBodyBytes = 8192;
    static size_t maxTextBytes(TextType type) {
        return type == TextType::Body ? kMaxBodyBytes : kMaxLineBytes;
    }

    // The client kind of a protocol MailType; Num for "not set" and for kinds
    // the client does not know. Inline: a long mailbox asks it of every mail.
    static Type typeFromProto(int protoType) {
        // The protocol's "not set" wraps to the largest value and reads as unknown.
        const uint32_t type = static_cast<uint32_t>(protoType) - 1u;
        return type < static_cast<uint32_t>(Type::Num) ? static_cast<Type>(type) : Type::Num;
    }

    // Fills the record, held to the bounds above; false, without a report,
    // for a kind the client does not know (the caller reports the answer
    // once).
    bool load(const proto_vantor::Mail& message);

    uint32_t getId() const { return mId; }
    Type getType() const { return mType; }
    uint32_t getSentTime() const { return mSentTime; }
    uint32_t getExpiredAt() const { return mExpiredAt; }
    const gameAPI::Reward& getReward() const { return mReward; }

    // Marked read, or its reward has items and was collected.
    bool isRead() const;
    // Collects the reward when it has items, then marks the mail read.
    void read();
    // A system mail (kind 2 and above, the unknown kind included).
    bool isSystemMail() const { return mType > Type::UpdateNotification; }

    // The value of the argument named exactly `key`; null when absent. Lives
    // as long as the record.
    const char* getArg(const char* key) const;

    // A system mail's text from its key and arguments, a notification's in
    // the current language or else English; empty after a report when there
    // is none.
    String getText(TextType type) const;
    String getFromWhom() const { return getText(TextType::FromWhom); }
    String getSubject() const { return getText(TextType::Subject); }
    String getBody() const { return getText(TextType::Body); }

    // "IDS_MAIL_<kind part>_<text part>", without argument or event number;
    // empty after a report for an invalid kind or text type.
    static String getTextKey(Type type, TextType textType);
    String getBodyKey() const { return getTextKey(mType, TextType::Body); }

private:
    // (language number, text)
    using Texts = std::vector<std::pair<int, std::string>>;

    String _getSystemText(TextType type) const;
    String _getNotificationText(TextType type) const;

    uint32_t mId = 0;
    Type mType = Type::Num;
    uint32_t mSentTime = 0;
    gameAPI::Reward mReward;
    bool mIsRead = false;
    uint32_t mExpiredAt = 0;
    std::vector<std::pair<std::string, std::string>> mArgs;
    Texts mTexts[static_cast<size_t>(TextType::Num)];
};

} // namespace mail::api
