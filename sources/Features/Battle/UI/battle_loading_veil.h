// The veil a battle page lays over itself while its units' packs load: a
// black shade at 0.2, the spinning "unit_load" and "IDS_BATTLE_REPLAY_LOADING",
// faded in over 0.2 s and faded out when the battle starts. Main thread only;
// the page's root owns the elements, the veil the affectors it runs on them.
#pragma once

#include <memory>

class UIAffectorsWrapper;
class UIElement;

namespace battle::ui::lib {

class LoadingVeil {
public:
    // How a mode's veil looks and fades.
    struct Look {
        const char* name;
        const char* spinnerName;
        // The text's area height, 0 or -1 (as high as its lines).
        float textHeight;
        bool textShadow;
        // The fade in runs on the elements' fade alpha, else on their own
        // alpha, the shade's included.
        bool fadeIn;
        // The veil takes every touch below it, its fade out runs on the fade
        // alpha, and it is hidden once gone from sight.
        bool wall;
    };

    LoadingVeil();
    ~LoadingVeil();
    LoadingVeil(const LoadingVeil&) = delete;
    LoadingVeil& operator=(const LoadingVeil&) = delete;

    // A new veil on `root`, fading in.
    UIElement* show(UIElement* root, const Look& look);
    // The veil fades out from its alpha; nothing without one.
    void lift();
    // The veil's affectors stopped and the veil forgotten (its root goes with the page).
    void clear();
    UIElement* element() const { return mVeil; }

private:
    void _fade(float from, float to, bool byFade);

    Look mLook{};
    UIElement* mVeil = nullptr;
    UIAffectorsWrapper* mFade = nullptr;
    UIAffectorsWrapper* mSpin = nullptr;
    // Callbacks of affectors that outlive the veil find it gone.
    std::shared_ptr<int> mAlive;
};

} // namespace battle::ui::lib
