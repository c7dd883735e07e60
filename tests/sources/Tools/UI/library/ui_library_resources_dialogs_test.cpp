// The set-content and summon-volume dialogs and the resource hints: what
// they show, which popup their buttons open with which parameter, the kinds
// the dialogs refuse, and the inventory items and reward cards that lead to
// them.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/ResourcesLogic/UI/Info/ResourceInfoParams.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/library/ui_library_resources.h"
#include "sources/Tools/UI/library/ui_library_resources_dialogs.h"
#include "sources/Tools/UI/library/ui_library_resources_hints.h"
#include "sources/Tools/UI/library/ui_library_reward.h"
#include "sources/Tools/UI/localization_tool.h"
#include "sources/Tools/UI/props/UIPButtonLock.h"
#include "sources/Tools/UI/resource_tool.h"
#include "sources/Tools/UI/ui_dialog.h"
#include "tests/sources/Tools/UI/library/ui_library_extras_engine.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/feature_toolkit_hooks.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ui_library_resources_dialogs_test {

using gameAPI::resource::Type;
using gameAPI::resource::typeFromString;
using test_support::checkReport;
using test_support::logs;
namespace res = ui_lib::resources;
using InfoParam = resources_logic::ui::ResourceInfoParams::PopupParam;

struct Opened {
    std::string name;
    // The int or resource kind given; -1 when the popup got another parameter.
    int value = -1;
    int setType = -1;
    bool lookOnly = false;
    int mode = -1;
    int journalType = -1;
    // The resource the info popup got, and whether it only informs.
    int itemKind = -1;
    uint64_t itemAmount = 0;
    bool infoOnly = false;
};

class ResourceDialogs : public ui_library_test::ExtrasEngine {
protected:
    void SetUp() override {
        ExtrasEngine::SetUp();
        res::testing::setSources([this](Type t) { return amounts[t]; }, {});
        ui_dialog::setShowHook([this](const ui_dialog::Dialog& d) {
            dialogs.push_back(d);
            return true;
        });
        ui_lib::pages::PageHooks hooks;
        hooks.showPopup = [this](const char* name, const UniParam<1024u>& param) {
            Opened opened{name};
            if (param.holds<res::SetPopupParam>()) {
                opened.setType = int(param.getValue<res::SetPopupParam>().setType);
                opened.lookOnly = param.getValue<res::SetPopupParam>().lookOnly;
            } else if (param.holds<res::JournalPopupParam>()) {
                opened.mode = param.getValue<res::JournalPopupParam>().mode;
                opened.journalType = int(param.getValue<res::JournalPopupParam>().resourceType);
            } else if (param.holds<InfoParam>()) {
                const InfoParam& info = param.getValue<InfoParam>();
                opened.itemKind = int(info.resource.type);
                opened.itemAmount = info.resource.amount;
                opened.infoOnly = info.confirmText.empty() && !info.onGet;
            } else if (param.holds<Type>()) {
                opened.value = int(param.getValue<Type>());
            }
            popups.push_back(opened);
            return true;
        };
        ui_lib::pages::setPageHooks(hooks);
    }
    void TearDown() override {
        forgetDialogs();
        ui_dialog::setShowHook({});
        ui_lib::pages::setPageHooks({});
        res::testing::setSources({}, {});
        res::testing::setProductionSource({});
        resource_tool::setSearchHooks({});
        ExtrasEngine::TearDown();
    }
    // The dialogs own their content.
    void forgetDialogs() {
        for (const ui_dialog::Dialog& d : dialogs)
            if (d.content)
                destroyNow(d.content);
        dialogs.clear();
    }
    static void click(UIElement* e) { e->sendEvent(e, UIPButton::kType, UIPButton::Click, 0); }

    game_test::FeatureToolkitHooks featureHooks;
    std::map<Type, uint64_t> amounts;
    std::vector<ui_dialog::Dialog> dialogs;
    std::vector<Opened> popups;
};

TEST_F(ResourceDialogs, SetContentOpensTheSetsPopupToLookOrToOpen) {
    const struct {
        const char* kind;
        bool look;
        const char* popup;
        const char* caption;
    } cases[] = {
        {"rare_equipment_set", true, "SummonEquipBySetPopup", "IDS_COMMON_BUTTON_LOOK"},
        {"ascended_plus_faction_equipment_set", false, "SummonEquipBySetPopup", "IDS_COMMON_BUTTON_OPEN"},
        {"epic_medal_set", false, "SummonMedalBySetPopup", "IDS_COMMON_BUTTON_OPEN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const Type type = typeFromString(c.kind);
        amounts[type] = 4;
        forgetDialogs();
        popups.clear();
        ASSERT_TRUE(res::showEquipMedalSetContent(type, c.look));
        ASSERT_EQ(dialogs.size(), 1u);
        const ui_dialog::Dialog& d = dialogs[0];
        EXPECT_EQ(d.title, localization_tool::getLocalizedName(type));
        ASSERT_NE(d.content, nullptr);
        EXPECT_EQ(d.content->getName(), String("Empty"));
        EXPECT_EQ(d.content->getSize(), glm::vec2(629.0f, 208.0f));
        UIElement* desc = d.content->getChild("Text");
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->getAlignV(), 0u);
        EXPECT_EQ(desc->findProp<UIPText>()->getArea().x, 550.0f);
        UIElement* card = d.content->getChild("ResCard");
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(card->getSize().x, 256.0f * 0.45f);
        ASSERT_EQ(d.buttons.size(), 1u);
        EXPECT_EQ(d.buttons[0].caption, c.caption);

        ASSERT_TRUE(popups.empty());
        d.buttons[0].onClick();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].name, c.popup);
        EXPECT_EQ(popups[0].setType, int(type));
        EXPECT_EQ(popups[0].lookOnly, c.look);
    }
}

TEST_F(ResourceDialogs, KindsThatAreNoSetOrVolumeAreRefused) {
    for (const char* kind : {"gold", "rare_random_equipment_set", "epic_random_medal_set"}) {
        logs().expectLog(checkReport("!\"Unknown set type!\""));
        EXPECT_FALSE(res::showEquipMedalSetContent(typeFromString(kind), true)) << kind;
        EXPECT_TRUE(logs().contains(std::string("Resource type: '") + kind + "'")) << kind;
    }
    logs().expectLog(checkReport("!\"Unknown set type!\""));
    EXPECT_FALSE(res::showEquipMedalSetContent(Type::Num, false));
    EXPECT_TRUE(logs().contains("Resource type: 'invalid'"));

    logs().expectLog(checkReport("!\"Unknown summon volume type!\""));
    EXPECT_FALSE(res::showSummonVolumeDialog(Type::EpicDogTags));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(popups.empty());
}

TEST_F(ResourceDialogs, SummonVolumesLinkToTheJournalsPreviewAndSummonFromIt) {
    const struct {
        const char* kind;
        const char* desc;
        const char* link;
    } cases[] = {{"epic_summon_volume", "IDS_UNITS_SUMMON_ANYHERO_INFO_DESC", "Which units can it give?"},
                 {"rare_summon_volume", "IDS_UNITS_SUMMON_ANYHERO_INFO_DESC", "Which units can it give?"},
                 {"ascended_commander_summon_volume", "IDS_COMMANDERS_SUMMON_ANYCOMMANDER_INFO_DESC",
                  "Which commanders can it give?"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const Type type = typeFromString(c.kind);
        forgetDialogs();
        popups.clear();
        ASSERT_TRUE(res::showSummonVolumeDialog(type));
        ASSERT_EQ(dialogs.size(), 1u);
        const ui_dialog::Dialog& d = dialogs[0];
        EXPECT_EQ(d.title, localization_tool::getLocalizedName(type));
        EXPECT_EQ(d.content->getSize(), glm::vec2(629.0f, 288.0f));
        UIElement* desc = d.content->getChild("Text");
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->findProp<UIPText>()->getArea().x, 650.0f);
        EXPECT_EQ(desc->findProp<UIPLocalizable>()->getKey(), c.desc);
        UIElement* link = d.content->getChild("Link");
        ASSERT_NE(link, nullptr);
        // The last text drawn: the owned card shows no count of nothing.
        EXPECT_EQ(ui_library_test::drawnText(), c.link);
        EXPECT_EQ(link->getPos(), glm::vec2(0.0f, 20.0f));
        EXPECT_EQ(link->getAlignV(), 2u);
        EXPECT_EQ(link->findProp<UIPText>()->getColor(), 0xFF006789u);
        EXPECT_FLOAT_EQ(d.content->getChild("ResCard")->getSize().x, 256.0f * 0.45f);
        ASSERT_EQ(d.buttons.size(), 1u);
        EXPECT_EQ(d.buttons[0].caption, "IDS_UNITS_SUMMON_SUMMON_UP");

        // The link previews (mode 2), the button summons (mode 1).
        click(link);
        d.buttons[0].onClick();
        ASSERT_EQ(popups.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(popups[i].name, "UnitsJournalPopup");
            EXPECT_EQ(popups[i].journalType, int(type));
        }
        EXPECT_EQ(popups[0].mode, 2);
        EXPECT_EQ(popups[1].mode, 1);
    }
}

TEST_F(ResourceDialogs, SummonVolumeHintsLinkToTheJournalsPreviewUnderTheirText) {
    for (Type type : {Type::EpicSummonVolume, typeFromString("heroic_commander_summon_volume")}) {
        popups.clear();
        UIElement* hint = res::hintFactory(type)();
        ASSERT_NE(hint, nullptr);
        UIElement* link = hint->getChild("Link");
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->findProp<UIPLocalizable>()->getKey(),
                  gameAPI::resource::isUnitSummonVolume(type)
                      ? "IDS_UNITS_SUMMON_ANYHERO_INFO_LINK"
                      : "IDS_COMMANDERS_SUMMON_ANYCOMMANDER_INFO_LINK");
        // Centred under the name and description, the block grown by it.
        const float textBottom = hint->getSize().y - link->getSize().y - 10.0f;
        EXPECT_EQ(link->getPos(), glm::vec2(hint->getSize().x / 2.0f, textBottom));
        EXPECT_GT(textBottom, 0.0f);
        click(link);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].mode, 2);
        EXPECT_EQ(popups[0].journalType, int(type));
        destroyNow(hint);
    }
    // Other kinds keep the plain name and description.
    UIElement* plain = res::hintFactory(Type::Gold)();
    EXPECT_EQ(plain->getChild("Link"), nullptr);
    destroyNow(plain);
}

TEST_F(ResourceDialogs, CellHintsAddTheTapActionProductionAndSearch) {
    res::testing::setProductionSource([](Type t) { return t == Type::Steel ? 1250u : 0u; });
    std::vector<std::pair<Type, bool>> searches;
    resource_tool::setSearchHooks(
        {[](Type t) { return t == Type::Steel; },
         [&searches](Type t, bool isLacking) { searches.emplace_back(t, isLacking); }});
    const auto plainHeightOf = [](Type kind) {
        UIElement* plain = ui_lib::title::create(localization_tool::getLocalizedName(kind).c_str(),
                                                 localization_tool::getLocalizedDesc(kind).c_str(), {});
        const float h = plain->getSize().y;
        destroyNow(plain);
        return h;
    };
    const float plainHeight = plainHeightOf(Type::Steel);

    // Steel: the production row under the text, then the search over its glow.
    UIElement* steel = res::cellHintFactory(Type::Steel, {})();
    EXPECT_EQ(steel->getChild("AddBtn"), nullptr);
    UIElement* row = steel->getChild("ParamName");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getPos(), glm::vec2(0.0f, plainHeight));
    EXPECT_EQ(row->findProp<UIPLocalizable>()->getKey(), "IDS_WAR_BASE_PPH");
    UIElement* value = row->getChild("ValueName");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->findProp<UIPText>()->getColor(), 0xFF00FF00u);
    const float withRow = plainHeight + row->getSize().y;
    UIElement* glow = steel->getChild("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getPos(), glm::vec2(0.0f, withRow + 40.0f));
    EXPECT_EQ(glow->getSize(), glm::vec2(300.0f, 100.0f));
    UIElement* search = steel->getChild("Button");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->getPos(), glm::vec2(0.0f, withRow + 40.0f));
    EXPECT_EQ(steel->getSize().y, withRow + 70.0f);
    EXPECT_FALSE(search->findProp<UIPButtonLock>()->isLocked());
    click(search);
    // Asked for by the player, not for a lack.
    EXPECT_EQ(searches, (std::vector<std::pair<Type, bool>>{{Type::Steel, false}}));
    destroyNow(steel);
    // Before the basic tutorial ends the search is locked.
    tutorial_logic::api::TutorialLogic::testing::create();
    UIElement* early = res::cellHintFactory(Type::Steel, {})();
    tutorial_logic::api::TutorialLogic::testing::remove();
    EXPECT_TRUE(early->getChild("Button")->findProp<UIPButtonLock>()->isLocked());
    destroyNow(early);

    // Gold: the add button runs the panel's tap action; nothing else.
    int taps = 0;
    UIElement* gold = res::cellHintFactory(Type::Gold, [&taps] { ++taps; })();
    UIElement* add = gold->getChild("AddBtn");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->getPos(), glm::vec2(10.0f, 14.0f));
    EXPECT_EQ(add->getSize(), glm::vec2(22.0f, 23.0f));
    click(add);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(gold->getChild("ParamName"), nullptr);
    EXPECT_EQ(gold->getChild("Glow"), nullptr);
    EXPECT_EQ(gold->getSize().y, plainHeightOf(Type::Gold));
    destroyNow(gold);
}

TEST_F(ResourceDialogs, InventoryItemsOpenTheirKindsPopup) {
    const struct {
        const char* kind;
        const char* popup;
    } cases[] = {{"rare_dog_tags", "SummonByPiecesPopup"},
                 {"epic_dog_tags", "SummonByPiecesPopup"},
                 {"commander_epic_dog_tags", "CommanderSummonByPiecesPopup"},
                 {"commander_rare_dog_tags", "CommanderSummonByPiecesPopup"},
                 {"epic_random_equipment_set", "SummonEquipByRandomSetPopup"},
                 {"rare_random_medal_set", "SummonMedalByRandomSetPopup"},
                 {"heroic_random_faction_emblem_set", "SummonFactionEmblemByRandomSetPopup"},
                 {"legendary_faction_emblem_set", "SummonFactionEmblemBySetPopup"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const Type type = typeFromString(c.kind);
        popups.clear();
        UIElement* item = res::itemForInventory(type);
        EXPECT_EQ(item->getName(), String("Inventory_%d", int(type)));
        EXPECT_EQ(item->getSize(), glm::vec2(95.0f, 95.0f));
        ASSERT_NE(item->getChild("ResCard"), nullptr);
        EXPECT_FLOAT_EQ(item->getChild("ResCard")->getSize().x, 256.0f * 0.36f);
        click(item);
        destroyNow(item);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].name, c.popup);
        EXPECT_EQ(popups[0].value, int(type));
    }

    // Any other kind shows its info with what the player owns at the tap.
    popups.clear();
    UIElement* oil = res::itemForInventory(Type::Oil);
    amounts[Type::Oil] = 340;
    click(oil);
    destroyNow(oil);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].name, "ResourceInfoPopup");
    EXPECT_EQ(popups[0].itemKind, int(Type::Oil));
    EXPECT_EQ(popups[0].itemAmount, 340u);
    EXPECT_TRUE(popups[0].infoOnly);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(ResourceDialogs, InventoryItemsAndRewardCardsLeadToTheDialogs) {
    const Type volume = Type::EpicSummonVolume;
    const Type medals = typeFromString("legendary_medal_set");
    for (Type type : {volume, medals}) {
        UIElement* item = res::itemForInventory(type);
        click(item);
        destroyNow(item);
    }
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].buttons[0].caption, "IDS_UNITS_SUMMON_SUMMON_UP");
    // The inventory opens a set; a reward only lets the player look at it.
    EXPECT_EQ(dialogs[1].buttons[0].caption, "IDS_COMMON_BUTTON_OPEN");

    gameAPI::Reward reward;
    reward.addItem(gameAPI::RewardItem(medals, 1u), false);
    UIElement* grid =
        ui_lib::reward::available(reward, true, true, 1.0f, {0.0f, 0.0f}, 3, ui_lib::reward::LockedType::None,
                                  0.0f, 0.0f, false, ui_lib::reward::CollectedType::Marker);
    UIElement* card = grid->getChild("ResCard_3000")->getChild("ResCard");
    ASSERT_NE(card, nullptr);
    click(card);
    destroyNow(grid);
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[2].buttons[0].caption, "IDS_COMMON_BUTTON_LOOK");
    EXPECT_TRUE(popups.empty());
}

} // namespace ui_library_resources_dialogs_test
