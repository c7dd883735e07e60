#include "sources/Features/WarBase/UI/Popups/BuildWarbasePopup.h"

#include "TolmarEngine/native/common/notification.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/PushNotificationsLogic/Api/PushNotificationsLogic.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace war_base::ui {
namespace {

using push_notifications_logic::api::PushNotificationsLogic;

constexpr uint32_t kBubbleTint = 0x00FFFAF3u;
constexpr float kBubbleAlpha = 0.94f;
constexpr uint32_t kLineTextColor = 0x003D230Bu;

UIElement* aligned(UIElement* elem, unsigned align, unsigned anchor) {
    ui_tools::setAlign(elem, align);
    ui_tools::setAnchor(elem, anchor);
    return elem;
}

ui_lib::text::Info boldText(Font::Size size, uint32_t color) {
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = size;
    style.color = color;
    return style;
}

// A speech bubble at the bottom left of the parent, made the parent.
void pushBubble(const glm::vec2& size, const glm::vec2& pos) {
    UIElement* bubble = ui_lib::text_area::createTinted("Bubble", size, pos, kBubbleTint, kBubbleAlpha);
    bubble->setZOrder(20);
    ui_tools::pushParent(ui_tools::placeInParent(
        aligned(bubble, UIElement::Align::BottomLeft, UIElement::Anchor::BottomLeft)));
}

void placeTail() {
    UIElement* tail = ui_lib::image::create("tutorial_bubble_tail", {0.0f, 20.0f});
    tail->setAlpha(kBubbleAlpha, false);
    ui_tools::placeInParent(aligned(tail, UIElement::Align::TopLeft, UIElement::Anchor::TopRight));
}

} // namespace

void BuildWarbasePopup::_onShow() {
    PopupPage::_onShow();
    UIElement* root = getRoot();
    // The plain back layer darkens nothing.
    if (UIElement* back = root->getChild(kBackLayerName)) {
        if (UIPImage* image = back->getProp<UIPImage>())
            image->setColor(0xFF000000u);
        back->setAlpha(0.0f, false);
    }
    ui_tools::clearParents();
    ui_tools::pushParent(root);
    _createScreenBtn(true, [alive = getLivenessToken(), this] {
        if (!alive.expired())
            _onRefuse();
    });
    UIElement* content =
        ui_tools::placeInParent(ui_lib::empty::create("Content", glm::vec2(10.0f), glm::vec2(0.0f)));
    content->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    ui_tools::pushParent(content);

    UIElement* man = ui_lib::image::create("Man", "new_girl", glm::vec2(0.0f));
    man->setZOrder(2);
    ui_tools::placeInParent(aligned(man, UIElement::Align::BottomLeft, UIElement::Anchor::BottomLeft));
    UIElement* fade =
        ui_lib::glow::create("FadeVer", {1600.0f, 1600.0f}, {-740.0f, -621.0f}, 0xFFD7CBB6u, 0.5f);
    fade->setZOrder(1);
    ui_tools::placeInParent(aligned(fade, UIElement::Align::TopLeft, UIElement::Anchor::TopLeft));

    pushBubble({520.0f, 160.0f}, {350.0f, 10.0f});
    ui_tools::placeInParent(aligned(
        ui_lib::text::createLocalized("IDS_MODE_MAP_BUILD_BASE_GIRL", {500.0f, 0.0f},
                                      boldText(Font::Size::S22, kLineTextColor), {0.0f, 15.0f}, false),
        UIElement::Align::TopCenter, UIElement::Anchor::TopCenter));
    placeTail();
    UIElement* yes = ui_tools::placeInParent(ui_lib::button::create("ButtonYes", nullptr,
                                                                    [alive = getLivenessToken(), this] {
                                                                        if (!alive.expired())
                                                                            _onAgree();
                                                                    },
                                                                    {0.0f, 30.0f}));
    yes->getProp<UIPButton>()->setTouchPadding({165.0f, 90.0f});
    ui_lib::button::setText("IDS_MODE_MAP_BUILD_BASE_GIRL_YES", Font::Size::S17, yes, 2);
    ui_tools::popParent();
    ui_tools::popParent();
}

void BuildWarbasePopup::_onAgree() {
    // One request at a time: a second tap while the platform answers asks
    // nothing more.
    if (mAnswerListener.isRegistered(event::number(event::Id::PushRegistrationFinished)))
        return;
    PushNotificationsLogic* logic = PushNotificationsLogic::get();
    if (!logic || !logic->canRequestPermission()) {
        // Asked before, or push is off: the flow still hears an answer.
        notification::onPushRegisterCancelled();
        mGranted = true;
        _showAnswer();
        return;
    }
    logic->requestPermission();
    // After the logic's own handler, so its state is already set.
    mAnswerListener.regEvent<event::Id::PushRegistrationFinished>(
        [this](int) {
            const PushNotificationsLogic* asked = PushNotificationsLogic::get();
            mGranted = asked && asked->getAccessState() == PushNotificationsLogic::AccessState::Granted;
            _showAnswer();
        },
        true);
}

void BuildWarbasePopup::_onRefuse() {
    notification::onPushRegisterCancelled();
    mGranted = false;
    _showAnswer();
}

void BuildWarbasePopup::_showAnswer() {
    UIElement* root = getRoot();
    UIElement* content = root ? root->getChild("Content") : nullptr;
    if (!content) {
        TOLMAR_SOFT_ASSERT(!"content != nullptr");
        return;
    }
    if (UIElement* bubble = content->getChild("Bubble"))
        UIElement::destroyElement(bubble);
    // The question's refusal gives way: from now on a tap anywhere closes.
    if (UIElement* screenBtn = root->getChild("ScreenBtn"))
        UIElement::destroyElement(screenBtn);
    ui_tools::clearParents();
    _createScreenBtn(true, nullptr);
    ui_tools::pushParent(content);
    pushBubble({720.0f, 115.0f}, {310.0f, 10.0f});
    const ui_lib::text::Info line = boldText(Font::Size::S22, kLineTextColor);
    ui_tools::placeInParent(
        aligned(ui_lib::text::createLocalized(mGranted ? "IDS_MODE_MAP_BUILD_BASE_GIRL_AFTER_YES"
                                                       : "IDS_MODE_MAP_BUILD_BASE_GIRL_AFTER_NO",
                                              {680.0f, -1.0f}, line, {0.0f, 15.0f}, false),
                UIElement::Align::TopCenter, UIElement::Anchor::TopCenter));
    UIElement* rule = ui_lib::line::create({680.0f, 2.0f}, {0.0f, 53.0f}, 0x00D1BEACu, 1.0f);
    ui_tools::setAlign(rule, UIElement::Align::BottomCenter);
    ui_tools::placeInParent(rule);
    UIElement* hint =
        ui_lib::text::createLocalized("IDS_COMMON_TAP_ANYWHERE", {680.0f, -1.0f},
                                      boldText(Font::Size::S20, 0x0088603Au), {0.0f, 26.0f}, false);
    ui_tools::setAlign(hint, UIElement::Align::BottomCenter);
    ui_tools::placeInParent(hint);
    placeTail();
    ui_tools::clearParents();
}

} // namespace war_base::ui
