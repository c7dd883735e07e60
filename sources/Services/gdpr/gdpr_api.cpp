#include "sources/Services/gdpr/gdpr_api.h"

#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/tools.h"
#include "sources/Context/Protocol/Proto/gdpr.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Services/gdpr/gdpr_protocol.h"
#include "sources/Tools/api_tools.h"

#include <array>
#include <string>
#include <vector>

namespace gdpr::api {
namespace {

constexpr int kPartnerAgreementAccepted = 3;
constexpr int kNumTypes = static_cast<int>(AgreementType::Num);
constexpr const char* kTypeKeys[kNumTypes] = {"terms_of_service", "privacy_policy", "opting_out"};

struct Agreement {
    AgreementType type = AgreementType::Num;
    std::string id;
    uint32_t showedTimestamp = 0;
    uint32_t effectiveTimestamp = 0;
    uint32_t acceptTimestamp = 0;
    std::string version;
    std::string playerUid;
    bool playerSee = false;
    std::array<std::string, localization::kNumLanguages> names;
    std::array<std::string, localization::kNumLanguages> texts;
};

struct State {
    std::vector<Agreement> agreements;
    bool seen = false;
    bool newAgreements = false;
    uint32_t acceptExpiry = 0;
    uint32_t minHqLevel = 0;
    GSProtocol::RequestHandle getGdprAgreementsHandle = GS_HANDLE_INVALID;
    uint32_t acceptRequest = 0;
    bool cacheLoaded = false;
    // Between init and shutdown; an owner enter outside them changes nothing.
    bool running = false;
};
State _;

bool isValidType(AgreementType type) {
    return static_cast<int>(type) >= 0 && type < AgreementType::Num;
}

const char* typeKey(AgreementType type) {
    if (!isValidType(type)) {
        TOLMAR_SOFT_ASSERT(!"Invalid agreement type!");
        return "";
    }
    return kTypeKeys[static_cast<int>(type)];
}

bool isListRequestRunning() {
    return _.getGdprAgreementsHandle != GS_HANDLE_INVALID;
}

const Agreement* findAgreement(AgreementType type) {
    for (const Agreement& agreement : _.agreements)
        if (agreement.type == type)
            return &agreement;
    return nullptr;
}

// In the current language, else in English.
const std::string& localized(const std::array<std::string, localization::kNumLanguages>& values) {
    const int language = localization::getLanguage();
    if (language >= 0 && language < localization::kNumLanguages && !values[language].empty())
        return values[language];
    return values[0];
}

uint32_t readTimestamp(const plist::Elem& record, const char* key) {
    const int64_t value = record.getElem(key).getInt64(0);
    return value > 0 && value <= UINT32_MAX ? static_cast<uint32_t>(value) : 0;
}

void load() {
    _.agreements.clear();
    _.cacheLoaded = false;
    plist::Element* root = tools::loadPlist(kCacheFile, file::stDocuments);
    if (!root)
        return;
    const plist::Elem all = plist::Elem(root).getElem("Agreements");
    for (int index = 0; index < kNumTypes; ++index) {
        const plist::Elem record = all.getElem(kTypeKeys[index]);
        if (!record.isValid() || record.getType() != plist::tDict)
            continue;
        Agreement agreement;
        agreement.type = static_cast<AgreementType>(index);
        agreement.id = record.getElem("id").getString("");
        agreement.showedTimestamp = readTimestamp(record, "showed_timestamp");
        agreement.effectiveTimestamp = readTimestamp(record, "effective_timestamp");
        agreement.acceptTimestamp = readTimestamp(record, "accept_timestamp");
        agreement.version = record.getElem("version").getString("");
        agreement.playerUid = record.getElem("player_uid").getString("");
        agreement.playerSee = record.getElem("player_see").getBool(false);
        const plist::Elem localizations = record.getElem("localizations");
        if (localizations.getType() == plist::tDict) {
            for (plist::Element* child : localizations) {
                const plist::Elem language(child);
                const int languageIndex = localization::getLanguageByName(language.getName());
                if (languageIndex < 0 || languageIndex >= localization::kNumLanguages)
                    continue;
                agreement.names[languageIndex] = language.getElem("name").getString("");
                agreement.texts[languageIndex] = language.getElem("text").getString("");
            }
        }
        _.agreements.push_back(std::move(agreement));
    }
    plist::destroyElement(root);
    _.cacheLoaded = true;
}

void save() {
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem all = plist::Elem(root).addDict("Agreements");
    for (const Agreement& agreement : _.agreements) {
        const char* key = typeKey(agreement.type);
        // A later agreement of the same type replaces the earlier one.
        all.removeElem(key);
        plist::Elem record = all.addDict(key);
        record.addString("id", agreement.id.c_str());
        record.addInt("showed_timestamp", static_cast<int>(agreement.showedTimestamp));
        record.addInt("effective_timestamp", static_cast<int>(agreement.effectiveTimestamp));
        record.addInt("accept_timestamp", static_cast<int>(agreement.acceptTimestamp));
        record.addString("version", agreement.version.c_str());
        record.addString("player_uid", agreement.playerUid.c_str());
        record.addBool("player_see", agreement.playerSee);
        plist::Elem localizations = record.addDict("localizations");
        for (int language = 0; language < localization::kNumLanguages; ++language) {
            if (agreement.names[language].empty() && agreement.texts[language].empty())
                continue;
            plist::Elem entry = localizations.addDict(localization::getLanguageName(language));
            entry.addString("name", agreement.names[language].c_str());
            entry.addString("text", agreement.texts[language].c_str());
        }
    }
    tools::savePlistToFile(kCacheFile, file::stDocuments, root, true);
    plist::destroyElement(root);
}

void requestAgreements() {
    if (isListRequestRunning())
        GSProtocol::cancelRequest(_.getGdprAgreementsHandle);
    _.getGdprAgreementsHandle =
        GSProtocol::makeRequest(kListPath, GSProtocol::KeyValues{}, GSProtocol::getDefaultQueue());
    TOLMAR_SOFT_ASSERT(_.getGdprAgreementsHandle != GS_HANDLE_INVALID);
}

// Language index of a localization's name; -1 for an unknown one.
int languageOf(const std::string& name) {
    const int language = localization::getLanguageByName(name.c_str());
    return language >= 0 && language < localization::kNumLanguages ? language : -1;
}

void onListResponse(const GSProtocol::Response& response) {
    _.getGdprAgreementsHandle = GS_HANDLE_INVALID;
    proto_vantor::GdprListResponse list;
    if (response.result != GSProtocol::RESULT_SUCCESS || response.size < 0 ||
        !list.ParseFromArray(response.data, response.size))
        return;
    _.acceptExpiry = list.accept_expired_datetime();
    if (list.gdpr_list_size() == 0)
        return;
    std::vector<Agreement> agreements;
    for (const proto_vantor::Gdpr& gdpr : list.gdpr_list()) {
        const int type = static_cast<int>(gdpr.agreement_type()) - 1;
        if (type < 0 || type >= kNumTypes) {
            TOLMAR_SOFT_ASSERT(!"Invalid agreement type!");
            continue;
        }
        Agreement agreement;
        agreement.type = static_cast<AgreementType>(type);
        agreement.id = gdpr.gdpr_id();
        agreement.showedTimestamp = list.showed_datetime();
        agreement.effectiveTimestamp = gdpr.effective_timestamp();
        agreement.version = gdpr.version();
        agreement.playerUid = account::getAccountId().data();
        for (const proto_vantor::GdprName& name : gdpr.localized_names())
            if (const int language = languageOf(name.localization()); language >= 0)
                agreement.names[language] = name.name();
        for (const proto_vantor::GdprAgreementText& text : gdpr.localized_agreement_texts())
            if (const int language = languageOf(text.localization()); language >= 0)
                agreement.texts[language] = text.agreement_text();
        if (agreement.names[0].empty())
            agreement.names[0] = gdpr.name();
        if (agreement.texts[0].empty())
            agreement.texts[0] = gdpr.agreement_text();
        agreements.push_back(std::move(agreement));
    }
    _.agreements = std::move(agreements);
    save();
}

void onGdprEvent(unsigned short, void* param) {
    const GSProtocol::Response* response = event::payload<event::Id::GSRequestFinished>(param);
    if (!response || !isListRequestRunning() || !(response->request == _.getGdprAgreementsHandle))
        return;
    onListResponse(*response);
}

bool isPartnerAgreementAccepted() {
    bool accepted = false;
    platform::getConsentFlag(kPartnerAgreementAccepted, &accepted);
    return accepted;
}

bool allLatestCached(const proto_vantor::OwnerEnterResponse& response) {
    const std::string& owner = response.profile().player_info().account_id();
    for (const std::string& id : response.gdpr_info().latest_gdpr_ids()) {
        bool found = false;
        for (const Agreement& agreement : _.agreements)
            found = found || (agreement.id == id && agreement.playerUid == owner);
        if (!found)
            return false;
    }
    return true;
}

} // namespace

void init() {
    _.seen = false;
    _.newAgreements = false;
    _.acceptExpiry = 0;
    _.minHqLevel = 0;
    _.getGdprAgreementsHandle = GS_HANDLE_INVALID;
    _.acceptRequest = 0;
    load();
    event::regHandler(event::Id::GSRequestFinished, &onGdprEvent);
    _.running = true;
}

void shutdown() {
    _.agreements.clear();
    _.getGdprAgreementsHandle = GS_HANDLE_INVALID;
    _.acceptRequest = 0;
    event::unregHandler(event::Id::GSRequestFinished, &onGdprEvent);
    _.running = false;
}

void onOwnerEnter(const proto_vantor::OwnerEnterResponse& response) {
    if (!_.running || isPartnerAgreementAccepted())
        return;
    const proto_vantor::GdprInfo& info = response.gdpr_info();
    _.newAgreements = info.available_new_gdpr();
    _.acceptExpiry = info.gdpr_accept_expired_datetime();
    _.minHqLevel = info.gdpr_min_hq_level();
    if (!_.newAgreements && _.cacheLoaded)
        return;
    if (info.latest_gdpr_ids_size() > 0 && !_.agreements.empty() && allLatestCached(response))
        return;
    requestAgreements();
}

bool hasNewAgreements() {
    return _.newAgreements && !_.agreements.empty() && !isListRequestRunning();
}

bool needToShow() {
    if (!hasNewAgreements())
        return false;
    return !_.seen || api_tools::isTimeReached(_.acceptExpiry);
}

uint32_t getAcceptExpiredTime() {
    return _.acceptExpiry;
}

uint32_t getMinHqLevel() {
    return _.minHqLevel;
}

bool hasAgreement(AgreementType agreementType) {
    if (!isValidType(agreementType)) {
        TOLMAR_SOFT_ASSERT(agreementType < AgreementType::Num);
        return false;
    }
    const Agreement* agreement = findAgreement(agreementType);
    return agreement && !localized(agreement->texts).empty();
}

const char* getAgreementName(AgreementType agreementType) {
    if (!isValidType(agreementType)) {
        TOLMAR_SOFT_ASSERT(agreementType < AgreementType::Num);
        return nullptr;
    }
    const Agreement* agreement = findAgreement(agreementType);
    return agreement ? localized(agreement->names).c_str() : "";
}

const char* getAgreementText(AgreementType agreementType) {
    if (!isValidType(agreementType)) {
        TOLMAR_SOFT_ASSERT(agreementType < AgreementType::Num);
        return nullptr;
    }
    const Agreement* agreement = findAgreement(agreementType);
    return agreement ? localized(agreement->texts).c_str() : "";
}

uint32_t getAcceptTime() {
    return _.agreements.empty() ? 0 : _.agreements.front().acceptTimestamp;
}

void markAsSeen() {
    _.seen = true;
    protocol::action_seeGDPR();
}

void acceptAll() {
    if (_.agreements.empty() || isListRequestRunning() || _.acceptRequest != 0)
        return;
    const uint32_t showed = _.agreements.front().showedTimestamp;
    const uint32_t now = static_cast<uint32_t>(GSProtocol::getServerTimeCurrent());
    std::vector<std::string> ids;
    for (Agreement& agreement : _.agreements) {
        ids.push_back(agreement.id);
        agreement.acceptTimestamp = now;
        agreement.playerSee = true;
    }
    // Nothing waits for the answer; the typed request calls back whatever it
    // is given, so it gets a callback that does nothing.
    _.acceptRequest =
        protocol::request_acceptAgreements([](const proto_vantor::GdprAgreementAcceptResponse*) {}, ids, showed);
    _.newAgreements = false;
    save();
}

} // namespace gdpr::api
