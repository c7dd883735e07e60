// The historical slides of one campaign country: three pictures with a text
// each from the country's region pack, in the player's language or English.
// Main thread only; the page manager owns the popup; the country shown is
// one process-wide value set before the popup opens.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonUI/SlidesPopup.h"

#include <string>

namespace campaign::ui {

class CampaignSlidesPopup : public iri::SlidesPopup {
public:
    static constexpr unsigned kSlides = 3;

    static const char* getPageName() { return "CampaignSlidesPopup"; }
    static void setCountry(gameAPI::Country country);
    static gameAPI::Country getCountry();
    // The country's region pack is at hand; false for 48.
    static bool isPackReady(gameAPI::Country country);
    // Line `slide` (from 1) of the country's slides text; empty, reported,
    // when the pack has no text or too few lines.
    static std::string getSlideText(gameAPI::Country country, unsigned int slide);

    std::string _getSlideTitle(unsigned int) override { return std::string(); }
    std::string _getSlideText(unsigned int slide) override;
    String _getSlideImage(unsigned int slide) override;
    bool _isContentReady() override;
    bool _hasNextStep(unsigned int slide, bool& newSlide) override;
};

} // namespace campaign::ui
