#include "sources/Tools/UI/library/ui_library_resources_dialogs.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/uni_param.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/ui_dialog.h"

#include <string>
#include <utility>

namespace ui_lib::resources {
namespace ui_library_resources_dialogs {

using gameAPI::resource::Type;

// The config key for the report of an unexpected kind.
const char* reportedKind(Type type) {
    return int(type) >= 0 && type < Type::Num ? gameAPI::resource::typeToString(type) : "invalid";
}

text::Info blackText(Font::Name font, Font::Size size) {
    text::Info style;
    style.font = font;
    style.size = size;
    style.color = 0xFF000000u;
    return style;
}

// A text along the content's top edge.
void addTopText(UIElement* content, UIElement* text) {
    if (!text)
        return;
    text->setAlignAndAnchor(1, 1);
    content->addChild(text);
}

bool showWithOneButton(Type type, UIElement* content, const char* caption, std::function<void()> onClick) {
    ui_dialog::Dialog dialog;
    dialog.title = localization_tool::getLocalizedName(type);
    dialog.content = content;
    dialog.buttons.push_back({caption, nullptr, std::move(onClick)});
    return ui_dialog::show(dialog);
}

} // namespace ui_library_resources_dialogs

using namespace ui_library_resources_dialogs;

void openUnitsJournal(int32_t mode, Type type) {
    pages::showPopup("UnitsJournalPopup", UniParam<1024u>(JournalPopupParam{mode, type}));
}

const char* journalLinkKey(Type volume) {
    return gameAPI::resource::isUnitSummonVolume(volume) ? "IDS_UNITS_SUMMON_ANYHERO_INFO_LINK"
                                                         : "IDS_COMMANDERS_SUMMON_ANYCOMMANDER_INFO_LINK";
}

bool showEquipMedalSetContent(Type type, bool look) {
    using namespace gameAPI::resource;
    const char* target = isEquipmentSet(type) || isFactionEquipmentSet(type) ? "SummonEquipBySetPopup"
                         : isMedalSet(type)                                  ? "SummonMedalBySetPopup"
                                                                             : nullptr;
    if (!target) {
        TOLMAR_SOFT_ASSERT_MSG(!"Unknown set type!", "Resource type: '%s'", reportedKind(type));
        return false;
    }
    UIElement* content = empty::create("Empty", {629.0f, 208.0f}, glm::vec2(0.0f));
    addTopText(content,
               text::create(localization_tool::getLocalizedDesc(type, true).c_str(), {550.0f, -3.0f},
                            blackText(Font::Name::TahomaRegular, Font::Size::S20), glm::vec2(0.0f), false));
    content->addChild(createOwnedCard(type, {0.0f, 40.0f}, 0.45f));
    const SetPopupParam param{type, look};
    return showWithOneButton(type, content, look ? "IDS_COMMON_BUTTON_LOOK" : "IDS_COMMON_BUTTON_OPEN",
                             [target, param] { pages::showPopup(target, UniParam<1024u>(param)); });
}

bool showSummonVolumeDialog(Type type) {
    using namespace gameAPI::resource;
    const bool units = isUnitSummonVolume(type);
    if (!units && !isCommanderSummonVolume(type)) {
        TOLMAR_SOFT_ASSERT_MSG(!"Unknown summon volume type!", "Resource type: '%s'", reportedKind(type));
        return false;
    }
    UIElement* content = empty::create("Empty", {629.0f, 288.0f}, glm::vec2(0.0f));
    addTopText(content,
               text::createLocalized(units ? "IDS_UNITS_SUMMON_ANYHERO_INFO_DESC"
                                           : "IDS_COMMANDERS_SUMMON_ANYCOMMANDER_INFO_DESC",
                                     {650.0f, -3.0f}, blackText(Font::Name::TahomaRegular, Font::Size::S17),
                                     glm::vec2(0.0f), false));
    text::Info linkStyle = blackText(Font::Name::TahomaBold, Font::Size::S20);
    linkStyle.color = 0xFF006789u;
    if (UIElement* link = text::createLocalized("Link", journalLinkKey(type), {500.0f, -1.0f}, linkStyle,
                                                {0.0f, 20.0f}, false)) {
        link->setAlignAndAnchor(7, 7);
        UIPButton* button = link->getProp<UIPButton>();
        button->setTouchPadding({10.0f, 10.0f});
        button->setClickCallback([type] { openUnitsJournal(2, type); });
        content->addChild(link);
    }
    content->addChild(createOwnedCard(type, glm::vec2(0.0f), 0.45f));
    return showWithOneButton(type, content, "IDS_UNITS_SUMMON_SUMMON_UP",
                             [type] { openUnitsJournal(1, type); });
}

} // namespace ui_lib::resources
