#include "sources/Tools/Sound/sfx_manager.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Tools/Packs/PacksManager.h"

#include <algorithm>

namespace sfx_manager {
namespace {

constexpr int kConfirmTag = 123;
constexpr int kExitTag = 124;
constexpr int kGold = 0;
constexpr int kMoney = 1;

struct SoundState {
    unsigned musicKind = MusicNone;
    unsigned battleStatus = kNoBattleStatus;
    tolmar_fmod::EventHandle music;
    String ambienceName;
    tolmar_fmod::EventHandle ambience;
};

SoundState& sounds() {
    static SoundState state;
    return state;
}

constexpr unsigned kBattleStarts = 0;
constexpr unsigned kBattleRuns = 1;

// A battle starts (0), runs (1) and ends won (2) or lost (3); a new battle
// may start over any status.
bool isBattleStep(unsigned from, unsigned to) {
    return to == kBattleStarts || (from == kBattleStarts && to == kBattleRuns) ||
           (from == kBattleRuns && to > kBattleRuns);
}

const char* clickSoundOf(const UIElement* element) {
    if (element->getTag() == kConfirmTag)
        return "Global_Confirm";
    if (element->getTag() == kExitTag || element->getName() == "CloseBtn")
        return "Global_Exit";
    return "Global_Select";
}

void onButtonClick(UIElement* element) {
    if (element)
        tolmar_fmod::playEvent(clickSoundOf(element));
}

void onButtonPress(UIElement*) {
    tolmar_fmod::playEvent("Global_Hover");
}

void loadBanksOf(Pack* pack) {
    std::vector<tolmar_fmod::LoadBankInfo> banks;
    _collectFmodBankInPack(pack, banks);
    if (!banks.empty())
        tolmar_fmod::loadBanks(banks);
}

void onResourcesSpent(const int* spent) {
    if (!spent)
        return;
    if (*spent == kMoney)
        tolmar_fmod::playEvent("Resource_Spend_Money");
    else if (*spent == kGold)
        tolmar_fmod::playEvent("Resource_Spend_Gold");
}

void onPackAdded(Pack* pack) {
    if (pack)
        loadBanksOf(pack);
}

} // namespace

// ---- Fader

void SoundFader::setup(float duration, float startTime, float sfxFrom, float sfxTo, float musicFrom,
                       float musicTo) {
    mDuration = duration;
    mTime = startTime;
    mSfxFrom = sfxFrom;
    mSfxTo = sfxTo;
    mMusicFrom = musicFrom;
    mMusicTo = musicTo;
}

bool SoundFader::update(float step) {
    mTime = std::min(mTime + step, mDuration);
    if (mTime < 0.0f)
        return true;
    const float share = mDuration > 0.0f ? mTime / mDuration : 1.0f;
    tolmar_fmod::setSFXVolume(mSfxFrom + (mSfxTo - mSfxFrom) * share);
    tolmar_fmod::setMusicVolume(mMusicFrom + (mMusicTo - mMusicFrom) * share);
    return mTime < mDuration;
}

// ---- Module

void init() {
    SoundState& state = sounds();
    state.musicKind = MusicNone;
    state.battleStatus = kNoBattleStatus;
    tolmar_fmod::release(state.music);
    state.ambienceName = String();
    tolmar_fmod::release(state.ambience);
    UIPButton::setGlobalClickHandler(onButtonClick);
    UIPButton::setGlobalAltPressHandler(onButtonPress);
    std::vector<tolmar_fmod::LoadBankInfo> banks;
    if (PacksManager* packs = PacksManager::find())
        packs->forEachPack([&banks](Pack* pack) { _collectFmodBankInPack(pack, banks); });
    if (!banks.empty())
        tolmar_fmod::loadBanks(banks);
    event::regHandler<game_event::Id::ResourcesSpent, onResourcesSpent>();
    event::regHandler<game_event::Id::PackAdded, onPackAdded>();
}

void shutdown() {
    event::unregHandler<game_event::Id::ResourcesSpent, onResourcesSpent>();
    event::unregHandler<game_event::Id::PackAdded, onPackAdded>();
    UIPButton::setGlobalClickHandler(nullptr);
    UIPButton::setGlobalAltPressHandler(nullptr);
    SoundState& state = sounds();
    tolmar_fmod::stop(state.music, false);
    tolmar_fmod::release(state.music);
    tolmar_fmod::stop(state.ambience, false);
    tolmar_fmod::release(state.ambience);
}

void _collectFmodBankInPack(Pack* pack, std::vector<tolmar_fmod::LoadBankInfo>& banks) {
    if (!pack)
        return;
    pack->forEachAssetInDir(String("media"), [&](const String& name, resource_loader::ResourceType) {
        String dir;
        if (pack->getAssetDir(name, dir, resource_loader::ResourceType(Pack::kPlainFile)))
            banks.push_back({name + ".bank", dir});
    });
}

bool setMusic(unsigned kind, unsigned battleStatus, bool force) {
    SoundState& state = sounds();
    tolmar_fmod::EventHandle created;
    if (kind != state.musicKind || force) {
        tolmar_fmod::stop(state.music, true);
        tolmar_fmod::release(state.music);
        if (kind == MusicBase || kind == MusicBattle) {
            created = tolmar_fmod::playEventOwner(kind == MusicBase ? "Music_Base" : "Music_Battle", false);
            if (!created)
                return false;
        }
        state.musicKind = kind;
    }
    if (battleStatus != state.battleStatus) {
        if (battleStatus < kNoBattleStatus && state.battleStatus < kNoBattleStatus &&
            !isBattleStep(state.battleStatus, battleStatus))
            LOG_ERROR("Invalid music '%d' parameter '%d' changing. It can be incremented by 1!", int(kind),
                      int(battleStatus));
        if (battleStatus != 0 && state.battleStatus >= kNoBattleStatus)
            LOG_ERROR("Invalid music '%d' parameter '%d' changing. First value should be 0!", int(kind),
                      int(battleStatus));
        if (battleStatus < kNoBattleStatus)
            tolmar_fmod::setGlobalParam("Battle_Status", float(battleStatus));
        state.battleStatus = battleStatus;
    }
    if (created) {
        tolmar_fmod::play(created);
        state.music = std::move(created);
    }
    return true;
}

bool playAmbience(const char* sfxName) {
    if (!TOLMAR_SOFT_ASSERT(sfxName))
        return false;
    SoundState& state = sounds();
    // An empty name always means silence, also when none plays yet.
    if (*sfxName && state.ambienceName == sfxName)
        return true;
    state.ambienceName = sfxName;
    tolmar_fmod::stop(state.ambience, true);
    tolmar_fmod::release(state.ambience);
    if (*sfxName)
        state.ambience = tolmar_fmod::playEventOwner(sfxName, true);
    if (state.ambience)
        return true;
    state.ambienceName = String();
    return false;
}

unsigned getMusicKind() {
    return sounds().musicKind;
}

unsigned getBattleStatus() {
    return sounds().battleStatus;
}

void onPageFade(float) {}

void onPageSetup(float) {}

} // namespace sfx_manager
