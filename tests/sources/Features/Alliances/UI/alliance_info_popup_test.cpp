// The alliance info popup over an entered context: the action area for each
// viewer and alliance, the member list filled by a get_alliance_info answer
// with its rank headers, the leader's member menu and its fade, the online
// circle's thresholds, the chat link's check, the feature's events, and rows
// released from the list with their menu open.
#include "tests/sources/Features/Alliances/UI/alliance_info_popup_fixture.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainPopup.h"
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/game/recording_popup.h"

#include <set>
#include <string>
#include <vector>

namespace alliance_info_popup_test {
namespace {

TEST(AllianceInfoPopupTables, OnlineCircleTextAndChatLink) {
    struct Circle {
        uint32_t seconds;
        uint32_t color;
    };
    const uint32_t yellow = 900;
    const uint32_t red = 7 * 86400;
    const Circle circles[] = {{0, 0xFF29B700u},
                              {yellow, 0xFF29B700u},
                              {yellow + 1, 0xFFEFC706u},
                              {red, 0xFFEFC706u},
                              {red + 1, 0xFFEA3700u}};
    for (const Circle& c : circles)
        EXPECT_EQ(AllianceInfoPopup::onlineColor(c.seconds, yellow, red), c.color) << c.seconds;

    const std::string online = UIPLocalizable::buildText("IDS_COMMON_ONLINE", {});
    EXPECT_EQ(AllianceInfoPopup::onlineText(0), online);
    EXPECT_EQ(AllianceInfoPopup::onlineText(15 * 60), online);
    EXPECT_EQ(AllianceInfoPopup::onlineText(16 * 60), std::string(ui_tools::timeAgoToString(16 * 60).data()));
    EXPECT_EQ(AllianceInfoPopup::onlineText(3 * 3600 + 59),
              std::string(ui_tools::timeAgoToString(3 * 3600).data()));
    EXPECT_EQ(AllianceInfoPopup::onlineText(86400 + 5 * 3600),
              std::string(ui_tools::timeAgoToString(86400).data()));
    EXPECT_EQ(AllianceInfoPopup::onlineText(3 * 86400 + 7),
              std::string(ui_tools::timeAgoToString(3 * 86400).data()));

    struct Link {
        const char* social;
        const char* opened;
    };
    // Any web address opens, not only the invite hosts' that the editor takes.
    const Link links[] = {{"discord.gg/x", "https://discord.gg/x"},
                          {"https://www.discord.com/invite/Ab1", "https://www.discord.com/invite/Ab1"},
                          {"http://discord.gg/x", "http://discord.gg/x"},
                          {"https://chat.test/iron", "https://chat.test/iron"},
                          {"chat.test/iron?room=1", "https://chat.test/iron?room=1"},
                          {"javascript:x", ""},
                          {"ftp://chat.test/iron", ""},
                          {"https://", ""},
                          {"https:///iron", ""},
                          {"https://chat.test/ir on", ""},
                          {"https://chat.test/\niron", ""},
                          {"https://user@chat.test/iron", ""},
                          {"", ""}};
    for (const Link& l : links)
        EXPECT_EQ(AllianceInfoPopup::chatURL(l.social), l.opened) << l.social;
}

TEST_F(InfoPopup, ActionAreaDependsOnTheViewerAndTheAlliance) {
    struct Case {
        int ownRank; // protocol number
        const char* shown;
        int protoJoinType;
        uint32_t members;
        int hideActions;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> ownChatLocked = {"IDS_ALLIANCES_INFO_CHAT", "IDS_COMMON_BUTTON_EXIT"};
    const std::vector<Case> cases = {
        {1, "own", 1, 3, 0, {"IDS_ALLIANCES_INFO_CHAT", "IDS_COMMON_BUTTON_EXIT", "IDS_SETTINGS_SETTINGS"}},
        {2,
         "own",
         1,
         3,
         0,
         {"IDS_ALLIANCES_INFO_CHAT", "IDS_COMMON_BUTTON_EXIT", "IDS_SETTINGS_SETTINGS", "lock"}},
        {3,
         "own",
         1,
         3,
         0,
         {"IDS_ALLIANCES_INFO_CHAT", "IDS_COMMON_BUTTON_EXIT", "IDS_SETTINGS_SETTINGS", "lock"}},
        {1, "own", 1, 3, 1, {}},
        {1,
         "x",
         1,
         3,
         0,
         {"IDS_ALLIANCES_INFO_ADMISSION_OPEN", "IDS_ALLIANCES_INFO_MIN_POWER", "IDS_ALLIANCES_JOIN_JOIN"}},
        {1,
         "x",
         3,
         3,
         0,
         {"IDS_ALLIANCES_INFO_ADMISSION_BY_REQUEST", "IDS_ALLIANCES_INFO_MIN_POWER",
          "IDS_ALLIANCES_INFO_APPLY"}},
        {1, "x", 2, 3, 0, {"IDS_ALLIANCES_JOIN_APPLICATIONS_CLOSED"}},
        {1, "x", 4, 3, 0, {"IDS_ALLIANCES_JOIN_NO_AVAILABLE_PLACES"}},
        {1, "x", 1, 50, 0, {"IDS_ALLIANCES_JOIN_NO_AVAILABLE_PLACES"}},
        {1, "x", 2, 50, 0, {"IDS_ALLIANCES_JOIN_NO_AVAILABLE_PLACES"}},
        // Above the maximum is not full.
        {1,
         "x",
         1,
         51,
         0,
         {"IDS_ALLIANCES_INFO_ADMISSION_OPEN", "IDS_ALLIANCES_INFO_MIN_POWER", "IDS_ALLIANCES_JOIN_JOIN"}},
    };
    ASSERT_NO_FATAL_FAILURE(enter(1));
    std::set<std::string> listed;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ownRank) + " " + c.shown + " " + std::to_string(c.protoJoinType) + " " +
                     std::to_string(c.members) + " hide " + std::to_string(c.hideActions));
        setOwnRank(c.ownRank);
        const AllianceInfoPopup::PopupParam param{shownAlliance(c.shown, c.protoJoinType, c.members),
                                                  c.hideActions};
        ASSERT_NO_FATAL_FAILURE(open(Page::Params(param)));
        // Lists are cached after their first answer; till then another
        // alliance's area waits for its members.
        if (listed.insert(c.shown).second) {
            if (std::string(c.shown) != "own")
                EXPECT_EQ(find("ContextItems"), nullptr);
            ASSERT_NO_FATAL_FAILURE(answerMembers(c.shown));
        }
        EXPECT_EQ(actionKeys(), c.keys);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(InfoPopup, MembersAreGroupedByRankAndTitleIsPlain) {
    ASSERT_NO_FATAL_FAILURE(enter(1));
    ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
    EXPECT_EQ(find("MemberNumText")->getProp<UIPText>()->getText(), std::string("--/50"));
    ASSERT_NO_FATAL_FAILURE(answerMembers("own", 1, kNow - 16 * 60));
    EXPECT_EQ(find("MemberNumText")->getProp<UIPText>()->getText(), std::string("4/50"));
    std::vector<std::string> headers;
    for (unsigned i = 0; i < 4; ++i) {
        UIElement* cell = find(std::to_string(i).c_str());
        ASSERT_NE(cell, nullptr) << i;
        UIElement* header = cell->getChild("RankHeader");
        headers.emplace_back(header ? header->getProp<UIPLocalizable>()->getKey() : "-");
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"IDS_ALLIANCES_INFO_MEMBER_TYPE_LEADER",
                                                 "IDS_ALLIANCES_INFO_MEMBER_TYPE_VICE_LEADER",
                                                 "IDS_ALLIANCES_INFO_MEMBER_TYPE_MEMBER", "-"}));
    // The member silent for 16 minutes is no longer online.
    const auto onlineText = [this](unsigned index) {
        return std::string(row(index)->findChild("OnlineText")->getProp<UIPText>()->getText());
    };
    EXPECT_EQ(onlineText(2), std::string(ui_tools::timeAgoToString(16 * 60).data()));
    EXPECT_EQ(onlineText(3), text("IDS_COMMON_ONLINE"));
    // Another player's markup stays text: its bracket is escaped, the rest kept.
    const std::string title = find("Paper")->findChild("Text")->getProp<UIPText>()->getText();
    EXPECT_NE(title.front(), '<');
    EXPECT_NE(title.find("clr:red>Iron"), std::string::npos);
}

// A member the server sends without an update time has no time since it.
TEST_F(InfoPopup, AMemberWithoutAnUpdateTimeIsNotAwaySinceTheEpoch) {
    ASSERT_NO_FATAL_FAILURE(enter(1));
    ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
    ASSERT_NO_FATAL_FAILURE(answerMembers("own", 1, 0));
    UIElement* circle = row(2)->findChild("OnlineCircle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(std::string(circle->findChild("OnlineText")->getProp<UIPText>()->getText()),
              text("IDS_COMMON_ONLINE"));
}

TEST_F(InfoPopup, LeaderMenuOffersItsActionsFadesAndClosesOutside) {
    ASSERT_NO_FATAL_FAILURE(enter(1));
    ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
    ASSERT_NO_FATAL_FAILURE(answerMembers("own", 1));
    struct Case {
        unsigned index;
        size_t items;
    };
    for (const Case& c : {Case{1, 3}, Case{2, 2}}) {
        test_support::tap(row(c.index));
        ASSERT_TRUE(popup->isMenuOpen()) << c.index;
        UIElement* menu = find("MemberMenu");
        EXPECT_EQ(menu->getSize().y, AllianceInfoPopup::kMenuItemHeight * float(c.items)) << c.index;
        EXPECT_EQ(menu->getChild(("Item" + std::to_string(c.items)).c_str()), nullptr);
    }
    // 1/8 s of the virtual clock fades it in.
    run(1);
    EXPECT_GT(popup->getMenuFade(), 0.0f);
    run(10);
    EXPECT_EQ(popup->getMenuFade(), 1.0f);

    // A touch ended outside fades it out over 1/8 s.
    test_support::touchAt(glm::vec2(1.0f, 1.0f), 2);
    run(1);
    EXPECT_TRUE(popup->isMenuOpen());
    EXPECT_LT(popup->getMenuFade(), 1.0f);
    run(10);
    EXPECT_FALSE(popup->isMenuOpen());

    test_support::tap(row(2));
    run(10);
    test_support::tap(find("MemberMenu")->getChild("Item1"));
    EXPECT_FALSE(popup->isMenuOpen());
    run(10);
    const auto* dismiss = dynamic_cast<const alliances::ui::DismissAllianceMemberPopup*>(
        page_manager::findPopup(alliances::ui::DismissAllianceMemberPopup::kPageName));
    ASSERT_NE(dismiss, nullptr);
    EXPECT_EQ(dismiss->getMember().getAccountId(), String("m1"));

    // The own row opens the profile at once, without the way back.
    RecordingPopup::opened().clear();
    page_manager::closePopup(page_manager::getPopup(0, true));
    run(5);
    test_support::tap(row(0));
    EXPECT_FALSE(popup->isMenuOpen());
    ASSERT_EQ(openedNames(), std::vector<std::string>{"AnotherPlayerInfoPopup"});
    EXPECT_FALSE(
        RecordingPopup::opened()[0].second.getValue<player_info::ui::lib::ProfileInfo>().canVisitAlliance);

    // Closing with the menu open releases the row with its menu once.
    page_manager::closePopup(page_manager::getPopup(0, true));
    run(5);
    test_support::tap(row(1));
    ASSERT_TRUE(popup->isMenuOpen());
    popup->closeImmediately();
    run(3);
    EXPECT_EQ(page_manager::findPopup(AllianceInfoPopup::kPageName), nullptr);
}

TEST_F(InfoPopup, TheOwnRatingPanelInTheWarOpensTheArenasWarTab) {
    static std::vector<std::pair<PopupListener*, int32_t>> opened;
    opened.clear();
    rating_arena::ui::lib::setMainPopupOpener(
        [](PopupListener* listener, int32_t tab) { opened.emplace_back(listener, tab); });
    static PopupCreator<game_test::RecordingPopupFor<rating_arena::ui::RatingArenaMainPopup>> arenaWindow(
        "RatingArenaMainPopup");
    ASSERT_NO_FATAL_FAILURE(enter(3));
    struct Case {
        const char* shown;
        const char* instance;
        bool windowOpen;
        bool button;
    };
    for (const Case& c : {Case{"own", "2", false, true}, Case{"own", "2", true, false},
                          Case{"own", "0", false, false}, Case{"x", "2", false, false}}) {
        SCOPED_TRACE(std::string(c.shown) + " " + c.instance + (c.windowOpen ? " window" : ""));
        std::shared_ptr<Alliance> alliance =
            c.shown == std::string("own") ? Alliances::get()->getOwnAlliance() : std::make_shared<Alliance>();
        alliance->load(parsed<proto_vantor::alliance::Alliance>(allianceText(c.shown, 1, 3) +
                                                                " instance_type: \"" + c.instance + "\""));
        if (c.windowOpen)
            ASSERT_TRUE(PopupPage::show("RatingArenaMainPopup", nullptr));
        ASSERT_NO_FATAL_FAILURE(open(Page::Params(alliance)));
        UIElement* panel = find("Place")->getParent();
        EXPECT_EQ(panel->findProp<UIPButton>() != nullptr, c.button);
        opened.clear();
        test_support::tap(panel);
        EXPECT_EQ(opened.size(), c.button ? 1u : 0u);
        if (c.button)
            EXPECT_EQ(opened[0], std::make_pair(static_cast<PopupListener*>(nullptr), int32_t(1)));
        page_manager::closePopups(true, true);
        run(2);
    }
    rating_arena::ui::lib::setMainPopupOpener(nullptr);
}

// The frame spans the screen; the title is in the titles' face; the header
// counts members beside their icon and the place stands between two
// shadowed stars.
TEST_F(InfoPopup, TheFrameSpansTheScreenAndTheHeaderAndPlaceCarryTheirIcons) {
    ASSERT_NO_FATAL_FAILURE(enter(3));
    ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
    UIElement* screen = popup->getRoot()->getChild("Screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSize(), popup->getRoot()->getSize());
    EXPECT_EQ(find("Line")->getSize(), glm::vec2(popup->getRoot()->getSize().x - 139.0f, 40.0f));

    const UIPText* title = find("Title")->findProp<UIPText>();
    EXPECT_STREQ(title->getFontName().data(), "Pobeda-Bold");
    UIElement* reference = ui_lib::text::create(
        "", glm::vec2(100.0f, -1.0f),
        ui_lib::text::style(Font::Name::PobedaBold, Font::Size::S30, 0xFFEEDCB9u), glm::vec2(0.0f), false);
    EXPECT_EQ(title->getFontSize(), reference->findProp<UIPText>()->getFontSize());
    EXPECT_EQ(title->getColor(), 0xFFEEDCB9u);
    reference->destroy();

    UIElement* members = find("MemberNumText")->getChild("Image");
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(std::string(members->getProp<UIPImage>()->getMaterial()->getName().data()),
              "alliance_icon_members");
    unsigned stars = 0;
    for (UIElement* child = find("Place")->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "Image" &&
            std::string(child->getProp<UIPImage>()->getMaterial()->getName().data()) == "alliance_star") {
            ++stars;
            EXPECT_NE(child->getChild("Image"), nullptr) << "its shadow";
        }
    EXPECT_EQ(stars, 2u);
}

TEST_F(InfoPopup, TheFrameDropsInAndTheContentSlidesInThenBothLeaveTheWayTheyMove) {
    ASSERT_NO_FATAL_FAILURE(enter(3));
    expectSlides(AllianceInfoPopup::kPageName, Page::Params(Alliances::get()->getOwnAlliance()),
                 {"Screen.Line", "Screen.Title", "Screen.HelpBtn", "Screen.CloseBtn"});
}

class InfoPopupList : public InfoPopup {
protected:
    // The shade is the one element the menu adds to the popup root.
    size_t rootChildren() const {
        size_t count = 0;
        for (const UIElement* child = popup->getRoot()->getFirstChild(); child; child = child->getNext())
            ++count;
        return count;
    }
    // Down the list (up for a negative distance), a tenth a frame.
    void scrollBy(UIPDynamicScroller& list, float distance) {
        for (int i = 0; i < 10; ++i) {
            list.scroll(glm::vec2(0.0f, distance / 10.0f));
            run(1);
        }
        run(3);
    }
};

TEST_F(InfoPopupList, ARowReleasedWithItsMenuOpenTakesTheMenuAndTheShadeGoes) {
    ASSERT_NO_FATAL_FAILURE(enter(1));
    ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
    // More members than the list shows: the player leads, a vice leader, 18 members.
    std::string members = memberText("me", 1, kNow) + memberText("v1", 2, kNow);
    for (int i = 0; i < 18; ++i)
        members += memberText("m" + std::to_string(i), 3, kNow);
    const GSProtocol::RequestHandle request = started(kInfoPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request, parsed<proto_vantor::GetAllianceInfoResponse>("alliance { " + allianceText("own", 1, 20) +
                                                                  " } " + members));
    run(3);
    UIPDynamicScroller* list = find("Scroller")->findProp<UIPDynamicScroller>();
    ASSERT_NE(list, nullptr);
    const size_t children = rootChildren();

    // Scrolled out of the list: the row goes with its menu, the shade with them.
    test_support::tap(row(1));
    ASSERT_TRUE(popup->isMenuOpen());
    EXPECT_EQ(rootChildren(), children + 1);
    run(2);
    scrollBy(*list, 1000.0f);
    ASSERT_EQ(list->findItem(1), nullptr);
    EXPECT_FALSE(popup->isMenuOpen());
    EXPECT_EQ(rootChildren(), children);
    test_support::touchAt(glm::vec2(1.0f, 1.0f), 2);
    run(5);
    scrollBy(*list, -1000.0f);
    ASSERT_NE(row(1), nullptr);
    EXPECT_EQ(find("MemberMenu"), nullptr);

    // A late members event reloads the list under an open menu.
    test_support::tap(row(1));
    ASSERT_TRUE(popup->isMenuOpen());
    event::send<game_event::Id::AllianceMembersChanged>();
    run(3);
    EXPECT_FALSE(popup->isMenuOpen());
    EXPECT_EQ(find("MemberMenu"), nullptr);
    EXPECT_EQ(rootChildren(), children);
    test_support::tap(row(1));
    EXPECT_TRUE(popup->isMenuOpen());
}

TEST_F(InfoPopup, ChatOpensOnlyAWebAddress) {
    struct Case {
        int ownRank;
        std::string link;
        std::vector<std::string> urls;
        std::vector<std::string> popups;
        const char* toast;
    };
    // Addresses at the opener's limit and a byte past it.
    const std::string longest = "https://chat.test/" + std::string(platform::kMaxUrlBytes - 18, 'a');
    const std::string tooLong = longest + "a";
    const std::vector<Case> cases = {
        {2, "discord.gg/x", {"https://discord.gg/x"}, {}, nullptr},
        {2, longest, {longest}, {}, nullptr},
        {2, tooLong, {}, {}, "IDS_ALLIANCES_INFO_NOTIF_LINK_TOO_LONG"},
        {1, "https://chat.test/iron", {"https://chat.test/iron"}, {}, nullptr},
        {2, "javascript:x", {}, {}, "IDS_ALLIANCES_INFO_NOTIF_NO_DISCORD_LINK"},
        {3, "", {}, {}, "IDS_ALLIANCES_INFO_NOTIF_NO_DISCORD_LINK"},
        {1, "", {}, {"DescriptionAlliancePopup"}, "IDS_ALLIANCES_INFO_NOTIF_ENTER_DISCORD_LINK"},
    };
    ASSERT_NO_FATAL_FAILURE(enter(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.substr(0, 40));
        setOwnRank(c.ownRank);
        Alliances::get()->getOwnAlliance()->setSocialLink(c.link.c_str());
        ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
        urls().clear();
        RecordingPopup::opened().clear();
        const size_t before = toasts().size();
        UIElement* items = find("ContextItems");
        ASSERT_NE(items, nullptr);
        UIElement* chat = nullptr;
        for (UIElement* child = items->getFirstChild(); child && !chat; child = child->getNext())
            if (child->getPos() == glm::vec2(-286.0f, 116.0f))
                chat = child;
        ASSERT_NE(chat, nullptr);
        test_support::tap(chat);
        run(2);
        EXPECT_EQ(urls(), c.urls);
        std::vector<std::string> opened = openedNames();
        if (page_manager::findPopup(alliances::ui::DescriptionAlliancePopup::kPageName))
            opened.emplace_back(alliances::ui::DescriptionAlliancePopup::kPageName);
        EXPECT_EQ(opened, c.popups);
        if (c.toast) {
            ASSERT_EQ(toasts().size(), before + 1);
            EXPECT_EQ(toasts().front(), text(c.toast));
        } else {
            EXPECT_EQ(toasts().size(), before);
        }
        page_manager::closePopups(true, true);
        run(2);
    }
}

TEST_F(InfoPopup, MembersEventReloadsTheListAndTheActionArea) {
    ASSERT_NO_FATAL_FAILURE(enter(3));
    ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
    ASSERT_NO_FATAL_FAILURE(answerMembers("own", 3));
    const std::vector<std::string> member = {"IDS_ALLIANCES_INFO_CHAT", "IDS_COMMON_BUTTON_EXIT",
                                             "IDS_SETTINGS_SETTINGS", "lock"};
    EXPECT_EQ(actionKeys(), member);
    // Promoted to leader by the server: the settings unlock with the reload.
    setOwnRank(1);
    EXPECT_EQ(actionKeys(), member);
    event::send<game_event::Id::AllianceMembersChanged>();
    run(2);
    EXPECT_EQ(actionKeys(), (std::vector<std::string>{"IDS_ALLIANCES_INFO_CHAT", "IDS_COMMON_BUTTON_EXIT",
                                                      "IDS_SETTINGS_SETTINGS"}));
    EXPECT_EQ(find("MemberNumText")->getProp<UIPText>()->getText(), std::string("4/50"));
    EXPECT_NE(row(3), nullptr);
}

TEST_F(InfoPopup, SettingsEventRefreshesTheDescriptionAndCopiesToastOnlyWhenDone) {
    ASSERT_NO_FATAL_FAILURE(enter(2));
    ASSERT_NO_FATAL_FAILURE(open(Page::Params(Alliances::get()->getOwnAlliance())));
    Alliances::get()->getOwnAlliance()->setDescription("<clr:red>Hi");
    event::send<game_event::Id::AllianceSettingsChanged>();
    const std::string description = find("Description")->getProp<UIPText>()->getText();
    EXPECT_NE(description.front(), '<');
    EXPECT_NE(description.find("clr:red>Hi"), std::string::npos);

    static bool copyWorks = false;
    static std::vector<std::string> copied;
    platform::install::copyToClipboard([](const char* text) {
        copied.emplace_back(text);
        return copyWorks;
    });
    for (bool works : {false, true}) {
        copyWorks = works;
        copied.clear();
        const size_t before = toasts().size();
        test_support::tap(find("Id"));
        EXPECT_EQ(copied, std::vector<std::string>{"Eown"}) << works;
        EXPECT_EQ(toasts().size(), before + (works ? 1u : 0u)) << works;
        if (works)
            EXPECT_EQ(toasts().front(), text("IDS_ALLIANCES_INFO_NOTIF_ID_COPIED"));
    }
}

TEST_F(InfoPopup, LeaveEventClosesOnTheNextUpdateAndTheRequestEndsWithThePopup) {
    ASSERT_NO_FATAL_FAILURE(enter(3));
    ASSERT_NO_FATAL_FAILURE(open(Page::Params(shownAlliance("x", 1, 3))));
    run(2);
    const GSProtocol::RequestHandle request = started(kInfoPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    event::send<game_event::Id::AllianceLeft>();
    EXPECT_EQ(page_manager::findPopup(AllianceInfoPopup::kPageName), popup);
    run(2);
    EXPECT_EQ(page_manager::findPopup(AllianceInfoPopup::kPageName), nullptr);
    // The answer after the close reaches no popup.
    answer(request, parsed<proto_vantor::GetAllianceInfoResponse>("alliance { " + allianceText("x", 1, 4) +
                                                                  " } " + memberText("l1", 1, kNow)));
    run(3);
}

} // namespace
} // namespace alliance_info_popup_test
