#include "sources/Features/Battle/View/BattleCommandersView.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/props/UIPHoledScreenFade.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cmath>

namespace battle::view {

namespace {

constexpr unsigned kCentre = 4;
constexpr uint32_t kFadeColour = 0xFF000000;
constexpr float kInvisibleAlpha = 0.001f;
constexpr const char* kHoleMaterial = "order_highlight";

glm::vec2 screenSize() {
    const Render* render = render::get();
    return render ? render->getScreenSize() : glm::vec2(0.0f);
}

} // namespace

BattleCommandersView::BattleCommandersView(UIElement* parent, BattlefieldView* battlefieldView)
    : mParent(parent), mScaleOf(std::make_shared<BattlefieldView*>(battlefieldView)) {
    const bool screenUnits = ui_tools::getNewElemFlag();
    ui_tools::setNewElemFlag(true);
    mFade = UIElement::create("Fade", true);
    mFade->setAlignAndAnchor(kCentre, kCentre);
    // The fade may outlive this view in its parent's tree; a resize then keeps its size.
    mFade->getProp<UIPScreenResizable>()->setCallback(
        [scaleOf = std::weak_ptr<BattlefieldView*>(mScaleOf)](UIElement* fade) {
            if (const std::shared_ptr<BattlefieldView*> view = scaleOf.lock())
                fade->setSize(screenSize() / (*view)->getScale());
        },
        true);
    mParent->addChild(mFade);
    mFade->setGlobalZOrder(kFadeZOrder);
    UIPHoledScreenFade* holed = mFade->getProp<UIPHoledScreenFade>();
    UIPImage* image = mFade->getProp<UIPImage>();
    image->setMaterial(holed->getFinalMaterial(), false);
    image->setColor(kFadeColour);
    mFade->setAlpha(0.0f, false);
    ui_tools::setNewElemFlag(screenUnits);
}

BattleCommandersView::~BattleCommandersView() {
    UIAffectorsWrapper::destroy(mFadeWrapper);
}

void BattleCommandersView::onSetPausedByOrder(bool paused, float /*time*/,
                                              const proxy::BattlefieldTranslator::Points& points) {
    if (!paused) {
        UIAffectorsWrapper::destroy(mFadeWrapper);
        const float alpha = mFade->getAlpha();
        if (std::fabs(alpha) >= kInvisibleAlpha)
            _startFade(alpha, 0.0f);
        return;
    }
    // With no battle left the order's pause is over already.
    const api::Battlefield* battlefield = api::Battlefield::findDefaultInstance();
    if (!battlefield || battlefield->getSpeedSetting() > kMaxShownSpeed)
        return;
    UIPHoledScreenFade* holed = mFade->getProp<UIPHoledScreenFade>();
    holed->clearHoles();
    const glm::vec2 half = screenSize() * 0.5f;
    for (const EventPoint& point : points)
        holed->addHole(kHoleMaterial, half + params::toView({point.x, point.y}), {kHoleWidth, kHoleHeight});
    _startFade(0.0f, kPausedAlpha);
}

bool BattleCommandersView::_startFade(float from, float to) {
    UIAffectorsWrapper::destroy(mFadeWrapper);
    mFadeWrapper = UIAffectorsWrapper::create(mFade, -1);
    if (!mFadeWrapper)
        return false;
    mFadeWrapper->addAffector(
        new AlphaUIAffector(false, false, TimeRange::Linear, 0.0f, kFadeTime, from, to));
    mFadeWrapper->finishCallback = [this](UIAffectorsWrapper*) { mFadeWrapper = nullptr; };
    return true;
}

} // namespace battle::view
