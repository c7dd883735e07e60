// The premium shop's store tabs under test: the shop stage with the video
// ads over a scripted ads platform, a recording store, the gold packs and the
// ad set as the config and the server give them, recorders of the video
// popups the shop opens by name, and readers of texts and dialogs. Main
// thread of the test only.
#pragma once

#include "tests/sources/Features/Shop/UI/ShopByHard/shop_by_hard_fixture.h"

#include "TolmarEngine/native/common/game_center.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/Shop/Api/Logics/ShopGoldPacks.h"
#include "sources/Features/VideoAds/UI/VideoAdsBriefingPopup.h"
#include "sources/Features/VideoAds/UI/VideoAdsCrateRewardsPopup.h"
#include "tests/support/base/fake_platform.h"
#include "tests/support/game/recording_popup.h"
#include "tests/support/game/video_ads_stage.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shop_by_hard_test {

inline PopupCreator<game_test::RecordingPopupFor<video_ads::ui::VideoAdsBriefingPopup, RecordingPopup>>
    gBriefingPopup{"VideoAdsBriefingPopup", {0, 0}};
inline PopupCreator<game_test::RecordingPopupFor<video_ads::ui::VideoAdsCrateRewardsPopup, RecordingPopup>>
    gCratePopup{"VideoAdsCrateRewardsPopup", {0, 0}};

struct PackConfig {
    const char* key;
    int gold;
    int vipPoints = 0;
    bool hidden = false;
};

class ShopTabsTest : public ShopByHardTest {
protected:
    void SetUp() override {
        ShopByHardTest::SetUp();
        videoAds = std::make_unique<game_test::VideoAdsStage>();
        payments().clear();
        sell({"gold_s", "gold_m", "gold_l", "krugold099"});
        platform::install::startPurchase([](const char* product, const char*, platform::PurchaseCallback) {
            payments().emplace_back(product);
            return true;
        });
        game_center::loggedInStatusChanged(true, false);
        gameAPI::Reward::setCollector([this](const gameAPI::Reward& reward) { collected.push_back(reward); });
        // The feature is made by the next enter.
        ASSERT_NO_FATAL_FAILURE(load(""));
    }
    void TearDown() override {
        gameAPI::Reward::setCollector(nullptr);
        ShopByHardTest::TearDown();
        videoAds.reset();
    }

    static std::vector<std::string>& payments() {
        static std::vector<std::string> list;
        return list;
    }

    // Config "shop_gold" with `packs`, the visual index counting from 1.
    static void goldPacks(const std::vector<PackConfig>& packs) {
        plist::Elem root = game_test::configDict(shop::api::ShopGoldPacks::kConfig, "");
        root.removeElem("slots");
        plist::Elem slots = root.addArray("slots");
        int visual = 0;
        for (const PackConfig& pack : packs) {
            plist::Elem entry = slots.addDict(nullptr);
            entry.addString("purchase_key", pack.key);
            entry.addInt("gold", pack.gold);
            entry.addInt("vip_points", pack.vipPoints);
            entry.addInt("visual_index", ++visual);
            entry.addBool("hidden", pack.hidden);
        }
    }

    // The ad set's `count` milestones, the first `collected` collected and
    // the next one `wait` seconds away; closed to payers unless
    // `forPayers`.
    void adSet(int count, int collected, int64_t wait = 0, bool forPayers = true) {
        nlohmann::json milestone = {{"cooldown", "1h"},
                                    {"reward", {{{"reward_type", "resource"},
                                                 {"resource_info", {{"resource_type", "gold"}, {"count", 5}}}}}}};
        game_test::VideoAdsStage::configure(
            {{"rewarded_features_settings",
              {{"ad_set_video",
                {{"milestones", {milestone}},
                 {"max_num_accumulated_milestones", 5},
                 {"available_for_payers", forPayers},
                 {"main_prize", {{"guaranteed_reward", nlohmann::json::array()},
                                 {"possible_reward", nlohmann::json::array()}}}}}}}});
        std::string text = "ad_set_video { video_ids: [\"s1\"] ";
        for (int i = 0; i < count; ++i) {
            text += "milestones { ";
            if (i < collected)
                text += "collected: true ";
            if (i == collected && wait != 0)
                text += "available_timestamp: " + std::to_string(shop_test::kNow + wait) + " ";
            text += "} ";
        }
        ASSERT_NO_FATAL_FAILURE(videoAds->load(text + "}"));
    }

    // The keys of the localized texts below `elem`, and the plain texts.
    static std::vector<std::string> texts(const UIElement* elem) {
        std::vector<std::string> out;
        std::function<void(const UIElement*)> walk = [&](const UIElement* e) {
            // A text written by an updater has a localizable without a key.
            const UIPLocalizable* key = e->findProp<UIPLocalizable>();
            if (key && !key->getKey().empty())
                out.push_back(key->getKey());
            else if (const UIPText* text = e->findProp<UIPText>())
                out.push_back(text->getText());
            for (const UIElement* child = e->getFirstChild(); child; child = child->getNext())
                walk(child);
        };
        if (elem)
            walk(elem);
        return out;
    }
    static bool hasText(const UIElement* elem, const std::string& text) {
        const std::vector<std::string> all = texts(elem);
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // The first element below `elem` whose localized key is `key`.
    static const UIElement* findKey(const UIElement* elem, const std::string& key) {
        if (!elem)
            return nullptr;
        if (const UIPLocalizable* localized = elem->findProp<UIPLocalizable>(); localized && localized->getKey() == key)
            return elem;
        for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            if (const UIElement* found = findKey(child, key))
                return found;
        return nullptr;
    }
    static std::string param(const UIElement* localized, const std::string& tag) {
        if (!localized)
            return "<none>";
        for (const UIPLocalizable::FormatParam& param : localized->findProp<UIPLocalizable>()->getParams())
            if (param.tag == tag)
                return param.value;
        return "<none>";
    }

    static std::string material(const UIElement* elem) {
        const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
        return image && image->getMaterial() ? image->getMaterial()->getName().data() : "<none>";
    }

    // The dialog's button `index` of its button row; null without it.
    static UIElement* dialogButton(const YesNoDialog* shown, int index) {
        std::function<UIElement*(UIElement*)> walk = [&](UIElement* e) -> UIElement* {
            const UIElement* parent = e->getParent();
            if (std::string(e->getName().data()) == "Button" && e->getTag() == index && parent &&
                std::string(parent->getName().data()) == "Empty")
                return e;
            for (UIElement* child = e->getFirstChild(); child; child = child->getNext())
                if (UIElement* found = walk(child))
                    return found;
            return nullptr;
        };
        return shown ? walk(shown->getRoot()) : nullptr;
    }

    // What a card panel holds: its last "Empty" (the first is its mask).
    static UIElement* holder(UIElement* card) {
        UIElement* last = nullptr;
        for (UIElement* child = card ? card->getFirstChild() : nullptr; child; child = child->getNext())
            if (std::string(child->getName().data()) == "Empty")
                last = child;
        return last;
    }
    static size_t childCount(const UIElement* elem) {
        size_t count = 0;
        for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
            ++count;
        return count;
    }

    // The shown confirmation dialog; null without one.
    static YesNoDialog* dialog() { return dynamic_cast<YesNoDialog*>(page_manager::getPopup(0, true)); }
    static size_t openedCount(const std::string& name) {
        size_t count = 0;
        for (const Opened& opened : RecordingPopup::opened())
            count += opened.name == name;
        return count;
    }
    static std::vector<std::string> analytics(const std::string& name) {
        std::vector<std::string> params;
        for (const auto& event : test_support::FakePlatform::get().analyticsEvents)
            if (event.name == name)
                params.push_back(event.params);
        return params;
    }
    // The shop closed at once, as a page change closes it.
    void closeShop() {
        // A dialog still closing keeps the shop under it: closed again.
        for (int i = 0; i < 120 && page_manager::getPopupsCount() > 0; ++i) {
            page_manager::closePopups(false, true);
            frame();
        }
        ASSERT_EQ(page_manager::getPopupsCount(), 0u) << page_manager::getPopup(0, true)->getName();
    }

    std::unique_ptr<game_test::VideoAdsStage> videoAds;
    std::vector<gameAPI::Reward> collected;
};

} // namespace shop_by_hard_test
