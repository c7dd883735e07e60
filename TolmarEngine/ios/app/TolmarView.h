// The engine view: starts the engine (start record, platform callbacks,
// app::init), drives each frame, keeps the engine updating for a while in the
// background, turns touches into the engine's touch record, and shows the
// "Please wait..." alert. Graphics hooks are answered by TolmarMTKView and
// TolmarGLView; what the view needs from its owner goes through its listener.
// Main thread only; one live view at a time (TolmarView::get).
#pragma once

#include "TolmarEngine/native/app.h"
#include "platform/kit/run_loop.h"
#include "platform/kit/services.h"
#include "platform/kit/text_input.h"
#include "platform/kit/view.h"
#include "platform/kit/view_controller.h"

#include <cstdint>
#include <memory>
#include <string>

class TolmarView : public kit::View, public kit::MailComposeDelegate, public kit::TextInputDelegate {
public:
    // What the view asks of its owner, which installs itself and detaches
    // before it goes.
    class Listener {
    public:
        virtual ~Listener() = default;
        // The controller the wait alert is presented on; null shows none.
        virtual kit::ViewController* alertPresenter() = 0;
        // The background run is over and the frame loop is still stopped, so
        // the run time held for it may be given back.
        virtual void onBackgroundRunEnded() = 0;
    };

    // initWithFrame: content scale = the screen's; becomes the live view.
    explicit TolmarView(kit::Rect frame);
    ~TolmarView() override;

    static TolmarView* get();
    // The bundle's data folder: the resource path with "data".
    static std::string getDataDir();
    // The installation's device id from the user defaults, made and stored
    // when missing or unusable.
    static std::string getDeviceId();

    void setListener(Listener* listener) { mListener = listener; }

    bool initEngine();
    void invalidate();
    void update();
    void drawFrame();
    void setDrawFrameDisabled(bool disabled) { mIsDrawFrameDisabled = disabled; }

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return mIsAnimating; }
    bool needBGRun() const;
    void stopBGRun();
    bool isInBackgroundRun() const { return mBGRunTimer != kit::RunLoop::kNoTimer; }

    void touchesBegan(const kit::TouchList& touches, const kit::TouchEvent& event) override;
    void touchesMoved(const kit::TouchList& touches, const kit::TouchEvent& event) override;
    void touchesEnded(const kit::TouchList& touches, const kit::TouchEvent& event) override;
    void touchesCancelled(const kit::TouchList& touches, const kit::TouchEvent& event) override;
    // One part of a touch record: at most 10 touches in enumeration order, in
    // pixels (points in `view` times the screen scale).
    static void convertTouchesToNativeCode(const kit::TouchList& touches, const kit::View* view,
                                           InputEvent::Touches& res);
    static void convertAllTouchesToNativeCode(const kit::TouchEvent& event, const kit::View* view,
                                              InputEvent::Touches& res);

    void showWaitAlert();
    void hideWaitAlert();
    void mailComposeControllerDidFinishWithResult(kit::MailComposeViewController& controller,
                                                  Result result) override;

    // Native text input: one field or view at a time (native_text_input.cpp).
    void addTextField(std::shared_ptr<kit::TextField> textField, std::shared_ptr<kit::TextView> textView,
                      int32_t maxLength, bool constrainedByRect, bool attachToKeyboard);
    // Closes the open input without a report; false when none is open.
    bool removeTextField();
    bool isTextFieldOpen() const { return mTextFieldSL || mTextFieldML; }
    void keyboardWillShow(const kit::KeyboardInfo& info);
    void textFieldDoneButton();
    void textFieldCancelButton();
    bool textInputShouldChange(kit::TextInput& input, kit::TextRange range,
                               const std::string& replacement) override;
    bool textInputShouldReturn(kit::TextInput& input) override;
    void textInputDidEndEditing(kit::TextInput& input) override;
    kit::TextField* textFieldSL() const { return mTextFieldSL.get(); }
    kit::Toolbar* textFieldSLToolbar() const { return mTextFieldSLToolbar.get(); }
    kit::TextView* textFieldML() const { return mTextFieldML.get(); }

    // Graphics hooks.
    // The back end: 0 OpenGL ES, 1 Metal, above 2 failure.
    virtual uint32_t onInitGraphics() { return 3; }
    virtual void onDestroyGraphics() {}
    virtual void startFrame() {}
    virtual void finishFrame() {}
    virtual void onStartAnimation() {}
    virtual void onStopAnimation() {}
    virtual void checkForContextLost() {}
    virtual bool createGraphicsContextForLoading() { return true; }
    virtual bool releaseGraphicsContextForLoading() { return true; }
    // In pixels.
    virtual kit::Size getDrawableSize();

protected:
    bool mIsAnimating = false;
    bool mIsDrawFrameDisabled = false;
    kit::RunLoop::TimerId mBGUpdateTimer = kit::RunLoop::kNoTimer;
    kit::RunLoop::TimerId mBGRunTimer = kit::RunLoop::kNoTimer;
    std::shared_ptr<kit::AlertController> mAlertVC;
    std::shared_ptr<kit::TextField> mTextFieldSL;
    std::shared_ptr<kit::Toolbar> mTextFieldSLToolbar;
    std::shared_ptr<kit::TextView> mTextFieldML;
    std::string mTextFieldInitialValue;
    int32_t mTextFieldMaxLength = 0;
    bool mTextFieldConstrainedByRect = false;
    kit::NotificationCenter::ObserverId mKeyboardObserver = 0;

private:
    Listener* mListener = nullptr;

    void sendTouches(uint32_t kind, const kit::TouchList& touches, const kit::TouchEvent& event);
    void fillStartRecord(app::InitParams& params);
    void clearBackgroundTimers();
};
