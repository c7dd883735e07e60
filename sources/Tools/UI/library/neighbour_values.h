// The commander summon's dog tags count the toolkit's texts read. The
// commanders' groups link the toolkit, so the count is handed in at
// registration. Main thread only; plain values.
#pragma once

namespace commanders_logic::api {
// Dog tags a commander summon of kind 1 or 3 needs: the commander summon
// logic's count once the commanders group installed it, else the config's
// default 60.
int getDogTagsForSummon();
// The commander summon logic links this library, so it hands its count in
// at registration (null takes it back).
void setDogTagsForSummonRead(int (*read)());
} // namespace commanders_logic::api
