// The agreements popup on the headless host over the real page bases, UI
// library and game fonts: its tabs and check-box text, the countdown to the
// accept expiry, the accept button gated by the check box, view mode, and the
// back action.
#include "sources/Services/gdpr/UI/GDPRPopup.h"

#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/tools/tools.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Services/gdpr/gdpr_api.h"
#include "sources/Tools/UI/ui_tools.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/game_fonts.h"
#include "tests/support/game/ui_library_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gdpr_popup_test {

namespace agreements = gdpr::api;
using agreements::AgreementType;
using gdpr::ui::GDPRPopup;

struct StoredAgreement {
    const char* key;
    const char* id;
    const char* name;
    const char* text;
    uint32_t acceptedAt;
};

class AgreementsPopup : public game_test::ContextTest {
protected:
    void adjustStart(app::InitParams& params) override {
        game_test::linkBundleWithFonts(mBundle);
        std::snprintf(params.dataPath, sizeof(params.dataPath), "%s", mBundle.path().c_str());
    }
    void SetUp() override {
        ContextTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(game_test::loadGameFonts());
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        std::filesystem::remove(cachePath());
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        game_test::stopUILibrary();
        agreements::shutdown();
        std::filesystem::remove(cachePath());
        ContextTest::TearDown();
    }

    static std::string cachePath() { return game_test::testDocuments() + "/" + agreements::kCacheFile; }

    // The cache holding `stored` for the test account, then an owner enter
    // naming every id: `waiting` new agreements, the expiry `expiresIn`
    // seconds from now.
    void prepare(const std::vector<StoredAgreement>& stored, bool waiting, int64_t expiresIn) {
        plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
        plist::Elem all = plist::Elem(root).addDict("Agreements");
        proto_vantor::OwnerEnterResponse response;
        response.mutable_profile()->mutable_player_info()->set_account_id(game_test::kTestAccountId);
        for (const StoredAgreement& a : stored) {
            plist::Elem record = all.addDict(a.key);
            record.addString("id", a.id);
            record.addInt("showed_timestamp", 1765000000);
            record.addInt("accept_timestamp", static_cast<int>(a.acceptedAt));
            record.addString("player_uid", game_test::kTestAccountId);
            plist::Elem english = record.addDict("localizations").addDict("english");
            english.addString("name", a.name);
            english.addString("text", a.text);
            response.mutable_gdpr_info()->add_latest_gdpr_ids(a.id);
        }
        ASSERT_TRUE(tools::savePlistToFile(agreements::kCacheFile, file::stDocuments, root, true));
        plist::destroyElement(root);
        agreements::init();
        beginSession();
        response.mutable_gdpr_info()->set_available_new_gdpr(waiting);
        response.mutable_gdpr_info()->set_gdpr_accept_expired_datetime(
            static_cast<uint32_t>(api_tools::getServerTime() + expiresIn));
        enterOwner(response);
        // The expiry is measured from the enter's own server time.
        agreements::onOwnerEnter([&] {
            proto_vantor::OwnerEnterResponse again = response;
            again.mutable_gdpr_info()->set_gdpr_accept_expired_datetime(
                static_cast<uint32_t>(api_tools::getServerTime() + expiresIn));
            return again;
        }());
        ASSERT_EQ(agreements::hasNewAgreements(), waiting);
    }

    GDPRPopup* open(int firstTab) {
        EXPECT_TRUE(PopupPage::show(GDPRPopup::kPageName, Page::Params(firstTab), nullptr));
        for (int i = 0; i < 5; ++i)
            frame();
        auto* popup = dynamic_cast<GDPRPopup*>(page_manager::getPopup(0, true));
        EXPECT_NE(popup, nullptr);
        return popup;
    }

    static UIElement* at(GDPRPopup* popup, const char* path) { return popup->getRoot()->getChildByPath(path); }
    static const UIPLocalizable* localizable(const UIElement* elem) {
        return elem ? elem->findProp<UIPLocalizable>() : nullptr;
    }
    static std::string keyOf(const UIElement* elem) {
        const UIPLocalizable* text = localizable(elem);
        return text ? text->getKey() : "<none>";
    }
    // The key of a button's label.
    static std::string labelOf(const UIElement* button) {
        return button ? keyOf(button->getChildByPath("Content.Text")) : "<none>";
    }
    void pressBack() {
        InputEvent input{};
        event::send<event::Id::BackAction>(&input);
        for (int i = 0; i < 5; ++i)
            frame();
    }
    static bool isEnabled(const UIElement* button) { return button && !button->isDisabled(); }

    oracle::TempDir mBundle;
};

const StoredAgreement kTerms{"terms_of_service", "tos-1", "Terms <b>of</b> Service", "One----Two", 0};
const StoredAgreement kPrivacy{"privacy_policy", "pp-1", "Privacy Policy", "We keep little.", 0};

TEST_F(AgreementsPopup, OnlyTheTermsGiveOneTabAndTheFirstCheckBoxText) {
    ASSERT_NO_FATAL_FAILURE(prepare({kTerms}, true, 3600));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    UIElement* tabs = at(popup, "Skin.Paper.Tabs");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(tabs->getFirstChild(), nullptr);
    EXPECT_EQ(tabs->getFirstChild(), tabs->getLastChild());
    // The tabs stand in a column; the first at -80 along it.
    EXPECT_EQ(tabs->getFirstChild()->getPos().y, -80.0f);
    EXPECT_TRUE(tabs->getFirstChild()->findProp<UIPButton>()->isSelected());

    const UIPLocalizable* label = localizable(at(popup, "Skin.Paper.Content.CheckBox.Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getKey(), "IDS_GDPR_INFO_CHECK_BOX_1");
    ASSERT_EQ(label->getParams().size(), 1u);
    EXPECT_EQ(label->getParams()[0].tag, "&term3");
    EXPECT_EQ(label->getParams()[0].value, "Terms <b>of</b> Service");
    EXPECT_TRUE(label->getParams()[0].literal);

    // The text's parts, split at the separator.
    UIElement* list = at(popup, "Skin.Paper.Content.Scroller._container");
    ASSERT_NE(list, nullptr);
    int parts = 0;
    for (UIElement* child = list->getFirstChild(); child; child = child->getNext())
        ++parts;
    EXPECT_EQ(parts, 2);

    EXPECT_EQ(keyOf(at(popup, "Skin.Paper.Status")), "IDS_GDPR_INFO_WARNING");
    EXPECT_EQ(labelOf(at(popup, "Skin.Paper.Content.CheckBox.Button")), "IDS_GDPR_INFO_NOT_NOW");
    EXPECT_EQ(at(popup, "Skin.Paper.Close"), nullptr) << "no close button while agreements wait";
}

TEST_F(AgreementsPopup, OpenedAfterTheExpiryItOffersOnlyToLeave) {
    ASSERT_NO_FATAL_FAILURE(prepare({kTerms, kPrivacy}, true, -60));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(keyOf(at(popup, "Skin.Paper.Status")), "<none>") << "no warning";
    EXPECT_EQ(labelOf(at(popup, "Skin.Paper.Content.CheckBox.Button")), "IDS_GDPR_INFO_EXIT_GAME");
    EXPECT_EQ(keyOf(at(popup, "Skin.Paper.Content.CheckBox.Label")), "IDS_GDPR_INFO_CHECK_BOX_2");
}

TEST_F(AgreementsPopup, TheExpiryPassingWhileOpenHidesTheWarningAndSwapsTheButton) {
    ASSERT_NO_FATAL_FAILURE(prepare({kTerms}, true, 2));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    UIElement* status = at(popup, "Skin.Paper.Status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(keyOf(status), "IDS_GDPR_INFO_WARNING");
    EXPECT_TRUE(status->isVisible());
    ASSERT_GE(frames.pumpUntilReal([&] { return !status->isVisible(); }, 10000), 0);
    EXPECT_EQ(labelOf(at(popup, "Skin.Paper.Content.CheckBox.Button")), "IDS_GDPR_INFO_EXIT_GAME");
}

TEST_F(AgreementsPopup, TheCheckBoxLineGatesTheAcceptButton) {
    ASSERT_NO_FATAL_FAILURE(prepare({kTerms, kPrivacy}, true, 3600));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    const auto accept = [&] { return at(popup, "Skin.Paper.Content.CheckBox.Accept"); };
    const auto line = [&] { return at(popup, "Skin.Paper.Content.CheckBox.Line"); };
    const auto marker = [&] { return at(popup, "Skin.Paper.Content.CheckBox.Marker"); };
    EXPECT_FALSE(isEnabled(accept()));
    EXPECT_FALSE(marker()->isVisible());
    test_support::tap(line());
    EXPECT_TRUE(popup->isTicked());
    EXPECT_TRUE(isEnabled(accept()));
    EXPECT_TRUE(marker()->isVisible());
    test_support::tap(line());
    EXPECT_FALSE(isEnabled(accept()));

    // Tabs in the order privacy policy, terms, 80 apart; another tab starts
    // unticked and one press ticks it.
    UIElement* tabs = at(popup, "Skin.Paper.Tabs");
    const glm::vec2 gap = tabs->getLastChild()->getPos() - tabs->getFirstChild()->getPos();
    EXPECT_EQ(gap.y, 80.0f);
    EXPECT_FALSE(tabs->getFirstChild()->findProp<UIPButton>()->isSelected());
    EXPECT_TRUE(tabs->getLastChild()->findProp<UIPButton>()->isSelected());
    test_support::tap(line());
    test_support::tap(tabs->getFirstChild());
    EXPECT_EQ(popup->getCurrentType(), AgreementType::PrivacyPolicy);
    EXPECT_FALSE(popup->isTicked());
    EXPECT_FALSE(isEnabled(accept()));
    test_support::tap(line());
    EXPECT_TRUE(isEnabled(accept()));

    test_support::tap(accept());
    EXPECT_FALSE(agreements::hasNewAgreements());
    EXPECT_NE(agreements::getAcceptTime(), 0u);
}

TEST_F(AgreementsPopup, ViewModeShowsTheAcceptDateAndACloseButton) {
    StoredAgreement accepted = kTerms;
    accepted.acceptedAt = 1765432100;
    ASSERT_NO_FATAL_FAILURE(prepare({accepted}, false, 3600));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    const UIPLocalizable* status = localizable(at(popup, "Skin.Paper.Status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->getKey(), "IDS_GDPR_INFO_ACCEPT_DATE");
    ASSERT_EQ(status->getParams().size(), 1u);
    EXPECT_EQ(status->getParams()[0].value, ui_tools::dateToString(1765432100, true).data());
    EXPECT_EQ(at(popup, "Skin.Paper.Content.CheckBox"), nullptr);
    EXPECT_NE(at(popup, "Skin.Paper.Close"), nullptr);
    pressBack();
    EXPECT_EQ(page_manager::getPopup(0, true), popup);
}

TEST_F(AgreementsPopup, TheBackActionLeavesItOpen) {
    ASSERT_NO_FATAL_FAILURE(prepare({kTerms}, true, 3600));
    GDPRPopup* popup = open(0);
    ASSERT_NE(popup, nullptr);
    pressBack();
    EXPECT_EQ(page_manager::getPopup(0, true), popup);
}

} // namespace gdpr_popup_test
