#include "sources/Features/Alliances/UI/AppointAllianceLeaderPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

namespace alliances::ui {

void AppointAllianceLeaderPopup::registerPopup() {
    static PopupCreator<AppointAllianceLeaderPopup> creator(kPageName);
}

AppointAllianceLeaderPopup::AppointAllianceLeaderPopup()
    : GuardedStepPopup("IDS_ALLIANCES_APPOINT_LEADER_TITLE", "IDS_ALLIANCES_APPOINT_LEADER_CONFIRM") {}

bool AppointAllianceLeaderPopup::_validateCreationParam(Params& params) {
    if (params.holds<gameAPI::AlienProfile>())
        mMember = params.getValue<gameAPI::AlienProfile>();
    return true;
}

void AppointAllianceLeaderPopup::_createContent(UIElement* paper) {
    ui_lib::text::Info style;
    style.size = Font::Size::S20;
    style.color = ui_lib::paper::kTextColor;
    paper->addChild(ui_lib::line::create(glm::vec2(629.0f, 2.0f), glm::vec2(0.0f, 95.0f), 0xE6D0ACu, 1.0f));
    // The name is the player's own text, never markup.
    UIPLocalizable::FormatParam name{"&name", mMember.getName().data(), nullptr, true};
    paper->addChild(ui_lib::text::createLocalized("Description", "IDS_ALLIANCES_APPOINT_LEADER_DESC", {name},
                                                  glm::vec2(500.0f, -1.0f), style, glm::vec2(0.0f, -11.0f),
                                                  true));
    paper->addChild(ui_lib::text::createLocalized("Warning", "IDS_ALLIANCES_APPOINT_LEADER_WARNING",
                                                  glm::vec2(550.0f, -1.0f), style, glm::vec2(0.0f, 136.0f),
                                                  true));
}

void AppointAllianceLeaderPopup::_onConfirm() {
    api::Alliances* alliances = api::Alliances::get();
    // The feature refuses a member who is no longer a vice leader; the
    // popup closes either way.
    if (alliances && alliances->hasAlliance())
        alliances->appointLeader(alliances->getOwnAlliance()->getInternalId().data(),
                                 mMember.getAllianceMember().getAccountId());
    _close();
}

} // namespace alliances::ui
