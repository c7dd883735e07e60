#include "sources/Features/Alliances/UI/SearchAlliancePopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Features/Alliances/Api/Alliances.h"
#include "sources/Features/Alliances/Api/alliances_protocol.h"
#include "sources/Features/Alliances/UI/AllianceInfoPopup.h"
#include "sources/Features/Alliances/UI/alliances_ui_library.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_screen_layer.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"

#include <string>

namespace alliances::ui {
namespace {

using api::Alliance;

constexpr glm::vec2 kSkinSize{896.0f, 577.0f};
constexpr glm::vec2 kRowSize{824.0f, 70.0f};
constexpr uint32_t kTextColor = 0xFF282014u;
constexpr uint32_t kGreyColor = 0xFF7E786Du;
constexpr uint32_t kClosedColor = 0xFFAF4B4Bu;
constexpr uint32_t kRequestSentColor = 0xFF5B8197u;
constexpr float kDisabledAlpha = 0.5f;

ui_lib::text::Info boldStyle(Font::Size size, uint32_t color) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = color;
    return style;
}

ui_lib::text::Info rowStyle() {
    return boldStyle(Font::Size::S17, 0xFF000000u);
}

UIElement* placed(UIElement* elem, int align, int anchor) {
    elem->setAlign(align);
    elem->setAnchor(anchor);
    return elem;
}

UIElement* columnHeader(const char* key, float x) {
    return placed(ui_lib::text::createLocalized(key, glm::vec2(800.0f, -1.0f),
                                                boldStyle(Font::Size::S15, kGreyColor), glm::vec2(x, 180.0f),
                                                false),
                  0, 4);
}

UIElement* actionText(const char* key, uint32_t color) {
    return ui_lib::text::createLocalized("Action", key, glm::vec2(180.0f, -1.0f),
                                         boldStyle(Font::Size::S15, color), glm::vec2(720.0f, 2.0f), true);
}

UIElement* iconWithNumber(const char* image, float scale, uint64_t value, const glm::vec2& pos, float textX) {
    UIElement* icon = placed(ui_lib::image::create(image, pos, scale), 3, 4);
    UIElement* number =
        ui_lib::text::create(ui_tools::numberToString((unsigned long long)value, false).data(),
                             glm::vec2(70.0f, -1.0f), rowStyle(), glm::vec2(textX, -1.0f), false);
    number->setAnchor(3);
    icon->addChild(number);
    return icon;
}

// At most `limit` characters of UTF-8 `text`, never cutting one in two.
std::string firstCharacters(const std::string& text, size_t limit) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u && count++ == limit)
            return text.substr(0, i);
    }
    return text;
}

void toast(const char* key) {
    InGameNotification::show(UIPLocalizable::buildText(key, {}).c_str());
}

} // namespace

void SearchAlliancePopup::registerPopup() {
    static PopupCreator<SearchAlliancePopup> creator(kPageName);
}

void SearchAlliancePopup::_collectAtlases() {
    PopupPage::_collectAtlases();
    _addAtlases({lib::kAtlas});
}

void SearchAlliancePopup::_onShow() {
    PopupPage::_onShow();
    ui_tools::clearParents();
    UIElement* screen = ui_lib::screen_layer::create(getRoot());
    UIElement* close = ui_lib::button::createIcon(
        "CloseBtn", ui_lib::button::Color::Color7, "button_icon_close_2",
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _close();
        },
        glm::vec2(34.0f, 32.0f), false);
    close->setAlign(2);
    screen->addChild(close);

    UIElement* skin = ui_lib::skin::create(kSkinSize, glm::vec2(0.0f), 2);
    screen->addChild(skin);
    mPaper = ui_lib::paper::createInPopupWithBottom(skin);
    skin->addChild(mPaper);
    mPaper->addChild(ui_lib::header::create(mPaper, "IDS_ALLIANCES_JOIN_POPUP_TITLE"));

    UIElement* area =
        placed(ui_lib::text_area::create(glm::vec2(520.0f, 55.0f), glm::vec2(90.0f, 74.0f)), 0, 0);
    area->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
        if (!alive.expired())
            mSearchField->getProp<UIPTextEdit>()->startEdit();
    });
    mPaper->addChild(area);
    mSearchField = ui_lib::empty::create("TextEdit", glm::vec2(500.0f, 30.0f), glm::vec2(0.0f));
    mSearchField->setZOrder(2);
    area->addChild(mSearchField);
    UIPText* text = mSearchField->getProp<UIPText>();
    text->setup("", "Tahoma-Bold", 30, kTextColor, mSearchField->getSize(), UIPText::Centred, 0);
    UIPTextEdit* edit = mSearchField->getProp<UIPTextEdit>();
    edit->setupTextProp(text);
    edit->setup(UIPTextEdit::Default, kSearchMaxLength, "", "", glm::vec2(0.0f), true, false, 0);
    // Touches go to the text area, which opens the field itself.
    mSearchField->setDisabled(true, true);

    mSearchButton = placed(ui_lib::button::createSmallColor1(
                               "IDS_ALLIANCES_JOIN_SEARCH",
                               [alive = getLivenessToken(), this] {
                                   if (!alive.expired())
                                       _onSearch();
                               },
                               glm::vec2(624.0f, 84.0f)),
                           0, 0);
    mPaper->addChild(mSearchButton);
    _updateSearchButton();

    mPaper->addChild(placed(
        ui_lib::text::createLocalized("IDS_ALLIANCES_JOIN_RESULTS", glm::vec2(800.0f, -1.0f),
                                      boldStyle(Font::Size::S17, kTextColor), glm::vec2(0.0f, 148.0f), true),
        1, 4));
    UIElement* line = ui_lib::image::create("Line", "text_area_3_c", glm::vec2(0.0f, 165.0f));
    line->setSize(glm::vec2(750.0f, 2.0f));
    line->getProp<UIPImage>()->setColor(0xFFE6D0ACu);
    mPaper->addChild(line);
    mEmptyText = placed(ui_lib::text::createLocalized(
                            "NothingToShow", "IDS_ALLIANCES_JOIN_NOTHING_TO_SHOW", glm::vec2(800.0f, -1.0f),
                            boldStyle(Font::Size::S15, kTextColor), glm::vec2(0.0f, 300.0f), true),
                        1, 4);
    mEmptyText->setZOrder(300);
    mEmptyText->setVisible(false);
    mPaper->addChild(mEmptyText);
    _createColumns(mPaper);

    UIElement* scroller =
        placed(ui_lib::empty::create("Scroller", glm::vec2(830.0f, 258.0f), glm::vec2(0.0f, 18.0f)), 7, 7);
    scroller->setZOrder(100);
    mPaper->addChild(scroller);

    UIElement* join = ui_lib::button::create(
        "IDS_ALLIANCES_JOIN_BUTTON_JOIN",
        [alive = getLivenessToken(), this] {
            if (alive.expired())
                return;
            lib::tryToJoinBestFittingAlliance();
            _close();
        },
        glm::vec2(-130.0f, 60.0f));
    join->setAlign(7);
    skin->addChild(join);
    UIElement* create = ui_lib::button::createColor1(
        "IDS_ALLIANCES_JOIN_BUTTON_CREATE", [] { PopupPage::show("CreateAlliancePopup", nullptr); },
        glm::vec2(130.0f, 60.0f));
    create->setAlign(7);
    skin->addChild(create);

    mRequest = api::protocol::request_getRecommendedAlliances(
        [alive = getLivenessToken(),
         this](const proto_vantor::alliance::GetRecommendedAlliancesResponse* response) {
            if (!alive.expired())
                _onAnswer(*response);
        });
}

void SearchAlliancePopup::_createColumns(UIElement* paper) {
    paper->addChild(columnHeader("IDS_ALLIANCES_JOIN_TITLE", 110.0f));
    paper->addChild(columnHeader("IDS_ALLIANCES_JOIN_MEMBERS", 290.0f));
    paper->addChild(columnHeader("IDS_ALLIANCES_JOIN_WAR_POINTS", 420.0f));
    paper->addChild(columnHeader("IDS_ALLIANCES_JOIN_POWER", 570.0f));
    paper->addChild(columnHeader("IDS_ALLIANCES_JOIN_ACTIONS", 740.0f));
}

void SearchAlliancePopup::_initShowUIEffect() {
    _createUIEffect("OpenPopup",
                    {UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, 50.0f)),
                     UIEffectItem("Screen.Skin", glm::vec2(-100.0f, 0.0f), true)},
                    nullptr, 0.0f);
}

void SearchAlliancePopup::_initHideUIEffect() {
    _createUIEffect("HidePopup", {UIEffectItem("Screen.CloseBtn", glm::vec2(0.0f, -50.0f)),
                                  UIEffectItem("Screen.Skin", glm::vec2(100.0f, 0.0f))});
}

bool SearchAlliancePopup::onUIEvent(UIElement* sender, const String& path, unsigned propType, unsigned code,
                                    uint64_t param) {
    if (sender && sender == mSearchField && propType == UIPTextEdit::kType &&
        (code == UIPTextEdit::Confirmed || code == UIPTextEdit::Ended)) {
        _updateSearchButton();
        return true;
    }
    return PopupPage::onUIEvent(sender, path, propType, code, param);
}

void SearchAlliancePopup::_updateSearchButton() {
    const bool empty = *mSearchField->getProp<UIPTextEdit>()->getText() == '\0';
    mSearchButton->setDisabled(empty, true);
    mSearchButton->setAlpha(empty ? kDisabledAlpha : 1.0f, true);
}

void SearchAlliancePopup::_onSearch() {
    // The platform field keeps to the limit; a longer text is still cut.
    const std::string text =
        firstCharacters(mSearchField->getProp<UIPTextEdit>()->getText(), kSearchMaxLength);
    if (text.empty())
        return;
    mRequest = api::protocol::request_searchAlliance(
        text,
        [alive = getLivenessToken(), this](const proto_vantor::alliance::SearchAllianceResponse* response) {
            if (!alive.expired())
                _onAnswer(*response);
        });
}

template <class Response> void SearchAlliancePopup::_onAnswer(const Response& response) {
    mRequest.reset();
    mAlliances.clear();
    for (const proto_vantor::alliance::Alliance& message : response.alliances()) {
        auto alliance = std::make_shared<Alliance>();
        if (alliance->load(message))
            mAlliances.push_back(std::move(alliance));
    }
    _updateScroller();
}

void SearchAlliancePopup::_updateScroller() {
    if (UIElement* scroller = getRoot()->findChild("Scroller")) {
        if (UIPDynamicScroller* list = scroller->findProp<UIPDynamicScroller>()) {
            list->reload(0);
        } else {
            list = scroller->getProp<UIPDynamicScroller>();
            list->setScrollType(UIPDynamicScroller::Vertical, 50);
            list->setup(
                [alive = getLivenessToken(), this](unsigned index) -> UIElement* {
                    if (alive.expired() || index >= mAlliances.size())
                        return nullptr;
                    UIElement* cell = placed(ui_lib::empty::create(std::to_string(index).c_str(),
                                                                   glm::vec2(10.0f), glm::vec2(0.0f)),
                                             0, 0);
                    cell->setSize(kRowSize);
                    cell->addChild(_createAllianceItem(mAlliances[index]));
                    return cell;
                },
                [alive = getLivenessToken(), this](unsigned index) {
                    return !alive.expired() && index < mAlliances.size();
                },
                0, false);
        }
    }
    mEmptyText->setVisible(mAlliances.empty());
}

UIElement* SearchAlliancePopup::_createAllianceItem(const std::shared_ptr<Alliance>& alliance) {
    UIElement* row = placed(ui_lib::empty::create("Row", kRowSize, glm::vec2(0.0f)), 7, 7);
    row->addChild(placed(ui_lib::text_area::create2(glm::vec2(816.0f, 62.0f), glm::vec2(0.0f, 4.0f)), 4, 4));
    UIElement* title = placed(ui_lib::text::create("Title", "", glm::vec2(220.0f, -1.0f), rowStyle(),
                                                   glm::vec2(20.0f, 2.0f), false),
                              3, 3);
    // Titles are other players' text, never markup.
    title->getProp<UIPText>()->setPlainText(alliance->getTitle().data());
    row->addChild(title);
    const std::string count =
        std::to_string(alliance->getMemberCount()) + "/" + std::to_string(alliance->getMaxMemberCount());
    UIElement* members = placed(ui_lib::text::create("Members", count.c_str(), glm::vec2(100.0f, -1.0f),
                                                     rowStyle(), glm::vec2(260.0f, 2.0f), false),
                                3, 3);
    members->addChild(
        placed(ui_lib::image::create("alliance_icon_members", glm::vec2(-3.0f, 0.0f), 0.6f), 3, 5));
    row->addChild(members);
    row->addChild(iconWithNumber("alliance_icon_warpoints", 0.45f, alliance->getWarPoints(),
                                 glm::vec2(375.0f, 2.0f), 18.0f));
    row->addChild(
        iconWithNumber("alliance_icon_power", 0.5f, alliance->getPower(), glm::vec2(520.0f, 2.0f), 25.0f));
    row->getProp<UIPButton>()->setClickCallback(
        [alliance] { PopupPage::show(AllianceInfoPopup::kPageName, Page::Params(alliance), nullptr); });
    if (UIElement* action = _createAction(alliance))
        row->addChild(action);
    return row;
}

UIElement* SearchAlliancePopup::_createAction(const std::shared_ptr<Alliance>& alliance) {
    const Alliance::JoinType joinType = alliance->getJoinType();
    // A count past the maximum is full too.
    if (int64_t(alliance->getMemberCount()) >= int64_t(alliance->getMaxMemberCount()) ||
        joinType == Alliance::Stopped)
        return actionText("IDS_ALLIANCES_JOIN_NO_AVAILABLE_PLACES", kGreyColor);
    if (joinType == Alliance::Closed)
        return actionText("IDS_ALLIANCES_JOIN_APPLICATIONS_CLOSED", kClosedColor);
    if (joinType != Alliance::Open && joinType != Alliance::ByRequest)
        return nullptr;
    std::function<void()> onJoin;
    if (joinType == Alliance::Open) {
        onJoin = [alliance] {
            lib::tryToJoinAlliance(alliance, [alliance] {
                PopupPage::closeAllPopups();
                PopupPage::show(AllianceInfoPopup::kPageName, Page::Params(alliance), nullptr);
            });
        };
    } else {
        onJoin = [alive = getLivenessToken(), alliance] {
            if (alive.expired())
                return;
            api::protocol::action_joinAlliance(alliance->getInternalId().data());
            toast("IDS_ALLIANCES_JOIN_REQUEST_SENT");
        };
    }
    UIElement* button =
        ui_lib::button::create("Action", ui_lib::button::Type::Small, ui_lib::button::Color::Color0,
                               "IDS_ALLIANCES_JOIN_JOIN", {}, glm::vec2(720.0f, 2.0f));
    button->setZOrder(3);
    placed(button, 3, 4);
    const bool byRequest = joinType == Alliance::ByRequest;
    button->getProp<UIPButton>()->setClickCallback([onJoin = std::move(onJoin), button, byRequest] {
        onJoin();
        if (!byRequest)
            return;
        // The request goes once: the button gives way to its note.
        UIElement* row = button->getParent();
        button->destroy();
        UIElement* sent = placed(actionText("IDS_ALLIANCES_JOIN_REQUEST_SENT", kRequestSentColor), 3, 4);
        sent->setZOrder(3);
        row->addChild(sent);
    });
    return button;
}

} // namespace alliances::ui
