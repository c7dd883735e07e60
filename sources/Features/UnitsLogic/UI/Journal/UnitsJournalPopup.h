// The collection journal: every unit kind of the game as a card grid grouped
// by faction and unit type, greyed until obtained, and the preview of what a
// summon volume can give. A tap opens the entry's info popup, after its
// reference pack is downloaded when missing. Main thread only; the page
// manager owns the popup, the scroller owns the entries.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Scientists/Scientist.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Features/MedalLogic/UI/Popups/MedalInfoPopup.h"
#include "sources/Features/UnitsLogic/IRI/UI/IRIPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"
#include "sources/Tools/UI/library/ui_library_resources_dialogs.h"
#include "sources/Tools/journal_tool.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace units_logic::ui {

// Registers the popup's creator; later calls do nothing.
void registerJournalPopup();

// The entry whose info popup waits for its reference pack; one for the
// whole program, shared by every journal. The kind says which parameter
// holds.
struct PendingEntryInfo {
    enum class Kind : int32_t { Unit = 0, Medal = 1, Reference = 2, None = 3 };
    Kind kind = Kind::None;
    UnitInfoSimplePopup::PopupParam unit;
    medal_logic::ui::MedalInfoPopup::PopupParam medal;
    iri::IRIPopup::PopupParam reference;
};

class UnitsJournalPopup : public PopupPage, public UnitsJournalList {
public:
    // {mode, summon-volume resource}; the toolkit's resource views send it.
    using PopupParam = ui_lib::resources::JournalPopupParam;

    static const char* getPageName() { return "UnitsJournalPopup"; }
    static PendingEntryInfo& pendingEntry();

    // The listed id before or after the first occurrence of `id`; -1 at the
    // list's ends and for an id not listed.
    int32_t getPrevId(uint32_t id) const override;
    int32_t getNextId(uint32_t id) const override;

    int32_t getMode() const { return mMode; }
    journal_tool::FeatureType getFeatureType() const { return mFeatureType; }
    const std::vector<uint32_t>& getShownIds() const { return mShownIds; }

    // ---- Page and popup slots
    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Open_Journal"); }
    using ParamTypes = PageParamTypes<PopupParam, journal_tool::FeatureType, lib::UCTabTypes>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("journal_bkg"); }
    void onEvent(unsigned short id, void* param) override;

    UIElement* _createTabs(journal_tool::FeatureType selected, const glm::vec2& position);
    void _createContent();
    // `afterDownload`: the download popup has just closed.
    void _showEntryInfo(bool afterDownload);

private:
    struct JournalEntry {
        int32_t kind = 0;
        uint32_t id = 0;
        int32_t group = 0;
        int32_t subGroup = 0;
        UIElement* holder = nullptr;
    };

    std::vector<JournalEntry> _createUnitEntries();
    std::vector<JournalEntry> _createMedalEntries();
    std::vector<JournalEntry> _createCommanderEntries();
    std::vector<JournalEntry> _createScientistEntries();
    // The tappable holder "U<id>" of a card.
    UIElement* _createHolder(uint32_t id, UIElement* card, std::function<void()> tap);
    void _layOut(UIElement* scroller, const std::vector<JournalEntry>& entries);
    void _onUnitTap(const lib::UnitInfo& unit, gameAPI::Unit::Tier tier);
    void _onMedalTap(const gameAPI::Medal::Info& card);
    void _onCommanderTap(const commanders_logic::ui::lib::CommanderInfo& commander);
    void _onScientistTap(gameAPI::Scientist::Name name, bool obtained);
    // The download popup for one pack, reporting its closing to the journal.
    void _showDownload(const std::string& pack);

    int32_t mMode = 0;
    gameAPI::resource::Type mResourceType = gameAPI::resource::Type::Num;
    journal_tool::FeatureType mFeatureType = journal_tool::FeatureType::Units;
    std::vector<uint32_t> mShownIds;
};

} // namespace units_logic::ui
