#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/RewardsLogic/UI/RewardPopup.h"
#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"
#include "sources/Features/WarBase/View/Buildings/ArsenalView.h"
#include "tests/sources/Features/WarBase/View/map_fixture.h"
#include "tests/sources/Features/WarBase/View/view_popups.h"

namespace war_base_view_test {
namespace {

using gameAPI::Equip;
using war_base::view::ArsenalView;
using ButtonType = BuildingView::ButtonType;
using Tier = Equip::Tier;

Equip::Info piece(Tier tier, gameAPI::Unit::Faction faction) {
    return Equip::Info(gameAPI::Unit::Type::Infantry, gameAPI::Unit::EquipSlot::Weapon, tier, faction, false,
                       0);
}

// What the reward popup was opened with, and the collect sound played.
struct Presented {
    std::string sound;
    float rarity = -1.0f;
    std::vector<Tier> tiers;
};

class ArsenalTest : public MapTest {
protected:
    Presented present(const std::vector<Equip::Info>& collected) {
        const size_t before = playedCount();
        RecordingPopup::opened().clear();
        ArsenalView::presentCollected(collected);
        Presented out;
        const auto records = kit::instances();
        for (size_t i = before; i < records.size(); ++i)
            if (records[i].path.find("/Equipment_Collect_") != std::string::npos) {
                EXPECT_TRUE(out.sound.empty()) << "played twice";
                out.sound = records[i].path.substr(records[i].path.rfind('/') + 1);
                out.rarity = records[i].parameters.at("Global_Item_Rarity");
            }
        EXPECT_EQ(RecordingPopup::opened().size(), 1u);
        if (RecordingPopup::opened().empty())
            return out;
        const auto& param =
            RecordingPopup::opened().front().params.getValue<rewards_logic::ui::RewardPopupParams::CustomParam>();
        EXPECT_STREQ(param.collectSound.data(), "Global_Collect_Continue");
        for (const gameAPI::RewardItem& item : param.reward.getItems())
            out.tiers.push_back(item.getEquip().tier);
        return out;
    }
};

TEST_F(ArsenalTest, TheBestPieceChoosesTheCollectSound) {
    enterBase();
    struct Case {
        std::vector<Tier> tiers;
        const char* sound;
        float rarity;
    };
    const Case cases[] = {
        {{}, "Equipment_Collect_Common", 1.0f},
        {{Tier::Crude}, "Equipment_Collect_Common", 1.0f},
        {{Tier::Rare}, "Equipment_Collect_Rare", 0.0f},
        {{Tier::RarePlus, Tier::Common}, "Equipment_Collect_Rare", 1.0f},
        {{Tier::Rare, Tier::EpicPlus}, "Equipment_Collect_Epic", 1.0f},
        {{Tier::Legendary}, "Equipment_Collect_Legendary", 0.0f},
        {{Tier::HeroicPlus}, "Equipment_Collect_Heroic", 1.0f},
        {{Tier::Ascended}, "Equipment_Collect_Heroic", 0.0f},
        {{Tier::AscendedPlus}, "Equipment_Collect_Heroic", 1.0f},
    };
    for (const Case& c : cases) {
        std::vector<Equip::Info> collected;
        for (Tier tier : c.tiers)
            collected.push_back(piece(tier, gameAPI::Unit::Faction::Ussr));
        const Presented shown = present(collected);
        PopupPage::closeAllPopups();
        runFrames(1);
        EXPECT_EQ(shown.sound, c.sound) << static_cast<int>(c.tiers.empty() ? Tier::Num : c.tiers.back());
        EXPECT_EQ(shown.rarity, c.rarity) << shown.sound;
    }
}

TEST_F(ArsenalTest, TheRewardListsTheBestFirstThenByFaction) {
    enterBase();
    const Presented shown = present({piece(Tier::Rare, gameAPI::Unit::Faction::Ussr),
                                     piece(Tier::EpicPlus, gameAPI::Unit::Faction::Germany),
                                     piece(Tier::Rare, gameAPI::Unit::Faction::America)});
    EXPECT_EQ(shown.tiers, (std::vector<Tier>{Tier::EpicPlus, Tier::Rare, Tier::Rare}));
}

std::string arsenalWith(unsigned int level, unsigned int finished) {
    std::string orders;
    for (unsigned int i = 0; i < finished; ++i)
        orders +=
            "generating_processes { duration: 600 finish_timestamp: " + std::to_string(kNow - 100 * (i + 1)) +
            " } ";
    orders += "generating_processes { duration: 600 finish_timestamp: " + std::to_string(kNow + 500) + " } ";
    return "buildings { id: 3 level: " + std::to_string(level) +
           " place: 2 building_type: ARSENAL arsenal_info { " + orders + "} }\n";
}

TEST_F(ArsenalTest, TheHintShowsFinishedEquipmentOfABuiltArsenalOnly) {
    enterBase(baseWith(arsenalWith(1, 2)));
    showMap();
    BuildingView* arsenal = view(3);
    EXPECT_TRUE(arsenal->getRootElem()->getChild("Hint")->isVisible());
    arsenal->setSelectState(BuildingView::Selected);
    EXPECT_TRUE(arsenal->getButtonElem(static_cast<int>(ButtonType::Collect))->isVisible());
    EXPECT_TRUE(arsenal->getButtonElem(static_cast<int>(ButtonType::Own))->isVisible());

    const size_t before = playedCount();
    ASSERT_TRUE(dynamic_cast<ArsenalView*>(arsenal)->collectProduction());
    EXPECT_FALSE(arsenal->getRootElem()->getChild("Hint")->isVisible());
    EXPECT_FALSE(arsenal->getButtonElem(static_cast<int>(ButtonType::Collect))->isVisible());
    // Orders queued again, nothing finished: each change the arsenal tells plays it.
    const std::vector<std::string> sounds = played(before);
    ASSERT_FALSE(sounds.empty());
    for (const std::string& sound : sounds)
        EXPECT_EQ(sound, "Arsenal_Order_Started");
    EXPECT_FALSE(dynamic_cast<ArsenalView*>(arsenal)->collectProduction());

    UIElement* own = arsenal->getButtonElem(static_cast<int>(ButtonType::Own));
    EXPECT_TRUE(own->isVisible()) << own->getHiddenMask();
    EXPECT_FALSE(own->getParent()->isHidden());
    tapOnMap(own);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "ProductionEquipmentPopup");
    EXPECT_EQ(RecordingPopup::opened()[0].params.getValue<unsigned int>(), 3u);

    // Beside it the way to the modification, with the choice's callback.
    UIElement* modify = arsenal->getButtonElem(static_cast<int>(ArsenalView::kModifyButton));
    ASSERT_NE(modify, nullptr);
    EXPECT_TRUE(modify->isVisible());
    tapOnMap(modify);
    ASSERT_EQ(RecordingPopup::opened().size(), 2u);
    EXPECT_EQ(RecordingPopup::opened()[1].name, "ModifyChooseEquipPopup");
    EXPECT_TRUE(RecordingPopup::opened()[1].params.holds<std::function<void(unsigned int)>>());
}

TEST_F(ArsenalTest, NoHintUnbuiltOrLocked) {
    enterBase(baseWith(arsenalWith(0, 2)));
    showMap();
    EXPECT_FALSE(view(3)->getRootElem()->getChild("Hint")->isVisible());
    view(3)->onGeneratedAmountChanged(3, 2);
    EXPECT_FALSE(view(3)->getRootElem()->getChild("Hint")->isVisible());
}

} // namespace
} // namespace war_base_view_test
