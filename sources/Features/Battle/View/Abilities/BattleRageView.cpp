#include "sources/Features/Battle/View/Abilities/BattleRageView.h"

#include "TolmarEngine/native/common/localization.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPImageAnim.h"
#include "sources/Features/Battle/View/Abilities/ability_anchors.h"
#include "sources/Features/Battle/View/Abilities/ability_staging.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>

namespace battle::view {

using gameAPI::AbilityType;

void ability_anchors::battleRageView() {}

namespace {

// The queue the announcement's affectors run on.
constexpr int kAffectorQueue = 19;
constexpr unsigned kWhite = 0xFFFFFFFFu;
constexpr const char* kFont = "Tahoma-Bold";

struct Streak {
    const char* title;
    const char* sound;
};
// By the count less one; the last row stands for every longer streak.
constexpr Streak kStreaks[] = {
    {"IDS_BATTLE_FIRST_BLOOD", "Ability_First_Blood"},   {"IDS_BATTLE_DOUBLE_KILL", "Ability_Double_Kill"},
    {"IDS_BATTLE_TRIPLE_KILL", "Ability_Triple_Kill"},   {"IDS_BATTLE_QUAD_KILL", "Ability_Quad_Kill"},
    {"IDS_BATTLE_PENTA_KILL", "Ability_Penta_Kill"},     {"IDS_BATTLE_RAMPAGE", "Ability_Rampage"},
    {"IDS_BATTLE_ANNIHILATION", "Ability_Annihilation"},
};

const AbilityViewRegistrator gJoined{AbilityType::BattleRage, staging::viewClass<BattleRageView>()};

// The UI-wide new-element flag, off while the announcement is built and
// back as it was on every way out.
class NewElemFlagOff {
public:
    NewElemFlagOff() : mSaved(ui_tools::getNewElemFlag()) { ui_tools::setNewElemFlag(false); }
    ~NewElemFlagOff() { ui_tools::setNewElemFlag(mSaved); }
    NewElemFlagOff(const NewElemFlagOff&) = delete;
    NewElemFlagOff& operator=(const NewElemFlagOff&) = delete;

private:
    bool mSaved;
};

UIElement* child(const char* name, UIElement* parent, glm::vec2 position) {
    UIElement* element =
        ui_tools::createElem(name, 0, parent, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    element->setPos(position);
    return element;
}

UIAffectorsWrapper::UIAffector* alpha(float start, float end, float from, float to) {
    return new AlphaUIAffector(false, false, 1, start, end, from, to);
}

UIAffectorsWrapper::UIAffector* scale(float start, float end, float from, float to) {
    return new ScaleUIAffector(true, 1, false, start, end, from, to);
}

// Without a wrapper from the pool the element keeps its plain state.
void animate(UIElement* element, std::initializer_list<UIAffectorsWrapper::UIAffector*> affectors) {
    UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, kAffectorQueue);
    for (UIAffectorsWrapper::UIAffector* affector : affectors) {
        if (wrapper)
            wrapper->addAffector(affector);
        else
            affector->release();
    }
}

} // namespace

BattleRageView::~BattleRageView() = default;

AbilityType BattleRageView::getAbilityType() const {
    return AbilityType::BattleRage;
}

const std::vector<EffectDescription>& BattleRageView::getEffectDescs() {
    static const std::vector<EffectDescription> none;
    return none;
}

void BattleRageView::_onLastHit(const battle::BattleEvent& event) {
    const NewElemFlagOff flagOff;
    const int before = mCount++;
    SquadView* squad = staging::findTarget(event.get<int32_t>(16));
    if (!squad || squad->isDead())
        return;
    const Streak& streak = kStreaks[std::min<size_t>(size_t(mCount - 1), std::size(kStreaks) - 1)];

    UIElement* root =
        ui_tools::createElem("o", 20, nullptr, ui_tools::getDefaultAlign(), ui_tools::getDefaultAnchor());
    mStrokeAnim = AnimDescription::get("paintstroke_anim");
    const unsigned variant = mStrokeAnim->getRandomAnim();
    if (variant == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid anim!", "paintstroke_anim");
        root->destroy();
        return;
    }
    UIElement* stroke = child("stroke", root, {0.0f, -50.0f});
    stroke->getProp<UIPImageAnim>()->play(int(variant), true);
    animate(stroke, {alpha(1.5f, 2.0f, 1.0f, 0.0f)});

    UIElement* title = child("title", root, {0.0f, -60.0f});
    ui_tools::createText(title, localization::getString(streak.title, streak.title), 24, {400.0f, 100.0f},
                         kWhite, 1, kFont, 0);
    animate(title, {scale(0.0f, 0.3f, before == 0 ? 1.5f : 1.2f, 1.0f), alpha(0.0f, 0.3f, 0.0f, 1.0f),
                    alpha(1.5f, 2.0f, 1.0f, 0.0f)});
    _playSFX(streak.sound, 0.0f);

    UIElement* glow = child("glow", root, {0.0f, -55.0f});
    glow->setSize({285.5f, 145.5f});
    glow->setAlpha(0.0f, false);
    UIPImage* glowImage = glow->getProp<UIPImage>();
    glowImage->setMaterial("glow");
    glowImage->setColor(0xFFFF4D00u);
    glowImage->setAdditive(true);
    animate(glow, {alpha(0.3f, 0.3f, 0.0f, 0.5f), alpha(0.3f, 1.3f, 0.5f, 0.0f)});

    UIElement* badge = child("badge", root, {0.0f, 30.0f});
    badge->getProp<UIPImage>()->setMaterial("finishing_bkg", true);
    child("skull", badge, {-10.0f, 0.0f})->getProp<UIPImage>()->setMaterial("finishing_skull", true);
    char count[16];
    std::snprintf(count, sizeof(count), "x%u", unsigned(mCount));
    ui_tools::createText(child("count", badge, {10.0f, 0.0f}), count, 18, badge->getSize(), kWhite, 1, kFont,
                         0);
    animate(badge, {scale(0.3f, 0.5f, 1.0f, 1.2f), scale(0.5f, 0.65f, 1.2f, 1.0f)});

    squad->addUIElement(root);
}

} // namespace battle::view
