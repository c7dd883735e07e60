#include "sources/Features/Mail/UI/mail_popups.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/Mail/Api/MailLogic.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace mail::ui {
namespace {

using api::Mail;
using api::MailLogic;
namespace button = ui_lib::button;

constexpr uint32_t kLineColor = 0xFFE6D0ACu;
// A body wraps onto as many lines as a mail takes (a negative height is a
// count of lines); the popup's scroller holds them.
constexpr float kBodyLines = -20.0f;
constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

ui_lib::text::Info textStyle(Font::Size size) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaRegular;
    style.size = size;
    style.color = ui_lib::paper::kTextColor;
    return style;
}

const Mail* findMail(uint32_t mailId) {
    const MailLogic* logic = MailLogic::get();
    return logic ? logic->findMail(mailId) : nullptr;
}

// Mail texts come from the server and are shown as written.
UIElement* plainText(const char* name, const String& text, const glm::vec2& area, const glm::vec2& pos,
                     Font::Size size, bool centred) {
    UIElement* elem = ui_lib::text::create(name, "", area, textStyle(size), pos, centred);
    elem->getProp<UIPText>()->setPlainText(text.data());
    return elem;
}

// A vertical scroller holding one content element.
UIElement* scrollerWith(UIElement* content, const glm::vec2& size, const glm::vec2& pos) {
    UIElement* scroller = ui_lib::scroller::createVertical("Scroller", size, pos);
    scroller->addChild(content);
    UIPScroller* prop = scroller->getProp<UIPScroller>();
    prop->addElement(content);
    prop->updateContent();
    return scroller;
}

} // namespace

namespace lib {

const char* kickReasonKey(const char* reason) {
    static constexpr const char* kKeys[] = {"IDS_ALLIANCES_DISMISS_REASON_ACTIVITY",
                                            "IDS_ALLIANCES_DISMISS_REASON_LEVEL",
                                            "IDS_ALLIANCES_DISMISS_REASON_BEHAVIOR"};
    long value = 1;
    if (reason && *reason) {
        char* end = nullptr;
        errno = 0;
        const long parsed = std::strtol(reason, &end, 10);
        if (errno == 0 && *end == '\0')
            value = parsed;
    }
    return value >= 1 && value <= 3 ? kKeys[value - 1] : kKeys[0];
}

std::string timeLeftText(int64_t seconds) {
    if (seconds <= kMinute)
        seconds = kMinute;
    int64_t amount = seconds / kMinute;
    const char* unit = "IDS_COMMON_TIME_MINUTE_SHORT";
    if (seconds >= kDay) {
        amount = seconds / kDay;
        unit = "IDS_COMMON_TIME_DAY_SHORT";
    } else if (seconds >= kHour) {
        amount = seconds / kHour;
        unit = "IDS_COMMON_TIME_HOUR_SHORT";
    }
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "%lld %s.", static_cast<long long>(amount),
                  ui_tools::localize(unit));
    return buffer;
}

UIElement* rewardCards(const gameAPI::Reward& reward, float scale, int perRow, const glm::vec2& pos,
                       bool read) {
    UIElement* shown =
        ui_lib::reward::available(reward, false, true, scale, pos, perRow, ui_lib::reward::LockedType::None,
                                  0.0f, 0.0f, false, ui_lib::reward::CollectedType::Marker);
    if (shown && read)
        shown->setSaturation(0.0f, true);
    return shown;
}

void showReward(const gameAPI::Reward& reward) {
    PopupPage::show(rewards_logic::ui::RewardPopupParams::getPageName(),
                    Page::Params(UniParam<1024u>(reward)), nullptr);
}

} // namespace lib

bool MailDetailPopup::_validateCreationParam(Params& params) {
    if (!params.holds<unsigned>() || !findMail(params.getValue<unsigned>()))
        return false;
    mMailId = params.getValue<unsigned>();
    return true;
}

gameAPI::Reward MailDetailPopup::_collect() {
    const Mail* mail = findMail(mMailId);
    MailLogic* logic = MailLogic::get();
    if (!mail || !logic || mail->isRead())
        return {};
    page_manager::setPopupResult(this, Page::Params(UniParam<1024u>(mMailId)));
    return logic->collectMail(mMailId);
}

void MailDetailPopup::_onGet() {
    const gameAPI::Reward reward = _collect();
    if (reward.isEmpty()) {
        close();
        return;
    }
    // The popup is gone after this: only the local reward is used.
    closeImmediately();
    lib::showReward(reward);
}

void MailContentPopup::_onShow() {
    PopupPage::_onShow();
    _createClosableFrame({640.0f, 573.0f}, true, glm::vec2(0.0f), [] {});
    ui_tools::clearParents();
    _createContent();
}

void MailContentPopup::_createContent() {
    const Mail* mail = findMail(mMailId);
    UIElement* skin = getRoot() ? getRoot()->getChild("Skin") : nullptr;
    UIElement* paper = skin ? skin->getChild("Paper") : nullptr;
    if (!mail || !paper)
        return;
    const gameAPI::Reward reward = mail->getReward();
    const bool read = mail->isRead();
    const bool hasItems = !reward.isEmpty();
    const auto alive = getLivenessToken();
    UIElement* bottom = nullptr;
    if (read) {
        bottom =
            button::create("Close", button::Type::Normal, button::Color::Color6, "IDS_COMMON_BUTTON_CLOSE",
                           [alive, this] {
                               if (!alive.expired())
                                   close();
                           },
                           {0.0f, 60.0f});
    } else if (mail->getType() == Mail::Type::UpdateNotification) {
        bottom =
            button::create("Update", button::Type::Normal, button::Color::Color1, "IDS_COMMON_BUTTON_UPDATE",
                           [alive, this] {
                               if (!alive.expired())
                                   _onUpdateButton();
                           },
                           {0.0f, 60.0f});
    } else {
        bottom = button::create("Get", button::Type::Normal, button::Color::Color0,
                                hasItems ? "IDS_COMMON_BUTTON_GET" : "IDS_COMMON_BUTTON_OK",
                                [alive, this] {
                                    if (!alive.expired())
                                        _onGet();
                                },
                                {0.0f, 60.0f});
    }
    ui_tools::setAlign(bottom, 7);
    skin->addChild(bottom);

    paper->addChild(
        plainText("Subject", mail->getSubject(), {533.0f, 60.0f}, {0.0f, -201.0f}, Font::Size::S25, true));
    UIElement* body =
        plainText("Body", mail->getBody(), {500.0f, kBodyLines}, glm::vec2(0.0f), Font::Size::S20, false);
    ui_tools::setAlign(body, 0);
    ui_tools::setAnchor(body, 0);
    UIElement* sender = ui_lib::text::createLocalized(
        "Sender", "IDS_MAIL_CONTENT_SENDER", {{"&sender", mail->getFromWhom().data(), nullptr, true}},
        {500.0f, -1.0f}, textStyle(Font::Size::S17), glm::vec2(0.0f), false);
    const int64_t left = static_cast<int64_t>(mail->getExpiredAt()) - api_tools::getServerTime();
    UIElement* endsIn = ui_lib::text::createLocalized(
        "EndsIn", "IDS_MAIL_CONTENT_ENDS_IN", {{"&time", lib::timeLeftText(left), nullptr, false}},
        {500.0f, -1.0f}, textStyle(Font::Size::S17), glm::vec2(0.0f), false);
    const float bodyHeight = body->getSize().y;
    const float senderHeight = sender->getSize().y;
    sender->setPos({0.0f, bodyHeight + 15.0f}, true);
    endsIn->setPos({0.0f, bodyHeight + 15.0f + senderHeight}, true);
    for (UIElement* line : {sender, endsIn}) {
        ui_tools::setAlign(line, 2);
        ui_tools::setAnchor(line, 2);
    }
    UIElement* column = ui_lib::empty::create(
        "Content", {500.0f, bodyHeight + senderHeight + endsIn->getSize().y + 15.0f + 10.0f},
        glm::vec2(0.0f));
    ui_tools::setAlign(column, 1);
    ui_tools::setAnchor(column, 1);
    column->addChild(body);
    column->addChild(sender);
    column->addChild(endsIn);
    if (!hasItems) {
        paper->addChild(scrollerWith(column, {500.0f, 378.0f}, {0.0f, 16.0f}));
        // A notification without reward is read as soon as it shows.
        if (!read && mail->getType() == Mail::Type::GameNotification)
            _collect();
        return;
    }
    paper->addChild(scrollerWith(column, {500.0f, 252.0f}, {0.0f, -47.0f}));
    paper->addChild(ui_lib::line::create("Divider", {533.0f, 2.0f}, {0.0f, 80.0f}, kLineColor, 1.0f));
    paper->addChild(ui_lib::text::createLocalized("Caption", "IDS_MAIL_CONTENT_REWARD", {533.0f, 30.0f},
                                                  textStyle(Font::Size::S20), {0.0f, 102.0f}, true));
    if (UIElement* shown = lib::rewardCards(reward, 0.3f, 0, {0.0f, 161.0f}, read))
        paper->addChild(shown);
}

void MailContentPopup::_onUpdateButton() {
    const Mail* mail = findMail(mMailId);
    const char* url = mail ? mail->getArg("store_url_for_update") : nullptr;
    if (url && *url) {
        if (ui_tools::isWebAddress(url))
            platform::openURL(url);
        else
            LOG_WARNING("Mail %u: the update address is not http(s); not opened", mMailId);
    }
    _collect();
    close();
}

void MailRewardPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases({lib::kAtlas});
}

void MailRewardPopup::_onShow() {
    PopupPage::_onShow();
    const Mail* mail = findMail(mMailId);
    if (!mail)
        return;
    const gameAPI::Reward reward = mail->getReward();
    const bool read = mail->isRead();
    UIElement* paper = _createClosableFrame({730.0f, 560.0f}, true, glm::vec2(0.0f), [] {});
    UIElement* header = ui_lib::header::create(paper, "");
    if (UIElement* title = header->getChild("Text"))
        title->getProp<UIPText>()->setPlainText(mail->getSubject().data());
    ui_tools::placeInParent(header);

    UIElement* block = nullptr;
    if (mail->getType() == Mail::Type::AlliancePlayerKick) {
        block = ui_lib::text::createLocalized(
            "Body", mail->getBodyKey().data(),
            {{"&reason", ui_tools::localize(lib::kickReasonKey(mail->getArg("&reason"))), nullptr, false}},
            {600.0f, kBodyLines}, textStyle(Font::Size::S20), glm::vec2(0.0f), false);
    } else {
        block = plainText("Body", mail->getBody(), {600.0f, kBodyLines}, glm::vec2(0.0f), Font::Size::S20, false);
    }
    const float bodyHeight = block->getSize().y;
    UIElement* content = ui_lib::empty::create("Content", {600.0f, bodyHeight}, {0.0f, 5.0f});
    ui_tools::setAlign(content, 1);
    ui_tools::setAnchor(content, 1);
    ui_tools::setAlign(block, 1);
    ui_tools::setAnchor(block, 1);
    content->addChild(block);
    float height = bodyHeight;
    UIElement* below = nullptr;
    if (mail->getType() == Mail::Type::RatingArenaSeasonWinner) {
        below = ui_lib::image::create("Badge", "icon_rating_arena_first_place_badge_big",
                                      {0.0f, bodyHeight + 10.0f}, 1.0f);
        height += 10.0f;
    } else if (!reward.isEmpty()) {
        below = lib::rewardCards(reward, 0.36f, 6, {0.0f, bodyHeight + 60.0f}, read);
        if (below) {
            // Above the cards: placed from the top of the cards' panel.
            UIElement* line = ui_lib::line::create("Line", {640.0f, 2.0f}, {0.0f, -40.0f}, kLineColor, 1.0f);
            UIElement* caption = ui_lib::text::createLocalized("Caption", "IDS_COMMON_REWARD_YOUR",
                                                               {600.0f, -1.0f}, textStyle(Font::Size::S20),
                                                               {0.0f, -17.0f}, true);
            for (UIElement* above : {line, caption}) {
                ui_tools::setAlign(above, 1);
                below->addChild(above);
            }
        }
        height += 60.0f;
    }
    if (below) {
        ui_tools::setAlign(below, 1);
        ui_tools::setAnchor(below, 1);
        content->addChild(below);
        height += below->getSize().y;
        content->setSize({600.0f, height});
    }
    ui_tools::placeInParent(scrollerWith(content, {659.0f, 360.0f}, {0.0f, 27.0f}));
    ui_tools::popParent();

    const auto alive = getLivenessToken();
    UIElement* bottom = nullptr;
    if (read)
        bottom =
            button::create("Close", button::Type::Normal, button::Color::Color6, "IDS_COMMON_BUTTON_CLOSE",
                           [alive, this] {
                               if (!alive.expired())
                                   close();
                           },
                           {0.0f, 60.0f});
    else
        bottom = button::create("Get", button::Type::Normal,
                                reward.isEmpty() ? button::Color::Color0 : button::Color::Color1,
                                reward.isEmpty() ? "IDS_COMMON_BUTTON_OK" : "IDS_COMMON_BUTTON_GET",
                                [alive, this] {
                                    if (!alive.expired())
                                        _onGet();
                                },
                                {0.0f, 60.0f});
    ui_tools::setAlign(bottom, 7);
    ui_tools::placeInParent(bottom);
    ui_tools::clearParents();
}

} // namespace mail::ui
