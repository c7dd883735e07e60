// Small builders the programme popup and the points purchase share: text
// styles, a card's collected look, a column's place on its track, the track
// pieces of a column (separator, bar backing, tick) and the gold pass's help
// numbers. Main thread only; elements made here belong to the parent given.
#pragma once

#include "sources/Tools/UI/library/ui_library_texts.h"

#include <cstddef>
#include <cstdint>

class UIElement;

namespace battle_pass::api {
class BattlePass;
}

namespace quests::ui::pass_ui {

ui_lib::text::Info style(Font::Name font, Font::Size size, uint32_t color);

// "CollectedMark" shown, "Button" hidden, the card at half alpha.
void showCollected(UIElement* card);

// 0 first, 1 last, 2 any other (a single column is the first).
int positionOf(size_t index, size_t count);

struct TrackPieces {
    int position = 0;
    bool reached = false;
    float separatorY = 0.0f;
    float separatorHeight = 0.0f;
    // The bar backing's and the tick's height on the column.
    float backingY = 0.0f;
    // The centre piece's width at either end of the track.
    float edgeWidth = 0.0f;
    // Where the end cap stands from the column's centre.
    float capX = 0.0f;
    // Where the centre piece stands at either end.
    float edgeCentreX = 0.0f;
};
// The separator (unless last), the bar backing and the tick (unless last or
// reached) of a column 170 wide.
void addTrackPieces(UIElement* column, const TrackPieces& pieces);

struct HelpDays {
    uint64_t days = 0;
    uint64_t buyPointsDays = 0;
};
// The season's length in whole days (0 for an end before the start) and the
// points buying window's.
HelpDays helpDays(const battle_pass::api::BattlePass& pass);

} // namespace quests::ui::pass_ui
