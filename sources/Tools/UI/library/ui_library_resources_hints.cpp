#include "sources/Tools/UI/library/ui_library_resources_hints.h"

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/uni_param.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_buttons.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_resources_dialogs.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_tools.h"

#include <utility>

namespace ui_lib::resources {
namespace ui_library_resources_hints {

using gameAPI::resource::Type;

// Between a row's name and its value: a word space of the rows' font.
constexpr float kValueGap = 6.0f;

std::function<uint64_t(Type)>& productionSource() {
    static std::function<uint64_t(Type)> source;
    return source;
}

uint64_t productionPerHour(Type type) {
    if (productionSource())
        return productionSource()(type);
    const auto* base = war_base::api::WarBaseFacts::get();
    return base ? base->getProductionPerHour(int(type)) : 0;
}

text::Info boldFifteen(uint32_t color) {
    text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S15;
    style.color = color;
    return style;
}

UIElement* nameAndDescription(Type type) {
    return title::create(localization_tool::getLocalizedName(type).c_str(),
                         localization_tool::getLocalizedDesc(type).c_str(), {});
}

} // namespace ui_library_resources_hints

using namespace ui_library_resources_hints;

hint::Factory summonVolumeHintFactory(Type type) {
    return [type] {
        UIElement* content = nameAndDescription(type);
        const glm::vec2 size = content->getSize();
        // The hint bubble is dark: the link takes the light link colour.
        text::Info style = button::getLabelInfo();
        style.color = 0xFF48C1FFu;
        if (UIElement* link = text::createLocalized("Link", journalLinkKey(type), {size.x, -1.0f}, style,
                                                    {size.x / 2.0f, size.y}, false)) {
            link->setAlign(0);
            link->setAnchor(1);
            link->getProp<UIPButton>()->setClickCallback([type] { openUnitsJournal(2, type); });
            content->addChild(link);
            content->setSize({size.x, size.y + link->getSize().y + 10.0f});
        }
        return content;
    };
}

hint::Factory cellHintFactory(Type type, std::function<void()> tapAction) {
    return [type, tapAction] {
        UIElement* content = nameAndDescription(type);
        glm::vec2 size = content->getSize();
        if (tapAction) {
            UIElement* add = empty::create("AddBtn", glm::vec2(10.0f), {10.0f, 14.0f});
            add->setZOrder(1);
            add->setAlign(2);
            ui_tools::createButton(add, {22.0f, 23.0f}, "btn_plus");
            UIPButton* button = add->getProp<UIPButton>();
            button->setTouchPadding({20.0f, 20.0f});
            button->setClickSound("ui_button_add_bucks");
            button->setClickCallback(tapAction);
            content->addChild(add);
        }
        if (type == Type::Steel) {
            if (UIElement* row = text::createLocalized("ParamName", "IDS_WAR_BASE_PPH", {250.0f, 25.0f},
                                                       boldFifteen(0xFFFFFFFFu), {0.0f, size.y}, false)) {
                row->setAlignAndAnchor(0, 0);
                const String perHour =
                    ui_tools::numberToString(static_cast<unsigned long long>(productionPerHour(type)), false);
                if (UIElement* value = text::create("ValueName", perHour.data(), {150.0f, 25.0f},
                                                    boldFifteen(0xFF00FF00u), glm::vec2(0.0f), false)) {
                    value->setAlignAndAnchor(2, 2);
                    // The name is as wide as its words: the value follows
                    // them a space on, where it is not written over them.
                    value->setPos({-(value->getSize().x + kValueGap), 0.0f}, true);
                    row->addChild(value);
                }
                content->addChild(row);
                size.y += row->getSize().y;
                content->setSize(size);
            }
        }
        if (resource_tool::hasSearchPlaces(type)) {
            const glm::vec2 at{0.0f, size.y + 40.0f};
            UIElement* glow = glow::create("Glow", {300.0f, 100.0f}, at, 0xFF00CCFFu, 0.5f);
            glow->setAlign(1);
            glow->setZOrder(1);
            content->addChild(glow);
            UIElement* search = button::createSmallColor1(
                "IDS_RESOURCES_SEARCH_TITLE", [type] { resource_tool::openSearch(type, false); }, at);
            search->setAlign(1);
            search->getProp<UIPButtonLock>()->lock();
            content->addChild(search);
            content->setSize({size.x, size.y + 70.0f});
        }
        return content;
    };
}

namespace testing {
void setProductionSource(std::function<uint64_t(Type)> production) {
    productionSource() = std::move(production);
}
} // namespace testing

} // namespace ui_lib::resources
