// A running units special offer for summon screen tests: the
// "special_offers" config installed and the offer loaded. Main thread of the
// test only.
#pragma once

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/Summon/SummonOffer.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/Tools/api_tools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace game_test {

// The units' offer for old players, `entityCount` items for `price` gold, running
// since now: the "special_offers" config installed over the running configs
// module and loaded into `offer`.
inline void startUnitsSpecialOffer(gameAPI::SummonSpecialOffer& offer, uint32_t price,
                                   uint32_t entityCount = 10) {
    const std::string variant = "<dict><key>is_enabled</key><true/><key>duration</key><string>1h</string>"
                                "<key>entity_count</key><integer>" +
                                std::to_string(entityCount) +
                                "</integer><key>discount</key><integer>20</integer>"
                                "<key>price</key><integer>" +
                                std::to_string(price) + "</integer><key>old_price</key><integer>" +
                                std::to_string(price * 5 / 4) + "</integer></dict>";
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                            "<key>special_summon_for_newbies</key><dict><key>units</key>" +
                            variant +
                            "</dict><key>special_summon_for_oldplayers</key><dict><key>units</key>" +
                            variant + "</dict></dict></plist>";
    plist::Element* root = plist::loadFromMemory(xml.data(), static_cast<unsigned>(xml.size()));
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(config::set(gameAPI::summon_config::kSpecialOffersConfig, root, nullptr));
    proto_vantor::special_offers::SummonOffer running;
    running.set_offer_type(proto_vantor::special_offers::SUMMON_OFFER_FOR_OLDPLAYERS);
    running.set_started_at(static_cast<uint32_t>(api_tools::getServerTime()));
    offer.init(gameAPI::Feature::Type::UnitsLogic, running);
    ASSERT_TRUE(offer.isActive());
}

} // namespace game_test
