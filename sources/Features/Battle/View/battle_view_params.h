// The battle view's shared parameters: the mode being drawn, battle and view
// coordinates, field size, depth layers, drawing scales and per-unit tables.
// Main thread only; the cached values live until `reset` (the wide-screen
// flag for the program's life).
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/View/Units/Descriptions/UnitDescription.h"

#include <glm/vec2.hpp>

#include <vector>

namespace battle::view::params {

// Gameplay types: the battle modes in the views' numbering.
inline constexpr int kKRU = 0;
inline constexpr int kQOR = 1;
inline constexpr int kZUL = 2;
inline constexpr int kVYX = 3;

// Stores the mode (anything but 1..3 behaves as KRU), forgets the per-unit
// scales and hands the battle's parameter logic the unit-type coefficients of
// config "battle_21x21" "unit_params_coefs" (0, no change, where missing).
void init(int gameplayType);
int getGameplayType();
// Forgets every cached scale.
void reset();

int getFieldWidth();
int getFieldDepth();
// Wider than 16:9; worked out once.
bool isWideScreen();

// Battle (x along the road 0..L, y across in percent) to view units and back.
glm::vec2 toView(glm::vec2 battle);
glm::vec2 toBattle(glm::vec2 view);
// The on-screen extent of a round area of `radius` battle units at view y.
glm::vec2 toViewSize(float radius, float viewY);
// The depth layer of a view position, 10..9000.
int getLayer(glm::vec2 position, int base);
// Logical screen to view units and back, in place; answer the result.
glm::vec2 screenToField(glm::vec2& position);
glm::vec2 fieldToScreen(glm::vec2& position);

// The A/B-test battle scale.
float getScale();
float getUnitScale(gameAPI::Unit::Name name);
float getBattleSlotScale();
float getRoadScale(bool ignoreBase, float viewY, float base);
float getRoadScale(bool ignoreBase, float viewY);
float getUnitRoadScale(gameAPI::Unit::Name name, bool ignoreBase, float viewY);

// Squad members' offsets around the squad position, mirrored for team 1.
std::vector<glm::vec2> getFormation(gameAPI::Unit::Name name, battle::Team team);
// A number of the battle modes' config (27), by dotted path such as
// "vyx.location.corpse_wipe_delay"; `fallback` when absent. Read every call.
float getModeSetting(const char* path, float fallback);
float getActionMaxDelay();
glm::vec2 getMovingAmplitude();
float getMovingSpeed();
glm::vec2 getInfantryInitialOffset();

// 0 flesh, 1 light, 2 medium, 3 heavy metal; 4 for a name out of range (reported).
int getImpactClass(gameAPI::Unit::Name name);
// `UnitAnimType::Num` for a null, empty or unknown name (reported).
UnitAnimType unitAnimTypeFromString(const char* name);

namespace testing {
// The next `isWideScreen` looks at the screen again.
void forgetWideScreen();
} // namespace testing

} // namespace battle::view::params
