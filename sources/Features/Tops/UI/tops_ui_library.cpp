#include "sources/Features/Tops/UI/tops_ui_library.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <cctype>
#include <cstdio>

namespace tops::ui::lib {
namespace {

// The first entry of "campaign_missions_count" that counts, and the stage
// answered past the listed ones.
constexpr unsigned kFirstCountedStage = 3;
constexpr uint32_t kDefaultStage = 2;

const char* kindKey(const char* format, TopType type, char (&buffer)[64]) {
    std::snprintf(buffer, sizeof(buffer), format, api::Tops::typeToString(type));
    for (char* c = buffer; *c; ++c)
        *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return buffer;
}

plist::Elem milestonesConfig() {
    return plist::Elem(config::getNum() > static_cast<int>(api::Tops::kMilestonesConfig)
                           ? config::get(api::Tops::kMilestonesConfig)
                           : nullptr);
}

UIElement* tinted(const char* name, const char* image, uint32_t color, float scale, int zOrder) {
    UIElement* elem = ui_lib::image::create(name, image, glm::vec2(0.0f), scale);
    elem->getProp<UIPImage>()->setColor(color);
    elem->setZOrder(zOrder);
    return elem;
}

} // namespace

PlaceColors placeColors(uint32_t place) {
    switch (place) {
    case 1:
        return {0x743400u, 0xD6A600u, 0x986519u};
    case 2:
        return {0x5594A9u, 0x6D8A92u, 0x457A8Cu};
    default:
        return {0x0FC9667Eu, 0xC86F43u, 0x954F36u};
    }
}

const char* getIconName(TopType type) {
    static char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "icon_top_%s", api::Tops::typeToString(type));
    return buffer;
}

const char* getNameKey(TopType type) {
    static char buffer[64];
    return kindKey("IDS_TOPS_NAME_%s", type, buffer);
}

const char* getRewardDescKey(TopType type) {
    static char buffer[64];
    return kindKey("IDS_TOPS_REWARD_DESC_%s", type, buffer);
}

String getValueText(uint32_t value, TopType type) {
    if (type != TopType::CampaignProgress)
        return String("%u", value);
    uint32_t stage = 0;
    uint32_t mission = 0;
    splitCampaignProgress(value, stage, mission);
    return String("%u-%u", stage + 1, mission + 1);
}

void splitCampaignProgress(uint32_t value, uint32_t& stage, uint32_t& mission) {
    stage = kDefaultStage;
    mission = 0;
    const plist::Elem counts = milestonesConfig().getElem("campaign_missions_count");
    for (unsigned i = kFirstCountedStage; i < counts.getNumElems(); ++i) {
        const int count = counts.getElemAt(i).getInt(0);
        const uint32_t missions = count > 0 ? static_cast<uint32_t>(count) : 0;
        if (value <= missions) {
            stage = i - 1;
            mission = value;
            return;
        }
        value -= missions;
    }
}

UIElement* createAvatar(const AvatarInfo& info, const WreathInfo* wreath) {
    UIElement* avatar = ui_lib::image::create(
        "Avatar", player_info::ui::lib::avatarIconName(info.avatar).c_str(), info.position);
    avatar->setAlign(UIElement::Align::CenterLeft);
    UIElement* frame = ui_lib::image::create(
        "Frame",
        player_info::ui::lib::avatarFrameIconName(static_cast<gameAPI::resource::Type>(info.frameKind)),
        glm::vec2(0.0f));
    frame->setZOrder(1);
    avatar->addChild(frame);
    UIElement* levelBack = ui_lib::image::create("LevelBg", "player_level_bg", {-22.0f, 36.0f});
    levelBack->setZOrder(2);
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S25;
    levelBack->addChild(ui_lib::text::create("Value", String("%u", info.level).data(), {46.0f, -1.0f}, style,
                                             {0.0f, -1.0f}, true));
    avatar->addChild(levelBack);
    if (wreath) {
        avatar->addChild(tinted("WreathBkg", "wreath_bkg", wreath->backgroundColor, wreath->scale, -2));
        avatar->addChild(tinted("Wreath", "wreath", wreath->wreathColor, wreath->scale, -1));
    }
    if (info.scale != 1.0f)
        avatar->scaleToSize(avatar->getSize() * info.scale, true);
    return avatar;
}

} // namespace tops::ui::lib
