#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <cstdio>
#include <string>

namespace player_info::ui::lib {
namespace {
// The campaign progress from which the frame is gold.
constexpr uint32_t kGoldFrameProgress = 48;
} // namespace

UIElement* createAvatar(uint32_t avatarNumber, uint32_t level, uint32_t campaignProgress, const glm::vec2& pos,
                        float scale) {
    char image[32];
    std::snprintf(image, sizeof(image), "icon_avatar_%02u", avatarNumber > 0 ? avatarNumber - 1 : 0u);
    UIElement* avatar = ui_lib::image::create("Avatar", image, pos, scale * 0.8f);
    avatar->addChild(ui_lib::image::create("Frame", campaignProgress >= kGoldFrameProgress ? "avatar_frame_gold" : "avatar_frame_default",
                                           glm::vec2(0.0f)));
    UIElement* levelBack = ui_lib::image::create("LevelBg", "player_level_bg", {0.0f, 40.0f});
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    style.size = Font::Size::S15;
    levelBack->addChild(
        ui_lib::text::create("Value", std::to_string(level).c_str(), {60.0f, -1.0f}, style, glm::vec2(0.0f), true));
    avatar->addChild(levelBack);
    return avatar;
}

UIElement* createAvatar(const gameAPI::AlienProfile& profile, const glm::vec2& pos, float scale) {
    return createAvatar(profile.getAvatar(), profile.getLevel(), profile.getStageIndex(), pos, scale);
}

ProfileInfo getOwnProfileInfo() {
    PlayerProfile& profile = PlayerProfile::get();
    return {profile.getAccount().getAccountId().data(),
            profile.getAccount().getDisplayName(),
            static_cast<uint32_t>(profile.getAccount().getAvatarNum()),
            profile.getPlayerLevel().getLevel(),
            0,
            true};
}

ProfileInfo getProfileInfo(const gameAPI::AlienProfile& profile) {
    return {profile.getAccountId().data(), profile.getName().data(), profile.getAvatar(), profile.getLevel(),
            profile.getPower(), false};
}

} // namespace player_info::ui::lib
