// The leaderboards popup: a column of tabs, one per enabled kind, and for
// the chosen kind the three leaders on a podium, the rest in a virtualised
// list and the player's own row pinned to the list's edge while it is out of
// view. It asks the tops feature for data and waits for event 194. Main
// thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Tops/Api/Tops.h"

namespace tops::ui {

class TopsPopup : public PopupPage {
public:
    using TopType = api::Tops::TopType;

    static const char* getPageName() { return "TopsPopup"; }

    ~TopsPopup() override;
    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    void _onShowAnimFinished() override { _selectTop(mCurrentType); }
    // Hands of the reward quests on the reward button or a tab with a reward.
    bool _updateQuestsMarkers() override;
    String _getBlurElementName() override { return String("background"); }
    void _collectAtlases() override;

    void _selectTop(TopType type);
    // "TopsPopupTab_<kind>".
    static const char* _getTabName(TopType type);

private:
    UIElement* _createTabScrollItem(TopType type);
    UIElement* _createTopItem(const api::Tops::PlayerInfo& player, uint32_t place, bool own,
                              int64_t firstPlaceSince);
    UIElement* _createScrollItem(const api::Tops::PlayerInfo& player, bool own,
                                 const api::Tops::TopInfo& top);
    void _recreateContent();
    void _recreateLoading();
    void _updateOwnPanels(UIElement* list);
    UIElement* _content() const;
    void _addHeader(UIElement* content);

    TopType mCurrentType = TopType::Num;
    bool mOwnRowAppended = true;
    // The shown kind's ranking and the own entry the list's rows read.
    api::Tops::TopInfo mTop;
    api::Tops::PlayerInfo mOwnEntry;
};

// Registers the leaderboards' popups (this one and the first players of a
// milestone); later calls do nothing.
void registerPopups();

} // namespace tops::ui
