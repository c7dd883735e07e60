#include "sources/Features/CampaignFaction/UI/CampaignFactionPage.h"

namespace campaign_faction::ui {
namespace campaign_faction_page {
uint32_t gOpenCalls = 0;
} // namespace campaign_faction_page

void CampaignFactionPage::open() {
    ++campaign_faction_page::gOpenCalls;
}

uint32_t CampaignFactionPage::testing::openCalls() {
    return campaign_faction_page::gOpenCalls;
}

void CampaignFactionPage::testing::reset() {
    campaign_faction_page::gOpenCalls = 0;
}

} // namespace campaign_faction::ui
