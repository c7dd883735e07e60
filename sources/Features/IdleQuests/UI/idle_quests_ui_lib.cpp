#include "sources/Features/IdleQuests/UI/idle_quests_ui_lib.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/IdleQuests/Api/IdleQuest.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <cctype>
#include <string>

namespace idle_quests::ui::lib {

String getQuestTitleKey(const api::IdleQuest* quest) {
    std::string key = std::string("IDS_") + quest->getTitle().data();
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return String(key.c_str());
}

UIElement* questRow(const api::IdleQuest* quest, bool /*vipRewardUnlocked*/) {
    UIElement* row = ui_lib::text_area::create2("QuestRow", {641.0f, 87.0f}, glm::vec2(0.0f));
    row->setAlignAndAnchor(1, 1);
    ui_lib::text::Info title;
    title.font = Font::Name::TahomaBold;
    title.size = Font::Size::S17;
    row->addChild(ui_lib::text::createLocalized("Title", getQuestTitleKey(quest).data(), {280.0f, -1.0f},
                                                title, {-126.0f, -23.0f}, true));
    return row;
}

} // namespace idle_quests::ui::lib
