#include "sources/Features/Battle/View/battle_view_params.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Features/Battle/Api/Units/ParamsLogic.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Profile/PlayerABTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace battle::view::params {

namespace context = battle::api::vyx_current_battle_context;
using gameAPI::Unit;

namespace {

constexpr int kNumNames = static_cast<int>(Unit::Name::Num);
// The view is laid out for a screen this wide.
constexpr float kLayoutWidth = 1463.0f;
constexpr int kMinLayer = 10;
constexpr int kMaxLayer = 9000;
constexpr int kLayerOrigin = 4495;

struct Cache {
    std::array<float, kNumNames> unitScales;
    float scale;
    float battleSlotScale;
    float minRoadScale;

    Cache() { forget(); }
    void forget() {
        unitScales.fill(-1.0f);
        scale = battleSlotScale = minRoadScale = -1.0f;
    }
};

int gGameplayType = kKRU;
Cache gCache;
int gWideScreen = -1;

plist::Elem configEntry(const char* config, const char* path) {
    const int index = config::getIndex(config);
    const plist::Elem root(index >= 0 && index < config::getNum() ? config::get(unsigned(index)) : nullptr);
    return root.getElemByPath(path);
}

// A cached config float: read once per battle.
float cachedFloat(float& slot, const char* path, float fallback) {
    if (slot < 0.0f)
        slot = configEntry("battle", path).getFloat(fallback);
    return slot;
}

// A unit type's factor; 0 (no change) when missing or not a finite number.
float typeCoef(const plist::Elem& entry, const char* key) {
    const float value = entry.getElemByPath(key).getFloat(0.0f);
    return std::isfinite(value) ? value : 0.0f;
}

double roadLength() {
    return context::getRoadLength();
}

double perspective() {
    switch (gGameplayType) {
    case kQOR:
        return 0.35;
    case kVYX:
        return context::isDefenseBuildingsEnabled() ? 0.06 : 0.1;
    default:
        return 0.2;
    }
}

double depthOffset() {
    switch (gGameplayType) {
    case kQOR:
        return -40.0;
    case kZUL:
        return 0.0;
    case kVYX:
        return context::isThreeRoadsBattlefield() ? -60.0 : -70.0;
    default:
        return isWideScreen() ? -35.0 : 12.0;
    }
}

float minRoadScale() {
    if (gGameplayType == kQOR)
        return 0.9f;
    return cachedFloat(gCache.minRoadScale, "min_road_scale", 0.78f);
}

float layoutFactor() {
    return render::get()->getScreenSize().x / kLayoutWidth;
}

// The impact classes by unit name; every name not listed is heavy metal.
std::array<int, kNumNames> buildImpactClasses() {
    std::array<int, kNumNames> classes;
    classes.fill(3);
    const std::initializer_list<int> byClass[] = {
        {4, 7, 10, 13, 16, 19, 22, 25, 27, 34, 35, 43, 44, 45, 52, 54, 61, 68, 70},
        {1, 26, 33, 53, 72},
        {6, 18, 24, 28, 32, 40, 41, 42, 50, 58, 60, 62},
    };
    for (int impact = 0; impact < 3; ++impact)
        for (int name : byClass[impact])
            classes[size_t(name)] = impact;
    return classes;
}

constexpr const char* kAnimTypeNames[] = {"move",     "attack_1", "attack_2", "attack_3", "attack_4",
                                          "attack_5", "attack_6", "attack_7", "dead",     "idle"};
static_assert(std::size(kAnimTypeNames) == size_t(UnitAnimType::Num));

} // namespace

void init(int gameplayType) {
    gGameplayType = gameplayType >= kQOR && gameplayType <= kVYX ? gameplayType : kKRU;
    gCache.unitScales.fill(-1.0f);
    const plist::Elem coefs = configEntry("battle_21x21", "unit_params_coefs");
    for (Unit::Type type : {Unit::Type::Infantry, Unit::Type::Tank, Unit::Type::Artillery}) {
        const plist::Elem entry = coefs.getElemByPath(Unit::typeToString(type));
        battle::api::ParamsLogic::setTypeCoefs(type, typeCoef(entry, "speed"),
                                               typeCoef(entry, "attack_dist"));
    }
}

int getGameplayType() {
    return gGameplayType;
}

void reset() {
    gCache.forget();
}

int getFieldWidth() {
    switch (gGameplayType) {
    case kQOR:
        return 1000;
    case kZUL:
        return 1180;
    case kVYX:
        // A configured road so long that seven of it overflow keeps the widest field an int holds.
        return context::isDefenseBuildingsEnabled()
                   ? int(std::clamp<int64_t>(7 * int64_t(context::getRoadLength()), 0,
                                             std::numeric_limits<int>::max()))
                   : 1070;
    default:
        return 1150;
    }
}

int getFieldDepth() {
    return gGameplayType == kVYX && context::isThreeRoadsBattlefield() ? 435 : 380;
}

bool isWideScreen() {
    if (gWideScreen < 0) {
        const glm::vec2 size = render::get()->getScreenSize();
        gWideScreen = size.y > 0.001f && size.x / size.y > 1.7777778f ? 1 : 0;
    }
    return gWideScreen == 1;
}

// Worked in double, so that a round trip gives the battle position back to
// within the float's own precision even on the long VYX road.
glm::vec2 toView(glm::vec2 battle) {
    const double width = getFieldWidth();
    const double depth = getFieldDepth();
    const double x =
        (1.0 + perspective() * double(battle.y) / 100.0) * (double(battle.x) / roadLength() - 0.5) * width;
    return {float(x), float(depthOffset() + (double(battle.y) / 100.0 - 0.5) * depth)};
}

glm::vec2 toBattle(glm::vec2 view) {
    const double across = ((double(view.y) - depthOffset()) / getFieldDepth() + 0.5) * 100.0;
    const double along =
        (double(view.x) / (1.0 + perspective() * across / 100.0) / getFieldWidth() + 0.5) * roadLength();
    return {float(along), float(across)};
}

glm::vec2 toViewSize(float radius, float viewY) {
    const double depth = getFieldDepth();
    return {float(2.0 * radius / roadLength() * getFieldWidth() * (1.0 + 0.2 * (viewY / depth + 0.5))),
            float(2.0 * radius / 100.0 * depth)};
}

int getLayer(glm::vec2 position, int base) {
    // Clamped before converting: positions come from events and may be huge or NaN.
    const double y = std::isnan(position.y) ? 0.0 : double(position.y);
    const double layer = double(base) + std::round(10.0 * y) + kLayerOrigin;
    return static_cast<int>(std::clamp(layer, double(kMinLayer), double(kMaxLayer)));
}

glm::vec2 screenToField(glm::vec2& position) {
    const glm::vec2 screen = render::get()->getScreenSize();
    position = (position - screen * 0.5f) / layoutFactor();
    return position;
}

glm::vec2 fieldToScreen(glm::vec2& position) {
    const glm::vec2 screen = render::get()->getScreenSize();
    position = position * layoutFactor() + screen * 0.5f;
    return position;
}

float getScale() {
    if (gCache.scale < 0.0f) {
        const PlayerABTest* abTest = PlayerABTest::get();
        gCache.scale = abTest ? abTest->getBattleScale() : 1.0f;
    }
    return gCache.scale;
}

float getUnitScale(Unit::Name name) {
    const int index = static_cast<int>(name);
    if (index < 0 || index >= kNumNames)
        return getScale();
    float& cached = gCache.unitScales[size_t(index)];
    if (cached > 0.0f)
        return cached;
    const char* key = Unit::nameToString(name);
    float scale = 1.0f;
    if (const plist::Elem scales = configEntry("battle", "units_scales"); scales.isValid())
        scale = scales.getElem(key).getFloat(1.0f);
    if (gGameplayType == kVYX) {
        // A unit's own scale overrides the mode's one for all.
        const plist::Elem own = [key] {
            const config::OptionalKeys optional;
            return configEntry("experiments", "vyx.units_scales").getElem(key);
        }();
        scale *=
            own.isValid() ? own.getFloat(1.0f) : configEntry("experiments", "vyx.units_scale").getFloat(1.0f);
    }
    cached = scale * getScale();
    return cached;
}

float getModeSetting(const char* path, float fallback) {
    return configEntry("experiments", path).getFloat(fallback);
}

float getBattleSlotScale() {
    return cachedFloat(gCache.battleSlotScale, "battle_slot_scale", 0.85f);
}

float getRoadScale(bool ignoreBase, float viewY, float base) {
    const float g = minRoadScale();
    const float depth = float(getFieldDepth());
    return (ignoreBase ? 1.0f : base) * (g + (1.0f - g) * (viewY + depth / 2.0f) / depth);
}

float getRoadScale(bool ignoreBase, float viewY) {
    return getRoadScale(ignoreBase, viewY, getScale());
}

float getUnitRoadScale(Unit::Name name, bool ignoreBase, float viewY) {
    return getRoadScale(ignoreBase, viewY, getUnitScale(name));
}

std::vector<glm::vec2> getFormation(Unit::Name, battle::Team team) {
    std::vector<glm::vec2> offsets{glm::vec2(0.0f)};
    if (team == battle::Team::Right)
        for (glm::vec2& offset : offsets)
            offset.x = -offset.x;
    return offsets;
}

float getActionMaxDelay() {
    return 0.0f;
}

glm::vec2 getMovingAmplitude() {
    return glm::vec2(0.0f);
}

float getMovingSpeed() {
    return 0.0f;
}

glm::vec2 getInfantryInitialOffset() {
    return glm::vec2(0.0f);
}

int getImpactClass(Unit::Name name) {
    static const std::array<int, kNumNames> classes = buildImpactClasses();
    if (!VANTOR_CHECK_ENUM(gameAPI::Unit::Name, name, Unit::Name::Num))
        return 4;
    return classes[size_t(name)];
}

UnitAnimType unitAnimTypeFromString(const char* name) {
    for (size_t i = 0; name && i < std::size(kAnimTypeNames); ++i)
        if (std::strcmp(name, kAnimTypeNames[i]) == 0)
            return static_cast<UnitAnimType>(i);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "UnitAnimType"
                            " name!",
                           "%s", name ? name : "null");
    return UnitAnimType::Num;
}

namespace testing {
void forgetWideScreen() {
    gWideScreen = -1;
}
} // namespace testing

} // namespace battle::view::params
