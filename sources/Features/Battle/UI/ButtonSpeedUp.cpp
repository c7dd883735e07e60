#include "sources/Features/Battle/UI/ButtonSpeedUp.h"

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/battle_ui_settings.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>
#include <cmath>

namespace battle::ui {

namespace {

constexpr const char* kSavedSpeed = "battle_speed";
// Right and bottom of the parent.
constexpr unsigned kAlignRightBottom = 8;

// The icon's step: 4 above 2.5, 2 above 1.5, else 1.
unsigned iconStep(float speed) {
    return speed > 2.5f ? 4u : speed > 1.5f ? 2u : 1u;
}

void setBattleSpeed(float speed) {
    if (battle::api::Battlefield* battlefield = battle::api::Battlefield::getDefaultInstance())
        battlefield->setSpeed(true, true, speed);
}

} // namespace

float ButtonSpeedUp::usableSpeed(float saved, bool allow4x) {
    if (!std::isfinite(saved) || saved < 1.0f)
        return 1.0f;
    return std::min(saved, allow4x ? 4.0f : 2.0f);
}

void ButtonSpeedUp::draw(UIElement* parent) {
    mButton2x = ui_lib::button::createIcon(
        "2xBtn", ui_lib::button::Color::Color5, "button_icon_2x",
        [this] {
            if (isUnlocked())
                _switchSpeed(mButton2x);
            else
                InGameNotification::show(ui_tools::localize("IDS_BATTLE_SPEEDUP_WARNING"),
                                         "button_icon_shop_common");
        },
        {34.0f, 32.0f}, false);
    mButton2x->setAlign(kAlignRightBottom);
    mButton2x->setSize(mButton2x->getSize() * getIconScale());
    parent->addChild(mButton2x);

    float speed = 1.0f;
    if (isUnlocked())
        speed = usableSpeed(settings::readFloat(kSavedSpeed, 1.0f), mAllow4x);
    _applySpeed(mButton2x, speed);
}

bool ButtonSpeedUp::isUnlocked() {
    gameAPI::AttackingFeature* feature = battle::api::BattleContext::get()->getFeature();
    if (feature && feature->canSpeedUpBattle())
        return true;
    return settings::isOpenByCampaign("battle_accelerate", "campaign_requirement_for_accelerate", false);
}

void ButtonSpeedUp::_switchSpeed(UIElement* button) {
    battle::api::Battlefield* battlefield = battle::api::Battlefield::getDefaultInstance();
    const float current = battlefield ? battlefield->getSpeed() : 1.0f;
    float next = 1.0f;
    if (current <= 1.5f)
        next = 2.0f;
    else if (current <= 2.5f && mAllow4x)
        next = 4.0f;
    _applySpeed(button, next);
}

void ButtonSpeedUp::_applySpeed(UIElement* button, float speed) {
    setBattleSpeed(speed);
    if (!TOLMAR_SOFT_ASSERT(button != nullptr))
        return;
    if (UIElement* icon = button->getChild("Icon")) {
        icon->destroy();
        const String image("button_icon_%ux", iconStep(speed));
        UIElement* fresh = ui_lib::image::create("Icon", image.data(), {0.0f, -1.0f}, getIconScale());
        fresh->getProp<UIPImage>()->setNearestFilter(true);
        button->addChild(fresh);
    }
    settings::writeFloat(kSavedSpeed, speed);
}

} // namespace battle::ui
