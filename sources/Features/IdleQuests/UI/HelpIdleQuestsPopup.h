// The idle quests' help: five bulleted paragraphs, then for six unit tiers a
// header with the levels that give quests of the tier and six example quests
// of it drawn as the quest list draws them, all from the config "quests_idle",
// in one lazily built list. Main thread only; the page manager owns the
// popup, the popup owns its rows and its example quest.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace idle_quests::api {
class IdleQuest;
} // namespace idle_quests::api

namespace idle_quests::ui {

class HelpIdleQuestsPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "HelpIdleQuestsPopup";
    static const char* getPageName() { return kPageName; }
    static constexpr unsigned kRowsCount = 43;

    // One row of the list: built the first time the list asks for it and
    // kept until the popup closes.
    struct Info {
        UIElement* element = nullptr;
        std::function<UIElement*(unsigned int)> builder;
    };

    HelpIdleQuestsPopup();
    ~HelpIdleQuestsPopup() override;

    void _onShow() override;
    void _onClose() override;

    // The list's item factory: a holder of row `index`, which keeps the row
    // alive when the list drops the holder; null past the last row.
    UIElement* _getItem(unsigned int index);

private:
    void _createContent();
    UIElement* _createDescription();
    UIElement* _createTierHeader(gameAPI::Unit::Tier tier, uint32_t minLevel, uint32_t maxLevel);
    UIElement* _createQuestExample(gameAPI::Unit::Tier tier, unsigned int index);
    void _makeExampleQuest(gameAPI::Unit::Tier tier, unsigned int index);
    static uint32_t _getTierMinLevel(gameAPI::Unit::Tier tier);
    static uint32_t _getTierMaxLevel(gameAPI::Unit::Tier tier);

    std::vector<Info> mInfos;
    // Refilled for each example row, which is drawn from it at once.
    std::unique_ptr<api::IdleQuest> mExampleQuest;
};

} // namespace idle_quests::ui
