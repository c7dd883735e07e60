// The recruitment screen: the summon offers of five kinds of goods on tabs,
// each kind's helper building its offers and results; a summon swaps the
// list for the animated result of cards and back. The tutorial's subclass
// overrides the hooks. Main thread only; the page manager owns the popup, the
// helpers are process-wide singletons it only borrows.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Summon/UI/SummonUIHelperBase.h"

#include <cstdint>

namespace units_logic::ui {

// Registers the popups' creators; later calls do nothing.
void registerSummonPopups();

class SummonPopup : public PopupPage, public SummonUIHelperBase::Listener {
public:
    using FeatureType = SummonUIHelperBase::FeatureType;
    enum class ContentType : int32_t { List = 0, Result = 1 };

    static const char* getPageName() { return "SummonPopup"; }
    // The tab's unlock entry of "missions_for_unlock_rectuit_tabs" is reached
    // (or absent); the scientists kind has no tab.
    static bool isTabUnlocked(FeatureType type);

    // ---- Page and popup slots
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Open_Recruitment"); }
    void _onShowAnimFinished() override;
    using ParamTypes = PageParamTypes<FeatureType>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("journal_bkg"); }
    void onEvent(unsigned short id, void* param) override;

    // ---- Hooks of the tutorial's subclass
    virtual bool _isFreeSummonEnabled() { return true; }
    virtual bool _isTutorialSummon() { return false; }
    virtual void _onListContentCreated() {}
    virtual void _onResultContentCreated() {}
    virtual void _onContentShown(ContentType) {}
    virtual void _onCardOpening() {}
    virtual void _onCardOpened() {}

    // ---- The helpers' listener
    UIElement* getRootElement() override { return getRoot(); }
    // A summon request was started.
    void onSummonButton() override {}
    // The result is ready: switch to it.
    void refresh() override;
    // Back to the list.
    void closeResult() override;
    void lockInput(bool lock) override;
    void onAllCardsOpened() override { _showResultAnim(); }
    void onCardAnimStarted() override { _onCardOpening(); }
    void onCardAnimFinished() override { _onCardOpened(); }

    ContentType getContentType() const { return mContentType; }
    FeatureType getFeatureType() const { return mFeatureType; }
    SummonUIHelperBase* getHelper() const { return mHelper; }
    int32_t getBusyCount() const { return mBusyCount; }

    // The close button's action.
    void _onCloseButton();
    void _showFeature(FeatureType type, bool clearMarkers);

protected:
    void _fillContent(ContentType type);
    UIElement* _createTabs(FeatureType selected, const glm::vec2& pos);
    void _changeContent(ContentType next);
    void _showResultAnim();

private:
    void _onHideContentFinished(ContentType next);
    void _onShowContentFinished(ContentType next);
    void _addBusy();
    void _removeBusy();
    // Starts the page's pattern; false when nothing of it could start.
    bool _startPattern(const char* name, std::function<void()> onFinish, int queue);

    ContentType mContentType = ContentType::List;
    FeatureType mFeatureType = FeatureType::Units;
    SummonUIHelperBase* mHelper = nullptr;
    int32_t mBusyCount = 0;
    bool mUsesCardQueue = false;
};

} // namespace units_logic::ui
