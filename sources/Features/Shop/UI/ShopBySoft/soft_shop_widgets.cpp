#include "sources/Features/Shop/UI/ShopBySoft/soft_shop_widgets.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/ui_tools.h"

namespace shop::ui::soft_shop {

ui_lib::text::Info style(Font::Name font, Font::Size size, uint32_t color, bool shadow) {
    ui_lib::text::Info info;
    info.font = font;
    info.size = size;
    info.color = color;
    info.shadow = shadow;
    if (shadow)
        info.shadowOffset = {0.0f, 2.0f};
    return info;
}

ui_lib::text::Params param(const char* tag, std::string value) {
    UIPLocalizable::FormatParam result;
    result.tag = tag;
    result.value = std::move(value);
    return {result};
}

UIElement* priceRow(const char* name, const gameAPI::ResourceInfo& price, float iconScale,
                    const glm::vec2& spacer, const glm::vec2& textArea, const ui_lib::text::Info& textStyle) {
    UIElement* row = ui_lib::empty::create(name, glm::vec2(10.0f), glm::vec2(0.0f));
    UIPLayout* layout = row->getProp<UIPLayout>();
    layout->setMode(UIPLayout::Row);
    layout->setFitToContent(true);
    row->addChild(ui_lib::image::create("Icon", ui_lib::resources::getIconName(price.type).c_str(),
                                        glm::vec2(0.0f), iconScale));
    row->addChild(ui_lib::empty::create("Spacer", spacer, glm::vec2(0.0f)));
    row->addChild(ui_lib::text::create(
        "Amount", ui_tools::numberToString(static_cast<unsigned long long>(price.amount), false).data(),
        textArea, textStyle, glm::vec2(0.0f), false));
    layout->doLayout();
    layout->fitToChildren();
    return row;
}

} // namespace shop::ui::soft_shop
