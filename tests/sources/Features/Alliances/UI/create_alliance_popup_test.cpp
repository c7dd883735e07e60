// The create popup over an entered owner without alliance: the name check's
// trimming and code point count, typed through the platform text field with
// and without Return, the refusals that send nothing, and the create request
// answered without and then with an alliance.
#include "TolmarEngine/native/ui/elems/props/UIPTextEdit.h"
#include "sources/Features/Alliances/UI/CreateAlliancePopup.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/sources/CommonUI/popup_test_tools.h"
#include "tests/sources/Features/Alliances/UI/alliance_info_popup_fixture.h"

#include <string>
#include <vector>

namespace create_alliance_popup_test {
namespace {

using alliance_info_popup_test::InfoPopup;
using alliance_info_popup_test::kNow;
using alliance_info_popup_test::parsed;
using alliances::api::Alliances;
using alliances::ui::AllianceInfoPopup;
using alliances::ui::CreateAlliancePopup;

constexpr const char* kCreatePath = "/proto_gs_api/alliances/create_alliance";

std::string repeated(const std::string& unit, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += unit;
    return text;
}

TEST(CreateAlliancePopupNames, OnlySpacesAreTrimmedAndCodePointsCount) {
    struct Case {
        std::string typed;
        std::string trimmed;
        bool valid;
    };
    const std::string cyrillic = "\xD0\x96"; // two bytes
    const Case cases[] = {
        {"  Iron  ", "Iron", true},
        {"     ", "", false},
        {"", "", false},
        {"a  b", "a  b", true},
        {repeated(cyrillic, 18), repeated(cyrillic, 18), true},
        {repeated(cyrillic, 19), repeated(cyrillic, 19), false},
        {"\t" + repeated("a", 17), "\t" + repeated("a", 17), true},
        {"\t" + repeated("a", 18), "\t" + repeated("a", 18), false},
        {" " + repeated("a", 18) + "\n ", repeated("a", 18) + "\n", false},
    };
    for (const Case& c : cases) {
        const std::string trimmed = CreateAlliancePopup::trimmedName(c.typed);
        EXPECT_EQ(trimmed, c.trimmed) << c.typed;
        EXPECT_EQ(CreateAlliancePopup::isValidName(trimmed), c.valid) << c.typed;
    }
}

class CreatePopup : public InfoPopup {
protected:
    void SetUp() override {
        InfoPopup::SetUp();
        popup_test::recordTextFields();
        resource_tool::testing::reset();
        CreateAlliancePopup::registerPopup();
    }
    void TearDown() override {
        resource_tool::testing::reset();
        InfoPopup::TearDown();
    }
    // Enters without alliance, with `gold`, last joined at `joinedAt`.
    void enterWithout(uint64_t gold, int64_t joinedAt = 0, const std::string& cooldown = "") {
        std::string config = "<key>feature_unlock_condition</key><dict><key>campaign_stage</key>"
                             "<integer>1</integer><key>campaign_mission</key><integer>0</integer></dict>";
        if (!cooldown.empty())
            config += "<key>rejoin_cooldown</key><string>" + cooldown + "</string>";
        game_test::installConfigText(6, config);
        ASSERT_NO_FATAL_FAILURE(enterOwner(parsed<proto_vantor::OwnerEnterResponse>(
            "profile { player_info { account_id: \"me\" name: \"Me\" } resources { resource_type: GOLD "
            "amount: " +
            std::to_string(gold) + " } } player_alliance_info { joined_at: " + std::to_string(joinedAt) +
            " }")));
        game_test::FakeCampaign::get()->setProgress(1, 0);
        GSProtocol::testing::setServerTime(kNow);
        create = showFor<CreateAlliancePopup>(Page::Params(), 30);
        ASSERT_NE(create, nullptr);
    }
    UIElement* at(const char* path) { return create->getRoot()->getChildByPath(path); }
    UIElement* field() { return at("Skin.Paper.TextArea.TextEdit"); }
    UIElement* button() { return at("Skin.Button"); }
    // Opens the field from the text area and ends it with `typed`.
    void type(const std::string& typed, bool withReturn) {
        popup_test::openTextField() = nullptr;
        test_support::tap(at("Skin.Paper.TextArea"));
        ASSERT_NE(popup_test::openTextField(), nullptr);
        EXPECT_EQ(at("Skin")->getPos(), glm::vec2(0.0f, CreateAlliancePopup::kEditingSkinY));
        popup_test::openTextField()->onEditEnd(typed.c_str(), withReturn);
        EXPECT_EQ(at("Skin")->getPos(), glm::vec2(0.0f, CreateAlliancePopup::kSkinY));
    }
    std::string fieldText() { return field()->getProp<UIPTextEdit>()->getText(); }
    bool requested() { return started(kCreatePath) != GS_HANDLE_INVALID; }

    CreateAlliancePopup* create = nullptr;
};

TEST_F(CreatePopup, TypedNamesAreTrimmedAndTheButtonShowsWhetherTheyPass) {
    ASSERT_NO_FATAL_FAILURE(enterWithout(20000));
    EXPECT_EQ(button()->getSaturation(), 0.0f);
    EXPECT_FALSE(create->isNameValid());

    ASSERT_NO_FATAL_FAILURE(type("  Iron  ", true));
    EXPECT_EQ(fieldText(), "Iron");
    EXPECT_EQ(field()->getProp<UIPText>()->getText(), "Iron");
    EXPECT_EQ(button()->getSaturation(), 1.0f);

    // Spaces only leave an empty field, and the button grey and answering with the hint.
    ASSERT_NO_FATAL_FAILURE(type("    ", false));
    EXPECT_EQ(fieldText(), "");
    EXPECT_EQ(button()->getSaturation(), 0.0f);
    const size_t before = toasts().size();
    test_support::tap(button());
    ASSERT_EQ(toasts().size(), before + 1);
    EXPECT_EQ(toasts().back(), text("IDS_ALLIANCES_CREATE_ENTER_NAME_HINT"));
    EXPECT_FALSE(requested());

    // A name markup would change is kept as typed.
    ASSERT_NO_FATAL_FAILURE(type(" <clr:red>Iron", true));
    EXPECT_EQ(fieldText(), "<clr:red>Iron");
    EXPECT_EQ(button()->getSaturation(), 1.0f);
}

TEST_F(CreatePopup, NotEnoughGoldWarnsOfTheCostAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(enterWithout(9999));
    ASSERT_NO_FATAL_FAILURE(type("Iron", true));
    test_support::tap(button());
    EXPECT_FALSE(requested());
    const auto& warnings = resource_tool::testing::warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].getAmount(gameAPI::resource::Type::Gold), 10000u);
}

TEST_F(CreatePopup, TheRejoinCooldownToastsTheTimeLeftAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(enterWithout(20000, kNow - 3600, "1d"));
    ASSERT_NO_FATAL_FAILURE(type("Iron", true));
    test_support::tap(button());
    EXPECT_FALSE(requested());
    EXPECT_TRUE(resource_tool::testing::warnings().empty());
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(),
              UIPLocalizable::buildText(
                  "IDS_ALLIANCES_JOIN_ERROR_COOLDOWN",
                  {{"&time", ui_tools::timeToShortString(23 * 3600, false).data(), nullptr, false}}));
}

TEST_F(CreatePopup, ATakenNameCanBeChangedAndSentAgainThenOnlyTheNewAllianceShows) {
    ASSERT_NO_FATAL_FAILURE(enterWithout(20000));
    ASSERT_NO_FATAL_FAILURE(type("Iron", false));
    test_support::tap(button());
    GSProtocol::RequestHandle request = started(kCreatePath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    proto_vantor::alliance::CreateAllianceRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(request)));
    EXPECT_EQ(sent.title(), "Iron");
    EXPECT_EQ(sent.join_type(), proto_vantor::alliance::JOIN_OPEN);
    EXPECT_EQ(sent.required_power_for_join(), 0u);
    answer(request, proto_vantor::alliance::CreateAllianceResponse());
    run(3);
    EXPECT_EQ(toasts().back(), text("IDS_ALLIANCES_CREATE_WARNING_UNIQUE_NAME"));
    ASSERT_EQ(page_manager::getPopup(0, true), create);

    ASSERT_NO_FATAL_FAILURE(type("Steel", true));
    test_support::tap(button());
    request = started(kCreatePath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    ASSERT_TRUE(sent.ParseFromString(messageOf(request)));
    EXPECT_EQ(sent.title(), "Steel");
    answer(request, parsed<proto_vantor::alliance::CreateAllianceResponse>(
                        "alliance { " + alliance_info_popup_test::allianceText("new", 1, 1) + " }"));
    run(30);
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    auto* info = dynamic_cast<AllianceInfoPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(Alliances::get()->hasAlliance());
    EXPECT_EQ(Alliances::get()->getOwnAlliance()->getInternalId(), String("new"));
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(gameAPI::resource::Type::Gold), 10000u);
}

} // namespace
} // namespace create_alliance_popup_test
