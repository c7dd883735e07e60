// The agreements popup's tests: the engine with the game context, the UI
// library and the game fonts, a cache of agreements and an owner enter that
// names them, and readers of the popup's elements. Main thread of the test
// only.
#pragma once

#include "sources/CommonUI/GDPR/GDPRPopup.h"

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

class AgreementsPopup : public game_test::ContextWithFontsTest {
protected:
    void SetUp() override {
        ContextWithFontsTest::SetUp();
        gdpr::ui::registerPopups();
        ASSERT_NO_FATAL_FAILURE(game_test::startUILibrary());
        std::filesystem::remove(cachePath());
    }
    void TearDown() override {
        page_manager::shutdown();
        page_manager::init();
        game_test::stopUILibrary();
        agreements::shutdown();
        std::filesystem::remove(cachePath());
        ContextWithFontsTest::TearDown();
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

    static UIElement* at(GDPRPopup* popup, const char* path) {
        return popup->getRoot()->getChildByPath(path);
    }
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
};

inline const StoredAgreement kTerms{"terms_of_service", "tos-1", "Terms <b>of</b> Service", "One----Two", 0};
inline const StoredAgreement kPrivacy{"privacy_policy", "pp-1", "Privacy Policy", "We keep little.", 0};

} // namespace gdpr_popup_test
