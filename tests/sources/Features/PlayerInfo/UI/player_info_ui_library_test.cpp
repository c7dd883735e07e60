// The player info library: its tables, the profile records both makers
// fill, the badge, switch and avatar builders, and the profile header as the
// profile popup shows it.
#include "sources/CommonApi/PlayerInfo/alliance.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_profile.h"
#include "tests/sources/Features/PlayerInfo/UI/player_info_ui_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

namespace player_info_ui_test {
namespace {

namespace lib = player_info::ui::lib;
using ResourceType = gameAPI::resource::Type;

TEST(PlayerInfoTables, LanguageCodesBadgeIconsAvatarsAndFrames) {
    const std::pair<int, const char*> languages[] = {{0, "EN"},  {9, "CH"},   {17, "TR"},
                                                     {18, "ZZ"}, {400, "ZZ"}, {-1, "ZZ"}};
    for (const auto& [language, code] : languages)
        EXPECT_STREQ(lib::languageCode(language), code) << language;

    const struct {
        ResourceType type;
        const char* icon;
        bool counted;
    } badges[] = {{ResourceType::RatingArenaFirstPlaceBadge, "badge_rating_arena_first_place", true},
                  {ResourceType::BadgeAscendedPlus5Units, "badge_ascended_plus_5_units", true},
                  {ResourceType::BadgeAscendedPlus5Commanders, "badge_ascended_plus_5_commanders", true},
                  {ResourceType::BadgeLoginDaysInRow, "badge_login_days_in_row", true},
                  {ResourceType::BadgeCampaignDiff1, "badge_campaign_diff_1", false},
                  {ResourceType::BadgeCampaignDiff5, "badge_campaign_diff_5", false},
                  {ResourceType::Gold, "badge_unit_faction_random", false}};
    for (const auto& badge : badges) {
        EXPECT_STREQ(lib::badgeIconName(badge.type), badge.icon) << int(badge.type);
        EXPECT_EQ(lib::isCountedBadge(badge.type), badge.counted) << int(badge.type);
    }

    // No avatar chosen, or one past the 28, draws the empty avatar.
    const std::pair<uint32_t, const char*> avatars[] = {{1, "icon_avatar_00"},
                                                        {28, "icon_avatar_27"},
                                                        {0, "icon_avatar_empty_tops"},
                                                        {29, "icon_avatar_empty_tops"}};
    for (const auto& [number, icon] : avatars)
        EXPECT_EQ(lib::avatarIconName(number), icon) << number;

    EXPECT_STREQ(lib::avatarFrameIconName(lib::avatarFrameByStage(47)), "avatar_frame_default");
    EXPECT_STREQ(lib::avatarFrameIconName(lib::avatarFrameByStage(48)), "avatar_frame_gold");
}

TEST_F(PlayerInfoUITest, AnotherPlayersRecordKeepsBadgesAndLoginDaysFromSeven) {
    auto message = otherMessage();
    auto addResource = [&message](proto_vantor::ResourceType type, uint64_t amount) {
        auto* resource = message.add_resources();
        resource->set_resource_type(type);
        resource->set_amount(amount);
    };
    addResource(proto_vantor::BADGE_LOGIN_DAYS_IN_ROW, 7);
    addResource(proto_vantor::BADGE_CAMPAIGN_DIFF_1, 3);
    gameAPI::AlienProfile profile;
    ASSERT_TRUE(profile.load(message));
    const ProfileInfo info = lib::makeProfileInfo(profile);
    EXPECT_FALSE(info.isOwn);
    EXPECT_TRUE(info.canVisitAlliance);
    EXPECT_EQ(info.displayName, "Wolf");
    EXPECT_EQ(info.server, "2");
    EXPECT_EQ(info.languageCode, "RU");
    EXPECT_EQ(info.stageIndex, 2u);
    EXPECT_EQ(info.mission, 4u);
    EXPECT_EQ(info.avatar, 12u);
    EXPECT_EQ(info.overallPower, 912345u);
    EXPECT_EQ(info.basePower, 4567u);
    EXPECT_EQ(info.experience, 0u);
    EXPECT_EQ(info.commanders.size(), 4u);
    ASSERT_NE(info.alliance, nullptr);
    EXPECT_EQ(std::string(info.alliance->getTitle().data()), "Iron Wolves");
    EXPECT_EQ(info.badges.getAmount(ResourceType::BadgeLoginDaysInRow), 7u);
    EXPECT_EQ(info.badges.getAmount(ResourceType::Gold), 0u);

    message.mutable_resources(message.resources_size() - 2)->set_amount(6);
    ASSERT_TRUE(profile.load(message));
    const ProfileInfo six = lib::makeProfileInfo(profile);
    for (const auto& entry : six.badges.entries())
        EXPECT_NE(entry.type, ResourceType::BadgeLoginDaysInRow);

    // The amount shows for a counted badge only.
    UIElement* counted = lib::badge(ResourceType::BadgeLoginDaysInRow, 7, true, 1.0f);
    EXPECT_NE(counted->getChild("NumberBkg"), nullptr);
    EXPECT_EQ(textOf(counted->getChild("Amount")), "7");
    UIElement* plain = lib::badge(ResourceType::BadgeCampaignDiff1, 3, true, 1.0f);
    EXPECT_EQ(plain->getChild("NumberBkg"), nullptr);
    EXPECT_EQ(plain->getChild("Amount"), nullptr);
    counted->destroy();
    plain->destroy();
}

TEST_F(PlayerInfoUITest, OwnRecordComesFromTheProfile) {
    const ProfileInfo info = lib::makeOwnProfileInfo();
    EXPECT_TRUE(info.isOwn);
    EXPECT_EQ(info.accountId, "acc-000001");
    EXPECT_EQ(info.server, "1");
    EXPECT_EQ(info.avatar, kOwnAvatar);
    EXPECT_EQ(info.level, kOwnLevel);
    EXPECT_EQ(info.experience, 120u);
    EXPECT_EQ(info.alliance, nullptr);
}

TEST_F(PlayerInfoUITest, SwitcherFlipsAndCallsBackWithTheNewValue) {
    std::vector<bool> calls;
    UIElement* switcher = lib::switcher(
        {0.0f, 0.0f}, "IDS_PROFILE_INFO_LANG", [&calls](bool value) { calls.push_back(value); }, true);
    UIElement* on = switcher->getChild("On");
    UIElement* off = switcher->getChild("Off");
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    test_support::tapElement(on);
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(off->isVisible());
    // The hidden "On" takes no tap.
    test_support::tapElement(on);
    test_support::tapElement(off);
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
    switcher->destroy();
}

// Five badges go into a 435 × 120 scroller, four stay in the row.
TEST_F(PlayerInfoUITest, BadgeRowScrollsFromFiveBadges) {
    for (const size_t count : {4u, 5u}) {
        ProfileInfo info = lib::makeProfileInfo(other);
        info.badges = {};
        const ResourceType kinds[] = {ResourceType::BadgeCampaignDiff1, ResourceType::BadgeCampaignDiff2,
                                      ResourceType::BadgeCampaignDiff3, ResourceType::BadgeCampaignDiff4,
                                      ResourceType::BadgeCampaignDiff5};
        for (size_t i = 0; i < count; ++i)
            info.badges.addResource({kinds[i], 1});
        auto* popup = openProfile(info);
        ASSERT_NE(popup, nullptr);
        UIElement* content = find(popup, "Skin.Paper.Content");
        UIElement* scroller = content->getChild("BadgesScroller");
        const UIElement* row =
            count > 4 ? (scroller ? scroller->getChild("Badges") : nullptr) : content->getChild("Badges");
        ASSERT_NE(row, nullptr) << count;
        EXPECT_EQ(scroller != nullptr, count > 4);
        if (scroller)
            EXPECT_EQ(scroller->getSize(), glm::vec2(435.0f, 120.0f));
        const auto holders = childrenOf(row);
        ASSERT_EQ(holders.size(), count);
        // The last of the list comes first.
        EXPECT_EQ(materialOf(holders.front()->getChildByPath("Badge.Icon")),
                  lib::badgeIconName(kinds[count - 1]));
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(PlayerInfoUITest, AnotherPlayersHeaderIsPlainAndWithoutOwnProgress) {
    ProfileInfo info = lib::makeProfileInfo(other);
    info.displayName = "<clr:#FF0000>Wolf";
    info.canVisitAlliance = false;
    auto* popup = openProfile(info);
    ASSERT_NE(popup, nullptr);
    UIElement* content = find(popup, "Skin.Paper.Content");
    // Shown as written, as the text prop keeps a plain text.
    ui_lib::text::Info style;
    style.font = Font::Name::TahomaBold;
    UIElement* plain = ui_lib::text::create("Plain", "", {400.0f, -1.0f}, style, glm::vec2(0.0f), false);
    plain->getProp<UIPText>()->setPlainText(info.displayName);
    EXPECT_EQ(textOf(content->getChild("Name")), textOf(plain));
    plain->destroy();
    // Kept on every profile: the name button and its pencil.
    EXPECT_NE(content->getChildByPath("Name.Edit"), nullptr);
    EXPECT_EQ(content->getChild("ExpBar"), nullptr);
    EXPECT_EQ(content->getChild("Level"), nullptr);
    EXPECT_EQ(textOf(content->getChildByPath("Server.Value")), "SERV2");
    EXPECT_EQ(textOf(content->getChildByPath("Stage.Value")), "3-4");
    EXPECT_EQ(textOf(content->getChildByPath("Language.Value")), "RU");
    EXPECT_EQ(keyOf(content->getChildByPath("Cards.Title")), "IDS_PROFILE_INFO_MAIN_SQUAD");
    EXPECT_EQ(content->getChild("AnotherPlayerInfoTabs"), nullptr);
    EXPECT_EQ(find(popup, "Skin")->getSize(), glm::vec2(984.0f, 584.0f));
}

// A squad of eight (reported on loading) shows the squad's seven units with
// the four strongest commanders, as the server named them, inside the paper;
// the player's own commanders lend no uid.
TEST_F(PlayerInfoUITest, AnotherPlayersSquadShowsItsLimitInsideThePaper) {
    auto message = otherMessage();
    *message.add_equipped_units() = message.equipped_units(0);
    test_support::logs().expectLog(test_support::checkReport("units.size() <= 7"));
    ASSERT_TRUE(other.load(message));
    const uint32_t nextTemporary = gameAPI::Commander::getLastUID(true);
    const ProfileInfo info = lib::makeProfileInfo(other);
    EXPECT_EQ(gameAPI::Commander::getLastUID(true), nextTemporary);
    ASSERT_EQ(info.units.size(), 7u);
    ASSERT_EQ(info.commanders.size(), 4u);
    for (const gameAPI::Commander& commander : info.commanders) {
        EXPECT_GE(commander.getUID(), 400u);
        EXPECT_LE(commander.getUID(), 404u);
    }
    auto* popup = openProfile(info);
    ASSERT_NE(popup, nullptr);
    const UIElement* paper = find(popup, "Skin.Paper");
    const UIElement* row = find(popup, "Skin.Paper.Content.Cards.Squad");
    ASSERT_EQ(childrenOf(row).size(), 4u + 1u + 7u) << "commanders, the gap, units";
    EXPECT_GE(row->getAbsPos().x, paper->getAbsPos().x);
    EXPECT_LE(row->getAbsPos().x + row->getSize().x, paper->getAbsPos().x + paper->getSize().x);
    EXPECT_LE(row->getAbsPos().y + row->getSize().y, paper->getAbsPos().y + paper->getSize().y);
}

// Without badges no badge title or row; without units the squad's title only,
// commanders or not.
TEST_F(PlayerInfoUITest, NoBadgesAndNoUnitsLeaveOnlyTheSquadTitle) {
    ProfileInfo info = lib::makeProfileInfo(other);
    ASSERT_FALSE(info.commanders.empty());
    info.badges = {{gameAPI::resource::Type::BadgeCampaignDiff1, 0}};
    info.units.clear();
    auto* popup = openProfile(info);
    ASSERT_NE(popup, nullptr);
    UIElement* content = find(popup, "Skin.Paper.Content");
    EXPECT_EQ(content->getChild("BadgesTitle"), nullptr);
    EXPECT_EQ(content->getChild("BadgesLine"), nullptr);
    EXPECT_EQ(content->getChild("Badges"), nullptr);
    const auto cards = childrenOf(content->getChild("Cards"));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(keyOf(cards[0]), "IDS_PROFILE_INFO_MAIN_SQUAD");
}

// The visit link opens the alliance, except from the alliance's own screens.
TEST_F(PlayerInfoUITest, AlliancePanelOffersTheVisitUnlessClearedByTheCaller) {
    for (const bool canVisit : {true, false}) {
        ProfileInfo info = lib::makeProfileInfo(other);
        info.canVisitAlliance = canVisit;
        auto* popup = openProfile(info);
        ASSERT_NE(popup, nullptr);
        UIElement* panel = find(popup, "Skin.Paper.Content.Alliance");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(textOf(panel->getChild("AllianceName")), "Iron Wolves");
        EXPECT_EQ(panel->getChild("NoAlliance"), nullptr);
        UIElement* visit = panel->getChild("Visit");
        ASSERT_EQ(visit != nullptr, canVisit);
        if (visit) {
            test_support::tapOnScreen(visit);
            run(2);
            ASSERT_EQ(RecordingPopup::opened().size(), 1u);
            EXPECT_EQ(RecordingPopup::opened()[0].first, "AllianceInfoPopup");
            const auto& param = RecordingPopup::opened()[0].second;
            ASSERT_TRUE(param.holds<std::shared_ptr<alliances::api::Alliance>>());
            EXPECT_EQ(param.getValue<std::shared_ptr<alliances::api::Alliance>>(), info.alliance);
            RecordingPopup::opened().clear();
        }
        PopupPage::closeAllPopups();
        run(2);
    }
    ProfileInfo without = lib::makeProfileInfo(other);
    without.alliance = nullptr;
    auto* popup = openProfile(without);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(keyOf(find(popup, "Skin.Paper.Content.Alliance.NoAlliance")),
              "IDS_ALLIANCES_PROFILE_HAS_NO_ALLIANCE");
    EXPECT_EQ(find(popup, "Skin.Paper.Content.Alliance.Visit"), nullptr);
}

TEST_F(PlayerInfoUITest, OwnProfileWithoutARecordHasAFullBarAtTheLastLevel) {
    auto* popup = open<player_info::ui::AnotherPlayerInfoPopup>();
    ASSERT_NE(popup, nullptr);
    UIElement* content = find(popup, "Skin.Paper.Content");
    EXPECT_EQ(textOf(content->getChild("Name")), lib::makeOwnProfileInfo().displayName);
    UIElement* bar = content->getChild("ExpBar");
    ASSERT_NE(bar, nullptr);
    // Level 4 is the last of the table: the bar shows 900 of 900.
    EXPECT_NE(allTexts(bar).find("900<clr:#C6C6C6>/900"), std::string::npos) << allTexts(bar);
    EXPECT_EQ(keyOf(content->getChild("Level")), "IDS_COMMON_LEVEL");
    // The level on its plate stands at the bar's right end, clear of the powers.
    const Rect<float> level = content->getChild("LevelPlate")->getScreenRect();
    const Rect<float> barBox = bar->getScreenRect();
    EXPECT_GE(level.x, barBox.x + barBox.w);
    for (const char* power : {"OverallPower", "BasePower"}) {
        const Rect<float> row = content->getChild(power)->getScreenRect();
        const bool apart = level.x >= row.x + row.w || row.x >= level.x + level.w ||
                           level.y >= row.y + row.h || row.y >= level.y + level.h;
        EXPECT_TRUE(apart) << power;
    }
}

} // namespace
} // namespace player_info_ui_test
