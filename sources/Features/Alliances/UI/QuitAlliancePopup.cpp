#include "sources/Features/Alliances/UI/QuitAlliancePopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

namespace alliances::ui {
namespace {

using api::AlliancePlayer;
using api::Alliances;

constexpr glm::vec2 kSpacer{30.0f, 30.0f};
// Each text wraps onto up to three lines (a negative height counts lines),
// so a long warning keeps its size.
constexpr glm::vec2 kTextArea{600.0f, -3.0f};

ui_lib::text::Info paperStyle(Font::Size size) {
    ui_lib::text::Info style;
    style.size = size;
    style.color = ui_lib::paper::kTextColor;
    return style;
}

} // namespace

void QuitAlliancePopup::registerPopup() {
    static PopupCreator<QuitAlliancePopup> creator(kPageName);
}

QuitAlliancePopup::QuitAlliancePopup()
    : GuardedStepPopup("IDS_ALLIANCES_QUIT_TITLE", "IDS_ALLIANCES_QUIT_CONFIRM") {}

QuitAlliancePopup::LeaderWarning QuitAlliancePopup::leaderWarning(bool isLeader, unsigned membersCount) {
    if (!isLeader)
        return LeaderWarning::None;
    return membersCount == 1 ? LeaderWarning::Destroy : LeaderWarning::Appoint;
}

int64_t QuitAlliancePopup::cooldownLeft(uint64_t joinedAt, uint32_t cooldown, int64_t now) {
    const int64_t ends = int64_t(joinedAt) + int64_t(cooldown);
    return ends > now ? ends - now : 0;
}

void QuitAlliancePopup::_createContent(UIElement* paper) {
    UIElement* column = ui_lib::empty::create("Column", glm::vec2(10.0f), glm::vec2(0.0f, 28.0f));
    UIPLayout* layout = column->getProp<UIPLayout>();
    layout->setFitToContent(true);
    layout->setMode(3);
    paper->addChild(column);

    const Alliances* alliances = Alliances::get();
    const AlliancePlayer* own = alliances ? alliances->getPlayer() : nullptr;
    const bool isLeader = own && own->getAlliance() && own->getMemberType() == AlliancePlayer::Leader;
    const unsigned membersCount =
        isLeader ? alliances->getAllianceMembersCount(own->getAlliance()->getInternalId().data()) : 0;
    const LeaderWarning warning = leaderWarning(isLeader, membersCount);
    if (warning != LeaderWarning::None) {
        column->addChild(ui_lib::text::createLocalized(
            "LeaderWarning",
            warning == LeaderWarning::Destroy ? "IDS_ALLIANCES_QUIT_WARNING_LEADER_DESTROY"
                                              : "IDS_ALLIANCES_QUIT_WARNING_LEADER_APPOINT",
            kTextArea, paperStyle(Font::Size::S20), glm::vec2(0.0f), true));
        column->addChild(ui_lib::empty::create(kSpacer, glm::vec2(0.0f)));
    }
    column->addChild(ui_lib::text::createLocalized("Description", "IDS_ALLIANCES_QUIT_DESC",
                                                   kTextArea, paperStyle(Font::Size::S25),
                                                   glm::vec2(0.0f), true));
    const int64_t left = alliances ? cooldownLeft(alliances->getJoinedAt(), Alliances::getRejoinCooldown(),
                                                  api_tools::getServerTime())
                                   : 0;
    if (left > 0) {
        column->addChild(ui_lib::empty::create(kSpacer, glm::vec2(0.0f)));
        column->addChild(ui_lib::text::createLocalized(
            "CooldownWarning", "IDS_ALLIANCES_QUIT_WARNING_ENTER_COOLDOWN",
            {{"&time", ui_tools::timeToShortString(left, false).data(), nullptr, false}},
            kTextArea, paperStyle(Font::Size::S20), glm::vec2(0.0f), true));
    }
}

void QuitAlliancePopup::_onConfirm() {
    // Every popup goes first, this one and the alliance's own screen too,
    // so nothing built over the alliance outlives it.
    PopupPage::closeAllPopups();
    if (Alliances* alliances = Alliances::get())
        alliances->leaveAlliance();
}

} // namespace alliances::ui
