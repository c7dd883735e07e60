// The scientists' member of the summon helpers: it offers no summon, it only
// turns a list of opened scientists into the shared face-down result cards
// and announces every turned scientist with the new-scientist popup.
// Main thread only; a singleton from the first getInstance to its deletion by
// install(false); the elements it builds belong to the page that attaches
// them.
#pragma once

#include "sources/CommonApi/Scientists/Scientist.h"
#include "sources/Features/Summon/UI/SummonUIHelperBase.h"

#include <vector>

namespace scientists_logic::ui {

class SummonUIHelper_Scientists : public SummonUIHelperBase {
public:
    // No notification marker.
    static constexpr uint32_t kNoPossibility = 154;
    static constexpr uint32_t kNoRarity = 115;

    static SummonUIHelper_Scientists* getInstance();
    // Makes the helper the scientists kind's; called by the game root at
    // start-up, undone (deleting the helper) with false.
    static void install(bool installed = true);

    ~SummonUIHelper_Scientists() override;

    // The cards of the next result, in display order.
    void setSummonedScientists(const std::vector<gameAPI::Scientist::Name>& scientists);
    const std::vector<gameAPI::Scientist::Name>& getSummonedScientists() const { return mSummonedScientists; }

    // ---- The kind's slots: every summon is inert
    FeatureType getFeatureType() const override { return FeatureType::Scientists; }
    gameAPI::Unit::Faction _getCurrentFaction() override { return gameAPI::Unit::Faction(6); }
    uint32_t _getFreeSummonCount() override { return 0; }
    uint32_t _getFreeSummonPossibility() override { return kNoPossibility; }
    uint32_t _checkFreeSummon() override { return kCheckNoSuchSummon; }
    void _freeSummon() override {}
    uint32_t _getPackCount(SummonType, PackSize) override { return 0; }
    gameAPI::resource::Type _getPriceResource(SummonType) override { return gameAPI::resource::Type::Num; }
    gameAPI::Resources _getPrice(SummonType, PackSize, bool) override { return {}; }
    uint32_t _getPackPossibility(SummonType, PackSize) override { return kNoPossibility; }
    uint32_t _checkSummon(SummonType, PackSize, bool) override { return kCheckNoSuchSummon; }
    void _summon(SummonType, PackSize, bool) override {}
    std::function<unsigned int()> _getFreeSummonTimeCallback() const override { return {}; }
    std::function<unsigned int()> _getChangeFactionTimeCallback() const override { return {}; }
    const char* _getBadgeName(SummonType) override { return ""; }
    uint32_t getResultCount() override { return static_cast<uint32_t>(mSummonedScientists.size()); }
    UIElement* _createCardShirt(uint32_t index) override;
    UIElement* _createCardFace(uint32_t index) override;
    // No glow and no reveal sound.
    uint32_t _getCardRarity(uint32_t) override { return kNoRarity; }
    bool _isNewItem(uint32_t) override { return true; }
    bool _showNewItem(uint32_t index, UIElement* card) override;
    glm::vec2 _getCardSize() override { return glm::vec2(136.0f, 179.0f); }

private:
    SummonUIHelper_Scientists() = default;

    // Reports and answers false outside mSummonedScientists.
    bool _checkIndex(uint32_t index) const;

    std::vector<gameAPI::Scientist::Name> mSummonedScientists;
};

} // namespace scientists_logic::ui
