// The faction campaign's screens over the faction campaign fixture: the popup
// stage with the atlases their images come from, the screens registered, page
// hooks recorded, and helpers to open the page or a popup and read texts.
// Main thread of the test only.
#pragma once

#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Features/CampaignFaction/UI/campaign_faction_ui_lib.h"
#include "tests/sources/Features/CampaignFaction/Api/campaign_faction_fixture.h"
#include "tests/support/game/page_hooks_recorder.h"
#include "tests/support/game/popup_stage.h"

#include <string>
#include <utility>
#include <vector>

namespace campaign_faction_screens_test {

// (folder under packs/features, atlas) of the screens' images.
inline const std::vector<std::pair<const char*, const char*>> kAtlases = {
    {"warbase", "warbase_map"},
    {"warbase_popups", "warbase_popups"},
    {"economy", "economy"},
    {"summon", "summon"},
    {"campaign_ui", "campaign_ui"},
    {"battle_popups", "battle_popups"},
    {"campaign_faction", "campaign_faction"},
    {"collections_summon", "collections_summon"}, // the chevron resource's icon
    {"campaign_faction_screens", "campaign_faction_screens"}};

// The four-faction owner with america's attack open too: ussr and america
// available, the united kingdom and germany counting down.
inline proto_vantor::OwnerEnterResponse twoAvailable() {
    proto_vantor::OwnerEnterResponse owner = campaign_faction_test::factionOwner();
    for (auto& progress : *owner.mutable_faction_campaign()->mutable_faction_progresses())
        if (progress.faction() == proto_vantor::AMERICA)
            progress.set_is_unlocked(true);
    return owner;
}

class FactionScreensTest : public game_test::PopupStageTest<campaign_faction_test::CampaignFactionTest> {
protected:
    void SetUp() override {
        CampaignFactionTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startStage({"warbase_hud"}, true));
        for (const auto& [folder, atlas] : kAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + folder).c_str(), file::stData));
        page_hooks_recorder::reset();
        // The unit info popup of a reinforcement reads the tier units unlock at.
        game_test::configDict(62, "").addString("unlock_unit_tier", "epic");
        campaign_faction::ui::lib::registerScreens();
    }
    void TearDown() override {
        stopStage();
        if (app::getInitCount() > 0)
            for (const auto& [folder, atlas] : kAtlases)
                Material::unloadAtlas(atlas);
        CampaignFactionTest::TearDown();
    }

    // Shows the page and runs its opening.
    template <class T> T* openPage() {
        page_manager::gotoPage(T::getPageName(), Page::Params());
        run(30);
        return dynamic_cast<T*>(page_manager::getCurrentPage());
    }
    template <class T> T* open(const Page::Params& params = Page::Params()) { return showFor<T>(params, 3); }
    // Each frame moves the virtual clock by 1/60 s.
    void advance(float seconds) { run(int(seconds * 60.0f + 0.5f) + 2); }
    static std::string textAt(const UIElement* root, const char* path) {
        const UIElement* elem = root ? root->getChildByPath(path) : nullptr;
        const UIPText* text = elem ? elem->findProp<UIPText>() : nullptr;
        return text ? text->getText() : std::string("<none>");
    }
    static std::string topName() {
        const Page* popup = page_manager::getPopup(0, true);
        return popup ? popup->getName() : std::string();
    }
};

} // namespace campaign_faction_screens_test
