// The outward links of the settings and the shop: the support mail with the
// device and build details support needs, whether the support button is
// offered, and the privacy-policy and renewal-agreement pages. Main thread
// only; nothing returned is owned by the caller.
#pragma once

#include <string>

namespace support_tools {

// The product's addresses (settings): the support mailbox and the two pages.
struct Addresses {
    std::string supportMail;
    std::string privacyPolicy;
    std::string renewalAgreement;
};
void setAddresses(Addresses addresses);

// False for the distribution codes whose stores handle support themselves.
bool isSupportAvailable();
// Opens a mail to support; without mail on the device an alert names the
// address instead and the answer is false.
bool sendSupportMail();
bool openPrivacyPolicy();
bool openRenewalAgreement();
// Whether the settings give the page an address: a page without one is not
// offered.
bool hasPrivacyPolicy();
bool hasRenewalAgreement();

} // namespace support_tools
