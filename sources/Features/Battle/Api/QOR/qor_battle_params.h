// The trench assault's field across: three lanes of three lines each, the
// lines' positions from the battle modes' config (27, "trench_assault.lines"),
// and the mode's fixed counts. Any thread that owns the configs; plain values.
#pragma once

namespace battle {

// Slots a side brings, and the size of the tutorial's fill.
unsigned qor_getNumUnitsForBattle();
// Spawn entries a side holds during a battle.
unsigned qor_getNumSpawnInfos();
// The lane 0..2 of a y across the field (0 to 100).
int qor_getLineByY(float y);
// The ninth of the field 0..8 that a y falls in, for counting crowding.
int qor_getLineBucketByY(float y);
// Entry `index` of "trench_assault.lines", or its default; 100, the far
// edge, for an index past the ninth line.
float qor_getLinePosition(unsigned int index);

} // namespace battle
