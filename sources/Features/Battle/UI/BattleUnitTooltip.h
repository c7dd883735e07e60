// The unit tooltip of the battle pages: a unit's name and level, power, type
// and its hint, and an icon per open ability or aura slot, whose tap opens a
// side panel with the ability's name, level and description. One instance,
// reached through the static operations. Main thread only; the tooltip's
// elements belong to the page's tree under its root, the instance to this
// module.
#pragma once

#include "sources/CommonApi/Units/AbilityCommon.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <glm/vec2.hpp>

#include <vector>

class UIElement;
struct InputEvent;

namespace battle::ui {

class BattleUnitTooltip {
public:
    // Which side of the point the body takes.
    enum class Align { Above = 0, Below = 1 };

    struct AuraIcon {
        gameAPI::Unit::AuraType aura;
        unsigned level = 0;
        UIElement* icon = nullptr;
    };
    struct AbilityIcon {
        gameAPI::AbilityType ability{};
        unsigned level = 0;
        UIElement* icon = nullptr;
    };

    // Makes the instance under `parent`; a null parent makes none.
    static void create(UIElement* parent);
    static void destroy();
    // Rebuilds the tooltip of the unit and shows it at the screen point.
    static void show(battle::Team side, const gameAPI::Unit& unit, const glm::vec2& point);
    static void hide();
    // True when one of the tooltip's elements took the touch.
    static bool onTouch(InputEvent& touch);

    // The instance's root, or null without one.
    static UIElement* getRoot();
    static const BattleUnitTooltip* get();
    const std::vector<AuraIcon>& getAuraIcons() const { return mAuraIcons; }
    const std::vector<AbilityIcon>& getAbilityIcons() const { return mAbilityIcons; }

private:
    explicit BattleUnitTooltip(UIElement* parent);
    ~BattleUnitTooltip();

    void _show(battle::Team side, const gameAPI::Unit& unit, const glm::vec2& point);
    void _clear();
    UIElement* _createUnitTooltip(battle::Team side, const gameAPI::Unit& unit, Align align);
    void _onAuraClick(battle::Team side, UIElement* icon);
    void _onAbilityClick(battle::Team side, UIElement* icon);
    void _showSidePanel(UIElement* panel);
    UIElement* _createAbilityContent(battle::Team side, gameAPI::AbilityType ability,
                                     gameAPI::Unit::AuraType aura, unsigned level);

    UIElement* mRoot = nullptr;
    std::vector<AuraIcon> mAuraIcons;
    std::vector<AbilityIcon> mAbilityIcons;
};

} // namespace battle::ui
