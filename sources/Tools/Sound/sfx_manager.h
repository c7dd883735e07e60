// The game's sound layer over the engine's sound kit: the banks packs carry,
// one music event with the battle status parameter, one looping ambience,
// the buttons' click and press sounds and the sounds of spent gold and money.
// Main thread only; the module keeps its event instances itself.
#pragma once

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"

#include <vector>

class Pack;

namespace sfx_manager {

enum MusicKind : unsigned { MusicBase = 0, MusicBattle = 1, MusicNone = 2 };
// A battle's statuses: 0 started, 1 running, then 2 won or 3 lost; a new
// battle starts at 0 again, and kNoBattleStatus may come at any time.
constexpr unsigned kNoBattleStatus = 4;

// Moves the effects and music volumes from one value to another over a
// duration; a negative start time delays the move. Its owner puts it in a
// frame queue.
class SoundFader : public Vary {
public:
    SoundFader() = default;
    void setup(float duration, float startTime, float sfxFrom, float sfxTo, float musicFrom, float musicTo);
    bool update(float step) override;

private:
    float mDuration = 0.0f;
    float mTime = 0.0f;
    float mSfxFrom = 1.0f;
    float mSfxTo = 1.0f;
    float mMusicFrom = 1.0f;
    float mMusicTo = 1.0f;
};

// After the packs manager: hooks the buttons, loads every pack's banks and
// listens for spent resources and added packs.
void init();
// Stops music and ambience at once and drops the hooks.
void shutdown();

// Kind MusicNone (or more) is silence; false when the music event could not be made.
bool setMusic(unsigned kind, unsigned battleStatus, bool force);
// False for a null name and when no ambience runs (an empty name stops it).
bool playAmbience(const char* sfxName);
unsigned getMusicKind();
unsigned getBattleStatus();

// Hooks of the page base, with the fade time; nothing to do here.
void onPageFade(float fadeTime);
void onPageSetup(float fadeTime);

// The {name + ".bank", load dir} of the files in the pack's "media" folder.
void _collectFmodBankInPack(Pack* pack, std::vector<tolmar_fmod::LoadBankInfo>& banks);

} // namespace sfx_manager
