#include "sources/Features/ResourcesLogic/UI/Popups/SearchResourcesPopup.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"

#include <vector>

namespace resources_logic::ui {
namespace {

using gameAPI::resource::Type;
using lib::SearchPlaceType;

constexpr glm::vec2 kSkinSize{864.0f, 577.0f};
constexpr glm::vec2 kItemSize{797.0f, 112.0f};
constexpr uint32_t kSeparatorColor = 0xFFD7C4A3u;
constexpr uint32_t kTextColor = 0xFF282014u;

ui_lib::text::Info textStyle(Font::Name font, Font::Size size) {
    ui_lib::text::Info style;
    style.font = font;
    style.size = size;
    style.color = kTextColor;
    return style;
}

UIElement* arranged(const char* name, UIPLayout::PanelMode mode, const glm::vec2& pos) {
    UIElement* group = ui_lib::empty::create(name, glm::vec2(10.0f), pos);
    UIPLayout* layout = group->getProp<UIPLayout>();
    layout->setMode(mode);
    layout->setFitToContent(true);
    return group;
}

} // namespace

bool SearchResourcesPopup::_validateCreationParam(Params& params) {
    if (params.holds<PopupParam>()) {
        const PopupParam& param = params.getValue<PopupParam>();
        mResource = param.resource;
        mIsLacking = param.isLacking;
    } else if (params.holds<Type>()) {
        mResource = params.getValue<Type>();
    }
    return static_cast<int>(mResource) >= 0 && mResource < Type::Num;
}

void SearchResourcesPopup::_onShow() {
    PopupPage::_onShow();
    UIElement* paper = _createClosableFrame(kSkinSize);
    paper->addChild(ui_lib::header::create(paper->getParent(), mIsLacking
                                                                   ? "IDS_RESOURCES_SEARCH_LACKING_TITLE"
                                                                   : "IDS_RESOURCES_SEARCH_TITLE"));

    UIElement* resource = arranged("Resource", UIPLayout::Row, glm::vec2(0.0f, -167.0f));
    if (UIElement* card = ui_lib::resources::createCard(mResource, 0, glm::vec2(0.0f), 0.2f))
        resource->addChild(card);
    if (UIElement* name = ui_lib::text::create(
            "Name", localization_tool::getLocalizedName(mResource).c_str(), glm::vec2(400.0f, 0.0f),
            textStyle(Font::Name::TahomaBold, Font::Size::S25), glm::vec2(0.0f), false))
        resource->addChild(name);
    paper->addChild(resource);

    UIElement* scroller =
        ui_lib::scroller::createVertical("Places", glm::vec2(797.0f, 375.0f), glm::vec2(0.0f, 56.0f));
    UIElement* list = arranged("List", UIPLayout::Column, glm::vec2(0.0f));
    std::vector<SearchPlaceType> places;
    lib::getSearchPlaces(mResource, places);
    for (size_t i = 0; i < places.size(); ++i) {
        if (i > 0)
            list->addChild(ui_lib::line::create("Line", glm::vec2(kItemSize.x, 2.0f), glm::vec2(0.0f),
                                                kSeparatorColor, 1.0f));
        list->addChild(_createItem(places[i]));
    }
    scroller->addChild(list);
    paper->addChild(scroller);
}

UIElement* SearchResourcesPopup::_createItem(SearchPlaceType place) {
    const lib::SearchPlaceInfo info = lib::getSearchPlaceInfo(place);
    UIElement* item = ui_lib::empty::create(info.image.data(), kItemSize, glm::vec2(0.0f));
    UIElement* image = ui_lib::image::create("Image", info.image.data(), glm::vec2(-333.0f, 0.0f));
    const char* caption = place == SearchPlaceType::Premium  ? "IDS_HUD_BUTTON_SHOP"
                          : place == SearchPlaceType::Quests ? "IDS_HUD_BUTTON_QUESTS"
                                                             : nullptr;
    if (caption)
        image->addChild(ui_lib::text::createLocalized("Caption", caption, glm::vec2(70.0f, 0.0f),
                                                      textStyle(Font::Name::TahomaBold, Font::Size::S15),
                                                      glm::vec2(0.0f, 30.0f), true));
    item->addChild(image);
    // Both start right of the image: the title's line centred at its place,
    // the description running down from its own.
    UIElement* title = ui_lib::text::create("Title", info.title.data(), glm::vec2(386.0f, 0.0f),
                                            textStyle(Font::Name::TahomaBold, Font::Size::S22),
                                            glm::vec2(-267.0f, -40.0f), false);
    title->setAnchor(UIElement::Anchor::CenterLeft);
    item->addChild(title);
    UIElement* desc = ui_lib::text::create("Desc", info.description.data(), glm::vec2(386.0f, 0.0f),
                                           textStyle(Font::Name::TahomaRegular, Font::Size::S17),
                                           glm::vec2(-267.0f, -25.0f), false);
    desc->setAnchor(UIElement::Anchor::TopLeft);
    item->addChild(desc);
    item->addChild(ui_lib::button::create(
        "SearchBtn", ui_lib::button::Type::Normal, ui_lib::button::Color::Color1,
        "IDS_RESOURCES_SEARCH_BUTTON",
        [this, place] {
            // Closing destroys this callback: what follows runs on the copy.
            const SearchPlaceType chosen = place;
            closeImmediately();
            lib::goToSearchPlace(chosen);
        },
        glm::vec2(282.0f, 0.0f)));
    return item;
}

} // namespace resources_logic::ui
