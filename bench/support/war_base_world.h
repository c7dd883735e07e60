// The game context with an entered war base for benchmarks: the war base's,
// sprites' and UI effects' queues, the game's 1024-timer queue, every pack of
// the bundle loaded, and a 1024 × 768 tablet screen drawn at a quarter of its
// size. Main thread only; one at a time. A benchmark starts the world, adds
// what its screen needs, enters an owner state and stops the context before
// the world goes.
#pragma once

#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "bench/support/game_context_world.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "sources/Features/WarBase/Api/Buildings/Processes/Process.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench_support {

class WarBaseWorld : public GameContextWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kSpritesQueue = 11;
    static constexpr int kUIEffectsQueue = 12;

    ~WarBaseWorld() {
        PacksManager::get()->unwantPacks(mPacks);
        PacksManager::get()->applyPackStates(false);
        PacksManager::shutdown();
        UIAffectorsWrapper::shutdown();
    }

    bool entered() const { return mEntered; }

    // One frame of the engine: update and draw into the offscreen view.
    void frame() {
        view.frame([] {
            app::update(kFrame);
            app::draw();
        });
    }

protected:
    void startWorld() {
        vary::createQueue(war_base::api::Process::kQueue, {128, 1.0f, 1.0f, "VARY_GAME_API_QUEUE"});
        vary::createQueue(kSpritesQueue, {4096, 0.001f, 10.0f, "VARY_GAME_SPRITES_QUEUE"});
        vary::createQueue(kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"});
        // The game's timers queue holds 1024.
        vary::removeQueue(13);
        vary::createQueue(13, {1024, 0.01f, 0.05f, "VARY_GLOBAL_TIMERS_QUEUE"});
        GameSprite::setDefaultQueue(kSpritesQueue);
        UIAffectorsWrapper::init(kUIEffectsQueue);
        PacksManager::init();
        // The bundle's packs stay loaded, as the war base page wants its own.
        PacksManager::get()->forEachPack([this](Pack* pack) { mPacks.push_back(pack->getName()); });
        PacksManager::get()->wantPacks(mPacks);
        PacksManager::get()->applyPackStates(false);
    }

    // The UI a page or popup builds on: the given feature atlases (under
    // "packs/features/"), the UI library, the UI effects and the popups'
    // toolkit hooks; stopUi undoes it, after the pages are gone.
    void startUi(std::vector<std::string> atlases) {
        mAtlases = std::move(atlases);
        for (const std::string& atlas : mAtlases)
            Material::loadAtlas(atlas.c_str(), ("packs/features/" + atlas).c_str(), file::stData);
        ui_lib::init();
        ui_effects::init();
        PopupPage::installToolkitHooks();
    }
    void stopUi() {
        PopupPage::removeToolkitHooks();
        ui_effects::shutdown();
        ui_lib::shutdown();
        for (const std::string& atlas : mAtlases)
            Material::unloadAtlas(atlas.c_str());
        mAtlases.clear();
    }

    void enter(const std::string& envelope) {
        gameAPI::context::start();
        mEntered = enterOwner(envelope);
        view.hosted().setDrawableSize(256, 192);
        render::get()->setScreenSizeCoef(4.0f);
        frame();
    }

private:
    bool mEntered = false;
    std::vector<String> mPacks;
    std::vector<std::string> mAtlases;
};

} // namespace bench_support
