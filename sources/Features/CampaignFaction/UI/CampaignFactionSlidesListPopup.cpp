#include "sources/Features/CampaignFaction/UI/CampaignFactionSlidesListPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionSlidesPopup.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPNotification.h"
#include "sources/Tools/UI/ui_tools.h"

#include <cctype>
#include <string>

namespace campaign_faction::ui {

namespace {

using Align = UIElement::Align;
using Faction = gameAPI::Unit::Faction;
using Operations = api::CampaignFactionMilitaryOperations;

constexpr uint32_t kPaperLine = 0xFFD7C4A3u;

std::string upper(std::string text) {
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

UIElement* add(UIElement* parent, UIElement* child, unsigned align) {
    parent->addChild(child);
    child->setAlignAndAnchor(align, align);
    return child;
}

} // namespace

void registerSlidesListPopup() {
    static PopupCreator<CampaignFactionSlidesListPopup> campaignFactionSlidesListPopup{
        CampaignFactionSlidesListPopup::getPageName()};
    static PopupCreator<CampaignFactionSlidesPopup> campaignFactionSlidesPopup{
        CampaignFactionSlidesPopup::getPageName()};
}

void CampaignFactionSlidesListPopup::onPopupClosed(const std::string& name, const Params& /*result*/) {
    if (name == "DownloadPopup")
        CampaignFactionSlidesPopup::show(false, this);
}

void CampaignFactionSlidesListPopup::_onHideAnimFinished() {
    if (Operations* operations = Operations::get())
        operations->saveSeenSlides(mBuiltTypes);
}

void CampaignFactionSlidesListPopup::_prepareItems() {
    mItems.clear();
    const Operations* operations = Operations::get();
    if (!operations)
        return;
    for (int f = 0; f < 4; ++f) {
        const std::vector<Type> types = operations->getOperations(Faction(f));
        if (types.empty())
            continue;
        mItems.emplace_back(Faction(f), Type::Num);
        for (Type type : types)
            mItems.emplace_back(Faction::Num, type);
    }
}

UIElement* CampaignFactionSlidesListPopup::_createItem(unsigned int index) {
    if (!TOLMAR_SOFT_ASSERT(index < mItems.size()))
        return ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f));
    const auto [faction, type] = mItems[index];
    if (int(faction) <= int(Faction::None))
        return _createHeader(faction, index == 0);
    if (uint32_t(type) <= uint32_t(Type::Num))
        return _createOperation(type);
    return ui_lib::empty::create(glm::vec2(10.0f), glm::vec2(0.0f));
}

UIElement* CampaignFactionSlidesListPopup::_createHeader(Faction faction, bool first) {
    const float shift = first ? 0.0f : 15.0f;
    UIElement* item = ui_lib::empty::create(glm::vec2(10.0f, first ? 125.0f : 140.0f), glm::vec2(0.0f));
    if (!first)
        add(item, ui_lib::line::create("Line", {632.0f, 2.0f}, {0.0f, 6.0f}, kPaperLine, 1.0f),
            Align::TopCenter);
    UIElement* image = ui_lib::image::create(
        (std::string("campaign_faction_item_") + gameAPI::Unit::factionToString(faction)).c_str(),
        {0.0f, 5.0f + shift});
    UIElement* area = add(
        item, ui_lib::text_area::create("Image", image->getSize() + glm::vec2(7.0f), {0.0f, 5.0f + shift}),
        Align::TopCenter);
    add(area, image, Align::Center)->setPos(glm::vec2(0.0f));
    // In the paper's ink, and small enough to stand between the banner and
    // the header's end, where the first operation begins.
    ui_lib::text::Info style;
    style.font = Font::Name::PobedaBold;
    style.size = Font::Size::S20;
    style.color = 0xFF282014u;
    add(item,
        ui_lib::text::create("Name", localization_tool::getLocalizedName(faction, 0).c_str(), {400.0f, -1.0f},
                             style, {0.0f, 107.0f + shift}, true),
        Align::TopCenter)
        ->setAnchor(Align::Center);
    return item;
}

UIElement* CampaignFactionSlidesListPopup::_createOperation(Type type) {
    mBuiltTypes.push_back(type);
    const Operations* operations = Operations::get();
    uint32_t opened = 0;
    uint32_t total = 0;
    const bool configured = operations && operations->getProgress(type, opened, total);
    UIElement* item = ui_lib::empty::create(glm::vec2(632.0f, 94.0f), glm::vec2(0.0f));
    UIElement* area =
        add(item, ui_lib::text_area::create("Area", {632.0f, 88.0f}, glm::vec2(0.0f)), Align::Center);

    UIElement* button = add(area,
                            ui_lib::button::createIcon(
                                "Button", ui_lib::button::Color::Color5, "button_icon_next",
                                [this, type] {
                                    CampaignFactionSlidesPopup::setOperation(type);
                                    CampaignFactionSlidesPopup::show(true, this);
                                },
                                {-10.0f, 0.0f}, false),
                            Align::CenterRight);
    button->addChild(
        UIPNotification::createForPossibility(kSlidesPossibility, int(type), glm::vec2(0.0f), 0.5f));

    const std::string name = Operations::typeToString(type);
    add(area, ui_lib::image::create("Image", ("cf_slides_" + name).c_str(), {10.0f, 0.0f}),
        Align::CenterLeft);
    const uint32_t percent = total == 0 ? 0 : opened * 100 / total;
    const std::string label = std::string(ui_tools::localize(("IDS_IRI_" + upper(name)).c_str())) + " (" +
                              std::to_string(percent) + "%)";
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S22;
    style.color = 0xFF000000u;
    add(area, ui_lib::text::create("Text", label.c_str(), {480.0f, -1.0f}, style, {130.0f, 0.0f}, false),
        Align::CenterLeft);

    if (!configured || opened == 0) {
        button->setDisabled(true, true);
        item->setAlpha(item->getAlpha() * kDimmedAlpha, true);
    }
    return item;
}

} // namespace campaign_faction::ui
