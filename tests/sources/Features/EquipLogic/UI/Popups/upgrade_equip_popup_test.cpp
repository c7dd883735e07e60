// The equipment upgrade popup where it differs from the medal one: a fully
// chosen kind of token, "AutoButton" that only refreshes the counts, the
// confirmation's title and result, the emblem's flame and faction bonus row
// following a previewed rise, and the list after event 244. Over the
// equipment owner state: a modified USSR head at the top grade of common
// (60 points from rare), tokens worth 1 and 10 points.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/EquipLogic/UI/Popups/UpgradeEquipPopup.h"
#include "sources/Features/EquipLogic/UI/Popups/equip_popups.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/ui_library_start.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using equip_logic::ui::UpgradeEquipPopup;
using gameAPI::Equip;
using ResourceType = gameAPI::resource::Type;

constexpr int kUIEffectsQueue = 12;
constexpr auto kCommonToken = ResourceType::CommonUpgradeToken;
constexpr auto kRareToken = ResourceType::RareUpgradeToken;
// A modified, unworn USSR head at common grade 2.
constexpr uint32_t kModified = 40;
constexpr uint32_t kPlainCommon = 10;
const char* const kAtlases[] = {"warbase_hud", "warbase_popups", "upgrade_popups", "commanders"};

// Heads with a USSR armour bonus at common and rare.
const std::string kStats = [] {
    std::string grades;
    for (int grade = 0; grade < 3; ++grade)
        grades += "<dict><key>hp</key><real>" + std::to_string(10 + 10 * grade) +
                  "</real><key>faction_bonuses</key><dict><key>ussr</key><dict><key>armor</key><real>" +
                  std::to_string(1 + grade) + "</real></dict></dict></dict>";
    std::string tiers;
    for (const char* tier : {"crude", "common", "rare"})
        tiers += std::string("<key>") + tier + "</key><array>" + grades + "</array>";
    return "<key>faction_bonus</key><integer>10</integer><key>equipment</key><dict><key>infantry_head</"
           "key><dict>" +
           tiers + "</dict></dict>";
}();

class UpgradeEquip : public game_test::EquipMedalsTest {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void registerFeatures(bool registered) override {
        equip_logic::api::EquipLogic::registerFeature(registered);
    }
    proto_vantor::OwnerEnterResponse ownerState() override {
        proto_vantor::OwnerEnterResponse response = EquipMedalsTest::ownerState();
        EXPECT_TRUE(google::protobuf::TextFormat::MergeFromString(
            "profile { inventory { equipments { equipments { equipment_info { equip_type: INFANTRY_HEAD "
            "tier: "
            "COMMON_EQUIPMENT grade: 2 faction: USSR is_modified_with_emblem: true } count: 1 equipment_id: "
            "40 } } "
            "} }",
            &response));
        return response;
    }
    void SetUp() override {
        EquipMedalsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(58, kStats));
        game_test::sendConfigsApplied({58});
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        for (const char* atlas : kAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        ASSERT_TRUE(vary::createQueue(kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"}));
        UIAffectorsWrapper::init(kUIEffectsQueue);
        PopupPage::installToolkitHooks();
        equip_logic::ui::keepPopups();
        banksLoaded() = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        PacksManager::init();
        sfx_manager::init();
        // The banks load on a worker thread: real time on a busy machine.
        ASSERT_GE(frames.pumpUntilReal([] { return banksLoaded() != 0; }), 0);
        setOwned(ResourceType::Money, 100000);
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        event::unregHandler<event::Id::SoundBanksLoaded, onBanksLoaded>();
        sfx_manager::shutdown();
        PacksManager::shutdown();
        PopupPage::removeToolkitHooks();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kUIEffectsQueue);
        if (app::getInitCount() > 0)
            for (const char* atlas : kAtlases)
                Material::unloadAtlas(atlas);
        game_test::stopUILibrary();
        EquipMedalsTest::TearDown();
        audio::testing::reset();
    }
    static int& banksLoaded() {
        static int count = 0;
        return count;
    }
    static void onBanksLoaded() { ++banksLoaded(); }

    void run(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    UpgradeEquipPopup* open(uint32_t uid) {
        if (!PopupPage::show(UpgradeEquipPopup::getPageName(), Page::Params(equip(uid)), nullptr))
            return nullptr;
        run(30);
        return dynamic_cast<UpgradeEquipPopup*>(page_manager::getPopup(0, true));
    }
    static UIElement* at(const PopupPage* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
    static bool add(UpgradeEquipPopup* popup, bool isItem, uint32_t id, uint32_t& count) {
        uint32_t total = 0;
        return popup->_onItemAdd(isItem, id, count, total);
    }
    static std::string text(const UIElement* elem) {
        const UIPText* prop = elem ? elem->findProp<UIPText>() : nullptr;
        return prop ? prop->getText() : std::string("<none>");
    }
    static std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const auto& instance : audio::testing::instances())
            if (instance.path.rfind("event:/Equipment/", 0) == 0)
                out.push_back(instance.path.substr(std::string("event:/Equipment/").size()));
        return out;
    }
    // The faction bonus row of the attribute list.
    static UIElement* bonusRow(const PopupPage* popup) {
        UIElement* list = popup->getRoot()->findChild("AttributesList");
        for (UIElement* row = list ? list->getFirstChild() : nullptr; row; row = row->getNext())
            if (const auto* data = row->findProp<UIPCustomData>(); data && data->getValue() >= 100)
                return row;
        return nullptr;
    }
    // Every element under the top popup, depth first.
    static void forEachInTop(const std::function<void(UIElement*)>& visit) {
        const auto* top = dynamic_cast<const PopupPage*>(page_manager::getPopup(0, true));
        std::function<void(UIElement*)> walk = [&](UIElement* elem) {
            for (UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
                visit(child);
                walk(child);
            }
        };
        if (top)
            walk(top->getRoot());
    }

private:
    oracle::TempDir mBundle;
};

TEST_F(UpgradeEquip, AFullyChosenKindOfTokenStillAnswersButAddsNothing) {
    setOwned(kRareToken, 2);
    UpgradeEquipPopup* popup = open(kModified);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(at(popup, "Screen.Skin.Paper.Buttons.AutoButton"), nullptr);
    uint32_t count = 0;
    ASSERT_TRUE(add(popup, false, uint32_t(kRareToken), count));
    EXPECT_EQ(count, 2u);
    const size_t before = played().size();
    EXPECT_TRUE(add(popup, false, uint32_t(kRareToken), count));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(popup->getSelectedResources().getAmount(kRareToken), 2u);
    EXPECT_EQ(played().size(), before) << "the bar did not move";
}

TEST_F(UpgradeEquip, AutoOnlyRefreshesTheCounts) {
    UpgradeEquipPopup* popup = open(kPlainCommon);
    ASSERT_NE(popup, nullptr);
    const UIElement* list = at(popup, "Screen.Skin.Paper.ItemsList");
    ASSERT_NE(list, nullptr);
    popup->_onAuto();
    EXPECT_EQ(at(popup, "Screen.Skin.Paper.ItemsList"), list);
    EXPECT_EQ(popup->getPreview().grade, 1u);
    const uint64_t chosen = popup->getSelectedResources().getAmount(kCommonToken);
    ASSERT_GT(chosen, 0u);
    bool shown = false;
    forEachInTop([&](UIElement* elem) {
        const auto* data = elem->findProp<UIPCustomData>();
        if (data && int(data->getDataType()) == 1 && data->getValue() == int(kCommonToken)) {
            shown = true;
            EXPECT_EQ(text(elem->getChild("Count")), std::to_string(chosen) + "/120");
            EXPECT_TRUE(elem->getChild("Selected")->isVisible());
        }
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(played().back(), "Equipment_Upgrade_Progress_Add_Auto");
}

TEST_F(UpgradeEquip, ARiseTakesTheFlameAndHalvesTheBonusRowUntilItIsUndone) {
    UpgradeEquipPopup* popup = open(kModified);
    ASSERT_NE(popup, nullptr);
    UIElement* fire = at(popup, "Screen.Skin.Paper.EquipCard")->findChild("FireAnim");
    ASSERT_NE(fire, nullptr);
    UIElement* row = bonusRow(popup);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getAlpha(), 1.0f);

    uint32_t count = 0;
    ASSERT_TRUE(add(popup, false, uint32_t(kRareToken), count)); // 60 points: rare
    EXPECT_EQ(count, 6u);
    ASSERT_TRUE(popup->getPreview().tierUpgraded);
    EXPECT_FALSE(fire->isVisible());
    EXPECT_EQ(row->getAlpha(), 0.5f);
    run(60);
    EXPECT_LE(row->findChild("TextAddValue")->getAlpha(), 0.5f) << "the gain fades in to the row's alpha";

    uint32_t total = 0;
    ASSERT_TRUE(popup->_onItemRemove(false, uint32_t(kRareToken), count, total));
    EXPECT_TRUE(fire->isVisible());
    EXPECT_EQ(row->getAlpha(), 1.0f);
}

TEST_F(UpgradeEquip, TheConfirmationShowsTheRiseWithoutTheModification) {
    UpgradeEquipPopup* popup = open(kModified);
    ASSERT_NE(popup, nullptr);
    uint32_t count = 0;
    ASSERT_TRUE(add(popup, false, uint32_t(kRareToken), count));
    popup->_onConfirm();
    run(3);
    bool titled = false;
    std::vector<gameAPI::RewardItem> items;
    forEachInTop([&](UIElement* elem) {
        titled = titled || text(elem) == ui_tools::localize("IDS_EQUIPS_UPGRADE_CONFIRM_TITLE");
        const auto* data = elem->findProp<UIPCustomData>();
        if (data && data->getDataType() == UIPCustomData::Type::RewardItem)
            items.push_back(data->getRewardItem());
    });
    EXPECT_TRUE(titled);
    bool result = false;
    for (const gameAPI::RewardItem& item : items)
        if (item.getType() == gameAPI::RewardItem::Type::Equipment &&
            item.getEquip().tier == Equip::Tier::Rare) {
            result = true;
            EXPECT_FALSE(item.getEquip().isModifiedWithEmblem);
        }
    EXPECT_TRUE(result) << "the rare head is the result";
}

TEST_F(UpgradeEquip, EventTwoFortyFourRebuildsTheListWithTheChoice) {
    UpgradeEquipPopup* popup = open(kPlainCommon);
    ASSERT_NE(popup, nullptr);
    uint32_t count = 0;
    ASSERT_TRUE(add(popup, true, 20, count));
    ASSERT_TRUE(add(popup, true, 20, count));
    const UIElement* list = at(popup, "Screen.Skin.Paper.ItemsList");
    event::send<game_event::Id::EquipSummoned>();
    run(2);
    EXPECT_NE(at(popup, "Screen.Skin.Paper.ItemsList"), list);
    bool shown = false;
    forEachInTop([&](UIElement* elem) {
        const auto* data = elem->findProp<UIPCustomData>();
        if (data && int(data->getDataType()) == 0 && data->getValue() == 20) {
            shown = true;
            EXPECT_TRUE(elem->getChild("Selected")->isVisible());
            EXPECT_TRUE(elem->getChild("Sub")->isVisible());
            EXPECT_EQ(text(elem->getChild("Count")), "2/3");
        }
    });
    EXPECT_TRUE(shown);
}

} // namespace
