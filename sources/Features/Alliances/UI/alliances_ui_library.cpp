#include "sources/Features/Alliances/UI/alliances_ui_library.h"

#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/UI/AllianceInfoPopup.h"
#include "sources/Features/Alliances/UI/AppointAllianceLeaderPopup.h"
#include "sources/Features/Alliances/UI/CreateAlliancePopup.h"
#include "sources/Features/Alliances/UI/DescriptionAlliancePopup.h"
#include "sources/Features/Alliances/UI/DismissAllianceMemberPopup.h"
#include "sources/Features/Alliances/UI/QuitAlliancePopup.h"
#include "sources/Features/Alliances/UI/SearchAlliancePopup.h"
#include "sources/Features/Alliances/UI/SettingsAlliancePopup.h"
#include "sources/Features/Alliances/UI/alliance_texts.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <string>
#include <vector>

namespace alliances::ui::lib {
namespace {
constexpr uint32_t kRatingLeagueShift = 25;
constexpr uint32_t kEditIconColor = 0xFFB5A588u;

using api::Alliances;
using JoinError = Alliances::JoinErrorType;

void toast(const char* key, const std::vector<UIPLocalizable::FormatParam>& params = {}) {
    InGameNotification::show(UIPLocalizable::buildText(key, params).c_str());
}

void toastCooldown(const Alliances& alliances) {
    const int64_t end = int64_t(alliances.getJoinedAt()) + int64_t(Alliances::getRejoinCooldown());
    const int64_t left = std::max<int64_t>(0, end - api_tools::getServerTime());
    toast("IDS_ALLIANCES_JOIN_ERROR_COOLDOWN",
          {{"&time", ui_tools::timeToShortString(left, false).data(), nullptr, false}});
}

} // namespace

UIElement* createLeagueIcon(uint32_t league, const glm::vec2& pos, float scale) {
    return rating_arena::ui::lib::createLeagueIcon(league + kRatingLeagueShift, pos, scale);
}

std::function<UIElement*()> leagueIconHintFactory(uint32_t league) {
    return rating_arena::ui::lib::leagueIconHintFactory(league + kRatingLeagueShift);
}

void tryToJoinAlliance(const std::shared_ptr<api::Alliance>& alliance, std::function<void()> done) {
    Alliances* alliances = Alliances::get();
    if (!alliances)
        return;
    switch (alliances->canJoinAlliance(alliance)) {
    case JoinError::None:
        alliances->joinAlliance(alliance);
        if (done)
            done();
        break;
    case JoinError::MinPower:
        toast("IDS_ALLIANCES_JOIN_ERROR_MIN_POWER");
        break;
    case JoinError::Cooldown:
        toastCooldown(*alliances);
        break;
    case JoinError::HasAlliance:
        toast("IDS_ALLIANCES_JOIN_ERROR_HAS_ALLIANCE");
        break;
    case JoinError::Closed:
        break;
    }
}

void tryToJoinBestFittingAlliance() {
    Alliances* alliances = Alliances::get();
    if (!alliances)
        return;
    if (alliances->canJoinBestFittingAlliance() == JoinError::Cooldown) {
        toastCooldown(*alliances);
        return;
    }
    alliances->joinBestFittingAlliance([](bool joined) {
        const Alliances* feature = Alliances::get();
        if (joined && feature && feature->hasAlliance())
            PopupPage::show(AllianceInfoPopup::kPageName, Page::Params(feature->getOwnAlliance()), nullptr);
        else if (!joined)
            toast("IDS_ALLIANCES_JOIN_CANT_FIND_ALLIANCE");
    });
}

bool isInviteLink(const std::string& link) {
    return matchesInviteLink(link, inviteLinkHosts());
}

void toastJoinCooldown() {
    if (const Alliances* alliances = Alliances::get())
        toastCooldown(*alliances);
}

void keepPopups() {
    SettingsAlliancePopup::registerPopup();
    AllianceInfoPopup::registerPopup();
    AppointAllianceLeaderPopup::registerPopup();
    QuitAlliancePopup::registerPopup();
    SearchAlliancePopup::registerPopup();
    CreateAlliancePopup::registerPopup();
    DismissAllianceMemberPopup::registerPopup();
    DescriptionAlliancePopup::registerPopup();
}

std::shared_ptr<api::Alliance> ownAlliance() {
    const Alliances* alliances = Alliances::get();
    return alliances ? alliances->getOwnAlliance() : nullptr;
}

UIElement* placeEditIcon(const glm::vec2& pos) {
    UIElement* icon = ui_tools::placeInParent(ui_lib::image::create("player_edit_name_btn_2", pos));
    icon->getProp<UIPImage>()->setColor(kEditIconColor);
    return icon;
}

UIElement* placeSaveButton(std::function<void()> onSave) {
    UIElement* save = ui_tools::placeInParent(ui_lib::button::createColor1(
        "IDS_ALLIANCES_SETTINGS_SAVE", std::move(onSave), glm::vec2(0.0f, 58.0f)));
    ui_tools::setAlign(save, 7);
    return save;
}

} // namespace alliances::ui::lib
