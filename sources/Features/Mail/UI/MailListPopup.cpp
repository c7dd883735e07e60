#include "sources/Features/Mail/UI/mail_popups.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/Mail/Api/MailLogic.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"

#include <string>

namespace mail::ui {
namespace {

using api::Mail;
using api::MailLogic;
namespace button = ui_lib::button;

constexpr const char* kScrollerPath = "Skin.Paper.Scroller";
constexpr const char* kRewardName = "Reward";
constexpr const char* kIconName = "MailIcon";
constexpr size_t kShownCards = 4;
constexpr float kReadAlpha = 0.5f;

ui_lib::text::Info textStyle(Font::Size size) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = ui_lib::paper::kTextColor;
    return style;
}

// A row drawn as read: faded, with grey cards and the open envelope.
void showAsRead(UIElement* row) {
    if (UIElement* icon = row->getChild(kIconName))
        icon->getProp<UIPImage>()->setMaterial("mail_open", true);
    row->setAlpha(kReadAlpha, true);
    if (UIElement* reward = row->getChild(kRewardName))
        reward->setSaturation(0.0f, true);
}

// The first cards of the reward, with "+N" for the items left out.
UIElement* firstCards(const gameAPI::Reward& reward) {
    gameAPI::Reward shown;
    const auto& items = reward.getItems();
    if (items.size() <= kShownCards) {
        shown = reward;
    } else {
        for (size_t i = 0; i < kShownCards; ++i)
            shown.addItem(items[i], true);
    }
    UIElement* cards = lib::rewardCards(shown, 0.15f, 0, {-184.0f, 16.0f}, false);
    if (!cards)
        return nullptr;
    ui_tools::setAnchor(cards, 3);
    if (items.size() > kShownCards) {
        UIElement* more =
            ui_lib::text::create("More", ("+" + std::to_string(items.size() - kShownCards)).c_str(),
                                 {-1.0f, -1.0f}, textStyle(Font::Size::S20), glm::vec2(0.0f), false);
        ui_tools::setAlign(more, 5);
        ui_tools::setAnchor(more, 3);
        cards->addChild(more);
    }
    return cards;
}

} // namespace

void MailListPopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases({lib::kAtlas});
}

void MailListPopup::_onShow() {
    PopupPage::_onShow();
    // A tap beside the popup does nothing.
    UIElement* paper = _createClosableFrame({696.0f, 573.0f}, true, glm::vec2(0.0f), [] {});
    ui_tools::placeInParent(ui_lib::header::create(paper, "IDS_MAIL_LIST_TITLE"));
    UIElement* scroller =
        ui_tools::placeInParent(ui_lib::empty::create("Scroller", {606.0f, 360.0f}, {0.0f, 30.0f}));
    scroller->setZOrder(20);
    ui_tools::popParent();
    UIElement* deleteAll = ui_tools::placeInParent(
        button::create("DeleteAll", button::Type::Normal, button::Color::Color6, "IDS_MAIL_LIST_DELETE_ALL",
                       [alive = getLivenessToken(), this] {
                           if (!alive.expired())
                               _onDeleteAll();
                       },
                       {-130.0f, 60.0f}));
    ui_tools::setAlign(deleteAll, 7);
    UIElement* collectAll = ui_tools::placeInParent(
        button::create("CollectAll", button::Type::Normal, button::Color::Color1, "IDS_MAIL_LIST_COLLECT_ALL",
                       [alive = getLivenessToken(), this] {
                           if (!alive.expired())
                               _onCollectAll();
                       },
                       {130.0f, 60.0f}));
    ui_tools::setAlign(collectAll, 7);
    ui_tools::clearParents();
    _updateContent();
}

void MailListPopup::_updateContent() {
    UIElement* root = getRoot();
    UIElement* scroller = root ? root->getChildByPath(kScrollerPath) : nullptr;
    if (!scroller)
        return;
    const MailLogic* logic = MailLogic::get();
    UIPDynamicScroller* list = scroller->findProp<UIPDynamicScroller>();
    if (logic && !logic->getMails().empty()) {
        if (UIElement* empty = scroller->getChild("Empty"))
            empty->destroy();
        if (list) {
            list->resetScroll();
            list->reload(0);
            return;
        }
        list = scroller->getProp<UIPDynamicScroller>();
        list->setScrollType(UIPDynamicScroller::Vertical, 20);
        // Both read the live list: a removal frees the mails a copy would keep.
        list->setup(
            [alive = getLivenessToken(), this](unsigned index) -> UIElement* {
                const MailLogic* mails = MailLogic::get();
                if (alive.expired() || !mails || index >= mails->getMails().size())
                    return nullptr;
                return _createItem(*mails->getMails()[index]);
            },
            [](unsigned index) {
                const MailLogic* mails = MailLogic::get();
                return mails && index < mails->getMails().size();
            },
            0, false);
        return;
    }
    if (list) {
        list->resetScroll();
        list->clearItems();
    }
    if (!scroller->getChild("Empty"))
        scroller->addChild(ui_lib::text::createLocalized("Empty", "IDS_MAIL_LIST_EMPTY", {640.0f, 40.0f},
                                                         textStyle(Font::Size::S25), glm::vec2(0.0f), true));
}

UIElement* MailListPopup::_createItem(const Mail& mail) {
    const uint32_t mailId = mail.getId();
    UIElement* row = ui_lib::text_area::create("Mail", {606.0f, 102.0f}, glm::vec2(0.0f));
    ui_tools::setAlign(row, 0);
    ui_tools::setAnchor(row, 0);
    row->getProp<UIPUserData>()->setData(mailId);
    row->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this, mailId] {
        if (!alive.expired())
            _openMail(mailId);
    });
    UIElement* gradient = ui_lib::image::create("Gradient", "gradient", glm::vec2(0.0f));
    gradient->setSize(row->getSize());
    gradient->getProp<UIPImage>()->setColor(0xFFFFD24Au);
    row->addChild(gradient);
    row->addChild(ui_lib::line::create("Divider", {445.0f, 2.0f}, {40.0f, -15.0f}, 0xFFF2E9D0u, 1.0f));
    UIElement* icon =
        ui_lib::image::create(kIconName, mail.isRead() ? "mail_open" : "mail_close", {-242.0f, 43.0f});
    ui_tools::setAnchor(icon, 7);
    row->addChild(icon);
    if (!mail.getReward().isEmpty())
        if (UIElement* cards = firstCards(mail.getReward()))
            row->addChild(cards);
    UIElement* subject = ui_lib::text::create("Subject", "", {440.0f, -1.0f}, textStyle(Font::Size::S20),
                                              {-183.0f, -29.0f}, false);
    ui_tools::setAnchor(subject, 3);
    // Server-written subjects are shown as written.
    subject->getProp<UIPText>()->setPlainText(mail.getSubject().data());
    row->addChild(subject);
    const int64_t builtAt = api_tools::getServerTime();
    const int64_t age = builtAt - static_cast<int64_t>(mail.getSentTime());
    UIElement* ago = ui_lib::text::createWithUpdater(
        "Age",
        [age](UIElement* text) {
            text->getProp<UIPText>()->setPlainText(ui_tools::timeAgoToString(age > 0 ? age : 0).data());
        },
        {440.0f, 30.0f}, textStyle(Font::Size::S17), {285.0f, 32.0f}, false);
    ui_tools::setAnchor(ago, 5);
    row->addChild(ago);
    if (mail.isRead())
        showAsRead(row);
    return row;
}

void MailListPopup::_openMail(uint32_t mailId) {
    const MailLogic* logic = MailLogic::get();
    const Mail* mail = logic ? logic->findMail(mailId) : nullptr;
    if (!mail)
        return;
    const char* name =
        mail->isSystemMail() ? MailRewardPopup::getPageName() : MailContentPopup::getPageName();
    PopupPage::show(name, Page::Params(UniParam<1024u>(mailId)), this);
}

void MailListPopup::_markItemAsRead(uint32_t mailId) {
    UIElement* root = getRoot();
    UIElement* scroller = root ? root->getChildByPath(kScrollerPath) : nullptr;
    const UIPDynamicScroller* list = scroller ? scroller->findProp<UIPDynamicScroller>() : nullptr;
    if (!list)
        return;
    for (int index = list->getFirstIndex(); index <= list->getLastIndex(); ++index) {
        UIElement* row = list->findItem(index);
        const UIPUserData* data = row ? row->findProp<UIPUserData>() : nullptr;
        if (data && data->getData() == static_cast<int64_t>(mailId))
            showAsRead(row);
    }
}

void MailListPopup::onPopupClosed(const std::string& name, const Page::Params& result) {
    if ((name == MailContentPopup::kPageName || name == MailRewardPopup::kPageName) &&
        result.holds<unsigned>())
        _markItemAsRead(result.getValue<unsigned>());
}

void MailListPopup::_onDeleteAll() {
    const MailLogic* logic = MailLogic::get();
    if (!logic || logic->getMails().empty())
        return;
    YesNoDialog::DialogButton buttons[] = {
        YesNoDialog::DialogButton(0, "IDS_COMMON_BUTTON_CANCEL"),
        YesNoDialog::DialogButton(3, "IDS_COMMON_BUTTON_DELETE",
                                  [alive = getLivenessToken(), this] {
                                      if (MailLogic* mails = MailLogic::get())
                                          mails->removeReadMails();
                                      if (!alive.expired())
                                          _updateContent();
                                      return YesNoDialog::CloseAnimated;
                                  }),
    };
    YesNoDialog::PopupParam param(0, String("IDS_MAIL_DELETE_ALL_TITLE"), String("IDS_MAIL_DELETE_ALL_TEXT"),
                                  buttons, 2, false, false);
    YesNoDialog::PopupParam* pointer = &param;
    PopupPage::show(YesNoDialog::getPageName(), Page::Params(pointer), nullptr);
}

void MailListPopup::_onCollectAll() {
    MailLogic* logic = MailLogic::get();
    if (!logic)
        return;
    const gameAPI::Reward total = logic->collectAll();
    if (total.isEmpty())
        return;
    _updateContent();
    lib::showReward(total);
}

void registerPopups() {
    static PopupCreator<MailListPopup> list(MailListPopup::getPageName());
    static PopupCreator<MailContentPopup> content(MailContentPopup::getPageName());
    static PopupCreator<MailRewardPopup> reward(MailRewardPopup::getPageName());
}

} // namespace mail::ui
