// The battle UI over an entered owner: the popup bases and UI library of the
// shared popups' fixture, a record of the battle popups opened by name (type
// id of the parameter, its page pointer, its listener), the toasts shown, and
// the sound banks on request.
// Main thread of the test only; the page manager owns the popups.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/UI/BattleUIContext.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Features/Battle/UI/Popup/battle_popups.h"
#include "sources/Features/Battle/UI/QOR/QORBattlePage.h"
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"
#include "sources/Features/Campaign/UI/Pages/CampaignPage.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Sound/sfx_manager.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "tests/sources/CommonUI/popup_context.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/page_for.h"
#include "tests/support/game/unit_configs.h"

#include <string>
#include <vector>

namespace battle_ui_test {

struct OpenedPopup {
    std::string name;
    unsigned typeId = 0;
    // Only for a parameter holding a page pointer.
    battle::ui::VYXBattlePage* page = nullptr;
    PopupListener* listener = nullptr;
};

// A feature of any type that starts battles.
class TypedFeature : public gameAPI::AttackingFeature {
public:
    explicit TypedFeature(Type type) : mType(type) {}
    Type getType() const override { return mType; }
    void fillBattleContext(battle::api::AttackContext&) override {}
    std::vector<int32_t> getSpecialIds() const override { return {}; }

protected:
    bool _load(const proto_vantor::OwnerEnterResponse&) override { return true; }

private:
    Type mType;
};

// Where the pages of a campaign battle go back to.
inline PageCreatorOf<game_test::PageFor<campaign::ui::CampaignPage, Page>> gCampaignPage("CampaignPage");

inline std::vector<OpenedPopup>& openedPopups() {
    static std::vector<OpenedPopup> opened;
    return opened;
}

// The names the battle UI contexts open.
inline constexpr const char* kRecordedPopups[] = {
    "BattleDebriefingDefeatPopup",       "BattleDebriefingVictoryPopup",  "VYXDebriefingDefeatPopup",
    "CampaignFactionBattleVictoryPopup", "SingleArenaBattleDefeatPopup",  "SingleArenaBattleVictoryPopup",
    "RatingArenaBattleDefeatPopup",      "RatingArenaBattleVictoryPopup",
};

template <int Index> class RecordingPopup : public PopupPage {
public:
    bool _validateCreationParam(Params& params) override {
        OpenedPopup opened{kRecordedPopups[Index], params.getTypeId()};
        if (params.holds<battle::ui::VYXBattlePage*>())
            opened.page = params.getValue<battle::ui::VYXBattlePage*>();
        openedPopups().push_back(opened);
        return true;
    }
};

class BattleUITest : public popup_test::PopupInContext {
protected:
    // The queue of UI effects the affector wrappers run in; roomier than the
    // pool, so an emptied pool shows as such.
    static constexpr int kUIEffectsQueue = 12;

    void SetUp() override {
        // The battle pages and popups are the real ones.
        battle::ui::registerBattlePopups();
        battle::ui::registerKRUBattlePage();
        battle::ui::registerQORBattlePage();
        battle::ui::registerVYXBattlePage();
        // The sounds played count from this test on; no engine holds the
        // stand-in's objects between tests.
        audio::testing::reset();
        PopupInContext::SetUp();
        ASSERT_TRUE(vary::createQueue(kUIEffectsQueue, {4096, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"}));
        UIAffectorsWrapper::init(kUIEffectsQueue);
        ASSERT_TRUE(Material::loadAtlas("battle_ui", "packs/features/battle_ui", file::stData));
        openedPopups().clear();
        // Each test starts in silence, whatever music a suite before it left.
        sfx_manager::setMusic(sfx_manager::MusicNone, sfx_manager::kNoBattleStatus, false);
        // Toasts show once a screen page exists.
        PageStateEvent shown{&screenPage, 0}; // created
        event::send<game_event::Id::PageState>(&shown);
        root = UIElement::createChild("BattleUIRoot", UIElement::getScreen(), 0, true);
        root->setSize(UIElement::getScreen()->getSize());
    }
    void TearDown() override {
        // Open popups end their effects while the wrapper pool is there.
        page_manager::shutdown();
        page_manager::init();
        if (mSoundBanks) {
            // A page's music goes with the sound manager.
            sfx_manager::shutdown();
            event::unregHandler<event::Id::SoundBanksLoaded, onSoundBanksLoaded>();
        }
        PageStateEvent released{&screenPage, 1}; // released: ends a toast on screen
        event::send<game_event::Id::PageState>(&released);
        battle::ui::BattleUIContext::destroyInstance();
        // Popups still open end their effects before the wrappers stop.
        page_manager::closePopups(true, true);
        root->destroy();
        frame();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kUIEffectsQueue);
        Material::unloadAtlas("battle_ui");
        if (mHelpPopupData)
            for (const char* atlas : kHelpPopupAtlases)
                Material::unloadAtlas(atlas);
        PopupInContext::TearDown();
    }
    // What the help popup's commander cards read over the installed commander
    // configs: the stats of two kinds the fixture lacks, taken from one it
    // has, and the atlases of the cards and the battle popups; unloaded at
    // tear-down.
    void loadHelpPopupData() {
        plist::Elem stats = game_test::configDict(kCommandersStatsConfig, "stats");
        const plist::Elem model = stats.getElem("k_voroshilov");
        for (const char* name : {"m_clark", "a_jodl"})
            if (!stats.getElem(name).isValid())
                game_test::copyPlist(stats, name, model);
        for (const char* atlas : kHelpPopupAtlases)
            ASSERT_TRUE(
                Material::loadAtlas(atlas, (std::string("packs/features/") + atlas).c_str(), file::stData));
        mHelpPopupData = true;
    }
    // The sound manager over the game's banks, once they have loaded on their
    // own thread; stopped at tear-down.
    void loadSoundBanks() {
        soundBanksLoaded() = 0;
        event::regHandler<event::Id::SoundBanksLoaded, onSoundBanksLoaded>();
        sfx_manager::init();
        mSoundBanks = true;
        ASSERT_TRUE(tolmar_fmod::loadBanks({{"Master.bank", "packs/features/sounds/media"},
                                            {"Master.strings.bank", "packs/features/sounds/media"}}));
        ASSERT_GE(frames.pumpUntilReal([] { return soundBanksLoaded() > 0; }, 10000), 0);
    }
    // The sound events started so far whose path ends in `name`, in order.
    static size_t playedCount(const std::string& name) {
        size_t count = 0;
        for (const auto& instance : audio::testing::instances())
            if (instance.starts > 0 && instance.path.size() >= name.size() &&
                instance.path.compare(instance.path.size() - name.size(), name.size(), name) == 0)
                ++count;
        return count;
    }
    // The listener of each popup open now, bottom first, into the record.
    static void readListeners() {
        std::vector<OpenedPopup>& opened = openedPopups();
        const unsigned count = page_manager::getPopupsCount();
        EXPECT_EQ(count, opened.size());
        for (unsigned i = 0; i < count && i < opened.size(); ++i)
            opened[i].listener = page_manager::getPopupListener(page_manager::getPopup(i, false));
    }

    // A sprite's colour as 0xAARRGGBB.
    static uint32_t argb(const glm::vec4& colour) {
        const auto channel = [](float v, int shift) { return uint32_t(v * 255.0f + 0.5f) << shift; };
        return channel(colour.a, 24) | channel(colour.r, 16) | channel(colour.g, 8) | channel(colour.b, 0);
    }

    // Everything a test builds goes under it; destroyed with the test.
    UIElement* root = nullptr;

private:
    static constexpr unsigned kCommandersStatsConfig = 16;
    static constexpr const char* kHelpPopupAtlases[] = {"commanders", "battle_popups"};

    static int& soundBanksLoaded() {
        static int count = 0;
        return count;
    }
    static void onSoundBanksLoaded() { ++soundBanksLoaded(); }

    bool mHelpPopupData = false;
    bool mSoundBanks = false;
    struct ScreenPage : Page {
        bool isPopup() const override { return false; }
    };
    ScreenPage screenPage;
};

} // namespace battle_ui_test
