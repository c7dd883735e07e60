#include "sources/Features/PlayerInfo/UI/AnotherPlayerInfoPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Features/PlayerInfo/Api/RateUsLogic.h"
#include "sources/Features/PlayerInfo/UI/ChooseAvatarPopup.h"
#include "sources/Features/PlayerInfo/UI/MainPlayerInfoPopup.h"
#include "sources/Features/PlayerInfo/UI/ProfileNewLevelPopup.h"
#include "sources/Features/PlayerInfo/UI/RateUsPopup.h"
#include "sources/Features/PlayerInfo/UI/SetNamePopup.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_profile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_tools.h"

namespace player_info::ui {
namespace {
constexpr const char* kTabsGroup = "AnotherPlayerInfoTabs";
constexpr const char* kContentPath = "Skin.Paper.Content";
} // namespace

bool AnotherPlayerInfoPopup::_validateCreationParam(Params& params) {
    mInfo =
        params.holds<lib::ProfileInfo>() ? params.getValue<lib::ProfileInfo>() : lib::makeOwnProfileInfo();
    return true;
}

void AnotherPlayerInfoPopup::_onShow() {
    PopupPage::_onShow();
    const bool withFeature = !mInfo.featureUnits.empty();
    ui_tools::clearParents();
    ui_tools::pushParent(getRoot());
    UIElement* skin = ui_tools::placeInParent(
        ui_lib::skin::create({984.0f, withFeature ? 624.0f : 584.0f}, {-15.0f, 0.0f}, 2));
    _createScreenBtn(nullptr);
    ui_tools::pushParent(skin);
    UIElement* paper = ui_tools::placeInParent(withFeature ? ui_lib::paper::createInPopupWithSmallBottom(skin)
                                                           : ui_lib::paper::createInPopup(skin));
    ui_tools::pushParent(paper);
    ui_tools::placeInParent(ui_lib::button::close(false));
    ui_tools::placeInParent(ui_lib::empty::create("Content", paper->getSize(), glm::vec2(0.0f)));
    ui_tools::clearParents();

    if (withFeature) {
        UIPButton::createGroup(kTabsGroup);
        auto select = [alive = getLivenessToken(), this](uint32_t tab) {
            return [alive, this, tab] {
                if (!alive.expired())
                    _selectTab(tab);
            };
        };
        UIElement* feature = ui_lib::button::createTabSize1WithText(mInfo.featureTabName.c_str(),
                                                                    select(FeatureSquad), kTabsGroup, 118.0f);
        feature->getProp<UIPButton>()->setSelected(true);
        skin->addChild(feature);
        skin->addChild(ui_lib::button::createTabSize1WithText("IDS_PROFILE_INFO_TAB_PROFILE",
                                                              select(MainSquad), kTabsGroup, 325.0f));
    }
    lib::profileContent(_content(), mInfo, false, nullptr);
    _selectTab(withFeature ? FeatureSquad : MainSquad);
}

void AnotherPlayerInfoPopup::_selectTab(uint32_t tab) {
    if (tab == mCurrentTab)
        return;
    UIElement* content = _content();
    if (!content)
        return;
    for (const char* name : {"Header", "Cards"})
        if (UIElement* old = content->getChild(name))
            old->destroy();
    mCurrentTab = tab;
    content->addChild(ui_lib::header::create(content, "IDS_PROFILE_INFO_TITLE"));
    if (tab == FeatureSquad)
        lib::profileFeatureCardsContent(content, mInfo);
    else
        lib::profileCardsContent(content, mInfo);
}

UIElement* AnotherPlayerInfoPopup::_content() const {
    UIElement* root = getRoot();
    return root ? root->getChildByPath(kContentPath) : nullptr;
}

void registerPopups() {
    static PopupCreator<AnotherPlayerInfoPopup> profile(AnotherPlayerInfoPopup::getPageName());
    static PopupCreator<ChooseAvatarPopup> chooser(ChooseAvatarPopup::getPageName());
    // Any parameter but a tab opens the profile tab.
    static PopupCreator<MainPlayerInfoPopup> own(MainPlayerInfoPopup::getPageName());
    static PopupCreator<ProfileNewLevelPopup> levelUp(ProfileNewLevelPopup::getPageName());
    static PopupCreator<RateUsPopup> rateUs(RateUsPopup::getPageName());
    ui_popup_queue::setRateUsDue(+[] {
        const auto* rateUs = api::RateUsLogic::get();
        return rateUs && rateUs->canShow();
    });
    static PopupCreator<SetNamePopup> setName(SetNamePopup::getPageName());
}

void AnotherPlayerInfoPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases(lib::kAtlases);
    // The badges' back, the power icons and the cards, another player's
    // commanders' portraits among them.
    _addAtlases({"ui_marks", "ui_library_extras", "warbase_main_popups", "units_ui", "units_presentation",
                 "commanders", "profile_portraits"});
}

} // namespace player_info::ui
