// The least of the faction campaign's page that other screens ask: the way
// into it (least neighbour: counts the calls). Main thread only.
#pragma once

#include <cstdint>

namespace campaign_faction::ui {

class CampaignFactionPage {
public:
    static constexpr const char* kPageName = "CampaignFactionPage";

    // Opens the page, through a context refresh when the feature is out of
    // date.
    static void open();

    struct testing {
        static uint32_t openCalls();
        static void reset();
    };
};

} // namespace campaign_faction::ui
