// The rating arena's window: the player's arena and the alliance war as two
// global tabs, each with a column of inner tabs building into
// "Screen.Content", the league panel, the season countdown, the header rows,
// and on arrival the chain of help, welcome, early promotion and the ad.
// Main thread only; the page manager owns the popup, the tabs keep their
// state at file level (one window at a time).
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/page_context/page_context.h"

#include <cstdint>
#include <functional>
#include <vector>

class UIElement;

namespace rating_arena::ui {

class RatingArenaMainPopup : public PopupPage {
public:
    enum class GlobalTabType : int32_t { Arena = 0, AllianceWar = 1, Num = 2 };
    enum class TabType : int32_t {
        Attack = 0,
        Leagues = 1,
        Ratings = 2,
        Defence = 3,
        History = 4,
        AllianceRatings = 5,
        AllianceMembers = 6,
        AllianceLeagues = 7,
        // The global tab's default.
        Num = 8,
    };
    struct TabInfo {
        TabType tab = TabType::Attack;
        bool flag = false;
    };

    static const char* getPageName() { return "RatingArenaMainPopup"; }
    // Through a context refresh and the mode map when the arena is out of
    // date, the popup waiting in the queue.
    static void open(PopupListener* listener, GlobalTabType tab);

    ~RatingArenaMainPopup() override;

    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onClose() override;
    void _onShow() override;
    bool _onUpdate(float dt) override;
    void _collectAtlases() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Top_Bottom_UI_Appear"); }
    void _onHideAnimFinished() override {}
    void _onShowAnimFinished() override;
    bool _canCreate() override;
    using ParamTypes = PageParamTypes<GlobalTabType, TabInfo, page_context::RatingArenaPopupParam>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background_light"); }

    GlobalTabType getGlobalTabType() const { return mGlobalTabType; }
    TabType getTabType() const { return mTabType; }
    // The request of the tab shown; its reset cancels it.
    gameAPI::protocol::Handle& getRequestHandle() { return mRequestHandle; }
    // The content builders; each asserts that its tab is the selected one.
    void _attackContent(bool refresh);
    void _leaguesContent(bool refresh);
    void _ratingsContent(bool refresh);
    void _defenceContent(bool refresh);
    void _historyContent(bool refresh);
    void _allianceRatingsContent(bool refresh);
    void _allianceMembersContent(bool refresh);
    void _allianceLeaguesContent(bool refresh);
    void _clearContent();

    struct testing {
        // The process-wide flag of the automatic help.
        static void resetAutoHelp();
    };

private:
    // The content emptied for `tab`'s builder; null when `tab` is not the
    // selected one or there is no content.
    UIElement* _freshContent(TabType tab);
    void _createGlobalTabs(UIElement* header);
    void _updateWindow();
    void _createLeaguePanel(UIElement* screen);
    void _createTabs(UIElement* screen);
    void _createTimer(UIElement* screen);
    void _createHeaderResources(UIElement* header);
    void _selectGlobalTab(GlobalTabType tab, TabType inner);
    void _selectLeaguesTab();
    void _onSelectTab(TabType tab, bool animated);
    void _playTabAnim(bool show, std::function<void()> done);
    void _build(TabType tab, bool refresh);
    void _showNextPopup();
    void _showHelp(PopupListener* listener);
    void _resetTabs();
    // The alliances war rating waits for the end of the window's animations.
    void _onTabAnimFinished();

    GlobalTabType mGlobalTabType = GlobalTabType::Arena;
    TabType mTabType = TabType::Attack;
    std::vector<UIElement*> mGlobalTabButtons;
    Timer::Owner mSeasonTimer;
    gameAPI::protocol::Handle mRequestHandle;
    // Apart from the tabs' request, which a tab switch cancels.
    gameAPI::protocol::Handle mWelcomeRequest;
    bool mShowAnimFinished = false;
    int mInstance = 0;
};

// Registers the window and the least of its neighbours it opens, and
// installs the toolkit's reads of the attack tokens; later calls do nothing.
void registerPopups();
// The toolkit's hints read the attack tokens' limit and the seconds until
// the next one from now on.
void installToolkitReads();

} // namespace rating_arena::ui
