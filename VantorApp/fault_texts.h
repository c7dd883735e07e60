// What the engine and the game log for each fault a player must not meet:
// the runs that play the game by touch (the tours, the crawler) fail on a
// line that holds one of these. Any thread.
#pragma once

#include <string_view>

inline constexpr std::string_view kFaultTexts[] = {
    "!!!!!assertion fault in file ",                         // a soft or hard check's report
    "Couldn't get localization string '",                    // a text key without its text
    "FMOD event not found: '",                               // a sound event no bank holds
    "Fail to set image of UI element with path '",           // an atlas frame no atlas holds: an image's,
    "Fail to set button state info of UI element at path '", // a button state's,
    "Could not get material '",                              // a sprite's,
    "Couldn't find material with name '",                    // a game tool's
    "Material with name '",                                  // a material made twice
    "Fail to find atlas with name '",                        // a page's atlas
    "Couldn't create page by name '",                        // a page nobody registered
    "Fail to create page with name '",                       // a popup nobody registered
    "Do you forgot to unload pack '",                        // a pack still loaded at shutdown
    "config key missing: ",                                  // a config key the bundle lacks
    "Item info with name '",                                 // a product the purchases config lacks
    "runtime error: ",                                       // undefined behaviour
    "ERROR: AddressSanitizer",                               // a memory fault
    "WARNING: ThreadSanitizer",                              // a race, in a tree built for finding them
};

// What the layout audit's every line starts with (`--audit-ui`).
inline constexpr std::string_view kAuditText = "ui audit: ";
