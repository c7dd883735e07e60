// The new unit popup and the unit presentation: their recruit voices by type,
// tier and faction, the new unit's card and journal button, the refused
// parameter kinds, the presentation's header, variants and VYX type badges,
// and the rays after its opening.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Features/UnitsLogic/UI/Journal/UnitsJournalPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/NewUnitPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitInfoSimplePopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/UnitPresentationPopup.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/Effects/rays_effect.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/journal_tool.h"
#include "tests/sources/Features/UnitsLogic/UI/Summon/summon_screens_fixture.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/card_fixture.h"
#include "tests/support/game/commander_configs.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace summon_screens_test {
namespace {

using units_logic::ui::NewUnitPopup;
using units_logic::ui::UnitInfoSimplePopup;
using units_logic::ui::UnitPresentationPopup;
namespace lib = units_logic::ui::lib;

inline PopupCreator<game_test::RecordingPopupFor<units_logic::ui::UnitsJournalPopup>> gJournal{
    "UnitsJournalPopup"};

constexpr const char* kAtlases[] = {"units_info", "units_presentation"};

class PresentationPopups : public SummonScreensTest {
protected:
    void SetUp() override {
        SummonScreensTest::SetUp();
        for (const char* atlas : kAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        // Stats of the kinds the shared stats leave out.
        ASSERT_NO_FATAL_FAILURE(game_test::mergeConfigPlist(65, "units_ui_stats"));
        rays_effect::testing::reset();
    }
    void TearDown() override {
        rays_effect::testing::reset();
        if (app::getInitCount() > 0) {
            // The popups let go of the atlases' images first.
            PopupPage::closeAllPopups();
            run(2);
            for (const char* atlas : kAtlases)
                Material::unloadAtlas(atlas);
        }
        SummonScreensTest::TearDown();
    }

    // The recruit voices started since `from` instances, in order.
    static std::vector<std::string> voices(size_t from) {
        std::vector<std::string> out;
        const auto& all = audio::testing::instances();
        for (size_t i = from; i < all.size(); ++i)
            if (const size_t at = all[i].path.find("Recruit_"); at != std::string::npos)
                out.push_back(all[i].path.substr(at));
        return out;
    }
    static size_t instanceCount() { return audio::testing::instances().size(); }

    NewUnitPopup* showNewUnit(const lib::UnitInfo& info, const glm::vec2& startPos = glm::vec2(0.0f),
                              float startScale = 1.0f) {
        EXPECT_TRUE(PopupPage::show(NewUnitPopup::getPageName(),
                                    Page::Params(NewUnitPopup::PopupParam{info, startPos, startScale}),
                                    nullptr));
        run(1);
        return top<NewUnitPopup>();
    }
    UnitPresentationPopup* showPresentation(const lib::UnitInfo& info) {
        EXPECT_TRUE(PopupPage::show(UnitPresentationPopup::getPageName(), Page::Params(info), nullptr));
        run(1);
        return top<UnitPresentationPopup>();
    }
    static std::vector<UIElement*> childrenNamed(const UIElement* parent, const char* name) {
        std::vector<UIElement*> found;
        for (UIElement* child = parent->getFirstChild(); child; child = child->getNext())
            if (child->getName() == name)
                found.push_back(child);
        return found;
    }
};

TEST_F(PresentationPopups, BothPopupsPlayTheRecruitVoiceOfTypeTierAndFaction) {
    const struct {
        Name name;
        Tier tier;
        std::vector<std::string> now;
        std::vector<std::string> later;
    } cases[] = {
        {Name::T34, Tier::Rare, {"Recruit_Tank_Rare"}, {}},
        {Name::UssrInfantry, Tier::Common, {"Recruit_Infantry_Common"}, {"Recruit_Infantry_USSR"}},
        {Name::T34, Tier::RarePlus, {"Recruit_Tank_Common"}, {}},
        {Name::Stg44Soldiers, Tier::Epic, {"Recruit_Infantry_Epic"}, {"Recruit_Infantry_GER"}},
        {Name::T34, Tier::Legendary, {"Recruit_Tank_Epic"}, {}},
    };
    test_support::logs().expectLog("Fail to get material");
    for (const auto& c : cases) {
        for (const bool presentation : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(c.name) << " " << int(c.tier) << " " << presentation);
            const size_t before = instanceCount();
            const lib::UnitInfo info(c.name, c.tier, 1);
            ASSERT_NE(presentation ? static_cast<PopupPage*>(showPresentation(info)) : showNewUnit(info),
                      nullptr);
            EXPECT_EQ(voices(before), c.now);
            std::vector<std::string> all = c.now;
            all.insert(all.end(), c.later.begin(), c.later.end());
            // The nation's line 2 s later; then nothing more.
            frames.pumpUntil([&] { return voices(before).size() == all.size(); }, 600);
            run(30);
            EXPECT_EQ(voices(before), all);
            top<PopupPage>()->closeImmediately();
            run(2);
        }
    }
}

TEST_F(PresentationPopups, TheNewUnitsCardStaysInPlaceAndOpensTheSimpleInfoAboveIt) {
    const lib::UnitInfo info(Name::T34, Tier::Epic, 3);
    NewUnitPopup* popup = showNewUnit(info);
    ASSERT_NE(popup, nullptr);
    UIElement* card = popup->getRoot()->getChild("UnitCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getZOrder(), 10);
    const glm::vec2 size = lib::CARD_SIZE * 0.9f;
    for (int i = 0; i < 600 && popup->isOpening(); ++i) {
        EXPECT_EQ(card->getSize(), size) << "frame " << i;
        run(1);
    }
    EXPECT_FALSE(popup->isOpening());
    EXPECT_EQ(card->getPos(), glm::vec2(0.0f, 20.0f));

    tap(card->getChild("Card"));
    run(30);
    auto* simple = top<UnitInfoSimplePopup>();
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->getUnitInfo().name, Name::T34);
    EXPECT_EQ(simple->getUnitInfo().tier, Tier::Epic);
    EXPECT_EQ(page_manager::getPopup(1, true), popup) << "the new unit popup stays beneath";
    simple->closeImmediately();
    run(2);

    // A tap on the screen at the button reaches it.
    UIElement* journal = popup->getRoot()->getChild("JournalBtn");
    ASSERT_NE(journal, nullptr);
    tap(journal);
    run(2);
    ASSERT_FALSE(RecordingPopup::opened().empty());
    EXPECT_EQ(RecordingPopup::opened().back().first, "UnitsJournalPopup");
    ASSERT_TRUE(RecordingPopup::opened().back().second.holds<journal_tool::FeatureType>());
    EXPECT_EQ(int(RecordingPopup::opened().back().second.getValue<journal_tool::FeatureType>()), 0);
}

TEST_F(PresentationPopups, AnotherParameterKindRefusesCreation) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog("!\"Popup creating failed!\"");
    const lib::UnitInfo info(Name::T34, Tier::Epic, 3);
    EXPECT_FALSE(PopupPage::show(NewUnitPopup::getPageName(), Page::Params(info), nullptr));
    EXPECT_FALSE(PopupPage::show(UnitPresentationPopup::getPageName(),
                                 Page::Params(NewUnitPopup::PopupParam{info, {}, 1.0f}), nullptr));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(PresentationPopups, TheHeaderFollowsItsParentsWidthOnlyWhenAsked) {
    lib::UnitInfo info(Name::T34, Tier::Epic, 3);
    for (const uint16_t flags : {uint16_t(0x0000), uint16_t(0x0100)}) {
        SCOPED_TRACE(flags);
        info.flags = flags;
        UIElement* parent = ui_lib::empty::create("Parent", glm::vec2(800.0f, 600.0f), glm::vec2(0.0f));
        UIElement::getScreen()->addChild(parent);
        UnitPresentationPopup::createPresentationElem(parent, info, false);
        UIElement* header = parent->getChildByPath("Screen.Header");
        if (!flags) {
            EXPECT_EQ(header, nullptr);
        } else {
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->getSize(), glm::vec2(780.0f, 40.0f));
            parent->setSize(glm::vec2(1000.0f, 600.0f));
            event::sendEvent(20);
            EXPECT_EQ(header->getSize(), glm::vec2(980.0f, 40.0f));
        }
        parent->destroy();
    }
}

TEST_F(PresentationPopups, TheEmbeddedVariantHasTheNamePlateButNoEffectsOrTitle) {
    const lib::UnitInfo info(Name::T34, Tier::Epic, 3);
    UIElement* parent = ui_lib::empty::create("Parent", glm::vec2(800.0f, 600.0f), glm::vec2(0.0f));
    UnitPresentationPopup::createPresentationElem(parent, info, false);
    for (const char* shown : {"Screen.LeftTitle", "Screen.NewHero", "Screen.UnitIcon", "Screen.UnitPentagram",
                              "Screen.AbilitiesPanel", "Screen.Faction", "Screen.UnitType"})
        EXPECT_NE(parent->getChildByPath(shown), nullptr) << shown;
    EXPECT_EQ(parent->getChild("FX"), nullptr);
    EXPECT_EQ(parent->getChildByPath("Screen.Title"), nullptr);
    UIElement::destroyElement(parent);

    UnitPresentationPopup* popup = showPresentation(info);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->getRoot()->getChildByPath("FX.Rays"), nullptr);
    EXPECT_NE(popup->getRoot()->getChildByPath("Screen.Title"), nullptr);
    EXPECT_NE(popup->getRoot()->getChildByPath("Screen.CloseBtn"), nullptr);
    EXPECT_EQ(popup->getRoot()->getChildByPath("Screen.LeftTitle"), nullptr);
}

TEST_F(PresentationPopups, VyxShowsOneShadowedTypeBadgePerTypeIcon) {
    const lib::UnitInfo info(Name::T34, Tier::Epic, 3);
    const auto typeBadge = [&info] {
        UIElement* parent = ui_lib::empty::create("Parent", glm::vec2(800.0f, 600.0f), glm::vec2(0.0f));
        UnitPresentationPopup::createPresentationElem(parent, info, false);
        return game_test::own(parent);
    };
    const auto plain = typeBadge();
    const UIElement* badge = plain->getChildByPath("Screen.UnitType");
    EXPECT_EQ(badge->getChild("Shadow"), nullptr);
    EXPECT_EQ(badge->getChild("Add"), nullptr);

    PlayerProfile::get().setGameplayType(3);
    ASSERT_NO_FATAL_FAILURE(
        game_test::installConfigText(27, "<key>vyx</key><dict><key>units_type_icons_amount</key><dict>"
                                         "<key>t_34</key><integer>3</integer></dict></dict>"));
    const auto vyx = typeBadge();
    badge = vyx->getChildByPath("Screen.UnitType");
    ASSERT_NE(badge->getChild("Shadow"), nullptr);
    EXPECT_EQ(badge->getChild("Shadow")->getSize(), badge->getSize() * 1.1f);
    std::vector<glm::vec2> adds;
    for (const UIElement* add : childrenNamed(badge, "Add")) {
        adds.push_back(add->getPos());
        ASSERT_NE(add->getChild("Shadow"), nullptr);
        EXPECT_EQ(add->getChild("Shadow")->getSize(), add->getSize() * 1.1f);
    }
    EXPECT_EQ(adds, (std::vector<glm::vec2>{{60.0f, 0.0f}, {30.0f, 0.0f}})) << "in draw order";
}

TEST_F(PresentationPopups, TheRaysStartAfterTheOpeningAndNeverAfterAClose) {
    const lib::UnitInfo info(Name::T34, Tier::Epic, 3);
    UnitPresentationPopup* popup = showPresentation(info);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(rays_effect::testing::running().empty());
    EXPECT_GE(frames.pumpUntil([] { return !rays_effect::testing::running().empty(); }, 300), 1);
    popup->closeImmediately();
    run(2);
    EXPECT_TRUE(rays_effect::testing::running().empty());

    rays_effect::testing::reset();
    popup = showPresentation(info);
    ASSERT_NE(popup, nullptr);
    run(2);
    popup->closeImmediately();
    run(120);
    EXPECT_TRUE(rays_effect::testing::running().empty()) << "closed during the opening";
}

} // namespace
} // namespace summon_screens_test
