// The shops the toolkit's warnings, links and resource taps open. The shop
// links the toolkit and owns its popups' parameter types, so its UI library
// installs the openers at start-up; without them nothing opens. Main thread
// only.
#pragma once

#include "sources/CommonApi/Resources/resource.h"

#include <functional>

namespace shop_links {

struct Openers {
    // The premium shop at its first tab, and at its gold tab.
    std::function<void()> premium;
    std::function<void()> premiumGold;
    // Turns a premium shop that is the top page to its gold tab; false, and
    // nothing done, when the top page is no premium shop.
    std::function<bool()> turnTopPremiumToGold;
    // The soft-currency shop at its first shop, and at the arena shop.
    std::function<void()> soft;
    std::function<void()> softArena;
    // The shop that sells a resource kind: the first soft-currency shop
    // with it on sale, else the premium shop at its first tab.
    std::function<void(gameAPI::resource::Type)> soldAt;
};
void setOpeners(Openers openers);

void openPremium();
void openPremiumGold();
bool turnTopPremiumToGold();
void openSoft();
void openSoftArena();
void openWhereSold(gameAPI::resource::Type kind);

} // namespace shop_links
