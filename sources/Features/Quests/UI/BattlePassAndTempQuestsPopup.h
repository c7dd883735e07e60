// The popup of one time-limited programme: the bootcamp or daily-login days,
// or the checkpoint track of the battle, oil or gold pass with its premium
// purchase. The programme comes with the opening parameter; every rebuild
// goes through `_onSelectTab`. Main thread only; the page manager owns it.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Quests/UI/ui_event_tool.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace battle_pass::api {
class BattlePass;
}

namespace quests::ui {

class BattlePassAndTempQuestsPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "BattlePassAndTempQuestsPopup";
    static const char* getPageName() { return kPageName; }
    // Column positions for the day and checkpoint builders.
    enum Position : int { First = 0, Last = 1, Middle = 2 };

    ~BattlePassAndTempQuestsPopup() override;

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    using ParamTypes = PageParamTypes<ui_event_tool::Type>;
    bool _validateCreationParam(Params& params) override;
    void onEvent(unsigned short id, void* param) override;

    ui_event_tool::Type getType() const { return mType; }

    // The pass a tab of `type` shows; null for other types or without it.
    static battle_pass::api::BattlePass* passOf(ui_event_tool::Type type);

private:
    using CollectHandler = std::function<void(unsigned index, bool premium, UIElement* card)>;
    using TimeSource = std::function<uint32_t()>;
    struct FitContext {
        float width = 0.0f;
        UIElement* parent = nullptr;
    };

    void _onSelectTab(ui_event_tool::Type type);
    void _startTimer(const char* key, TimeSource source);
    UIElement* _createRewardItem(const gameAPI::Reward& reward, bool premium, bool available,
                                 bool lockedPremium, unsigned index);
    UIElement* _createDayColumn(unsigned index, const gameAPI::Reward& reward,
                                const gameAPI::Reward& premiumReward, Position position, bool reached,
                                unsigned firstDay);
    UIElement* _createTimeMarker(UIElement* column, const glm::vec2& position);
    UIElement* _createTrack(const glm::vec2& size, const glm::vec2& pos);
    void _createDailyLogin();
    void _createBootcamp();
    void _createBootcampList(UIElement* paper);
    void _showHelp();

    void _createBattlePass();
    void _createPassHeaders(UIElement* paper, battle_pass::api::BattlePass& pass);
    void _createPointsPanel(UIElement* paper, battle_pass::api::BattlePass& pass);
    UIElement* _createCheckpoint(ui_event_tool::Type type, int index, Position position);
    void _collectCheckpointReward(unsigned index, bool premium, UIElement* card);
    void _confirmBuyBattlePass();
    void _onBuyPremium();
    static void _fitRewardsToWidth(const FitContext& context, UIElement* element, int zOrderAdd);

    ui_event_tool::Type mType = ui_event_tool::Type::Unset;
    std::vector<std::shared_ptr<Timer::Owner>> mTimers;
    CollectHandler mCollectHandler;
    uint32_t mSafeVipLevel = 0;
    std::string mItemTextKey;
};

// Registers the popups' creators; later calls do nothing.
void registerBattlePassPopups();

} // namespace quests::ui
