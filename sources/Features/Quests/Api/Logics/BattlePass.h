// The least of the four battle passes (context slots 9, 38, 10 and 11) that
// the events list reads: whether a pass is active, the seconds until its end
// and its downloaded banner. Main thread only; the module owns the passes,
// each get() answers null without its pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace battle_pass::api {

class BattlePass {
public:
    // A pass's points or timers changed.
    static constexpr unsigned short kChangedEvent = 206;

    virtual ~BattlePass() = default;

    static BattlePass* get() { return instance<BattlePass>().get(); }

    // The pass has checkpoints and its end lies ahead.
    virtual bool isActive() const { return mActive; }
    // Seconds until the pass's end; 0 once it passed.
    uint32_t getSecondsLeft() const { return mSecondsLeft; }
    // The name of the banner's material; empty before it is downloaded.
    const std::string& getBanner() const { return mBanner; }

    void setActive(bool active) { mActive = active; }
    void setSecondsLeft(uint32_t seconds) { mSecondsLeft = seconds; }
    void setBanner(std::string banner) { mBanner = std::move(banner); }

    // Makes, or removes, the pass of a kind.
    template <class T> struct testing {
        static T* create() {
            instance<T>() = std::make_unique<T>();
            return static_cast<T*>(instance<T>().get());
        }
        static void remove() { instance<T>().reset(); }
    };

protected:
    template <class T> static std::unique_ptr<BattlePass>& instance() {
        static std::unique_ptr<BattlePass> pass;
        return pass;
    }

private:
    bool mActive = false;
    uint32_t mSecondsLeft = 0;
    std::string mBanner;
};

class GoldBattlePass : public BattlePass {
public:
    static GoldBattlePass* get() { return static_cast<GoldBattlePass*>(instance<GoldBattlePass>().get()); }
};

class OilBattlePass : public BattlePass {
public:
    static OilBattlePass* get() { return static_cast<OilBattlePass*>(instance<OilBattlePass>().get()); }
};

class VipBattlePass : public BattlePass {
public:
    static VipBattlePass* get() { return static_cast<VipBattlePass*>(instance<VipBattlePass>().get()); }
};

} // namespace battle_pass::api
