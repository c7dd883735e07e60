// The building views of the kinds on the base map, apart from the arsenal:
// the six mine-like views (headquarters, steel plant, airport, oil pump with
// its pumping animation, shooting range, military academy), the research
// center with its research button and the shop with its shop button. Main
// thread only; the map view owns the views.
#pragma once

#include "sources/Features/WarBase/View/Buildings/BaseMineView.h"

namespace war_base::view {

// Where a kind places its picture and elements, and its picture.
struct ViewLayout {
    const char* picture;
    glm::vec2 rootOffset{0.0f, 0.0f};
    glm::vec2 buttonsPos{0.0f, 0.0f};
    int buttonsAnchor = 4;
    glm::vec2 hintPos{0.0f, 0.0f};
};

// A mine-like view of one kind: root, picture, banner, then the mine's hint
// and buttons.
class LaidOutMineView : public BaseMineView {
public:
    LaidOutMineView(MapView* map, api::Building* building, const ViewLayout& layout);

protected:
    void _recreateImpl() override;
    void _initLayout() override;

private:
    const ViewLayout& mLayout;
};

class HQView : public LaidOutMineView {
public:
    HQView(MapView* map, api::Building* building);

protected:
    // With the buildings offer's icon above the banner.
    void _recreateImpl() override;
};

class SteelPlantView : public LaidOutMineView {
public:
    SteelPlantView(MapView* map, api::Building* building);
};

class AirportView : public LaidOutMineView {
public:
    AirportView(MapView* map, api::Building* building);
};

class ShootingRangeView : public LaidOutMineView {
public:
    ShootingRangeView(MapView* map, api::Building* building);
};

class MilitaryAcademyView : public LaidOutMineView {
public:
    MilitaryAcademyView(MapView* map, api::Building* building);
};

class OilPumpView : public LaidOutMineView {
public:
    static constexpr int kPumps = 3;

    OilPumpView(MapView* map, api::Building* building);
    ~OilPumpView() override;
    void update(float dt) override;

protected:
    void _recreateImpl() override;

private:
    int mAnimId = -1;
};

// A view with the kind's own action first among its buttons (type 8).
class OwnActionView : public BuildingView {
public:
    OwnActionView(MapView* map, api::Building* building, const ViewLayout& layout,
                  std::vector<unsigned int> possibilities);

protected:
    void _recreateImpl() override;
    void _initLayout() override;
    virtual ButtonInfo _getOwnButtonInfo() = 0;

private:
    const ViewLayout& mLayout;
};

class ResearchCenterView : public OwnActionView {
public:
    // The notification possibility of the research center's researches.
    static constexpr unsigned int kResearchPossibility = 113;

    ResearchCenterView(MapView* map, api::Building* building);
    bool isButtonVisible(ButtonType type) const override;
    bool isButtonDisabled(ButtonType type) const override;

protected:
    ButtonInfo _getOwnButtonInfo() override;
};

class ShopView : public OwnActionView {
public:
    ShopView(MapView* map, api::Building* building);
    bool isButtonVisible(ButtonType type) const override;

protected:
    ButtonInfo _getOwnButtonInfo() override;
};

} // namespace war_base::view
