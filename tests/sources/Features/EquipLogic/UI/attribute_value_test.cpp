// Attribute values as the equipment and medal cards show them: percentages
// and rates to one decimal, other values whole, and values outside the int
// range or not a number shown at the nearest bound or as 0.
#include "sources/Features/EquipLogic/UI/equip_logic_ui_lib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Attribute = gameAPI::Unit::Attribute;

TEST(AttributeValue, FormatsByAttributeAndSaturatesWholeValues) {
    const struct {
        Attribute attribute;
        float value;
        const char* text;
    } cases[] = {
        {Attribute::CritChance, 12.34f, "12.3%"},
        {Attribute::CritCoef, 0.0125f, "1.3%"},
        {Attribute::FireRate, 1.25f, "1.2"},
        {Attribute::Hp, 99.9f, "99"},
        {Attribute::Hp, -7.5f, "-7"},
        {Attribute::Dps, 1e12f, "2147483647"},
        {Attribute::Dps, -1e12f, "-2147483648"},
        {Attribute::Hp, std::numeric_limits<float>::quiet_NaN(), "0"},
        {Attribute::CritChance, 12.34f, "12.3%"},
        {Attribute::CritCoef, 1.5f, "150.0%"},
        {Attribute::FireRate, 0.8f, "0.8"},
        {Attribute::Hp, 1234.9f, "1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(equip_logic::ui::lib::formatAttributeValue(c.attribute, false, c.value), c.text)
            << static_cast<int>(c.attribute) << " " << c.value;
}

} // namespace
