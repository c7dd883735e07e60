// The war base's HUD panels and items: the campaign difficulty panel, the
// buildings offer icon with its countdown, the builders panel that follows
// the base's builders, and the research center's research items. Main thread
// only; every element returned is new, without a parent, and the caller's.
#pragma once

#include "sources/CommonApi/ParameterResearch/ParameterResearch.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Shop/Api/ShopOffersLogic.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

class UIElement;

namespace war_base::ui {

// The offer that sells video rewards for the buildings, and its goods.
struct BuildingsOffer {
    std::shared_ptr<shop::api::ShopOffer> offer;
    std::shared_ptr<shop::api::ShopGoods> goods;
};

// "CampaignDifficult": the current difficulty, and the ones passed in its hint.
UIElement* createCampaignDifficultPanel(glm::vec2 pos);
// Over the shop's offers in order, the first goods whose reward holds a video
// item; empty without the shop or such goods.
BuildingsOffer findBuildingsOffer();
// "BuildingsOffer" counting down to the offer's end and hiding at 0 for good;
// null without such an offer.
UIElement* createBuildingsOfferIcon(float x, float y);

namespace lib {

// "BuildersNumberPanel": free of all builders, refreshed on every change of
// the base's builders; a tap shows who keeps them busy.
UIElement* buildersNumberPanel(glm::vec2 pos);
// The research item of one unit type and attribute, before its first update.
UIElement* createResearchItem(gameAPI::Unit::Type type, gameAPI::Unit::Attribute attribute);
// Shows the research at `level` on an item; with a notification asked for,
// the item's marker is made anew.
void updateResearchItem(UIElement* item, const gameAPI::ParameterResearch& research, unsigned int level,
                        bool canUpgrade, bool withNotification);

} // namespace lib

} // namespace war_base::ui
