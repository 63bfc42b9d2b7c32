#pragma once
// The sound files the framework's player plays: steps, jumps, landings, breaths, its
// loop, the hurt voices and the death cry. The game owns the names (program-wide file
// names registered at start-up) and hands the player a table of them.

class CZephSoundFileName;

// The ground under the player, in the order the tables are indexed.
enum EZephGroundKind
{
    ZEPH_GROUND_OOZE,
    ZEPH_GROUND_WATER,
    ZEPH_GROUND_OTHER,
    ZEPH_GROUND_KINDS
};

// Ooze (0x20000) first, then water (0x10000), else other ground.
EZephGroundKind ZephGetGroundKind(unsigned a_ContentFlags);

struct SZephPlayerSoundNames
{
    // [ground][foot]: foot 0 is the foot of m_LeftFoot true.
    const CZephSoundFileName* FastStep[ZEPH_GROUND_KINDS][2];
    const CZephSoundFileName* SlowStep[ZEPH_GROUND_KINDS][2];
    const CZephSoundFileName* Jump[ZEPH_GROUND_KINDS];
    const CZephSoundFileName* Landing[ZEPH_GROUND_KINDS];
    // [breath in, breath out]
    const CZephSoundFileName* Breath[2];
    const CZephSoundFileName* Loop;
    // Damage below 10, 10 to below 40, 40 and more.
    const CZephSoundFileName* HurtLight;
    const CZephSoundFileName* HurtMedium;
    const CZephSoundFileName* HurtHeavy;
    const CZephSoundFileName* Death;
};
