// Every military operation, grouped under its faction's header, with the
// share of its slides opened and a button into them (through the download
// of the slides' pack when it is missing); the operations listed are marked
// seen when the list closes. Main thread only; the page manager owns the
// popup, the list the items it builds.
#pragma once

#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.h"
#include "sources/Features/UnitsLogic/IRI/UI/SlidesListPopup.h"

#include <utility>
#include <vector>

namespace campaign_faction::ui {

class CampaignFactionSlidesListPopup : public iri::SlidesListPopup {
public:
    using Type = api::CampaignFactionMilitaryOperations::Type;
    // A header holds its faction and Type::Num; an operation Faction::Num
    // and its Type.
    using Item = std::pair<gameAPI::Unit::Faction, Type>;
    static constexpr uint32_t kSlidesPossibility = 143;
    static constexpr float kDimmedAlpha = 0.65f;

    static const char* getPageName() { return "CampaignFactionSlidesListPopup"; }

    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onHideAnimFinished() override;
    void _prepareItems() override;
    const char* _getTitle() override { return "IDS_CAMPAIGN_FACTION_SLIDES_LIST_TITLE"; }
    UIElement* _createItem(unsigned int index) override;
    bool _isValidItem(unsigned int index) override { return index < mItems.size(); }

    const std::vector<Item>& getItems() const { return mItems; }
    const std::vector<Type>& getBuiltTypes() const { return mBuiltTypes; }

private:
    UIElement* _createHeader(gameAPI::Unit::Faction faction, bool first);
    UIElement* _createOperation(Type type);

    std::vector<Item> mItems;
    std::vector<Type> mBuiltTypes;
};

// Registers the popup's creator; later calls do nothing.
void registerSlidesListPopup();

} // namespace campaign_faction::ui
