#include "sources/Features/TournamentsLogic/UI/tournaments_popup_parts.h"

#include "TolmarEngine/native/common/purchase.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/TournamentsLogic/UI/tournament_of_type.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/ui_popup_queue.h"

#include <string>

namespace tournaments_logic::ui::lib {

void setPriceLabel(UIElement* button, const String& item) {
    const bool known = item.data() && *item.data();
    const String price = known ? purchase::getPriceText(item.data()) : String("");
    ui_lib::button::setText(price.data() ? price.data() : "", Font::Size::S25, button, 1);
}

void buyPassAndClose(PopupPage& popup, TournamentType type, bool showQueuedFirst) {
    if (checkPassPurchase(type) != gameAPI::Purchasable::NoErrors)
        return;
    // Only this popup closes: another one of its name may have opened since.
    buyPass(type, [alive = popup.getLivenessToken(), target = &popup, showQueuedFirst](bool) {
        if (showQueuedFirst)
            ui_popup_queue::showQueuedOfPriority3();
        if (!alive.expired())
            target->close();
    });
}

} // namespace tournaments_logic::ui::lib
