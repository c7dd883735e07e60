// The commanders' values the toolkit's texts read (summon counts and
// bonuses) behind their owner's getter names. The commanders' groups link
// the toolkit, so the toolkit cannot reach their logic: the summon count is
// handed in at registration. Main thread only; plain values.
#pragma once

namespace commanders_logic::api {
// Dog tags a commander summon of kind 1 or 3 needs: the commander summon
// logic's count once the commanders group installed it, else the config's
// default 60.
int getDogTagsForSummon();
// The commander summon logic links this library, so it hands its count in
// at registration (null takes it back).
void setDogTagsForSummonRead(int (*read)());
// The commanders' configured "faction_bonus" and "type_bonus" (the commander
// model's), a negative value as 0.
unsigned getFactionBonus();
unsigned getTypeBonus();
} // namespace commanders_logic::api
