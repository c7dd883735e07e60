// The slides of one military operation, page by page, with the lock overlay
// on slides not yet opened, and the way into them: the operation to show,
// whether the slides' pack is present and the opening (through the download
// popup when it is not). Main thread only; the operation is one process-wide
// value; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/SlidesPopup.h"
#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

class PopupListener;

namespace campaign_faction::ui {

// `text` cut into pages of at most about `limit` code points at spaces or
// line breaks, the cuts marked with " ..." and "... "; a text without a
// break beyond the limit after its last possible cut stays whole, an empty
// text is one empty page.
std::vector<std::string> splitSlideText(const std::string& text, size_t limit);

class CampaignFactionSlidesPopup : public iri::SlidesPopup {
public:
    using Type = api::CampaignFactionMilitaryOperations::Type;

    static const char* getPageName() { return "CampaignFactionSlidesPopup"; }
    static constexpr const char* kPack = "iri_slides";
    static constexpr unsigned kLastSlide = 12;
    static constexpr unsigned kSlideWithoutImage = 9;
    static constexpr size_t kDefaultTextLimit = 800;

    static void setOperation(Type type);
    static Type getOperation();
    // The packs manager holds "iri_slides".
    static bool isPackReady();
    // The slides when the pack is present; else, with `offerDownload`, the
    // download popup for it with `listener`; else nothing.
    static void show(bool offerDownload, PopupListener* listener);

    ~CampaignFactionSlidesPopup() override;

    std::string _getSlideTitle(unsigned int slide) override;
    std::string _getSlideText(unsigned int slide) override;
    String _getSlideImage(unsigned int slide) override;
    bool _isContentReady() override { return isPackReady(); }
    bool _hasNextStep(unsigned int slide, bool& newSlide) override;
    bool _hasCloseButton() override { return true; }
    void _onSlideCreated(UIElement* slide, UIElement* root) override;

    size_t getQueuedPages() const { return mPages.size(); }

private:
    // Slide `slide` (from 1) follows a passed mission; the faction and
    // mission of that slide go to the out values.
    static bool _isOpened(unsigned slide, gameAPI::Unit::Faction& faction, uint32_t& mission);
    static size_t _textLimit(unsigned slide);

    std::deque<std::string> mPages;
};

} // namespace campaign_faction::ui
