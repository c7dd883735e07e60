// Where a player without alliance finds one: the alliances the server
// recommends, a search by title or external id, a Join per row (at once for
// an open alliance, a request for one that admits by request), the best
// fitting alliance and the way to create one. Main thread only; the page
// manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/Protocol/protocol.h"

#include <memory>
#include <vector>

namespace alliances::api {
class Alliance;
}

namespace alliances::ui {

class SearchAlliancePopup : public PopupPage {
public:
    static constexpr const char* kPageName = "SearchAlliancePopup";
    static constexpr int kSearchMaxLength = 100;

    static const char* getPageName() { return kPageName; }
    static void registerPopup();

    bool _validateCreationParam(Params&) override { return true; }
    void _collectAtlases() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getBlurElementName() override { return String("background"); }
    bool onUIEvent(UIElement* sender, const String& path, unsigned propType, unsigned code,
                   uint64_t param) override;

    const std::vector<std::shared_ptr<api::Alliance>>& getShownAlliances() const { return mAlliances; }

private:
    void _createColumns(UIElement* paper);
    void _onSearch();
    void _updateSearchButton();
    template <class Response> void _onAnswer(const Response& response);
    void _updateScroller();
    UIElement* _createAllianceItem(const std::shared_ptr<api::Alliance>& alliance);
    UIElement* _createAction(const std::shared_ptr<api::Alliance>& alliance);

    UIElement* mPaper = nullptr;
    UIElement* mSearchField = nullptr;
    UIElement* mSearchButton = nullptr;
    UIElement* mEmptyText = nullptr;
    // One list request at a time: a new one makes the earlier answer ignored.
    gameAPI::protocol::Handle mRequest;
    std::vector<std::shared_ptr<api::Alliance>> mAlliances;
};

} // namespace alliances::ui
