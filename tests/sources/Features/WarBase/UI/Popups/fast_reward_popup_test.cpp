// The fast reward popup: the VIP levels and hours it states, its button for
// each state of the claims, a claim with the reward popup after it, and the
// refusals that claim nothing.
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "sources/Features/WarBase/Api/Logics/FastRewardsLogic.h"
#include "sources/Features/WarBase/UI/Popups/FastRewardPopup.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/sources/Features/WarBase/UI/Popups/war_base_popups_fixture.h"
#include "tests/support/game/owner_fixture.h"

namespace {

using namespace war_base_popups_test;
using war_base::api::FastRewardsLogic;
using war_base::ui::FastRewardPopup;
using war_base_test::Resource;

class FastRewardPopupTest : public WarBasePopupsTest {
protected:
    // The typical base: one claim made, two paid ones (50 and 100 gold) left.
    FastRewardsLogic& enterTypical() {
        enterOwner(game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("enter_base_typical.textproto"));
        TutorialLogic::get()->setCompleted(true);
        return *FastRewardsLogic::get();
    }

    // The "vip" config with the "fast_reward" values of levels 0 and up.
    static void installVip(const std::vector<int>& values) {
        std::string levels;
        std::string fast;
        for (int value : values) {
            levels += "<dict/>";
            fast += "<integer>" + std::to_string(value) + "</integer>";
        }
        installConfig(68, "<key>levels</key><array>" + levels + "</array><key>abilities</key><dict>" +
                              "<key>fast_reward</key><array>" + fast + "</array></dict>");
    }

    static std::string param(UIElement* elem, const char* tag) {
        const UIPLocalizable* text = elem ? elem->getProp<UIPLocalizable>() : nullptr;
        if (!text)
            return "<none>";
        for (const auto& p : text->getParams())
            if (p.tag == tag)
                return p.value;
        return "<unset>";
    }
    static std::string labelOf(UIElement* button) { return textOf(button->getChildByPath("Content.Text")); }
};

TEST_F(FastRewardPopupTest, ListsTheVipLevelsThatChangeTheAbility) {
    struct Case {
        std::vector<int> values;
        const char* text;
    };
    const Case cases[] = {
        {{0, 0, 1, 1, 1, 2, 2, 2, 2, 3}, "2, 5, 9"},
        {{0, 0, 0}, ""},
        {{0}, ""},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(installVip(c.values));
        EXPECT_EQ(FastRewardPopup::vipLevelsText(), c.text);
    }
}

TEST_F(FastRewardPopupTest, ShowsWholeHoursTheClaimsLeftAndThePriceOfTheNext) {
    installVip({0, 0, 1, 1, 1, 2, 2, 2, 2, 3});
    game_test::configDict(28, "fast_reward").removeElem("duration");
    game_test::configDict(28, "fast_reward").addString("duration", "5400s");
    enterTypical();
    // Entering takes as many frames as the machine needs; the hours left count
    // from the fixture's now.
    GSProtocol::testing::setServerTime(war_base_test::kNow);
    vip::api::VipFacts::get()->setLevel(0);
    FastRewardPopup* popup = show<FastRewardPopup>();
    ASSERT_NE(popup, nullptr);
    UIElement* paper = find(popup, "Skin.Paper");
    EXPECT_EQ(param(paper->findChild("AvailableNum"), "&num"), "2");
    // The texts under the paper in building order: header, count, VIP, hours.
    std::vector<std::string> keyed;
    for (UIElement* child : childrenOf(paper))
        if (const UIPLocalizable* text = child->getProp<UIPLocalizable>(); text && !text->getParams().empty())
            keyed.push_back(text->getKey() + " " + text->getParams()[0].value);
    EXPECT_EQ(keyed, (std::vector<std::string>{
                         "IDS_WAR_BASE_FAST_REWARD_AVAILABLE_NUM 2",
                         "IDS_WAR_BASE_FAST_REWARD_VIP_DESC 2, 5, 9", "IDS_WAR_BASE_FAST_REWARD_MAIN_DESC 1",
                         "IDS_WAR_BASE_FAST_REWARD_NEW_IN_TIME " +
                             std::string(ui_tools::timeToShortString(3600, false).data())}));
    UIElement* collect = find(popup, "Skin.Collect");
    EXPECT_FALSE(collect->isDisabled());
    EXPECT_EQ(textOf(collect->getChildByPath("Content.Align.Value")), "50");
}

TEST_F(FastRewardPopupTest, TheLastClaimDisablesTheButtonBeforeTheRewardShows) {
    enterTypical();
    setResource(Resource::Gold, 150);
    FastRewardPopup* popup = show<FastRewardPopup>();
    ASSERT_NE(popup, nullptr);
    UIElement* collect = find(popup, "Skin.Collect");
    std::vector<bool> disabledAtReward;
    RewardRecorder::onOpen() = [&] { disabledAtReward.push_back(collect->isDisabled()); };
    game_test::takePendingBatch();

    tapElement(collect);
    tapElement(collect);
    // The claims as the server would read them, decoded by protoc.
    const std::string batch = game_test::takePendingBatch().SerializeAsString();
    const std::string text =
        proto_test::Protoc::decode("proto_vantor.ApplyOwnerActionRequest", "owner.proto", batch).value_or("");
    size_t claims = 0;
    for (size_t at = text.find("claim_fast_reward"); at != std::string::npos;
         at = text.find("claim_fast_reward", at + 1))
        ++claims;
    EXPECT_EQ(claims, 2u) << text;
    runFrames(3);
    EXPECT_EQ(disabledAtReward, (std::vector<bool>{false, true}));
    EXPECT_EQ(openedNames(), (std::vector<std::string>{"RewardPopup", "RewardPopup"}));
    EXPECT_TRUE(RecordingPopup::opened()[0].params.holds<gameAPI::Reward>());
    EXPECT_EQ(PlayerProfile::getResources().getAmount(Resource::Gold), 0u);
    EXPECT_EQ(param(find(popup, "Skin.Paper.AvailableNum"), "&num"), "0");
    EXPECT_EQ(labelOf(collect), ui_tools::localize("IDS_COMMON_BUTTON_COLLECT"));
}

TEST_F(FastRewardPopupTest, APaidClaimWithoutTheGoldWarnsAndClaimsNothing) {
    FastRewardsLogic& logic = enterTypical();
    setResource(Resource::Gold, 10);
    FastRewardPopup* popup = show<FastRewardPopup>();
    ASSERT_NE(popup, nullptr);
    game_test::takePendingBatch();
    tapElement(find(popup, "Skin.Collect"));
    runFrames(2);
    ASSERT_EQ(resource_tool::testing::warnings().size(), 1u);
    EXPECT_EQ(resource_tool::testing::warnings()[0].getAmount(Resource::Gold), 50u);
    EXPECT_EQ(logic.getCurrentUseCount(), 1u);
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0);
    EXPECT_FALSE(isOpen("RewardPopup"));
}

TEST_F(FastRewardPopupTest, AFreeClaimIsOfferedAsFreeAndATapBesideKeepsThePopup) {
    FastRewardsLogic& logic = enterTypical();
    proto_vantor::DailyCounter fresh;
    fresh.set_update_at(static_cast<uint32_t>(war_base_test::kNow + 3600));
    ASSERT_TRUE(logic.load(&fresh));
    FastRewardPopup* popup = show<FastRewardPopup>();
    ASSERT_NE(popup, nullptr);
    UIElement* collect = find(popup, "Skin.Collect");
    EXPECT_EQ(labelOf(collect), ui_tools::localize("IDS_COMMON_BUTTON_COLLECT"));
    EXPECT_EQ(textOf(collect->getChildByPath("Content.Title")), ui_tools::localize("IDS_COMMON_BUTTON_FREE"));

    test_support::tapAt({2.0f, 2.0f});
    runFrames(30);
    EXPECT_TRUE(isOpen(FastRewardPopup::getPageName()));
}

TEST_F(FastRewardPopupTest, NoClaimLeftDisablesTheButton) {
    FastRewardsLogic& logic = enterTypical();
    proto_vantor::DailyCounter spent;
    spent.set_count(3);
    spent.set_update_at(static_cast<uint32_t>(war_base_test::kNow + 3600));
    ASSERT_TRUE(logic.load(&spent));
    FastRewardPopup* popup = show<FastRewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(param(find(popup, "Skin.Paper.AvailableNum"), "&num"), "0");
    UIElement* collect = find(popup, "Skin.Collect");
    EXPECT_TRUE(collect->isDisabled());
    EXPECT_EQ(labelOf(collect), ui_tools::localize("IDS_COMMON_BUTTON_COLLECT"));
}

TEST_F(FastRewardPopupTest, DoesNotOpenWithoutAWarBase) {
    EXPECT_EQ(show<FastRewardPopup>(), nullptr);
}

} // namespace
