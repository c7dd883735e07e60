// The shop of building kinds for one free building place: a strip of cards,
// one per kind that may be built, with its count against the limit and its
// construction time and steel price, or the headquarters level it waits for.
// Choosing a kind builds it on the place; without a free builder the
// builders-are-busy popup opens and the build is tried again once it closes.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>

namespace war_base::ui {

class BuildingsShopPopup : public PopupPage {
public:
    using Type = api::Building::Type;

    static const char* getPageName() { return "BuildingsShopPopup"; }
    // The kinds offered, left to right.
    static constexpr std::array<Type, 8> kCardOrder{Type::SteelPlant,     Type::SteelWarehouse, Type::Airport,
                                                    Type::ShootingRange,  Type::OilPump,        Type::Arsenal,
                                                    Type::ResearchCenter, Type::MilitaryAcademy};
    static constexpr float kFirstCardX = 138.0f;
    static constexpr float kCardStep = 217.0f;
    static constexpr float kCardY = 225.0f;

    // "ButtonBuy_<kind>" in one text that the next call overwrites.
    static const char* getBuyButtonName(Type type);

    // ---- PopupPage slots
    void onPopupClosed(const std::string& name, const Params& result) override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("none"); }
    bool _updateQuestsMarkers() override;
    using ParamTypes = PageParamTypes<unsigned>;
    bool _validateCreationParam(Params& params) override;

    virtual UIElement* _createBuildingItem(Type type, const glm::vec2& pos, int index);
    virtual void _recreateContent();

protected:
    void _onBuild(Type type, bool retry);
    void _onUpgradeHQ();

    unsigned int mPlace = 0;
    Type mPendingType = Type::Num;
};

} // namespace war_base::ui
