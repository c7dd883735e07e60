#include "sources/Features/Battle/UI/battle_loading_veil.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScreenResizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPTouchWall.h"
#include "sources/Features/Battle/UI/battle_ui_lib.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <limits>

namespace battle::ui::lib {

LoadingVeil::LoadingVeil() : mAlive(std::make_shared<int>(0)) {}

LoadingVeil::~LoadingVeil() {
    clear();
}

UIElement* LoadingVeil::show(UIElement* root, const Look& look) {
    mLook = look;
    mVeil = ui_lib::empty::create(look.name, {10.0f, 10.0f}, {0.0f, 0.0f});
    mVeil->getProp<UIPScreenResizable>()->setMode(UIPScreenResizable::Screen, true);
    if (look.wall)
        mVeil->getProp<UIPTouchWall>();
    root->addChild(mVeil);
    UIElement* shade = ui_lib::image::create("glow_2", {0.0f, 0.0f}, 20.0f);
    shade->setAlpha(0.2f, false);
    shade->getProp<UIPImage>()->setColor(0xFF000000u);
    shade->setZOrder(1);
    mVeil->addChild(shade);
    UIElement* spinner = ui_lib::image::create(look.spinnerName, "unit_load", {0.0f, 0.0f});
    spinner->setZOrder(2);
    mVeil->addChild(spinner);
    UIElement* text = ui_lib::text::createLocalized(
        "Text", "IDS_BATTLE_REPLAY_LOADING", {800.0f, look.textHeight},
        hudTextStyle(Font::Size::S25, 0xFFFFFFFFu, look.textShadow), {0.0f, 60.0f}, true);
    text->setZOrder(3);
    mVeil->addChild(text);
    UIAffectorsWrapper::destroy(mSpin);
    mSpin = UIAffectorsWrapper::create(spinner, -1);
    if (mSpin) {
        // 30 degrees each 0.08 s, for as long as the veil stands.
        mSpin->addAffector(
            new TurnBaseRotateUIAffector(0.0f, std::numeric_limits<float>::max(), 0.08f, 30.0f));
        mSpin->finishCallback = [this, alive = std::weak_ptr<int>(mAlive)](UIAffectorsWrapper*) {
            if (!alive.expired())
                mSpin = nullptr;
        };
    }
    _fade(0.0f, 1.0f, look.fadeIn);
    return mVeil;
}

void LoadingVeil::lift() {
    if (mVeil)
        _fade(mVeil->getAlpha(), 0.0f, mLook.wall);
}

void LoadingVeil::clear() {
    UIAffectorsWrapper::destroy(mFade);
    UIAffectorsWrapper::destroy(mSpin);
    mVeil = nullptr;
}

void LoadingVeil::_fade(float from, float to, bool byFade) {
    UIAffectorsWrapper::destroy(mFade);
    // A walled veil gone from sight stops taking touches: what lies below is played.
    const bool hide = mLook.wall && to <= 0.0f;
    if (mLook.wall)
        mVeil->setVisible(true);
    mFade = UIAffectorsWrapper::create(mVeil, -1);
    if (!mFade) {
        if (hide)
            mVeil->setVisible(false);
        return;
    }
    mFade->addAffector(new AlphaUIAffector(true, byFade, TimeRange::Linear, 0.0f, 0.2f, from, to));
    mFade->finishCallback = [this, hide, alive = std::weak_ptr<int>(mAlive)](UIAffectorsWrapper*) {
        if (alive.expired())
            return;
        mFade = nullptr;
        if (hide && mVeil)
            mVeil->setVisible(false);
    };
}

} // namespace battle::ui::lib
