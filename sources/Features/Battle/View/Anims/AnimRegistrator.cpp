#include "sources/Features/Battle/View/Anims/AnimRegistrator.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Tools/Packs/PacksManager.h"

#include "TolmarEngine/native/tools/string_tools.h"

namespace battle::view {

namespace {

// Made on first use, so that any static initialiser may register or look up.
std::vector<AnimRegistrator>& registry() {
    static std::vector<AnimRegistrator> registrations;
    return registrations;
}

} // namespace

AnimRegistrator::AnimRegistrator(const String& name, const String& pack, const String& optionalPack,
                                 std::vector<FrameSet> frameSets)
    : mName(name), mPack(pack), mOptionalPack(optionalPack), mFrameSets(std::move(frameSets)) {
    if (find(mName))
        TOLMAR_SOFT_ASSERT_MSG(!"Anim already registered!", "%s", mName.data());
    else if (mFrameSets.empty())
        TOLMAR_SOFT_ASSERT_MSG(!"Anim is empty!", "%s", mName.data());
    else if (mPack.empty())
        TOLMAR_SOFT_ASSERT_MSG(!"Pack is empty!", "%s", mName.data());
    else
        registry().push_back(*this);
}

const AnimRegistrator* AnimRegistrator::find(const String& name) {
    if (name.empty())
        return nullptr;
    for (const AnimRegistrator& registration : registry())
        if (registration.mName.length() == name.length() &&
            string_tools::compare(registration.mName.data(), name.data()) == 0)
            return &registration;
    return nullptr;
}

const std::vector<AnimRegistrator>& AnimRegistrator::getAll() {
    return registry();
}

std::vector<String> AnimRegistrator::getPacks(bool all) const {
    std::vector<String> packs{mPack};
    if (!mOptionalPack.empty()) {
        const PacksManager* manager = PacksManager::find();
        if (all || (manager && manager->hasPack(mOptionalPack)))
            packs.push_back(mOptionalPack);
    }
    return packs;
}

namespace {

// The registrations of every animation the battle effects draw, in order.
// Kept in this file so that the registry's users link them in.
const AnimRegistrator gRegistrations[] = {
    AnimRegistrator{"bullet_ground_hit",
                    "effect_bullet_hits",
                    "",
                    {{"bullet_ground_hit_1_%02d", 0, -1},
                     {"bullet_ground_hit_2_%02d", 0, -1},
                     {"bullet_ground_hit_3_%02d", 0, -1}}},
    AnimRegistrator{"mazzle_big",
                    "effect_mazzles",
                    "",
                    {{"mazzle_big_1_%03d", 0, -1},
                     {"mazzle_big_2_%03d", 0, -1},
                     {"mazzle_big_3_%03d", 0, -1},
                     {"mazzle_big_4_%03d", 0, -1}}},
    AnimRegistrator{"mazzle_machinegun",
                    "effect_mazzles",
                    "",
                    {{"mazzle_machinegun_1_%03d", 0, -1},
                     {"mazzle_machinegun_2_%03d", 0, -1},
                     {"mazzle_machinegun_3_%03d", 0, -1}}},
    AnimRegistrator{"mazzle_gun", "effect_mazzles", "", {{"mazzle_machinegun_1_%03d", 0, 2}}},
    AnimRegistrator{"bullet_metal_hit", "effect_bullet_hits", "", {{"metal_hit_1_%03d", 0, -1}}},
    AnimRegistrator{"propaganda_back", "effect_propaganda", "", {{"back/back%04d", 0, -1}}},
    AnimRegistrator{"propaganda_front", "effect_propaganda", "", {{"front/frontl%04d", 0, -1}}},
    AnimRegistrator{"propaganda_center", "effect_propaganda", "", {{"center/center%04d", 0, -1}}},
    AnimRegistrator{"propaganda_ground", "effect_propaganda", "", {{"ground/ground%04d", 0, -1}}},
    AnimRegistrator{"smoke",
                    "effect_smoke",
                    "",
                    {{"smoke_%02d", 1, 1},
                     {"smoke_%02d", 2, 2},
                     {"smoke_%02d", 3, 3},
                     {"smoke_%02d", 4, 4},
                     {"smoke_%02d", 5, 5},
                     {"smoke_%02d", 6, 6},
                     {"smoke_%02d", 7, 7},
                     {"smoke_%02d", 8, 8},
                     {"smoke_%02d", 9, 9}}},
    AnimRegistrator{"decals",
                    "effect_decals",
                    "",
                    {{"decals_%01d", 1, 1},
                     {"decals_%01d", 2, 2},
                     {"decals_%01d", 3, 3},
                     {"decals_%01d", 4, 4},
                     {"decals_%01d", 5, 5},
                     {"decals_%01d", 6, 6},
                     {"decals_%01d", 7, 7},
                     {"decals_%01d", 8, 8}}},
    AnimRegistrator{"decals_qor",
                    "effect_decals",
                    "",
                    {{"decals_qor_%01d", 1, 1},
                     {"decals_qor_%01d", 2, 2},
                     {"decals_qor_%01d", 3, 3},
                     {"decals_qor_%01d", 4, 4}}},
    AnimRegistrator{"heal", "effect_battle_common", "", {{"heal", 1, 1}}},
    AnimRegistrator{"rocket", "effect_battle_common", "", {{"rocket", 1, 1}}},
    AnimRegistrator{"tracer_big", "effect_battle_common", "", {{"tracer_big", 1, 1}}},
    AnimRegistrator{"tracer_small", "effect_battle_common", "", {{"tracer_small", 1, 1}}},
    AnimRegistrator{
        "fire", "effect_fire", "", {{"fire_1_%03d", 0, -1}, {"fire_2_%03d", 0, -1}, {"fire_3_%03d", 0, -1}}},
    AnimRegistrator{"flame", "effect_flame", "", {{"flame_%03d", 0, -1}}},
    AnimRegistrator{"idle_fire",
                    "effect_idle_fire",
                    "",
                    {{"idle_fire_1_%03d", 0, -1},
                     {"idle_fire_2_%03d", 0, -1},
                     {"idle_fire_3_%03d", 0, -1},
                     {"idle_fire_4_%03d", 0, -1},
                     {"idle_fire_5_%03d", 0, -1}}},
    AnimRegistrator{"idle_leaves",
                    "effect_idle_leaves",
                    "",
                    {{"idle_leaves_1_%03d", 0, -1},
                     {"idle_leaves_2_%03d", 0, -1},
                     {"idle_leaves_3_%03d", 0, -1},
                     {"idle_leaves_4_%03d", 0, -1},
                     {"idle_leaves_5_%03d", 0, -1}}},
    AnimRegistrator{"medic", "effect_medic", "", {{"medic_%03d", 0, -1}}},
    AnimRegistrator{"demoralization_anim", "effect_demoralization", "", {{"demoralization_anim", 1, 1}}},
    AnimRegistrator{"demoralization_arrow", "effect_demoralization", "", {{"demoralization_arrow", 1, 1}}},
    AnimRegistrator{"morale_anim", "effect_morale", "", {{"morale_anim", 1, 1}}},
    AnimRegistrator{"reload_anim", "effect_battle_common", "", {{"reload_anim", 1, 1}}},
    AnimRegistrator{"pierce_armor_anim_full", "effect_pierce_armor", "", {{"pierce_armor_anim_full", 1, 1}}},
    AnimRegistrator{"pierce_armor_anim_left", "effect_pierce_armor", "", {{"pierce_armor_anim_left", 1, 1}}},
    AnimRegistrator{
        "pierce_armor_anim_right", "effect_pierce_armor", "", {{"pierce_armor_anim_right", 1, 1}}},
    AnimRegistrator{
        "damage_weapon_anim_full", "effect_damage_weapon", "", {{"damage_weapon_anim_full", 1, 1}}},
    AnimRegistrator{"damage_weapon_anim_up", "effect_damage_weapon", "", {{"damage_weapon_anim_up", 1, 1}}},
    AnimRegistrator{
        "damage_weapon_anim_down", "effect_damage_weapon", "", {{"damage_weapon_anim_down", 1, 1}}},
    AnimRegistrator{"damage_weapon_spark", "effect_damage_weapon", "", {{"damage_weapon_spark", 1, 1}}},
    AnimRegistrator{"zarin_01", "effect_poison_cloud", "", {{"zarin_01", 1, 1}}},
    AnimRegistrator{"zarin_02", "effect_poison_cloud", "", {{"zarin_02", 1, 1}}},
    AnimRegistrator{"fog", "effect_poison_cloud", "", {{"fog_%02d", 0, -1}}},
    AnimRegistrator{"dust",
                    "effect_dust",
                    "",
                    {{"dust_%02d", 0, 0}, {"dust_%02d", 1, 1}, {"dust_%02d", 2, 2}, {"dust_%02d", 3, 3}}},
    AnimRegistrator{
        "injury_commander_anim_full", "effect_injury_commander", "", {{"injury_commander_anim_full", 1, 1}}},
    AnimRegistrator{
        "injury_commander_anim_left", "effect_injury_commander", "", {{"injury_commander_anim_left", 1, 1}}},
    AnimRegistrator{"injury_commander_anim_right",
                    "effect_injury_commander",
                    "",
                    {{"injury_commander_anim_right", 1, 1}}},
    AnimRegistrator{"contusion_anim", "effect_contusion", "", {{"contusion_anim", 1, 1}}},
    AnimRegistrator{"battle_spark", "effect_battle_common", "", {{"battle_spark", 1, 1}}},
    AnimRegistrator{"repair", "effect_repair", "", {{"repair_%02d", 0, -1}}},
    AnimRegistrator{"assist_anim_left", "effect_assist", "", {{"assist_anim_left", 1, 1}}},
    AnimRegistrator{"assist_anim_right", "effect_assist", "", {{"assist_anim_right", 1, 1}}},
    AnimRegistrator{
        "disorientation_anim_full", "effect_disorientation", "", {{"disorientation_anim_full", 1, 1}}},
    AnimRegistrator{
        "disorientation_anim_left", "effect_disorientation", "", {{"disorientation_anim_left", 1, 1}}},
    AnimRegistrator{
        "disorientation_anim_right", "effect_disorientation", "", {{"disorientation_anim_right", 1, 1}}},
    AnimRegistrator{"explosion_final",
                    "effect_explosion_final",
                    "effect_explosion_final_optional",
                    {{"explosion_final_1_%03d", 0, -1},
                     {"explosion_final_2_%03d", 0, -1, true},
                     {"explosion_final_3_%03d", 0, -1, true}}},
    AnimRegistrator{"explosion_ground",
                    "effect_explosion_ground",
                    "effect_explosion_ground_optional",
                    {{"explosion_ground_1_%03d", 0, -1},
                     {"explosion_ground_2_%03d", 0, -1, true},
                     {"explosion_ground_3_%03d", 0, -1, true}}},
    AnimRegistrator{"explosion_medium",
                    "effect_explosion_medium",
                    "",
                    {{"explosion_medium_1_%03d", 0, -1},
                     {"explosion_medium_2_%03d", 0, -1},
                     {"explosion_medium_3_%03d", 0, -1},
                     {"explosion_medium_4_%03d", 0, -1},
                     {"explosion_medium_5_%03d", 0, -1}}},
    AnimRegistrator{"explosion_medium_ground",
                    "effect_explosion_medium_ground",
                    "",
                    {{"explosion_medium_ground_1_%03d", 0, -1}}},
    AnimRegistrator{"explosion_small",
                    "effect_explosion_small",
                    "",
                    {{"explosion_small_1_%03d", 0, -1},
                     {"explosion_small_2_%03d", 0, -1},
                     {"explosion_small_3_%03d", 0, -1}}},
    AnimRegistrator{"explosion_small_ground",
                    "effect_explosion_small_ground",
                    "",
                    {{"explosion_small_ground_1_%03d", 0, -1}}},
    AnimRegistrator{"damage_sight_anim_full", "effect_damage_sight", "", {{"damage_sight_anim_full", 1, 1}}},
    AnimRegistrator{"damage_sight_anim_left", "effect_damage_sight", "", {{"damage_sight_anim_left", 1, 1}}},
    AnimRegistrator{
        "damage_sight_anim_right", "effect_damage_sight", "", {{"damage_sight_anim_right", 1, 1}}},
    AnimRegistrator{"stun_spark", "effect_battle_common", "", {{"stun_spark", 1, 1}}},
    AnimRegistrator{"explosion_wave", "effect_battle_common", "", {{"explosion_wave", 1, 1}}},
    AnimRegistrator{"generic_fire", "effect_generic_fire", "", {{"generic_fire_%03d", 0, -1}}},
    AnimRegistrator{"paintstroke_anim", "effect_finishing", "", {{"paintstroke_anim_%01d", 0, -1}}},
    AnimRegistrator{"finishing_bkg", "effect_finishing", "", {{"finishing_bkg", 0, 0}}},
    AnimRegistrator{"finishing_skull", "effect_finishing", "", {{"finishing_skull", 0, 0}}},
    AnimRegistrator{"phosphorous_bomb", "effect_phosphorous_bomb", "", {{"phosphorous_bomb_%03d", 0, -1}}},
    AnimRegistrator{"bomber", "effect_bomber", "", {{"bomber", 0, 0}}},
    AnimRegistrator{"bomber_bomb", "effect_bomber", "", {{"bomber_bomb", 0, 0}}},
    AnimRegistrator{"frenzy", "effect_frenzy", "", {{"frenzy_%02d", 0, -1}}},
    AnimRegistrator{"frenzy_buff", "effect_frenzy_buff", "", {{"frenzy_buff_%02d", 0, -1}}},
    AnimRegistrator{"burning", "effect_burning", "", {{"burning_%02d", 0, -1}}},
    AnimRegistrator{"flag_gb", "effect_battle_common", "", {{"flag_gb", 0, 0}}},
    AnimRegistrator{"flag_germany", "effect_battle_common", "", {{"flag_germany", 0, 0}}},
    AnimRegistrator{"flag_usa", "effect_battle_common", "", {{"flag_usa", 0, 0}}},
    AnimRegistrator{"flag_ussr", "effect_battle_common", "", {{"flag_ussr", 0, 0}}},
    AnimRegistrator{"stun_shell", "effect_stun_shell", "", {{"stun_shell_%02d", 0, -1}}},
    AnimRegistrator{"flashing_wave", "effect_battle_common", "", {{"flashing_wave", 0, 0}}},
    AnimRegistrator{"mortar_round", "effect_battle_common", "", {{"mortar_round", 0, 0}}},
    AnimRegistrator{"sharpshooting", "effect_sharpshooting", "", {{"sharpshooting_%02d", 0, -1}}},
    AnimRegistrator{"sharpshooting_start", "effect_sharpshooting", "", {{"sharpshooting_start", 0, 0}}},
    AnimRegistrator{"restoration", "effect_restoration", "", {{"restoration_%02d", 0, -1}}},
    AnimRegistrator{"restoration_start", "effect_restoration", "", {{"restoration_start", 0, 0}}},
    AnimRegistrator{"fortification", "effect_fortification", "", {{"fortification_%02d", 0, -1}}},
    AnimRegistrator{
        "radio_interference_dmg", "effect_radio_interference", "", {{"radio_interference_dmg_%02d", 0, -1}}},
    AnimRegistrator{
        "radio_interference_hit", "effect_radio_interference", "", {{"radio_interference_hit_%02d", 0, -1}}},
    AnimRegistrator{"radio_interference", "effect_radio_interference", "", {{"radio_interference", 0, 0}}},
    AnimRegistrator{"mine", "effect_battle_common", "", {{"mine", 0, 0}}},
    AnimRegistrator{"mine_projectile", "effect_battle_common", "", {{"mine_projectile", 0, 0}}},
    AnimRegistrator{"mine_circle", "effect_battle_common", "", {{"mine_circle", 0, 0}}},
    AnimRegistrator{"zul_merge", "base_defense", "", {{"zul_merge_%02d", 0, -1}}},
    AnimRegistrator{"zul_spawn_shadow_units", "base_defense", "", {{"zul_shadow_unit_%02d", 0, -1}}},
    AnimRegistrator{"zul_spawn_particles", "base_defense", "", {{"zul_spawn_%02d", 0, -1}}},
};

} // namespace

} // namespace battle::view
