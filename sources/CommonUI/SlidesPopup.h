// The base of the story popups: slides shown full screen, each with a
// background, an optional image and title and a text, further texts on the
// same slide, advanced by a tap or by the autoskip timer, moving in and out
// sideways, closing after the last step. Subclasses supply the content and
// their own creators. Main thread only; the page manager owns the popup, the
// popup owns its running moves and timer.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UIAffectorsWrapper;

namespace iri {

class SlidesPopup : public PopupPage {
public:
    static constexpr float kOffscreenX = -1300.0f;
    static constexpr unsigned kGameConfig = 28;

    void _onClose() override;
    void _onShow() override;
    String _getBlurElementName() override { return String("slides_bg_color"); }

    virtual std::string _getSlideTitle(unsigned int slide) = 0;
    virtual std::string _getSlideText(unsigned int slide) = 0;
    virtual String _getSlideImage(unsigned int slide) = 0;
    virtual bool _isContentReady() = 0;
    // True when another step follows slide `slide`; `newSlide` (preset true)
    // turns false when that step is a further text on the same slide.
    virtual bool _hasNextStep(unsigned int slide, bool& newSlide) = 0;
    virtual bool _hasCloseButton() { return false; }
    // Called with each new "Slide" right after it joined the root.
    virtual void _onSlideCreated(UIElement* /*slide*/, UIElement* /*root*/) {}

    // The one entry for advancing: a tap and the autoskip timer.
    void _nextSlide();

    unsigned getSlideIndex() const { return mSlideIndex; }
    bool isMoving() const { return !mRunningMoves.empty(); }
    float getMoveDuration() const { return mMoveDuration; }
    bool isAutoSkipRunning() const { return mAutoSkipTimer.isActive(); }

private:
    void _showSlide();
    UIElement* _createSlide(unsigned int slide);
    UIElement* _createSlideText(unsigned int slide);
    void _hideSlide(std::function<void()> done, bool wholeSlide);
    void _showNewText();
    // Moves the element from `from` to `to`; false when no move can be had.
    bool _move(UIElement* element, const glm::vec2& from, const glm::vec2& to,
               std::function<void()> finished);
    void _restartAutoSkip();
    void _stopMoves();

    unsigned mSlideIndex = 0;
    Timer::Owner mAutoSkipTimer;
    std::vector<UIAffectorsWrapper*> mRunningMoves;
    float mMoveDuration = 0.0f;
};

} // namespace iri
