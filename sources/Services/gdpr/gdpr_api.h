// The legal agreements the game server asks the player to accept: learnt of
// at owner enter, fetched, kept in every language in the cache "gdpr" of the
// documents storage, shown by the agreements popup and accepted. Idle while
// the publishing partner's own agreement is accepted. Main thread only; texts
// answered stay the module's until the agreements change.
#pragma once

#include <cstdint>

namespace proto_vantor {
class OwnerEnterResponse;
}

namespace gdpr::api {

enum class AgreementType : int {
    TermsOfService = 0,
    PrivacyPolicy = 1,
    OptingOut = 2,
    Num = 3,
};

inline constexpr const char* kCacheFile = "gdpr";
inline constexpr const char* kListPath = "proto_gs_api/gdpr/get_gdpr_agreements";

// Reads the cache and follows finished server requests.
void init();
void shutdown();
// Decides from the owner-enter response whether to fetch the agreements;
// nothing before init.
void onOwnerEnter(const proto_vantor::OwnerEnterResponse& response);

// New agreements wait, there are some and no fetch runs.
bool hasNewAgreements();
// The same; once the popup was queued this run, only after the expiry.
bool needToShow();
uint32_t getAcceptExpiredTime();
uint32_t getMinHqLevel();
// Whether the agreement has a text in the current language or in English.
bool hasAgreement(AgreementType type);
// In the current language, else in English; empty without an agreement of
// the type, null for an invalid type.
const char* getAgreementName(AgreementType type);
const char* getAgreementText(AgreementType type);
// Of the first agreement; 0 without agreements.
uint32_t getAcceptTime();
// Records that the player was shown the agreements.
void markAsSeen();
// Accepts every agreement now and tells the server; refused without
// agreements, while a fetch runs or after an accept was sent.
void acceptAll();

} // namespace gdpr::api
