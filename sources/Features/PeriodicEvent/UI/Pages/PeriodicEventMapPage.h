// The periodic event's operations map: the campaign's world map with the
// countries' names, one marker per operation in its look against the last
// operation made available, each route's pins, the unlocking animation when
// a further operation opened since the last visit, the header and the
// running mission's timer. Tapping an operation starts it or offers the
// multiplier choice. Main thread only; the page manager owns the page, the
// page its elements.
#pragma once

#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonUI/BasePage.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace periodic_event::ui {

class PeriodicEventMapPage : public BasePage {
public:
    enum class OperationState : int {
        Current = 0,
        CurrentUnlocking = 1,
        Previous = 2,
        Locked = 3,
        Passed = 4,
    };

    static const char* getPageName() { return "PeriodicEventMapPage"; }
    static void registerPage();
    // The event feature's saved value: the last available operation at the
    // last build of the map.
    static constexpr const char* kSavedOperation = "anim_current_operation";
    static constexpr const char* kMissionsCoords = "periodic_event_missions_coord";
    static constexpr const char* kDotsCoords = "periodic_event_dots_coord";
    static constexpr float kMapScale = 0.5f;

    // The look of operation n when `last` is the last available one.
    static OperationState stateOf(uint32_t n, uint32_t last, bool unlocking);
    // Own alpha of pin i of a route of m pins; operation 1's brighten along
    // the route, a one-pin route at 1.
    static float pinAlpha(uint32_t n, uint32_t i, uint32_t m, OperationState state);
    // When pin j of m of the new operation's route starts to grow.
    static float pinGrowStart(uint32_t j, uint32_t m) { return 2.0f + float(j) / float(m + 1); }

    ~PeriodicEventMapPage() override;

    int _getAtlasesSet() override { return 1; }
    gameAPI::context::Mode getContextMode() override;
    UIElement* _createRootElem(const Params& params) override;
    void _onShow() override;
    void _onFirstUpdate() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    // Collect and reward effects fly to the close button.
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem& item, const std::string& tag) override;
    // The player chose operation n; the tutorial's variant takes it over.
    virtual void _onSelectOperation(uint32_t n);

    UIElement* _createMap();
    UIElement* _createOperationElem(uint32_t n, OperationState state, const glm::vec2& pos, plist::Elem dots);
    UIElement* _createOperationAnimElem(uint32_t n, OperationState former, const glm::vec2& pos);
    void _onOperationClicked(uint32_t n);
    void _goBack();
    void _showHelp();
    void _startCurrentOperationFlare();
    // The parsed coordinate document from the first pack that lists it, else
    // from the bare name; null when missing or unreadable. The caller
    // destroys it.
    static plist::Element* _loadCoords(const char* name);

private:
    void _createHeader(UIElement* hud);
    void _createTimerPanel(UIElement* hud);
    void _registerUnlockAnim(uint32_t last, uint32_t pins, const glm::vec2& from, const glm::vec2& to);
};

} // namespace periodic_event::ui
