// The status icons drawn over a squad that an ability or an order hits or
// helps: contusion (with red sparks), reload (the icon turns over),
// demoralization (with falling arrows), the icons that break in two (pierce
// armour, injured commander, damaged sight, disorientation) and the
// sharpshooting and restoration bursts. Made by the effect factory; main
// thread only. The first four destroy their sprites when they go; the
// sharpshooting and restoration sprites play on to their end.
#pragma once

#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

#include <glm/vec2.hpp>

namespace battle::view {

// Where the views put a status icon: above the squad.
struct StatusIconParams {
    glm::vec2 offset{0.0f}; // from the squad's point, times the battle view scale
};

class EffectContusion : public SpriteListEffect {
public:
    struct Params : StatusIconParams {};

    explicit EffectContusion(const Params& params);

protected:
    void onAction() override;

private:
    Params mParams;
};

class EffectReload : public SpriteListEffect {
public:
    struct Params : StatusIconParams {};

    explicit EffectReload(const Params& params);

protected:
    void onAction() override;

private:
    Params mParams;
};

class EffectDemoralization : public SpriteListEffect {
public:
    struct Params : StatusIconParams {};

    explicit EffectDemoralization(const Params& params);

protected:
    void onAction() override;

private:
    Params mParams;
};

// One class for the four kinds whose icon breaks into a left and a right half;
// the kind chooses the pictures.
class EffectUnitAnim : public SpriteListEffect {
public:
    struct Params : StatusIconParams {};

    EffectUnitAnim(const Params& params, Type type);

    // The three keys of kinds 37, 40, 41 and 45; empty (reported) for another kind.
    static SimpleArray<String, 128> getAnimKeys(Type type);

protected:
    void onAction() override;

private:
    std::shared_ptr<AnimDescription> _holdUnitAnim(unsigned index);

    Params mParams;
};

// Sharpshooting (kind 55) or restoration (65, and any other kind): a start
// icon, the main animation and a spark burst smaller while the sprite queue is
// busy. It ends only with its last sprite; stopping it changes nothing.
class EffectSharpshootingAndRestoration : public SpriteListEffect {
public:
    struct Params {};

    EffectSharpshootingAndRestoration(const Params& params, Type type);

    // The keys of kind 55 for kind 55, else those of kind 65.
    static SimpleArray<String, 128> getAnimKeys(Type type);

protected:
    void onAction() override;
    bool isFinished() override;

private:
    std::shared_ptr<AnimDescription> _holdOwnAnim(unsigned index);
};

} // namespace battle::view
