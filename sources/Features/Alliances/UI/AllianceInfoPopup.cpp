#include "sources/Features/Alliances/UI/AllianceInfoPopup.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPCallbacks.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/CommonUI/HelpPopup.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Alliances/UI/alliance_texts.h"
#include "sources/Features/Alliances/UI/alliances_ui_library.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_screen_header.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/requests_ui_indicator.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <array>

namespace alliances::ui {
namespace {

using api::Alliance;
using api::AlliancePlayer;
using api::Alliances;
using MemberAction = Alliances::MemberAction;

constexpr glm::vec2 kSkinSize{952.0f, 577.0f};
constexpr glm::vec2 kRowSize{569.0f, 70.0f};
constexpr float kHeaderHeight = 30.0f;
constexpr glm::vec2 kRankPlateSize{565.0f, 28.0f};
constexpr float kLeftColumnX = -286.0f;
constexpr uint32_t kLineColor = 0xFFE6D0ACu;
constexpr uint32_t kRankColor = 0xFF9D8F75u;
constexpr uint32_t kHeaderTextColor = 0xFFEEDCB9u;
// The rating panel's title colour, which its place and war points share.
constexpr uint32_t kPanelTextColor = 0xFFFFF3C4u;
constexpr uint32_t kClosedColor = 0xFFB33131u;
constexpr uint32_t kNoPlacesColor = 0xFF706859u;
constexpr uint32_t kDismissColor = 0xFFFF0000u;
constexpr uint32_t kRed = 0xFFEA3700u;
constexpr uint32_t kYellow = 0xFFEFC706u;
constexpr uint32_t kGreen = 0xFF29B700u;
constexpr int kMenuRowRaise = 100;
constexpr float kFadeSpeed = 8.0f;
constexpr float kShadeAlpha = 0.5f;
constexpr float kMenuAlpha = 0.9f;
constexpr uint32_t kMenuColor = 0xFF000000u;
constexpr uint32_t kOnlineWithinSec = 15 * 60;
constexpr uint32_t kTouchEnded = 2;
constexpr const char* kRatingArenaPopup = "RatingArenaMainPopup";
// The rating arena window's global tab of the alliance war.
constexpr int32_t kAllianceWarTab = 1;

ui_lib::text::Info paperStyle(uint32_t color = ui_lib::paper::kTextColor) {
    ui_lib::text::Info style;
    style.size = Font::Size::S20;
    style.color = color;
    return style;
}

// Outside text (titles, names, descriptions) is never read as markup.
UIElement* plainText(const char* name, const std::string& text, const glm::vec2& area, const glm::vec2& pos) {
    UIElement* elem = ui_lib::text::create(name, "", area, paperStyle(), pos, true);
    elem->getProp<UIPText>()->setPlainText(text);
    return elem;
}

UIElement* localized(const char* key, const glm::vec2& pos, uint32_t color = ui_lib::paper::kTextColor,
                     const ui_lib::text::Params& params = {}, Font::Size size = Font::Size::S20) {
    ui_lib::text::Info style = paperStyle(color);
    style.size = size;
    return ui_lib::text::createLocalized(key, params, glm::vec2(290.0f, -1.0f), style, pos, true);
}

void toast(const char* key) {
    InGameNotification::show(UIPLocalizable::buildText(key, {}).c_str());
}

// A button over `elem` copying `text`; the toast only when the copy worked.
void makeCopyButton(UIElement* elem, std::string text, const char* toastKey) {
    elem->getProp<UIPButton>()->setClickCallback([text = std::move(text), toastKey] {
        if (platform::copyToClipboard(text.c_str()))
            toast(toastKey);
    });
}

const char* memberActionLabel(MemberAction action) {
    static const std::array<const char*, 5> kLabels = {
        "IDS_PROFILE_INFO_TITLE", "IDS_ALLIANCES_INFO_MEMBER_ACTION_APPOINT_LEADER",
        "IDS_ALLIANCES_INFO_MEMBER_ACTION_PROMOTE", "IDS_ALLIANCES_INFO_MEMBER_ACTION_DEMOTE",
        "IDS_ALLIANCES_INFO_MEMBER_ACTION_DISMISS"};
    return kLabels[size_t(action)];
}

const char* rankLabel(AlliancePlayer::MemberType type) {
    switch (type) {
    case AlliancePlayer::Leader:
        return "IDS_ALLIANCES_INFO_MEMBER_TYPE_LEADER";
    case AlliancePlayer::ViceLeader:
        return "IDS_ALLIANCES_INFO_MEMBER_TYPE_VICE_LEADER";
    default:
        return "IDS_ALLIANCES_INFO_MEMBER_TYPE_MEMBER";
    }
}

UIElement* iconWithValue(const char* image, const std::string& value, const glm::vec2& pos) {
    UIElement* icon = ui_lib::image::create(image, pos);
    UIElement* text = ui_lib::text::create(value.c_str(), glm::vec2(70.0f, -1.0f), paperStyle(),
                                           glm::vec2(18.0f, -1.0f), false);
    text->setAnchor(3);
    icon->addChild(text);
    return icon;
}

} // namespace

void AllianceInfoPopup::registerPopup() {
    static PopupCreator<AllianceInfoPopup> creator(kPageName);
}

uint32_t AllianceInfoPopup::onlineColor(uint32_t seconds, uint32_t yellowSec, uint32_t redSec) {
    if (seconds > redSec)
        return kRed;
    return seconds > yellowSec ? kYellow : kGreen;
}

std::string AllianceInfoPopup::onlineText(uint32_t seconds) {
    const uint32_t days = seconds / 86400;
    const uint32_t hours = seconds % 86400 / 3600;
    const uint32_t minutes = seconds % 3600 / 60;
    if (days >= 2)
        return ui_tools::timeAgoToString(int64_t(days) * 86400).data();
    if (days == 0 && hours >= 1)
        return ui_tools::timeAgoToString(int64_t(hours) * 3600).data();
    // One whole day and some hours reads as that day.
    if (days == 1)
        return ui_tools::timeAgoToString(86400).data();
    if (seconds > kOnlineWithinSec && minutes > 15)
        return ui_tools::timeAgoToString(int64_t(minutes) * 60).data();
    return UIPLocalizable::buildText("IDS_COMMON_ONLINE", {});
}

std::string AllianceInfoPopup::chatURL(const std::string& socialLink) {
    return lib::chatAddress(socialLink);
}

AllianceInfoPopup::~AllianceInfoPopup() {
    // Closing all popups skips the start of the close.
    _cancelMembersRequest();
}

bool AllianceInfoPopup::_validateCreationParam(Params& params) {
    if (params.holds<std::shared_ptr<Alliance>>()) {
        mAlliance = params.getValue<std::shared_ptr<Alliance>>();
    } else if (params.holds<PopupParam>()) {
        const PopupParam& param = params.getValue<PopupParam>();
        mAlliance = param.alliance;
        mHideActions = param.hideActions;
    }
    return mAlliance != nullptr;
}

void AllianceInfoPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases({lib::kAtlas});
    _addAtlases(player_info::ui::lib::kAtlases);
    // The red power mark of the member rows.
    _addAtlases({"periodic_event_map"});
}

std::function<void()> AllianceInfoPopup::_guarded(void (AllianceInfoPopup::*method)()) {
    return [alive = getLivenessToken(), this, method] {
        if (!alive.expired())
            (this->*method)();
    };
}

void AllianceInfoPopup::_onShow() {
    PopupPage::_onShow();
    ui_lib::screen_header::create(getRoot(), 10, _guarded(&AllianceInfoPopup::_close),
                                  "IDS_ALLIANCES_INFO_TITLE", _guarded(&AllianceInfoPopup::_onHelp));
    _createContent();

    const std::string id = mAlliance->getInternalId().data();
    if (Alliances* alliances = Alliances::get()) {
        mMembersRequest = alliances->requestAllianceMembers(
            id.c_str(),
            [alive = getLivenessToken(), this] {
                if (alive.expired())
                    return;
                mMembersRequest = 0;
                _updateScroller();
            },
            false);
        if (mMembersRequest != 0)
            if (UIElement* scroller = getRoot()->findChild("Scroller"))
                requests_ui_indicator::start(scroller, 0.0f, false, true);
    }
    regEvent(event::number(game_event::Id::AllianceMembersChanged), [this](void*) { _updateScroller(); });
    regEvent(event::number(game_event::Id::AllianceSettingsChanged), [this](void*) { _updateDescription(); });
    regEvent(event::number(game_event::Id::AllianceLeft), [this](void*) {
        mCloseTimer = VantorTimer::create(
            [alive = getLivenessToken(), this] {
                if (!alive.expired())
                    closeImmediately();
            },
            false, "", 0.0f);
    });
}

bool AllianceInfoPopup::_isOwn() const {
    const Alliances* alliances = Alliances::get();
    return alliances && alliances->hasAlliance() &&
           alliances->getOwnAlliance()->getInternalId() == mAlliance->getInternalId();
}

bool AllianceInfoPopup::_isLeader() const {
    return _isOwn() && Alliances::get()->getPlayer()->getMemberType() == AlliancePlayer::Leader;
}

void AllianceInfoPopup::_createContent() {
    _forgetMemberActions();
    UIElement* screen = getRoot()->getChild("Screen");
    if (UIElement* old = screen->getChild("Skin"))
        old->destroy();
    UIElement* holder = ui_lib::empty::create("Skin", glm::vec2(10.0f), glm::vec2(0.0f));
    screen->addChild(holder);
    UIElement* skin = ui_lib::skin::create(kSkinSize, glm::vec2(0.0f, 26.0f), 2);
    holder->addChild(skin);
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);

    UIElement* header = ui_lib::header::create(paper, "");
    paper->addChild(header);
    if (UIElement* text = header->getChild("Text")) {
        text->getProp<UIPText>()->setPlainText(mAlliance->getTitle().data());
        makeCopyButton(text, mAlliance->getTitle().data(), "IDS_ALLIANCES_INFO_NOTIF_NAME_COPIED");
    }
    const std::string count = "--/" + std::to_string(Alliances::getMaxMemberCount());
    // In the header title's light colour: the paper's dark text would vanish on the header.
    UIElement* memberNum = ui_lib::text::create("MemberNumText", count.c_str(), glm::vec2(100.0f, -1.0f),
                                                paperStyle(kHeaderTextColor), glm::vec2(10.0f, 1.0f), false);
    memberNum->setAlign(5);
    memberNum->setAnchor(5);
    UIElement* membersIcon = ui_lib::image::create("alliance_icon_members", glm::vec2(-3.0f, 0.0f), 1.0f);
    membersIcon->setAlign(3);
    membersIcon->setAnchor(5);
    memberNum->addChild(membersIcon);
    header->addChild(memberNum);

    _createRatingPanel(paper);
    _createDescription(paper);

    UIElement* scroller =
        ui_lib::empty::create("Scroller", glm::vec2(569.0f, 447.0f), glm::vec2(163.0f, 25.0f));
    scroller->setZOrder(100);
    paper->addChild(scroller);

    const std::string idText = std::string("ID: ") + mAlliance->getExternalId().data();
    UIElement* id = ui_lib::text::create("Id", idText.c_str(), glm::vec2(290.0f, -4.0f), paperStyle(),
                                         glm::vec2(20.0f, 10.0f), false);
    id->setAlign(6);
    id->setAnchor(6);
    makeCopyButton(id, mAlliance->getExternalId().data(), "IDS_ALLIANCES_INFO_NOTIF_ID_COPIED");
    paper->addChild(id);
    _updateContextItems();
    _updateDescription();
}

void AllianceInfoPopup::_createRatingPanel(UIElement* paper) {
    UIElement* panel = ui_lib::image::create("alliance_panel_arena", glm::vec2(kLeftColumnX, -153.0f));
    paper->addChild(panel);
    const bool inWar = mAlliance->getInstanceType() != 0;
    if (_isOwn() && inWar && !page_manager::findPopup(kRatingArenaPopup))
        panel->getProp<UIPButton>()->setClickCallback(
            [] { rating_arena::ui::lib::showRatingArenaMainPopup(nullptr, kAllianceWarTab); });
    panel->addChild(ui_lib::text::createLocalized("IDS_ALLIANCES_INFO_ARENA", glm::vec2(180.0f, -1.0f),
                                                  paperStyle(kPanelTextColor), glm::vec2(0.0f, -34.0f), true));
    const std::string place =
        inWar && mAlliance->getRatingPlace() != 0 ? std::to_string(mAlliance->getRatingPlace()) : "";
    UIElement* placeText = ui_lib::text::create("Place", place.c_str(), glm::vec2(70.0f, -1.0f),
                                                paperStyle(kPanelTextColor), glm::vec2(0.0f), true);
    placeText->addChild(_createRatingStar(3));
    placeText->addChild(_createRatingStar(5));
    panel->addChild(placeText);
    panel->addChild(lib::createLeagueIcon(uint32_t(std::max(mAlliance->getInstanceType(), 1)),
                                          glm::vec2(-110.0f, 0.0f), 0.5f));
    const std::string points =
        inWar ? std::string(
                    ui_tools::numberToString((unsigned long long)mAlliance->getWarPoints(), true).data())
              : "";
    UIElement* warPoints = ui_lib::image::create("alliance_icon_warpoints", glm::vec2(110.0f, -10.0f));
    warPoints->addChild(ui_lib::text::create("WarPoints", points.c_str(), glm::vec2(150.0f, -1.0f),
                                             paperStyle(kPanelTextColor), glm::vec2(0.0f, 34.0f), true));
    panel->addChild(warPoints);
}

UIElement* AllianceInfoPopup::_createRatingStar(int align) {
    UIElement* star = ui_lib::image::create("alliance_star", glm::vec2(-10.0f, 0.0f));
    star->getProp<UIPImage>()->setColor(0xFFFFE950u);
    star->setAlign(align);
    UIElement* shadow = ui_lib::image::create("alliance_star", glm::vec2(0.0f, 2.0f));
    shadow->getProp<UIPImage>()->setColor(0xFF000000u);
    shadow->setZOrder(-1);
    star->addChild(shadow);
    return star;
}

void AllianceInfoPopup::_createDescription(UIElement* paper) {
    UIElement* area = ui_lib::text_area::create2(glm::vec2(314.0f, 96.0f), glm::vec2(kLeftColumnX, -48.0f));
    paper->addChild(area);
    UIElement* description =
        plainText("Description", "", glm::vec2(290.0f, -4.0f), glm::vec2(-147.0f, -40.0f));
    description->setAnchor(0);
    area->addChild(description);
    const bool leader = _isLeader();
    UIElement* button = ui_lib::image::create(
        "DescriptionBtn", leader ? "player_edit_name_btn_2" : "button_info_2", glm::vec2(142.0f, 29.0f));
    button->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, leader] {
        if (!alive.expired())
            _showDescription(!leader);
    });
    area->addChild(button);
}

void AllianceInfoPopup::_updateDescription() {
    if (UIElement* description = getRoot()->findChild("Description"))
        description->getProp<UIPText>()->setPlainText(mAlliance->getDescription().data());
}

void AllianceInfoPopup::_updateScroller() {
    requests_ui_indicator::stop();
    Alliances::getOnlineIndicatorSec(mOfflineRedSec, mOfflineYellowSec);
    const std::string id = mAlliance->getInternalId().data();
    Alliances* alliances = Alliances::get();
    const unsigned count = alliances ? alliances->getAllianceMembersCount(id.c_str()) : 0;
    if (UIElement* memberNum = getRoot()->findChild("MemberNumText")) {
        const std::string text = std::to_string(count) + "/" + std::to_string(Alliances::getMaxMemberCount());
        memberNum->getProp<UIPText>()->setText(text.c_str());
    }
    if (UIElement* scroller = getRoot()->findChild("Scroller")) {
        if (UIPDynamicScroller* list = scroller->findProp<UIPDynamicScroller>()) {
            list->scrollToItem(-1);
        } else {
            list = scroller->getProp<UIPDynamicScroller>();
            list->setScrollType(UIPDynamicScroller::Vertical, 50);
            list->setup(
                [alive = getLivenessToken(), this](unsigned index) -> UIElement* {
                    return alive.expired() ? nullptr : _createMemberCell(index);
                },
                [id](unsigned index) {
                    const Alliances* feature = Alliances::get();
                    return feature && index < feature->getAllianceMembersCount(id.c_str());
                },
                0, false);
        }
    }
    _updateContextItems();
}

UIElement* AllianceInfoPopup::_createMemberCell(unsigned index) {
    const Alliances* alliances = Alliances::get();
    const std::string id = mAlliance->getInternalId().data();
    const gameAPI::AlienProfile& member = alliances->getAllianceMember(id.c_str(), index);
    const AlliancePlayer::MemberType type = member.getAllianceMember().getMemberType();
    const bool headed =
        index == 0 ||
        alliances->getAllianceMember(id.c_str(), index - 1).getAllianceMember().getMemberType() != type;
    const glm::vec2 size = headed ? kRowSize + glm::vec2(0.0f, kHeaderHeight) : kRowSize;
    UIElement* cell = ui_lib::empty::create(std::to_string(index).c_str(), size, glm::vec2(0.0f));
    cell->setAlign(0);
    cell->setAnchor(0);
    cell->addChild(_createMemberItem(index, member));
    if (headed) {
        // The rank's greyish beige reads on no light ground: a band in the
        // paper's ink from the header's start to the rows' right edge.
        UIElement* plate = ui_lib::line::create("RankPlate", kRankPlateSize, glm::vec2(0.0f, 2.0f),
                                                ui_lib::paper::kTextColor, 1.0f);
        plate->setAlign(0);
        plate->setAnchor(0);
        cell->addChild(plate);
        UIElement* header =
            ui_lib::text::createLocalized("RankHeader", rankLabel(type), glm::vec2(400.0f, -1.0f),
                                          paperStyle(kRankColor), glm::vec2(0.0f, 5.0f), false);
        header->setAlign(0);
        header->setAnchor(0);
        cell->addChild(header);
    }
    return cell;
}

UIElement* AllianceInfoPopup::_createMemberItem(unsigned index, const gameAPI::AlienProfile& member) {
    UIElement* row = ui_lib::empty::create("Empty", kRowSize, glm::vec2(0.0f));
    row->setAlign(7);
    row->setAnchor(7);
    row->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, index, row] {
        if (!alive.expired())
            _onMember(index, row);
    });
    UIElement* background = ui_lib::text_area::create2(glm::vec2(553.0f, 62.0f), glm::vec2(4.0f, 0.0f));
    background->setZOrder(1);
    row->addChild(background);
    row->addChild(player_info::ui::lib::avatar(member, glm::vec2(-246.0f, 0.0f), 0.73f));
    UIElement* name =
        plainText("Name", member.getName().data(), glm::vec2(150.0f, -1.0f), glm::vec2(-200.0f, -12.0f));
    name->setAnchor(3);
    row->addChild(name);
    row->addChild(_createOnlineIndicator(member, glm::vec2(-196.0f, 11.0f)));
    const AlliancePlayer& record = member.getAllianceMember();
    row->addChild(iconWithValue("alliance_icon_warpoints", std::to_string(record.getWarPoints()),
                                glm::vec2(8.0f, 0.0f)));
    row->addChild(iconWithValue("icon_unit_power_red",
                                ui_tools::numberToString(member.getPower(), true).data(),
                                glm::vec2(113.0f, 0.0f)));
    const std::string banner = "alliance_banner_rank_" + std::to_string(int(record.getMemberType()) + 1);
    row->addChild(ui_lib::image::create(banner.c_str(), glm::vec2(260.0f, -9.0f)));
    return row;
}

UIElement* AllianceInfoPopup::_createOnlineIndicator(const gameAPI::AlienProfile& member,
                                                     const glm::vec2& pos) {
    const uint32_t seconds = api_tools::getSecondsSinceRecorded(member.getUpdateTime());
    UIElement* circle = ui_lib::image::create("OnlineCircle", "alliance_circle", pos);
    circle->getProp<UIPImage>()->setColor(onlineColor(seconds, mOfflineYellowSec, mOfflineRedSec));
    UIElement* text =
        ui_lib::text::create("OnlineText", onlineText(seconds).c_str(), glm::vec2(150.0f, -1.0f),
                             paperStyle(), glm::vec2(9.0f, -1.0f), false);
    text->setAnchor(3);
    circle->addChild(text);
    return circle;
}

UIElement* AllianceInfoPopup::_createLockedButton(const char* label, const glm::vec2& pos, bool locked) {
    UIElement* panel = ui_lib::image::create("button_small_panel", pos);
    panel->getProp<UIPImage>()->setColor(0xFF757575u);
    panel->setAlpha(0.5f, false);
    UIElement* background = ui_lib::image::create("button_small_bkg", glm::vec2(0.0f, 1.0f));
    background->setAlpha(0.5f, false);
    background->setZOrder(-1);
    panel->addChild(background);
    panel->addChild(ui_lib::text::createLocalized("Label", label, glm::vec2(130.0f, -1.0f),
                                                  paperStyle(0xFFF5EBD7u), glm::vec2(0.0f), true));
    if (locked) {
        UIElement* lock = ui_lib::image::create("Lock", "icon_lock", glm::vec2(62.0f, -9.0f));
        lock->setAlpha(0.7f, false);
        panel->addChild(lock);
    }
    return panel;
}

void AllianceInfoPopup::_updateContextItems() {
    const Alliances* alliances = Alliances::get();
    if (mHideActions == 1 || !alliances || !alliances->isUnlockConditionMet())
        return;
    const bool own = _isOwn();
    if (!own && alliances->getAllianceMembers(mAlliance->getInternalId().data()).empty())
        return;
    UIElement* paper = getRoot()->findChild("Paper");
    if (!paper)
        return;
    if (UIElement* old = paper->getChild("ContextItems"))
        old->destroy();
    UIElement* items = ui_lib::empty::create("ContextItems", paper->getSize(), glm::vec2(0.0f));
    paper->addChild(items);
    items->addChild(
        ui_lib::line::create(glm::vec2(302.0f, 2.0f), glm::vec2(kLeftColumnX, 91.0f), kLineColor, 1.0f));
    if (own)
        _fillOwnActions();
    else
        _fillOtherActions();
}

void AllianceInfoPopup::_fillOwnActions() {
    UIElement* items = getRoot()->findChild("ContextItems");
    const glm::vec2 chatPos(kLeftColumnX, 116.0f);
    if (!mAlliance->getSocialLink().empty()) {
        items->addChild(ui_lib::button::createSmallColor1("IDS_ALLIANCES_INFO_CHAT",
                                                          _guarded(&AllianceInfoPopup::_onChat), chatPos));
    } else {
        UIElement* chat = _createLockedButton("IDS_ALLIANCES_INFO_CHAT", chatPos, false);
        chat->getProp<UIPButton>()->setClickCallback(_guarded(&AllianceInfoPopup::_onChat));
        items->addChild(chat);
    }
    items->addChild(
        ui_lib::line::create(glm::vec2(302.0f, 2.0f), glm::vec2(kLeftColumnX, 141.0f), kLineColor, 1.0f));
    items->addChild(ui_lib::button::createSmallColor3(
        "IDS_COMMON_BUTTON_EXIT", [] { PopupPage::show("QuitAlliancePopup", nullptr); },
        glm::vec2(-201.0f, 166.0f)));
    const glm::vec2 settingsPos(-371.0f, 166.0f);
    if (_isLeader())
        items->addChild(ui_lib::button::createSmallColor1(
            "IDS_SETTINGS_SETTINGS", [] { PopupPage::show("SettingsAlliancePopup", nullptr); }, settingsPos));
    else
        items->addChild(_createLockedButton("IDS_SETTINGS_SETTINGS", settingsPos, true));
}

void AllianceInfoPopup::_fillOtherActions() {
    UIElement* items = getRoot()->findChild("ContextItems");
    const bool full = mAlliance->getMemberCount() == uint32_t(std::max(mAlliance->getMaxMemberCount(), 0));
    const Alliance::JoinType joinType = mAlliance->getJoinType();
    if (full || joinType == Alliance::Stopped) {
        items->addChild(localized("IDS_ALLIANCES_JOIN_NO_AVAILABLE_PLACES", glm::vec2(kLeftColumnX, 166.0f),
                                  kNoPlacesColor));
        return;
    }
    if (joinType == Alliance::Closed) {
        items->addChild(localized("IDS_ALLIANCES_JOIN_APPLICATIONS_CLOSED", glm::vec2(kLeftColumnX, 166.0f),
                                  kClosedColor));
        return;
    }
    if (joinType != Alliance::Open && joinType != Alliance::ByRequest)
        return;
    const bool open = joinType == Alliance::Open;
    // The two lines stand 21 apart, less than a line of the paper's size.
    constexpr Font::Size kAdmissionSize = Font::Size::S17;
    items->addChild(
        localized(open ? "IDS_ALLIANCES_INFO_ADMISSION_OPEN" : "IDS_ALLIANCES_INFO_ADMISSION_BY_REQUEST",
                  glm::vec2(kLeftColumnX, 122.0f), ui_lib::paper::kTextColor, {}, kAdmissionSize));
    items->addChild(localized(
        "IDS_ALLIANCES_INFO_MIN_POWER", glm::vec2(kLeftColumnX, 143.0f), ui_lib::paper::kTextColor,
        {{"&value", std::to_string(mAlliance->getRequiredPower()), nullptr, false}}, kAdmissionSize));
    // Applying has no request of its own: the button stays without effect.
    items->addChild(ui_lib::button::createColor1(
        open ? "IDS_ALLIANCES_JOIN_JOIN" : "IDS_ALLIANCES_INFO_APPLY",
        open ? _guarded(&AllianceInfoPopup::_onJoin) : [] {}, glm::vec2(kLeftColumnX, 197.0f)));
}

void AllianceInfoPopup::_onMember(unsigned index, UIElement* row) {
    Alliances* alliances = Alliances::get();
    if (!alliances)
        return;
    const std::string id = mAlliance->getInternalId().data();
    const gameAPI::AlienProfile member = alliances->getAllianceMember(id.c_str(), index);
    const std::vector<MemberAction> actions = alliances->getMemberActions(id.c_str(), member.getAccountId());
    if (actions.empty())
        return;
    if (actions.size() == 1 && actions[0] == MemberAction::Profile) {
        _onMemberAction(MemberAction::Profile, member);
        return;
    }
    _hideMemberActions();
    const glm::vec2 screen = getRoot()->getSize();
    // The shade dims the popup and the menu drops over the rows by design.
    mMemberActionsShade =
        ui_lib::markOverlay(ui_lib::line::create(screen, glm::vec2(0.0f), 0xFF000000u, kShadeAlpha));
    mMemberActionsShade->setZOrder(200);
    getRoot()->addChild(mMemberActionsShade);
    mMemberActionsMenu = ui_lib::markOverlay(ui_lib::empty::create(
        "MemberMenu", glm::vec2(248.0f, kMenuItemHeight * float(actions.size())), glm::vec2(0.0f)));
    mMemberActionsMenu->setAnchor(3);
    mMemberActionsMenu->setZOrder(10);
    UIElement* arrow = ui_lib::image::create("hint_arrow", glm::vec2(6.0f, 0.0f));
    arrow->setAlign(3);
    arrow->setAnchor(5);
    arrow->getProp<UIPImage>()->setRotation(-90.0f);
    mMemberActionsMenu->addChild(arrow);
    // One dark plate under the whole menu hides the row's numbers behind it
    // and keeps the red label readable.
    UIElement* plate = ui_lib::line::create(mMemberActionsMenu->getSize(), glm::vec2(0.0f), kMenuColor, 1.0f);
    plate->setZOrder(-1);
    mMemberActionsMenu->addChild(plate);
    for (size_t i = 0; i < actions.size(); ++i) {
        UIElement* item =
            ui_lib::empty::create(("Item" + std::to_string(i)).c_str(), glm::vec2(248.0f, kMenuItemHeight),
                                  glm::vec2(0.0f, kMenuItemHeight * float(i)));
        item->setAlign(0);
        item->setAnchor(0);
        const MemberAction action = actions[i];
        item->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, action, member] {
            if (!alive.expired())
                _onMemberAction(action, member);
        });
        item->addChild(ui_lib::text::createLocalized(
            memberActionLabel(action), glm::vec2(200.0f, -1.0f),
            paperStyle(action == MemberAction::Dismiss ? kDismissColor : 0xFFFFFFFFu), glm::vec2(0.0f),
            true));
        mMemberActionsMenu->addChild(item);
    }
    row->addChild(mMemberActionsMenu);
    row->setZOrder(row->getZOrder() + kMenuRowRaise);
    // A row the scroller releases takes its menu with it.
    row->getProp<UIPCallbacks>()->setCallback(0, [alive = getLivenessToken(), this](UIElement*) {
        if (!alive.expired())
            _forgetMemberActions();
    });
    mMenuFade = 0.0f;
    _applyMenuFade();
    mMenuFadeDir = 1;
}

// The fade scales the shade's and the menu's own alpha.
void AllianceInfoPopup::_applyMenuFade() {
    if (mMemberActionsShade)
        mMemberActionsShade->setAlpha(kShadeAlpha * mMenuFade, true);
    if (mMemberActionsMenu)
        mMemberActionsMenu->setAlpha(kMenuAlpha * mMenuFade, true);
}

void AllianceInfoPopup::_forgetMemberActions() {
    if (mMemberActionsShade)
        mMemberActionsShade->destroy();
    mMemberActionsShade = nullptr;
    mMemberActionsMenu = nullptr;
    mMenuFadeDir = 0;
    mMenuFade = 0.0f;
}

void AllianceInfoPopup::_hideMemberActions() {
    if (mMemberActionsMenu) {
        UIElement* row = mMemberActionsMenu->getParent();
        row->setZOrder(row->getZOrder() - kMenuRowRaise);
        row->getProp<UIPCallbacks>()->setCallback(0, nullptr);
        mMemberActionsMenu->destroy();
    }
    _forgetMemberActions();
}

bool AllianceInfoPopup::_onUpdate(float dt) {
    if (mMenuFadeDir == 1) {
        mMenuFade += kFadeSpeed * dt;
        if (mMenuFade >= 1.0f) {
            mMenuFade = 1.0f;
            mMenuFadeDir = 0;
        }
    } else if (mMenuFadeDir == -1) {
        mMenuFade -= kFadeSpeed * dt;
        if (mMenuFade <= 0.0f) {
            _hideMemberActions();
            return true;
        }
    }
    _applyMenuFade();
    return true;
}

// Seen before any element takes it: an end outside the menu fades the menu
// out, and a tap on another row opens that row's menu over it.
bool AllianceInfoPopup::_preProcessInputEvent(InputEvent& touch) {
    if (!mMemberActionsMenu || touch.changed.count == 0)
        return PopupPage::_preProcessInputEvent(touch);
    const glm::vec2 offset = glm::abs(touch.changed.positions[0] - mMemberActionsMenu->getAbsCenter());
    const glm::vec2 half = mMemberActionsMenu->getSize() * 0.5f;
    const bool inside = offset.x <= half.x && offset.y <= half.y;
    if (touch.kind == kTouchEnded && !inside)
        mMenuFadeDir = -1;
    return PopupPage::_preProcessInputEvent(touch);
}

// The frame's parts come down into place and the content comes in
// leftwards; closing, they go up and to the right.
void AllianceInfoPopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.Line", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Screen.Title", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Screen.HelpBtn", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Screen.Skin", glm::vec2(-100.0f, 0.0f), true)},
                    nullptr, 0.0f);
}

void AllianceInfoPopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.Line", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.Title", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.HelpBtn", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.Skin", glm::vec2(100.0f, 0.0f))});
}

void AllianceInfoPopup::_onMemberAction(MemberAction action, const gameAPI::AlienProfile& member) {
    const gameAPI::AlienProfile profile = member;
    Alliances* alliances = Alliances::get();
    const std::string own = alliances && alliances->hasAlliance()
                                ? std::string(alliances->getOwnAlliance()->getInternalId().data())
                                : std::string();
    _hideMemberActions();
    switch (action) {
    case MemberAction::Profile: {
        player_info::ui::lib::ProfileInfo info = player_info::ui::lib::makeProfileInfo(profile);
        info.canVisitAlliance = false;
        PopupPage::show("AnotherPlayerInfoPopup", Page::Params(info), nullptr);
        break;
    }
    case MemberAction::AppointLeader:
        PopupPage::show("AppointAllianceLeaderPopup", Page::Params(profile), nullptr);
        break;
    case MemberAction::Promote:
        if (alliances)
            alliances->promoteMember(own.c_str(), profile.getAccountId());
        break;
    case MemberAction::Demote:
        if (alliances)
            alliances->demoteMember(own.c_str(), profile.getAccountId());
        break;
    case MemberAction::Dismiss:
        PopupPage::show("DismissAllianceMemberPopup", Page::Params(profile), this);
        break;
    }
}

void AllianceInfoPopup::onPopupClosed(const std::string& name, const Params&) {
    if (name != "DismissAllianceMemberPopup")
        return;
    _createContent();
    _updateScroller();
}

void AllianceInfoPopup::_onJoin() {
    lib::tryToJoinAlliance(mAlliance, [alive = getLivenessToken(), this] {
        if (alive.expired())
            return;
        _updateContextItems();
        if (Page* search = page_manager::findPopup("SearchAlliancePopup"))
            page_manager::closePopup(search);
    });
}

void AllianceInfoPopup::_onChat() {
    const Alliances* alliances = Alliances::get();
    const std::shared_ptr<Alliance> own = alliances ? alliances->getOwnAlliance() : nullptr;
    if (!own)
        return;
    const std::string url = chatURL(own->getSocialLink().data());
    if (url.size() > platform::kMaxUrlBytes) {
        toast("IDS_ALLIANCES_INFO_NOTIF_LINK_TOO_LONG");
    } else if (!url.empty()) {
        platform::openURL(url.c_str());
    } else if (_isLeader()) {
        PopupPage::show("DescriptionAlliancePopup", nullptr);
        toast("IDS_ALLIANCES_INFO_NOTIF_ENTER_DISCORD_LINK");
    } else {
        toast("IDS_ALLIANCES_INFO_NOTIF_NO_DISCORD_LINK");
    }
}

void AllianceInfoPopup::_showDescription(bool plain) {
    if (!plain) {
        PopupPage::show("DescriptionAlliancePopup", nullptr);
        return;
    }
    HelpPopup::PopupParam param;
    param.title = "IDS_ALLIANCES_DESCRIPTION_TITLE";
    param.text = mAlliance->getDescription().data();
    param.plain = true;
    PopupPage::show("HelpPopup", Page::Params(param), nullptr);
}

void AllianceInfoPopup::_onHelp() {
    HelpPopup::PopupParam param;
    param.title = "IDS_ALLIANCES_HELP_TITLE";
    param.text = "IDS_ALLIANCES_HELP_TEXT";
    PopupPage::show("HelpPopup", Page::Params(param), nullptr);
}

void AllianceInfoPopup::_cancelMembersRequest() {
    if (mMembersRequest != 0 && gameAPI::protocol::isRequestActive(mMembersRequest))
        gameAPI::protocol::_cancelRequest(mMembersRequest);
    mMembersRequest = 0;
}

void AllianceInfoPopup::_onStartClose() {
    _cancelMembersRequest();
}

} // namespace alliances::ui
