// Gains of the periodic event: loading each kind and purpose with its
// strength from the bundle's "modes_gains" config, gains left out, default
// gains past the end, and the hp percent a battle unit sums.
#include "sources/CommonApi/Gains/GainsCollection.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/owner_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gains_test {

using gameAPI::Gain;
using gameAPI::GainsCollection;
using gameAPI::Unit;
using test_support::checkReport;
using test_support::logs;

class Gains : public game_test::ModelConfigTest {
protected:
    void SetUp() override {
        ModelConfigTest::SetUp();
        game_test::installBundleConfig(35, "modes_gains");
        message = game_test::textFixture<proto_vantor::event::Gains>("event/gains.textproto");
    }

    proto_vantor::event::Gains message;
};

TEST_F(Gains, EachKindReadsItsConfigEntry) {
    const std::string res = checkReport("res");
    logs().expectLog(res);
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" enum value!!!\""));
    GainsCollection gains;
    ASSERT_TRUE(gains.load(message));
    ASSERT_EQ(gains.size(), 5u) << "the gain without a tier is left out";
    EXPECT_EQ(logs().count(res), 1u);

    const Gain hp = gains.at(0);
    EXPECT_EQ(hp.getBonusType(), Gain::BonusType::Parameters);
    EXPECT_EQ(hp.getParameter(), Unit::Attribute::Hp);
    EXPECT_EQ(hp.getTier(), Gain::Tier::Epic);
    EXPECT_EQ(hp.getPurpose(), Gain::Purpose::All);
    EXPECT_EQ(hp.getValue(), 10.0f);

    const Gain dps = gains.at(1);
    EXPECT_EQ(dps.getValue(), 15.0f);
    EXPECT_EQ(dps.getTarget(), static_cast<uint32_t>(Unit::Faction::Germany));

    const Gain aura = gains.at(2);
    EXPECT_EQ(aura.getAura(), (Unit::AuraType{Unit::Attribute::Armor, true}));
    EXPECT_EQ(aura.getTarget(), static_cast<uint32_t>(Unit::Type::Tank));
    EXPECT_EQ(std::string(aura.getTextValue().data()), "3") << "a legendary aura's level";
    EXPECT_EQ(aura.getValue(), 0.0f);

    const Gain ability = gains.at(3);
    EXPECT_EQ(ability.getAbility(), gameAPI::AbilityType(0));
    EXPECT_EQ(ability.getTarget(), static_cast<uint32_t>(Unit::Name::T34));
    EXPECT_EQ(std::string(ability.getTextValue().data()), "1") << "a rare ability's level";

    EXPECT_EQ(gains.at(4).getValue(), 0.0f) << "no config entry";
}

TEST_F(Gains, OutOfRangeAnswersADefaultGain) {
    GainsCollection gains;
    message.mutable_gains()->RemoveLast();
    gains.load(message);
    logs().expectLog(checkReport("!\"(int)index\" \" greater than \" \"(int)mGains.size() - 1\""));
    logs().expectLog(checkReport("!\"(int)index\" \" less than \" \"0\""));
    for (int index : {5, -1}) {
        const Gain gain = gains.at(index);
        EXPECT_EQ(gain.getBonusType(), Gain::BonusType::Num) << index;
        EXPECT_EQ(gain.getTier(), Gain::Tier::Num);
        EXPECT_EQ(gain.getPurpose(), Gain::Purpose::Num);
        EXPECT_EQ(gain.getParameter(), Unit::Attribute::Num);
        EXPECT_EQ(gain.getAura(), (Unit::AuraType{Unit::Attribute::Num, false}));
    }
    EXPECT_TRUE(logs().contains("value '5'"));
    gains.clear();
    EXPECT_EQ(gains.size(), 0u);
    EXPECT_TRUE(gains.add(Gain()));
    EXPECT_EQ(gains.size(), 1u);
}

// Targets outside their enumerations fail the gain.
TEST_F(Gains, TargetsOutOfRangeFail) {
    logs().expectLog(checkReport("!\"Invalid \" \"Unit::Faction\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Faction\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Unit::Name\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"Name\" \" enum value!!!\""));
    logs().expectLog(checkReport("!\"Invalid \" \"BonusType\" \" enum value!!!\""));
    proto_vantor::event::Gain gain = message.gains(1);
    gain.clear_faction();
    EXPECT_FALSE(Gain().load(gain)) << "no faction";
    gain = message.gains(3);
    gain.set_unit_type(proto_vantor::UnitType(90));
    EXPECT_FALSE(Gain().load(gain));
    gain.set_gain_bonus_type(proto_vantor::event::GainBonusType(4));
    EXPECT_FALSE(Gain().load(gain));
}

// The hp percent reads "parameters"."hp" of the gain's tier and purpose
// whatever the gain's own kind; a battle unit adds up the gains that apply
// and raises its value by that many percent, rounding down.
TEST_F(Gains, HpPercentOfAnyKind) {
    GainsCollection gains;
    logs().expectLog(checkReport("res"));
    logs().expectLog(checkReport("!\"Invalid \" \"Tier\" \" enum value!!!\""));
    gains.load(message);
    EXPECT_EQ(gains.at(0).getHpPercent(), 10.0f);
    EXPECT_EQ(gains.at(1).getHpPercent(), 15.0f) << "a dps gain of an epic faction purpose";
    EXPECT_EQ(gains.at(2).getHpPercent(), 30.0f) << "an aura gain of a legendary class purpose";
    const float sum = gains.at(0).getHpPercent() + gains.at(1).getHpPercent();
    EXPECT_EQ(static_cast<uint32_t>(std::floor(1000 * (1 + sum * 0.01))), 1250u);
}

} // namespace gains_test
