#include "sources/Features/CampaignFaction/UI/campaign_faction_tools.h"

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Tools/UI/library/neighbour_values.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/ui_tools.h"

namespace campaign_faction::ui {

using namespace ui_tools;

UIElement* createSlideCard(unsigned amount, const glm::vec2& pos, float scale) {
    UIElement* card = createElem("SlideCard", 2, nullptr, getDefaultAlign(), getDefaultAnchor());
    card->setSize({256.0f, 256.0f});
    card->setPos(pos, true);
    // Small cards draw the half-size image at twice its scale.
    const bool half = scale <= 0.5f;
    UIElement* image = ui_lib::image::create(String("res_card_slide%s", half ? "_05x" : "").data(),
                                             glm::vec2(0.0f), half ? 2.0f : 1.0f);
    image->setAlignAndAnchor(4, 4);
    image->setZOrder(0);
    card->addChild(image);
    UIElement* back = ui_lib::image::create("Bkg", "icon_equip_card_bkg_crude", glm::vec2(0.0f));
    back->setAlignAndAnchor(4, 4);
    back->setZOrder(-1);
    card->addChild(back);
    if (amount > 1) {
        AlignScope bottomLeft(6, 6);
        ui_lib::text::Info style;
        style.font = Font::Name::TahomaBold;
        style.size = Font::Size::S46;
        style.shadow = true;
        style.shadowOffset = {0.0f, 1.0f};
        if (UIElement* text = ui_lib::text::create("Amount", String("x%u", amount).data(), {800.0f, -1.0f},
                                                   style, {10.0f, 3.0f}, false)) {
            text->setZOrder(4);
            card->addChild(text);
        }
    }
    card->scaleToSize(card->getSize() * scale, true);
    return card;
}

ui_lib::hint::Factory slideCardHintFactory() {
    return ui_lib::hint::hintFactory("IDS_CAMPAIGN_FACTION_SLIDE_HINT_TITLE",
                                     "IDS_CAMPAIGN_FACTION_SLIDE_HINT_DESC", {});
}

void showFactionCampaignHelp() {
    ui_lib::pages::showHelp("IDS_CAMPAIGN_FACTION_NAME", "IDS_CAMPAIGN_FACTION_HELP_TEXT");
}

const char* getMilitaryOperationKey(api::CampaignFactionMilitaryOperations::Type type) {
    static String key;
    key = "IDS_IRI_";
    key.append(api::CampaignFactionMilitaryOperations::typeToString(type));
    key.toUpper();
    return key.data();
}

void installToolkitParts() {
    neighbour_values::setFuelDailyLoginLimitRead(&api::CampaignFaction::getFuelDailyLoginLimit);
    ui_lib::reward::setSlideCardBuilder([](unsigned amount, float scale) {
        UIElement* card = createSlideCard(amount, glm::vec2(0.0f), scale);
        card->getProp<UIPHint>()->setContent(slideCardHintFactory(), 3, glm::vec2(0.0f), glm::vec2(0.0f));
        return card;
    });
}

} // namespace campaign_faction::ui
