#pragma once
// ZephLiquidAnimation: the ripple of a liquid world texture as a plain record and the
// functions over it. Every column of an untouched copy slides vertically and then every
// row sideways, each by a cosine wave across the texture that moves on with time; the
// record owns the copy and the work bitmap, never the world texture.

#include "Engine/kyVec3d.h"

#include <cstddef>
#include <cstdint>

struct kyBitmap;
struct kyWorld;

// The field record of an "EffectLiquid" entity. Amplitudes are pixels, speeds radians per
// second; texts are null or the entity's value.
struct SZephEffectLiquidEntity
{
    const char* m_WexName;
    const char* m_GroupName;
    kyVec3d m_Origin;
    int32_t m_RowAmplitude;    // below the texture's width
    int32_t m_ColumnAmplitude; // below the texture's height
    float m_RowSpeed;
    float m_ColumnSpeed;
    const char* m_TextureName;
    int32_t m_Enabled;
};
static_assert(offsetof(SZephEffectLiquidEntity, m_GroupName) < offsetof(SZephEffectLiquidEntity, m_Origin));
static_assert(offsetof(SZephEffectLiquidEntity, m_ColumnSpeed) <
              offsetof(SZephEffectLiquidEntity, m_TextureName));
static_assert(offsetof(SZephEffectLiquidEntity, m_TextureName) <
              offsetof(SZephEffectLiquidEntity, m_Enabled));

// All zero while not initialised.
struct ZephLiquidAnimation
{
    kyBitmap* m_Texture;       // the world's, not owned
    kyBitmap* m_Source;        // the untouched copy, owned
    kyBitmap* m_Work;          // the columns' pass, owned
    float m_RowPhase;          // radians
    float m_ColumnPhase;       // radians
    float m_RowSpeed;          // radians per second
    float m_ColumnSpeed;       // radians per second
    int32_t m_StripSize;       // pixels
    int32_t m_StripCount;      // texture width / strip size
    int32_t m_RowAmplitude;    // largest sideways shift of a row, pixels
    int32_t m_ColumnAmplitude; // largest vertical shift of a column, pixels
};

// Converts the entity's texture of the world to 24-bit RGB and copies it. 1 on success;
// 0 for a missing texture, a refused conversion, an amplitude that is negative or not
// below the texture's size, or no memory, leaving what was made for ZephLiquidExit.
int ZephLiquidInit(ZephLiquidAnimation* a_Liquid, const SZephEffectLiquidEntity* a_Entity, kyWorld* a_World);
// Writes the copy back into the texture and frees the bitmaps.
void ZephLiquidExit(ZephLiquidAnimation* a_Liquid, const SZephEffectLiquidEntity* a_Entity, kyWorld* a_World);
// Advances the phases and redraws the texture, only while it was drawn in the world's
// current render. 0 when a bitmap's description cannot be read, else 1.
int ZephLiquidUpdate(ZephLiquidAnimation* a_Liquid, const SZephEffectLiquidEntity* a_Entity, kyWorld* a_World,
                     float a_Seconds);
