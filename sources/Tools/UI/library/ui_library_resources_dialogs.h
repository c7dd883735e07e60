// The confirmation dialogs behind resource cards: the content of an
// equipment or medal set, and the summon-volume dialog that leads to the
// units journal. Both go through the toolkit's dialog description, which the
// dialog takes with its content. Main thread only.
#pragma once

#include "sources/CommonApi/Resources/resource.h"

#include <cstdint>

namespace ui_lib::resources {

// What the set popups ("SummonEquipBySetPopup", "SummonMedalBySetPopup") are
// opened with.
struct SetPopupParam {
    gameAPI::resource::Type setType = gameAPI::resource::Type::Num;
    // Opened to look at the content only.
    bool lookOnly = false;
};

// What the units journal ("UnitsJournalPopup") is opened with to preview a
// summon volume: mode 1 to summon with it, 2 to look at what it may give.
struct JournalPopupParam {
    int32_t mode = 0;
    gameAPI::resource::Type resourceType = gameAPI::resource::Type::Num;
};
void openUnitsJournal(int32_t mode, gameAPI::resource::Type type);
// The key of the link to the journal's preview: units' or commanders'.
const char* journalLinkKey(gameAPI::resource::Type volume);

// The set's description and owned card, with one button ("look" or "open")
// to the set's popup. False (reported) for a kind that is no equipment,
// faction equipment or medal set; false too when no dialog could be shown.
bool showEquipMedalSetContent(gameAPI::resource::Type type, bool look);

// The volume's description, a link to the journal's preview and the owned
// card, with one button to summon. False for a kind that is no unit or
// commander summon volume (reported) or when no dialog could be shown.
bool showSummonVolumeDialog(gameAPI::resource::Type type);

} // namespace ui_lib::resources
