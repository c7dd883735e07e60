// The ZUL mode's numbers that the battle core reads, from the battle modes'
// config (27) under "base_defense". Any thread that owns the configs;
// plain values.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

// "base_defense.damage_coefs".<attacker type>.<target type>, 1 when absent
// and for a target of no type.
float zul_getDamageCoef(gameAPI::Unit::Type attacker, gameAPI::Unit::Type target);
// "base_defense.skill_proc_chance_coef", 1 when absent.
float zul_getSkillProcChanceCoef();
