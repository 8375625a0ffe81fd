// The effects of crashable props and of vegetation the car drives through. Values are stored in content.
#pragma once

#include <cstdint>

// Keys by which VFX_PoolManager::GetVFX finds a set of crash effects. Give a new effect an unused
// number and leave the present ones alone, or stored props would select a different effect.
enum class VFX_ID : std::int32_t {
    none = 0,
    Wood_Explode_White_01 = 1,
    Wood_Explode_Dark_01 = 2,
    Sparks_Explode_ElectricTuss_Explode_01 = 3,
    Spark_Electric_Lampost_Loop_01 = 4,
    Spark_Explode_Lampost_Explode_01 = 5,
};

// Numbered separately from VFX_ID, so the same number means different things: 3 is an electric
// spark there and fir leaves here.
enum class CrashableParticleVfxType : std::int32_t {
    none = 0,
    Tree_leaves_city_01 = 1,
    Tree_leaves_city_burst_01 = 2,
    Tree_leaves_Fir_02 = 3,
    Tree_leaves_Fir_burst_02 = 4,
    Tree_leaves_Poplar_03 = 5,
    Tree_leaves_Poplar_burst_03 = 6,
    Tree_leaves_Cedar_04 = 7,
    Tree_leaves_Cedar_burst_04 = 8,
    Tree_leaves_Oak_05 = 9,
    Tree_leaves_Oak_burst_05 = 10,
    Bush_fern_01 = 11,
    Bush_pink_flowers_01 = 12,
    Bush_white_flowers_01 = 13,
    Bush_green_leaves_01 = 14,
    Bush_DryBranches_01 = 15,
    Bush_OffroadTreBush_01_A = 16,
    Bush_OffroadTreBush_01_B = 17,
    Bush_OffroadTreBush_01_C = 18,
    Bush_OffroadTreBush_01_D = 19,
    Bush_OffroadTreBush_01_E = 20,
};
