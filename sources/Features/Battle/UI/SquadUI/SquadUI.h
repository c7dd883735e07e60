// The interface drawn over one squad on the battlefield: its health bar, merge
// star, info panel, status icons, floating combat texts and the container other
// views put one element into. Main thread only; the squad view owns the object,
// the object owns its root element, health bar and icon sprites.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class Sprite;
class UIElement;

namespace battle::ui {

class BattleHealthBar;

class SquadUI {
public:
    // The battle modes the squad UI draws differently; every other mode is Other.
    enum class Mode { Other, QOR, VYX };

    // Where the squad stands in the view, as its owner works it out from the
    // battle position: the view position, the depth layer of that position
    // over kLayerBase and the depth factor of its y (not above 0 counts as 1).
    struct Placement {
        glm::vec2 position{0.0f};
        int layer = 0;
        float depthScale = 1.0f;
    };

    struct Icon {
        String name;
        Sprite* sprite = nullptr;
    };

    // The layer base the owner works `Placement::layer` out over.
    static constexpr int kLayerBase = 2000;
    static constexpr uint32_t kMaxIcons = 16;
    // The design unit: layout sizes given in it are multiplied by this (1463/2048).
    static constexpr float kUnit = 1463.0f / 2048.0f;

    SquadUI(gameAPI::Unit::Name name, Team team, gameAPI::Unit::Tier tier, unsigned level, unsigned mergeCount,
            Mode mode);
    ~SquadUI();
    SquadUI(const SquadUI&) = delete;
    SquadUI& operator=(const SquadUI&) = delete;

    // Destroys the icons, the health bar and the element tree; later calls that
    // need them do nothing. Floating texts already shown finish on their own.
    void release();
    void update(float dt);
    // Passed to every element below the root.
    void setAlpha(float alpha);

    void onMove(const Placement& placement);
    // Event 7: shows the root, both bars at the percent at once.
    void resetHealth(const BattleEvent& event);
    // Event 8: the front bar at once, the trailing bar catching up.
    void onHealthChanged(const BattleEvent& event);
    // Event 9: the heal text unless the silent flag is set.
    void onHeal(const BattleEvent& event);
    // Event 10: the damage text unless it rounds up to 0.
    void onDamage(const BattleEvent& event);
    // Event 6.
    void onMiss();
    // Event 11: the front bar's colour follows the squad's side.
    void onSideChanged(const BattleEvent& event);
    // Event 13: the status icons rebuilt from the effect records; none without a bar.
    void onModifiersChanged(const BattleEvent& event);
    // Event 16: the ability's name when the ability names are on.
    void onAbilityUsed(const BattleEvent& event);
    // Event 23.
    void onCommanderEnergy(const BattleEvent& event);
    // Event 18: the bar container over its siblings and the attention marker shown.
    void setHighlighted(const BattleEvent& event);
    void hideInfoPanel();
    // Replaces the content of "TankLandingContainer" by `element`.
    void setTankLandingContent(UIElement* element);

    UIElement* getRoot() const { return mRoot; }
    UIElement* getContainer() const { return mContainer; }
    BattleHealthBar* getHealthBar() const { return mHealthBar.get(); }
    const SimpleArray<Icon*, kMaxIcons>& getIcons() const { return mIcons; }
    glm::vec2 getPosition() const { return mPosition; }

    // The status icon material of an effect kind (the ability type matters for
    // one kind); null for a kind without an icon.
    static const char* getIconMaterial(int effectKind, int abilityType);
    // Config "battle" "show_ability_names_in_battle ", read once.
    static bool areAbilityNamesShown();

    // The floating text kinds: how a text fades and moves.
    enum class TextKind { Plain = 0, Critical = 1, Heal = 2, Miss = 3, Ability = 4, Energy = 5 };

private:
    void _buildContainer(gameAPI::Unit::Name name, gameAPI::Unit::Tier tier, unsigned level, unsigned mergeCount);
    void _buildInfoPanel(gameAPI::Unit::Name name, gameAPI::Unit::Tier tier, unsigned level);
    void _layoutIcons();
    void _placeRoot();
    void _showText(const char* text, uint32_t colour, int size, glm::vec2 offset, TextKind kind) const;
    static void _destroyIcon(Icon* icon);

    Mode mMode;
    float mIconSpacing = 47.0f;
    SimpleArray<Icon*, kMaxIcons> mIcons;
    glm::vec2 mPosition{0.0f};
    int mLayer = 0;
    Team mTeam;
    UIElement* mRoot = nullptr;
    UIElement* mContainer = nullptr;
    std::unique_ptr<BattleHealthBar> mHealthBar;
    float mLastScaleY = -1.0f;
    glm::vec2 mBarOffset{0.0f};
};

} // namespace battle::ui
