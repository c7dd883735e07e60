#include "TolmarEngine/ios/app/TolmarView.h"

#include "TolmarEngine/ios/app/native_text_input.h"
#include "TolmarEngine/ios/app/platform_callbacks.h"
#include "TolmarEngine/ios/app/redaction.h"
#include "TolmarEngine/ios/services/GameCenter.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/TextureLoader.h"
#include "TolmarEngine/native/platform.h"
#include "platform/kit/clock.h"
#include "platform/kit/screen.h"
#include "platform/kit/storage.h"
#include "platform/kit/user_defaults.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kDeviceIdKey = "tolmar_device_udid_new";
constexpr size_t kDeviceIdField = 64;
constexpr double kBackgroundUpdateInterval = 0.05;

TolmarView* gInstance = nullptr;
// The previous update's time; the first update gets the time since program load.
double gPreviousUpdateTime = kit::absoluteTime();

// An ASCII text that fits the zero-terminated field.
template <size_t N> bool copyAscii(char (&field)[N], const std::string& text) {
    if (text.size() >= N)
        return false;
    for (unsigned char c : text)
        if (c == 0 || c > 0x7F)
            return false;
    std::memcpy(field, text.c_str(), text.size() + 1);
    return true;
}

// A stored id is 1 to 63 ASCII characters, zero-terminated within its whole
// field: a shorter value was cut, and the id it starts with may be too.
std::optional<std::string> usableDeviceId(const std::vector<uint8_t>& data) {
    if (data.size() < kDeviceIdField)
        return std::nullopt;
    const auto fieldEnd = data.begin() + static_cast<long>(kDeviceIdField);
    const auto end = std::find(data.begin(), fieldEnd, 0);
    if (end == data.begin() || end == fieldEnd)
        return std::nullopt;
    std::string id(data.begin(), end);
    for (unsigned char c : id)
        if (c > 0x7F)
            return std::nullopt;
    return id;
}

} // namespace

TolmarView::TolmarView(kit::Rect frame) : kit::View(frame) {
    TOLMAR_ASSERT(!gInstance);
    contentScaleFactor = kit::Screen::main().scale();
    gInstance = this;
}

TolmarView::~TolmarView() {
    removeTextField();
    clearBackgroundTimers();
    if (gInstance == this)
        gInstance = nullptr;
}

TolmarView* TolmarView::get() {
    return gInstance;
}

std::string TolmarView::getDataDir() {
    return kit::Bundle::main().resourcePath() + "/data";
}

std::string TolmarView::getDeviceId() {
    kit::UserDefaults& defaults = kit::UserDefaults::standard();
    const auto stored = defaults.dataForKey(kDeviceIdKey);
    if (stored && !stored->empty()) {
        if (auto id = usableDeviceId(*stored))
            return *id;
        LOG_WARNING("Stored device ID is not usable, generate new...\n");
    } else {
        LOG_INFO("No device ID found, generate new...!!!\n");
    }
    const std::string id = kit::uuidString();
    std::vector<uint8_t> field(kDeviceIdField, 0);
    std::copy(id.begin(), id.end(), field.begin());
    defaults.setData(kDeviceIdKey, std::move(field));
    defaults.synchronize();
    return id;
}

kit::Size TolmarView::getDrawableSize() {
    const kit::Rect bounds = kit::Screen::main().bounds();
    const double scale = kit::Screen::main().scale();
    return {static_cast<float>(bounds.size.width * scale), static_cast<float>(bounds.size.height * scale)};
}

void TolmarView::fillStartRecord(app::InitParams& params) {
    const double s = kit::Screen::main().scale();
    const kit::Size b = kit::Screen::main().bounds().size;
    const kit::Size drawable = getDrawableSize();
    const double d = kit::Device::current().userInterfaceIdiom() == kit::Idiom::Pad ? 768 : 640;

    params.uiScale =
        std::min(static_cast<float>(drawable.width * (1.0 / 1024)), static_cast<float>(drawable.height / d));
    params.screenScale = static_cast<float>(s);
    const float pw = static_cast<float>(b.width * s);
    const float ph = static_cast<float>(b.height * s);
    params.touchScale = 1.0f / std::min(pw * (1.0f / 1024), ph / static_cast<float>(d));
    const auto iw = static_cast<uint32_t>(b.width * s);
    const auto ih = static_cast<uint32_t>(b.height * s);
    params.screenMaxSide = std::max(iw, ih);
    params.screenMinSide = std::min(iw, ih);
}

bool TolmarView::initEngine() {
    app::InitParams params;
    params.renderBackend = onInitGraphics();
    if (params.renderBackend > 2) {
        TOLMAR_SOFT_ASSERT(!"Fail to init graphics subsystem!");
        return false;
    }

    const std::string documents = kit::documentsDirectory();
    const bool res1 = copyAscii(params.dataPath, getDataDir());
    const bool res2 = copyAscii(params.documentsPath, documents);
    const bool res3 = copyAscii(params.cachePath, kit::cachesDirectory());
    const bool res4 = copyAscii(params.persistentPath, documents);

    const std::string deviceId = getDeviceId();
    LOG_INFO("Tolmar Device UID is\n'%s'\n", shell_text::redacted(deviceId).c_str());
    const bool res5 = copyAscii(params.deviceId, deviceId);
    LOG_INFO("Tolmar Advertising UID is\n'%s'\n", "");
    const bool res6 = copyAscii(params.advertisingId, "");
    TOLMAR_ASSERT(res1 && res2 && res3 && res4 && res5 && res6);

    fillStartRecord(params);
    mIsAnimating = false;
    mIsDrawFrameDisabled = false;

    platform_callbacks::install();
    GameCenter::setupCallbacks();
    app::init(&params);
    TextureLoader::setDefaultExtension(".pvrtc");
    LOG_INFO("IDFV: %s\n", kit::Device::current().identifierForVendor().c_str());
    return true;
}

void TolmarView::invalidate() {
    if (!gInstance)
        return;
    platform_callbacks::releaseNetworkMonitor();
    // An edit still open would report to an engine that is gone.
    native_text_input::stopTextEdit();
    clearBackgroundTimers();
    // The engine may not have started yet (the start waits for consent).
    if (app::getInitCount() != 0)
        app::shutdown();
    onDestroyGraphics();
    gInstance = nullptr;
}

void TolmarView::update() {
    const double now = kit::absoluteTime();
    app::update(static_cast<float>(now - gPreviousUpdateTime));
    gPreviousUpdateTime = now;
}

void TolmarView::drawFrame() {
    if (mIsDrawFrameDisabled) {
        update();
        return;
    }
    startFrame();
    update();
    app::draw();
    finishFrame();
}

void TolmarView::startAnimation() {
    if (mIsAnimating)
        return;
    onStartAnimation();
    mIsAnimating = true;
    clearBackgroundTimers();
}

void TolmarView::stopAnimation() {
    if (!mIsAnimating)
        return;
    onStopAnimation();
    mIsAnimating = false;
    const auto seconds = static_cast<long>(platform::getBackgroundRunTime());
    if (mBGRunTimer != kit::RunLoop::kNoTimer || seconds < 1)
        return;
    kit::RunLoop& loop = kit::RunLoop::main();
    mBGRunTimer = loop.schedule(static_cast<double>(seconds), [this] { stopBGRun(); });
    mBGUpdateTimer = loop.schedule(
        kBackgroundUpdateInterval, [this] { update(); }, kBackgroundUpdateInterval);
}

bool TolmarView::needBGRun() const {
    return platform::getBackgroundRunTime() > 0;
}

void TolmarView::stopBGRun() {
    if (!mIsAnimating && mListener)
        mListener->onBackgroundRunEnded();
    clearBackgroundTimers();
}

void TolmarView::clearBackgroundTimers() {
    kit::RunLoop::main().cancel(mBGUpdateTimer);
    kit::RunLoop::main().cancel(mBGRunTimer);
    mBGUpdateTimer = kit::RunLoop::kNoTimer;
    mBGRunTimer = kit::RunLoop::kNoTimer;
}

void TolmarView::convertTouchesToNativeCode(const kit::TouchList& touches, const kit::View* view,
                                            InputEvent::Touches& res) {
    const double scale = kit::Screen::main().scale();
    res.count = 0;
    for (const kit::Touch* touch : touches) {
        if (res.count == InputEvent::kMaxTouches)
            break;
        const kit::Point p = touch->locationInView(view);
        const kit::Point q = touch->previousLocationInView(view);
        res.positions[res.count] = {static_cast<float>(p.x * scale), static_cast<float>(p.y * scale)};
        res.previousPositions[res.count] = {static_cast<float>(q.x * scale), static_cast<float>(q.y * scale)};
        ++res.count;
    }
}

void TolmarView::convertAllTouchesToNativeCode(const kit::TouchEvent& event, const kit::View* view,
                                               InputEvent::Touches& res) {
    convertTouchesToNativeCode(event.allTouches, view, res);
}

void TolmarView::sendTouches(uint32_t kind, const kit::TouchList& touches, const kit::TouchEvent& event) {
    InputEvent record;
    std::memset(&record, 0, sizeof record);
    record.kind = kind;
    convertTouchesToNativeCode(touches, this, record.changed);
    convertAllTouchesToNativeCode(event, this, record.all);
    app::onTouches(&record);
}

// A touch while a native input is open only ends that edit.
void TolmarView::touchesBegan(const kit::TouchList& touches, const kit::TouchEvent& event) {
    if (mTextFieldSL || mTextFieldML) {
        if (mTextFieldSL)
            mTextFieldSL->resignFirstResponder();
        else
            mTextFieldML->resignFirstResponder();
        return;
    }
    kit::View::touchesBegan(touches, event);
    sendTouches(0, touches, event);
}

void TolmarView::touchesMoved(const kit::TouchList& touches, const kit::TouchEvent& event) {
    kit::View::touchesMoved(touches, event);
    sendTouches(1, touches, event);
}

void TolmarView::touchesEnded(const kit::TouchList& touches, const kit::TouchEvent& event) {
    kit::View::touchesEnded(touches, event);
    sendTouches(2, touches, event);
}

// A cancelled gesture ends like a lifted finger, so nothing stays pressed.
void TolmarView::touchesCancelled(const kit::TouchList& touches, const kit::TouchEvent& event) {
    kit::View::touchesCancelled(touches, event);
    sendTouches(2, touches, event);
}

void TolmarView::showWaitAlert() {
    hideWaitAlert();
    kit::ViewController* presenter = mListener ? mListener->alertPresenter() : nullptr;
    if (!presenter)
        return;
    mAlertVC = std::make_shared<kit::AlertController>("", "Please wait...");
    presenter->presentViewController(mAlertVC, true);
}

void TolmarView::hideWaitAlert() {
    if (kit::ViewController* presenter = mListener ? mListener->alertPresenter() : nullptr)
        presenter->dismissViewControllerAnimated(true);
    mAlertVC.reset();
}

void TolmarView::mailComposeControllerDidFinishWithResult(kit::MailComposeViewController& controller,
                                                          Result) {
    controller.dismissViewControllerAnimated(true);
}
