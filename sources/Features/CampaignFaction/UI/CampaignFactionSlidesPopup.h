// The way into the slides of one military operation: the operation to show,
// whether the slides' pack is present and the opening (through the download
// popup when it is not). Main thread only; the operation is one process-wide
// value.
#pragma once

#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.h"

class PopupListener;

namespace campaign_faction::ui {

class CampaignFactionSlidesPopup {
public:
    using Type = api::CampaignFactionMilitaryOperations::Type;

    static const char* getPageName() { return "CampaignFactionSlidesPopup"; }
    static constexpr const char* kPack = "iri_slides";

    static void setOperation(Type type);
    static Type getOperation();
    // The packs manager holds "iri_slides".
    static bool isPackReady();
    // The slides when the pack is present; else, with `offerDownload`, the
    // download popup for it with `listener`; else nothing.
    static void show(bool offerDownload, PopupListener* listener);
};

} // namespace campaign_faction::ui
