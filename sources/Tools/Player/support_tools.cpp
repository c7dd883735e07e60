#include "sources/Tools/Player/support_tools.h"

#include "TolmarEngine/native/common/account.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Context/Neighbours/game_services.h"
#include "sources/Profile/PlayerProfile.h"

#include <utility>

namespace support_tools {
namespace {

constexpr const char* kAppRevision = "3818";
constexpr const char* kBuildStamp = "29.09.25 11:38";
constexpr const char* kAppVersion = "2.12.72";

Addresses gAddresses;

std::string deviceInfo(int id) {
    String text;
    return platform::getDeviceInfo(id, text) ? std::string(text.data()) : std::string();
}

std::string systemInfo() {
    std::string info = "System info: " + deviceInfo(0) + ", " + deviceInfo(1) + "(v" + deviceInfo(2) + ")(ios)";
    info += std::string("(rev.") + kAppRevision + ")(" + kBuildStamp + ")";
    if (downloader::api::isHDEnabled())
        info += "(HD)";
    info += std::string("\n(") + account::getAccountId().data() + ")";
    PlayerProfile* profile = PlayerProfile::getInstance();
    info += std::string("\n(") + (profile ? profile->getAccount().getName().data() : "") + ")";
    return info;
}

bool isBuyer() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    return profile && profile->getAccount().isBuyer();
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void setAddresses(Addresses addresses) {
    gAddresses = std::move(addresses);
}

bool isSupportAvailable() {
    int distribution = 0;
    platform::getWebPublisher(&distribution);
    return distribution != 2 && distribution != 5 && distribution != 15 && distribution != 16;
}

bool sendSupportMail() {
    std::string body = "\n\n\n\n";
    body += localization::getString("IDS_SUPPORT_DESCRIPTION", "");
    body += "\n";
    body += localization::getString("IDS_SUPPORT_BODY", "");
    body += "\n" + systemInfo();
    std::string subject = isBuyer() ? "VIP " : "";
    subject += localization::getString("IDS_SUPPORT_MAIL_SUBJECT", "Support request");
    subject += std::string(" (KRU v") + kAppVersion + ")";
    if (platform::composeMail(gAddresses.supportMail.c_str(), subject.c_str(), body.c_str()))
        return true;
    std::string text = localization::getString("IDS_SUPPORT_NO_MAIL", "");
    replaceAll(text, "&email", gAddresses.supportMail);
    platform::showAlert("", text.c_str(), nullptr);
    return false;
}

bool openPrivacyPolicy() {
    return platform::openURL(gAddresses.privacyPolicy.c_str());
}

bool openRenewalAgreement() {
    return platform::openURL(gAddresses.renewalAgreement.c_str());
}

bool hasPrivacyPolicy() {
    return !gAddresses.privacyPolicy.empty();
}

bool hasRenewalAgreement() {
    return !gAddresses.renewalAgreement.empty();
}

} // namespace support_tools
