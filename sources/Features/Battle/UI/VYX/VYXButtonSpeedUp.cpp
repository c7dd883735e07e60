#include "sources/Features/Battle/UI/VYX/VYXButtonSpeedUp.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/VideoAds/Logics/RewardedLogics.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPTimer.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"

namespace battle::ui {

namespace {

namespace vyx_context = battle::api::vyx_current_battle_context;
using video_ads::api::VYXAdsLogic;

constexpr unsigned kCentreRight = 5;
constexpr unsigned kBottomRight = 8;
constexpr float kAdsButtonScale = 0.7f;
constexpr float kIconTextScale = 1.5f;

battle::api::Battlefield* battlefield() {
    return battle::api::Battlefield::getDefaultInstance();
}

void setIcon(UIElement* image, const char* material) {
    if (UIPImage* prop = image ? image->getProp<UIPImage>() : nullptr)
        prop->setMaterial(material, true);
}

int adState() {
    const VYXAdsLogic* ads = VYXAdsLogic::get();
    return ads ? ads->getShowState(VYXAdsLogic::AdsType::SpeedUp) : VYXAdsLogic::kNotAvailable;
}

} // namespace

VYXButtonSpeedUp::~VYXButtonSpeedUp() {
    mUnlockTimer.reset();
    mX4Timer.reset();
    mAdsCallback.reset();
}

void VYXButtonSpeedUp::_readRecord() {
    int until = 0;
    int x4 = 0;
    mState = vyx_context::getSpeedUpState(until, x4);
    mUnlockedUntil = until;
    mX4OfferAt = x4;
}

void VYXButtonSpeedUp::draw(UIElement* parent) {
    // Drawn before the record is read, the base sees the speed-up locked: every
    // battle starts at 1x, and a video or a tap raises it.
    ButtonSpeedUp::draw(parent);
    _readRecord();

    mAdsButton = ui_lib::button::create("SpeedupAdsBtn", ui_lib::button::Type::Normal,
                                        ui_lib::button::Color::Color1, [this] { _startAds(); }, {0.0f, 0.0f});
    mAdsButton->setAlignAndAnchor(kBottomRight, kBottomRight);
    mAdsButton->addChild(ui_lib::image::create("IconText", "button_icon_2x", {0.0f, 0.0f}, kIconTextScale));
    mAdsButton->addChild(ui_lib::image::create("vyx_icon_ads", {-60.0f, 0.0f}));
    mAdsButton->addChild(ui_lib::image::create("vyx_icon_speedup", {60.0f, 0.0f}));
    mAdsButton->scaleToSize(mAdsButton->getSize() * kAdsButtonScale, true);
    parent->addChild(mAdsButton);

    if (TOLMAR_SOFT_ASSERT(mButton2x)) {
        UIElement* band =
            ui_lib::text_area::createTinted("Background", {140.0f, 31.5f}, {0.0f, 0.0f}, 0xFF000000u, 0.5f);
        band->setZOrder(-1);
        band->setAlignAndAnchor(kCentreRight, kCentreRight);
        mButton2x->addChild(band);
    }
    _updateButtons();
    regEvent<game_event::Id::VideoAdReadinessChanged>([this] { _updateAdsButton(); });
}

void VYXButtonSpeedUp::_updateButtons() {
    if (mButton2x) {
        mButton2x->setPos({30.0f, 32.0f});
        mButton2x->setVisible(mState != 0);
    }
    if (mAdsButton) {
        mAdsButton->setPos(mState == 0 ? glm::vec2(14.0f, 11.0f) : glm::vec2(14.0f, 75.0f));
        if (mState == 0)
            setIcon(mAdsButton->getChild("IconText"), "button_icon_2x");
        else if (mState == 1)
            setIcon(mAdsButton->getChild("IconText"), "button_icon_4x");
    }
    _updateAdsButton();

    if (UIElement* band = mButton2x ? mButton2x->getChild("Background") : nullptr) {
        mUnlockTimer.reset();
        band->removeAllChildren(true);
        if (api_tools::isInFuture(mUnlockedUntil)) {
            ui_lib::text::Info style;
            style.font = Font::Name::TahomaBold;
            style.size = Font::Size::S20;
            UIElement* text = ui_lib::text::create("Text", "", {800.0f, -1.0f}, style, {-15.0f, 0.0f}, true);
            band->addChild(text);
            const int64_t until = mUnlockedUntil;
            text->getProp<UIPTimer>()->start([until] { return api_tools::getSecondsUntil(until); }, nullptr);
            mUnlockTimer = VantorTimer::createTimestamp(
                mUnlockedUntil, [this] { _onUnlockEnded(); }, "VYXSpeedUpUnlock");
        }
    }
    if (api_tools::isInFuture(mX4OfferAt))
        mX4Timer = VantorTimer::createTimestamp(
            mX4OfferAt, [this] { _updateAdsButton(); }, "VYXSpeedUpX4Offer");
}

void VYXButtonSpeedUp::_onUnlockEnded() {
    _readRecord();
    if (mState == 0)
        _applySpeed(mButton2x, 1.0f);
    _updateButtons();
}

void VYXButtonSpeedUp::_updateAdsButton() {
    if (!mAdsButton)
        return;
    const bool canShow = adState() == VYXAdsLogic::kCanShow;
    UIElement* icon = mAdsButton->getChild("IconText");
    switch (mState) {
    case 2:
        mAdsButton->setVisible(false);
        return;
    case 1:
        mAdsButton->setVisible(!api_tools::isInFuture(mX4OfferAt) && canShow);
        setIcon(icon, "button_icon_4x");
        break;
    default:
        mAdsButton->setVisible(canShow);
        setIcon(icon, "button_icon_2x");
        break;
    }
    if (icon)
        icon->setSize(icon->getSize() * (kIconTextScale * kAdsButtonScale));
}

void VYXButtonSpeedUp::_startAds() {
    mAdsCallback = std::make_shared<VideoCallback>([this](bool success, float) { _onAdsResult(success); });
    if (battle::api::Battlefield* field = battlefield())
        field->setPaused(true);
    vyx_context::watchAdsForUnlockSpeedUp(mAdsCallback, mState == 1 ? 4 : 2);
}

void VYXButtonSpeedUp::_onAdsResult(bool success) {
    if (success) {
        _readRecord();
        const float speed = mState == 1 ? 2.0f : mState == 2 ? 4.0f : 1.0f;
        _applySpeed(mButton2x, speed);
        _updateButtons();
    }
    if (battle::api::Battlefield* field = battlefield())
        field->setPaused(false);
    _updateAdsButton();
}

void VYXButtonSpeedUp::_switchSpeed(UIElement* button) {
    const battle::api::Battlefield* field = battlefield();
    const float current = field ? field->getSpeed() : 1.0f;
    float next = 2.0f;
    if (current > 1.5f)
        next = mState == 2 && current <= 2.5f ? 4.0f : 1.0f;
    _applySpeed(button, next);
}

} // namespace battle::ui
