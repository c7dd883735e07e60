// The battle controls' saved choices (group "battle" of the player save) and
// their campaign gates: the configured missions of the "battle" remote config
// that close and reopen a control. Main thread only; values are copies.
#pragma once

namespace battle::ui::settings {

// The saved value, or `fallback` without a save or value.
float readFloat(const char* key, float fallback);
bool readBool(const char* key, bool fallback);
// Writes and marks the save changed; nothing without a save.
void writeFloat(const char* key, float value);
void writeBool(const char* key, bool value);

// Open while the campaign is before the mission `closedFrom` names and again
// from the mission `openFrom` names (each a "stage" country name and a
// "mission"; names are dotted paths). An element without "stage" names no mission, never reached;
// `reportMissingStage` reports it.
bool isOpenByCampaign(const char* closedFrom, const char* openFrom, bool reportMissingStage);

} // namespace battle::ui::settings
