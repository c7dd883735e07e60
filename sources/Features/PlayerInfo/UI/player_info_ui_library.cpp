#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <cstdio>
#include <string>

namespace player_info::ui::lib {
namespace {
// The campaign progress from which the frame is gold.
constexpr uint32_t kGoldFrameProgress = 48;
} // namespace

UIElement* createAvatar(const gameAPI::AlienProfile& profile, const glm::vec2& pos, float scale) {
    char image[32];
    std::snprintf(image, sizeof(image), "icon_avatar_%02u",
                  profile.getAvatar() > 0 ? profile.getAvatar() - 1 : 0u);
    UIElement* avatar = ui_lib::image::create("Avatar", image, pos, scale * 0.8f);
    avatar->addChild(ui_lib::image::create(
        "Frame", profile.getStageIndex() >= kGoldFrameProgress ? "avatar_frame_gold" : "avatar_frame_default",
        glm::vec2(0.0f)));
    UIElement* levelBack = ui_lib::image::create("LevelBg", "player_level_bg", {0.0f, 40.0f});
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S15;
    levelBack->addChild(ui_lib::text::create("Value", std::to_string(profile.getLevel()).c_str(),
                                             {60.0f, -1.0f}, style, glm::vec2(0.0f), true));
    avatar->addChild(levelBack);
    return avatar;
}

ProfileInfo getProfileInfo(const gameAPI::AlienProfile& profile) {
    return {profile.getAccountId(), profile.getName(), profile.getAvatar(), profile.getLevel(),
            profile.getPower()};
}

} // namespace player_info::ui::lib
