#include "sources/Features/CampaignFaction/Api/campaign_faction_links.h"

#include <utility>

namespace campaign_faction::api::links {

namespace {
std::function<void()> gOpenPage;
} // namespace

void setOpenPage(std::function<void()> open) {
    gOpenPage = std::move(open);
}

void openPage() {
    if (gOpenPage)
        gOpenPage();
}

} // namespace campaign_faction::api::links
