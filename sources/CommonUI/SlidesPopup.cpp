#include "sources/CommonUI/SlidesPopup.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"

#include <cmath>
#include <cstdio>

namespace iri {
namespace slides_popup {
namespace {

constexpr int kGerman = 2;

// Seconds from the game config; missing, and values that are no finite
// number (which would never let a move or an interval end), read as 0.
float gameConfigSeconds(const char* path) {
    const float value = plist::Elem(config::get(SlidesPopup::kGameConfig)).getElemByPath(path).getFloat(0.0f);
    return std::isfinite(value) ? value : 0.0f;
}

ui_lib::text::Info slideTextStyle(Font::Size size) {
    ui_lib::text::Info style;
    style.size = size;
    style.color = 0xFF000000u;
    if (localization::getLanguage() == kGerman) {
        style.font = Font::Name::CourierNewBold;
    } else {
        style.font = Font::Name::B52;
        style.lineLayout = 50;
    }
    return style;
}

// An image at its natural size times `scale`.
UIElement* image(const char* name, const char* material, float scale) {
    UIElement* elem = ui_lib::image::create(name, material, glm::vec2(0.0f), scale);
    return elem;
}

} // namespace
} // namespace slides_popup

void SlidesPopup::_onShow() {
    using namespace slides_popup;
    PopupPage::_onShow();
    mMoveDuration = gameConfigSeconds("slides.slides_anim_duration") * 0.5f;
    UIElement* root = getRoot();

    UIElement* button =
        ui_tools::createElem("Button", 1, root, UIElement::Align::Center, UIElement::Anchor::Center);
    button->setZOrder(0);
    button->getProp<UIPButton>()->setClickCallback([alive = getLivenessToken(), this] {
        if (!alive.expired())
            _nextSlide();
    });
    button->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);

    UIElement* mask = image("Mask", "slides_mask", 2.0f);
    mask->setZOrder(100);
    // A frame over the slide whose inside lets the slide and its text through.
    mask->getProp<UIPOverlay>();
    root->addChild(mask);
    const float maskWidth = mask->getSize().x;
    UIElement* maskBack = image("MaskBG", "_white_4x4_", 1.0f);
    maskBack->getProp<UIPImage>()->setColor(0xFF000000u);
    maskBack->setZOrder(99);
    maskBack->setAlignAndAnchor(UIElement::Align::Center, UIElement::Anchor::CenterRight);
    maskBack->setPos(glm::vec2(-maskWidth / 2.0f, 0.0f));
    mask->addChild(maskBack);
    UIPScreenResizable* strip = maskBack->getProp<UIPScreenResizable>();
    strip->setCallback(
        [maskWidth](UIElement* elem) {
            const glm::vec2 screen = UIElement::getScreen()->getSize();
            elem->setSize(glm::vec2(screen.x / 2.0f - maskWidth / 2.0f + 1.0f, screen.y));
        },
        true);

    UIElement* hand = image("Image", "slide_hand", 1.0f);
    hand->setAlign(UIElement::Align::BottomRight);
    hand->setPos(glm::vec2(40.0f, 40.0f));
    hand->setZOrder(20);
    root->addChild(hand);

    if (_isContentReady()) {
        mSlideIndex = 1;
        _showSlide();
    }
    if (_hasCloseButton()) {
        UIElement* close = ui_lib::button::createIcon(
            "CloseBtn", ui_lib::button::Color::Color4, "button_icon_close_2",
            [alive = getLivenessToken(), this] {
                if (!alive.expired())
                    PopupPage::close();
            },
            glm::vec2(34.0f, 32.0f), false);
        close->setAlign(UIElement::Align::TopRight);
        close->setZOrder(20);
        root->addChild(close);
    }
}

void SlidesPopup::_showSlide() {
    UIElement* slide = _createSlide(mSlideIndex);
    slide->setZOrder(1);
    getRoot()->addChild(slide);
    _onSlideCreated(slide, getRoot());
    if (mSlideIndex >= 2)
        _move(slide, glm::vec2(kOffscreenX, 0.0f), glm::vec2(0.0f), nullptr);
    _restartAutoSkip();
}

UIElement* SlidesPopup::_createSlide(unsigned int slide) {
    using namespace slides_popup;
    UIElement* elem = image("Slide", "slides_bg", 2.0f);
    const String picture = _getSlideImage(slide);
    if (!picture.empty()) {
        UIElement* shown = image("Image", picture.data(), 1.0f);
        shown->setPos(glm::vec2(-1.0f, -64.0f));
        elem->addChild(shown);
    }
    const std::string title = _getSlideTitle(slide);
    if (!title.empty()) {
        if (UIElement* text =
                ui_lib::text::create("Text", title.c_str(), glm::vec2(730.0f, -1.0f),
                                     slideTextStyle(Font::Size::S20), glm::vec2(0.0f, -258.0f), false))
            elem->addChild(text);
    }
    elem->addChild(_createSlideText(slide));
    return elem;
}

UIElement* SlidesPopup::_createSlideText(unsigned int slide) {
    using namespace slides_popup;
    UIElement* holder = ui_lib::empty::create("SlideText", glm::vec2(10.0f), glm::vec2(0.0f));
    const std::string text = _getSlideText(slide);
    if (text.empty())
        return holder;
    ui_lib::text::Info style;
    glm::vec2 box(730.0f, 100.0f);
    glm::vec2 pos(0.0f);
    if (!_getSlideTitle(slide).empty()) {
        style = slideTextStyle(Font::Size::S46);
    } else if (!_getSlideImage(slide).empty()) {
        style = slideTextStyle(Font::Size::S20);
        pos = glm::vec2(0.0f, 225.0f);
    } else {
        style = slideTextStyle(Font::Size::S20);
        style.lineAlignment = 1;
        box = glm::vec2(730.0f, 540.0f);
    }
    if (UIElement* shown = ui_lib::text::create("Text", text.c_str(), box, style, pos, false))
        holder->addChild(shown);
    return holder;
}

void SlidesPopup::_nextSlide() {
    if (!mRunningMoves.empty())
        return;
    bool newSlide = true;
    if (!_hasNextStep(mSlideIndex, newSlide)) {
        PopupPage::close();
        return;
    }
    if (newSlide)
        ++mSlideIndex;
    _hideSlide(
        [this, newSlide] {
            if (newSlide)
                _showSlide();
            else
                _showNewText();
        },
        newSlide);
}

void SlidesPopup::_hideSlide(std::function<void()> done, bool wholeSlide) {
    char path[64];
    std::snprintf(path, sizeof(path), "%s.%s", "Slide", "SlideText");
    UIElement* elem = wholeSlide ? getRoot()->getChild("Slide") : getRoot()->getChildByPath(path);
    if (elem && _move(elem, glm::vec2(0.0f), glm::vec2(kOffscreenX, 0.0f), [elem, done] {
            elem->destroy();
            done();
        }))
        return;
    if (elem)
        elem->destroy();
    done();
}

void SlidesPopup::_showNewText() {
    UIElement* slide = getRoot()->getChild("Slide");
    if (!slide)
        return;
    UIElement* text = _createSlideText(mSlideIndex);
    text->setZOrder(1);
    slide->addChild(text);
    _move(text, glm::vec2(kOffscreenX, 0.0f), glm::vec2(0.0f), nullptr);
    _restartAutoSkip();
}

bool SlidesPopup::_move(UIElement* element, const glm::vec2& from, const glm::vec2& to,
                        std::function<void()> finished) {
    UIAffectorsWrapper* move = UIAffectorsWrapper::create(element, -1);
    if (!move)
        return false;
    move->addAffector(new PositionUIAffector(from, to, true, 0, 0.0f, mMoveDuration));
    move->finishCallback = [alive = getLivenessToken(), this, finished](UIAffectorsWrapper*) {
        if (alive.expired())
            return;
        mRunningMoves.clear();
        if (finished)
            finished();
    };
    mRunningMoves.push_back(move);
    return true;
}

void SlidesPopup::_restartAutoSkip() {
    const float interval = slides_popup::gameConfigSeconds("slides.slides_autoskip_cd");
    // No interval means no autoskip rather than a step every frame.
    if (interval <= 0.0f) {
        mAutoSkipTimer.reset();
        return;
    }
    mAutoSkipTimer = VantorTimer::create(
        [alive = getLivenessToken(), this] {
            if (!alive.expired())
                _nextSlide();
        },
        false, "", interval);
}

void SlidesPopup::_stopMoves() {
    for (UIAffectorsWrapper*& move : mRunningMoves)
        UIAffectorsWrapper::destroy(move);
    mRunningMoves.clear();
}

void SlidesPopup::_onClose() {
    _stopMoves();
    mAutoSkipTimer.reset();
    PopupPage::_onClose();
}

} // namespace iri
