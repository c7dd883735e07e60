#include "sources/Tools/UI/library/shop_links.h"

#include <utility>

namespace shop_links {
namespace {

Openers& openers() {
    static Openers installed;
    return installed;
}

void run(const std::function<void()>& opener) {
    if (opener)
        opener();
}

} // namespace

void setOpeners(Openers installed) {
    openers() = std::move(installed);
}

void openPremium() {
    run(openers().premium);
}

void openPremiumGold() {
    run(openers().premiumGold);
}

bool turnTopPremiumToGold() {
    return openers().turnTopPremiumToGold && openers().turnTopPremiumToGold();
}

void openSoft() {
    run(openers().soft);
}

void openSoftArena() {
    run(openers().softArena);
}

void openWhereSold(gameAPI::resource::Type kind) {
    if (openers().soldAt)
        openers().soldAt(kind);
}

} // namespace shop_links
