#include "sources/CommonUI/GDPR/GDPRPopup.h"

#include "TolmarEngine/native/platform.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

#include <string>
#include <vector>

namespace gdpr::ui {
namespace {

using api::AgreementType;

constexpr uint32_t kGradientColor = 0xFFFFD24A;
constexpr const char* kTabsGroup = "GDPRTabs";
constexpr const char* kSeparator = "----";
// The tabs' order and the check box's term parameters.
constexpr AgreementType kTabOrder[] = {AgreementType::PrivacyPolicy, AgreementType::OptingOut,
                                       AgreementType::TermsOfService};
constexpr const char* kTermTags[] = {"&term1", "&term2", "&term3"};

ui_lib::text::Info paperText() {
    ui_lib::text::Info style;
    style.color = ui_lib::paper::kTextColor;
    return style;
}

// Server text, shown as written.
UIElement* plainText(const char* name, const std::string& text, const glm::vec2& area, const glm::vec2& pos) {
    UIElement* elem = ui_lib::text::create(name, "", area, paperText(), pos, false);
    if (elem)
        elem->getProp<UIPText>()->setPlainText(text);
    return elem;
}

std::vector<std::string> splitParts(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    size_t start = 0;
    for (size_t at = text.find(kSeparator); at != std::string::npos; at = text.find(kSeparator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + std::char_traits<char>::length(kSeparator);
    }
    parts.push_back(text.substr(start));
    return parts;
}

void setAcceptEnabled(UIElement* button, bool enabled) {
    if (!button)
        return;
    button->setSaturation(enabled ? 1.0f : 0.0f, true);
    button->setDisabled(!enabled, true);
}

} // namespace

void registerPopups() {
    static PopupCreator<GDPRPopup> creator(GDPRPopup::kPageName, {0, 0});
}

bool GDPRPopup::_validateCreationParam(Params& params) {
    if (params.holds<int>()) {
        const int type = params.getValue<int>();
        mCurrentType = type >= 0 && type < int(AgreementType::Num) ? AgreementType(type)
                                                                   : AgreementType::TermsOfService;
    }
    return true;
}

void GDPRPopup::_onShow() {
    PopupPage::_onShow();
    mAcceptMode = api::hasNewAgreements();
    UIElement* root = getRoot();
    UIElement* skin = ui_lib::skin::create(ui_lib::skin::kLarge, {0.0f, -13.0f}, 2);
    root->addChild(skin);
    if (!mAcceptMode)
        _createScreenBtn(false, nullptr);
    UIElement* paper = ui_lib::paper::createInPopup(skin);
    skin->addChild(paper);
    if (!mAcceptMode)
        paper->addChild(ui_lib::button::close(false));

    UIElement* tabs = ui_lib::empty::create("Tabs", {10.0f, 10.0f}, {-382.0f, -137.0f});
    tabs->setZOrder(4);
    paper->addChild(tabs);
    UIPButton::createGroup(kTabsGroup);
    float along = -80.0f;
    for (AgreementType type : kTabOrder) {
        if (!api::hasAgreement(type))
            continue;
        UIElement* title = plainText("Title", api::getAgreementName(type), {200.0f, 40.0f}, {0.0f, 0.0f});
        UIElement* tab = ui_lib::button::createTabInParent(
            title,
            [alive = getLivenessToken(), this, type] {
                if (!alive.expired())
                    _selectTab(type);
            },
            kTabsGroup, along);
        if (!tab)
            continue;
        tab->getProp<UIPButton>()->setSelected(type == mCurrentType);
        tabs->addChild(tab);
        along += 80.0f;
    }

    UIElement* status = ui_lib::text::create("Status", "", {800.0f, 50.0f}, paperText(), {0.0f, 307.0f}, true);
    paper->addChild(status);
    if (!mAcceptMode) {
        if (const uint32_t accepted = api::getAcceptTime())
            status->getProp<UIPLocalizable>()->setKeyAndParams(
                "IDS_GDPR_INFO_ACCEPT_DATE", {{"&date", ui_tools::dateToString(accepted, true).data(), {}, false}});
    } else if (api_tools::getSecondsUntil(api::getAcceptExpiredTime()) > 0) {
        std::shared_ptr<Timer> timer = VantorTimer::create([this] { _onCountdownTick(); }, true, "GDPRCountdown", 1.0f);
        mCountdownTimer = timer;
        mCountdown = std::move(timer);
    }

    UIElement* content = ui_lib::text_area::create2("Content", {690.0f, 531.0f}, {74.0f, 0.0f});
    content->setZOrder(4);
    paper->addChild(content);
    // The countdown's first tick shows the warning at once.
    if (mCountdown.isActive())
        _onCountdownTick();
    _selectTab(mCurrentType);
}

void GDPRPopup::_onCountdownTick() {
    UIElement* status = getRoot()->getChildByPath("Skin.Paper.Status");
    const uint32_t left = api_tools::getSecondsUntil(api::getAcceptExpiredTime());
    if (left == 0) {
        if (status)
            status->setVisible(false);
        _selectTab(mCurrentType);
        // The owner keeps the timer alive until the popup goes; stopping it
        // here only ends its ticks.
        if (const std::shared_ptr<Timer> timer = mCountdownTimer.lock())
            timer->stop();
        return;
    }
    if (status)
        status->getProp<UIPLocalizable>()->setKeyAndParams(
            "IDS_GDPR_INFO_WARNING", {{"&time", ui_tools::timeToShortString(left, false).data(), {}, false}});
}

void GDPRPopup::_selectTab(AgreementType type) {
    mCurrentType = type;
    UIElement* content = getRoot()->getChildByPath("Skin.Paper.Content");
    if (!content)
        return;
    content->removeAllChildren(true);

    UIElement* gradient = ui_lib::image::create("gradient", "gradient", {0.0f, -2.0f});
    gradient->getProp<UIPImage>()->setColor(kGradientColor);
    gradient->setAlpha(0.6f, false);
    gradient->setSize(content->getSize());
    gradient->setZOrder(1);
    content->addChild(gradient);

    UIElement* scroller = mAcceptMode ? ui_lib::scroller::createVertical({647.0f, 388.0f}, {0.0f, -62.0f})
                                      : ui_lib::scroller::createVertical({647.0f, 512.0f}, {0.0f, 0.0f});
    content->addChild(scroller);
    UIPScroller* list = scroller->getProp<UIPScroller>();
    for (const std::string& part : splitParts(api::getAgreementText(type))) {
        UIElement* text = plainText("Text", part, {620.0f, 5000.0f}, {0.0f, 0.0f});
        if (text)
            list->addElement(text);
    }
    list->arrangeItems(glm::vec2(0.0f), false);

    if (!mAcceptMode)
        return;
    mTicked = false;
    _buildCheckBox(content);
}

void GDPRPopup::_buildCheckBox(UIElement* content) {
    UIElement* box = ui_lib::image::create("CheckBox", "check_box_2_frame", {-282.0f, 163.0f});
    box->getProp<UIPImage>()->setColor(ui_lib::paper::kTextColor);
    content->addChild(box);
    UIElement* marker = ui_lib::image::create("Marker", "check_box_2_marker", {5.0f, -5.0f}, 0.7f);
    marker->setVisible(false);
    box->addChild(marker);

    ui_lib::Params terms;
    for (size_t i = 0; i < 3; ++i) {
        const AgreementType type = kTabOrder[i];
        if (api::hasAgreement(type))
            terms.push_back({kTermTags[i], api::getAgreementName(type), {}, true});
    }
    const std::string key = "IDS_GDPR_INFO_CHECK_BOX_" + std::to_string(terms.size());
    UIElement* label = ui_lib::text::createLocalized("Label", key.c_str(), terms, {590.0f, -2.0f}, paperText(),
                                                     {34.0f, 0.0f}, false);
    if (label) {
        label->setAnchor(3);
        box->addChild(label);
    }

    const auto alive = getLivenessToken();
    UIElement* left =
        api_tools::getSecondsUntil(api::getAcceptExpiredTime()) > 0
            ? ui_lib::button::createColor1("IDS_GDPR_INFO_NOT_NOW",
                                           [alive, this] {
                                               if (!alive.expired())
                                                   close();
                                           },
                                           {146.0f, 58.0f})
            : ui_lib::button::createColor3("IDS_GDPR_INFO_EXIT_GAME", [] { platform::exitApplication(); },
                                           {146.0f, 58.0f});
    if (left)
        box->addChild(left);
    UIElement* accept = ui_lib::button::create("Accept", "IDS_GDPR_INFO_ACCEPT_ALL",
                                               [alive, this] {
                                                   if (alive.expired())
                                                       return;
                                                   api::acceptAll();
                                                   close();
                                               },
                                               {418.0f, 58.0f});
    setAcceptEnabled(accept, false);
    box->addChild(accept);

    UIElement* line = ui_lib::empty::create("Line", {580.0f, 45.0f}, {-20.0f, 0.0f});
    line->setAlign(3);
    line->setAnchor(3);
    line->getProp<UIPButton>()->setClickCallback([alive, this] {
        if (!alive.expired())
            _onLinePressed();
    });
    box->addChild(line);
}

void GDPRPopup::_onLinePressed() {
    mTicked = !mTicked;
    UIElement* box = getRoot()->getChildByPath("Skin.Paper.Content.CheckBox");
    if (!box)
        return;
    if (UIElement* marker = box->getChild("Marker"))
        marker->setVisible(mTicked);
    setAcceptEnabled(box->getChild("Accept"), mTicked);
}

} // namespace gdpr::ui
