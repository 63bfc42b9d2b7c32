#include "ZephLiquidAnimation.h"

#include "WexAssert.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyPixelFormat.h"
#include "World/kyWorldBitmap.h"

#include <cmath>
#include <string>

namespace
{
// Fails with the expression text of the animation's own checks.
void MODULE_Require(bool a_Holds, const char* a_Expression, int a_Line)
{
    if (!a_Holds)
        WexGetAssertFunction()(a_Expression, __FILE__, a_Line, std::string());
}

constexpr float MODULE_PI = 3.1415927f;
constexpr float MODULE_TWO_PI = 6.2831855f;
constexpr int MODULE_STRIP_SIZE = 1;

// Copies a rectangle; an empty one needs no copy.
void MODULE_Copy(kyBitmap* a_Source, int a_SourceX, int a_SourceY, kyBitmap* a_Target, int a_TargetX,
                 int a_TargetY, int a_Width, int a_Height)
{
    const bool copied =
        a_Width <= 0 || a_Height <= 0 ||
        kyBitmap_Blit(a_Source, a_SourceX, a_SourceY, a_Target, a_TargetX, a_TargetY, a_Width, a_Height);
    MODULE_Require(copied, "Result == (1)", __LINE__);
}

// A full turn restarts the phase at exactly 0, not at the remainder.
float MODULE_Advance(float a_Phase, float a_Speed, float a_Seconds)
{
    const float phase = a_Phase + a_Seconds * a_Speed;
    return phase > MODULE_TWO_PI ? 0.0f : phase;
}

// One cosine period across the strips, starting one step past the phase. The angle
// runs back and forth between 0 and pi, which gives the cosine of the unreflected angle.
class CWave
{
public:
    CWave(float a_Phase, int a_StripCount, int a_Amplitude)
        : m_Angle(a_Phase), m_Step(MODULE_TWO_PI / static_cast<float>(a_StripCount)), m_Amplitude(a_Amplitude)
    {
    }

    // The shift of the next strip, 0 to the amplitude.
    int Next()
    {
        m_Angle += m_Step;
        if (m_Angle > MODULE_PI)
        {
            m_Step = -m_Step;
            m_Angle = MODULE_PI - (m_Angle - MODULE_PI);
        }
        else if (m_Angle < 0.0f)
        {
            m_Step = -m_Step;
            m_Angle = -m_Angle;
        }
        return static_cast<int>((std::cos(m_Angle) + 1.0f) * static_cast<float>(m_Amplitude) * 0.5f);
    }

private:
    float m_Angle;
    float m_Step;
    int m_Amplitude;
};

kyBitmap* MODULE_CreateLevelBitmap(int a_Width, int a_Height)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(a_Width, a_Height, 1, KY_PIXELFORMAT_24BIT_RGB);
    if (bitmap)
        kyBitmap_ClearMips(bitmap);
    return bitmap;
}

// Every strip of the source slides down by its column's shift, wrapping, into the work bitmap.
void MODULE_ColumnPass(ZephLiquidAnimation& a_Liquid, int a_Height)
{
    CWave wave(a_Liquid.m_ColumnPhase, a_Liquid.m_StripCount, a_Liquid.m_ColumnAmplitude);
    const int strip = a_Liquid.m_StripSize;
    for (int i = 0; i < a_Liquid.m_StripCount; ++i)
    {
        const int x = i * strip;
        const int shift = wave.Next();
        MODULE_Copy(a_Liquid.m_Source, x, 0, a_Liquid.m_Work, x, shift, strip, a_Height - shift);
        MODULE_Copy(a_Liquid.m_Source, x, a_Height - shift, a_Liquid.m_Work, x, 0, strip, shift);
    }
}

// Every row of the work bitmap slides right by its row's shift, wrapping, into the texture.
void MODULE_RowPass(ZephLiquidAnimation& a_Liquid, int a_Width, int a_Height)
{
    CWave wave(a_Liquid.m_RowPhase, a_Liquid.m_StripCount, a_Liquid.m_RowAmplitude);
    const int strip = a_Liquid.m_StripSize;
    for (int y = 0; y < a_Height; y += strip)
    {
        const int shift = wave.Next();
        MODULE_Copy(a_Liquid.m_Work, 0, y, a_Liquid.m_Texture, shift, y, a_Width - shift, strip);
        MODULE_Copy(a_Liquid.m_Work, a_Width - shift, y, a_Liquid.m_Texture, 0, y, shift, strip);
    }
}
} // namespace

int ZephLiquidInit(ZephLiquidAnimation* a_Liquid, const SZephEffectLiquidEntity* a_Entity, kyWorld* a_World)
{
    ZephLiquidAnimation& liquid = *a_Liquid;
    liquid.m_RowAmplitude = a_Entity->m_RowAmplitude;
    liquid.m_ColumnAmplitude = a_Entity->m_ColumnAmplitude;
    liquid.m_RowSpeed = a_Entity->m_RowSpeed;
    liquid.m_ColumnSpeed = a_Entity->m_ColumnSpeed;
    liquid.m_StripSize = MODULE_STRIP_SIZE;

    liquid.m_Texture =
        kyWorld_GetBitmapByName(a_World, a_Entity->m_TextureName ? a_Entity->m_TextureName : "");
    if (!liquid.m_Texture || !kyBitmap_ConvertFormat(liquid.m_Texture, KY_PIXELFORMAT_24BIT_RGB))
        return 0;
    kyBitmap_ClearMips(liquid.m_Texture);
    kyBitmap_Info info{};
    if (!kyBitmap_GetInfo(liquid.m_Texture, &info, nullptr))
        return 0;
    liquid.m_StripCount = info.Width / liquid.m_StripSize;
    if (liquid.m_RowAmplitude < 0 || liquid.m_RowAmplitude >= info.Width || liquid.m_ColumnAmplitude < 0 ||
        liquid.m_ColumnAmplitude >= info.Height)
        return 0;

    liquid.m_Source = MODULE_CreateLevelBitmap(info.Width, info.Height);
    if (!liquid.m_Source)
        return 0;
    // A copy that failed must not be written back over the texture.
    if (!kyBitmap_BlitBitmap(liquid.m_Texture, liquid.m_Source))
    {
        kyBitmap_Destroy(&liquid.m_Source);
        return 0;
    }
    liquid.m_Work = MODULE_CreateLevelBitmap(info.Width, info.Height);
    return liquid.m_Work ? 1 : 0;
}

void ZephLiquidExit(ZephLiquidAnimation* a_Liquid, const SZephEffectLiquidEntity* /*a_Entity*/,
                    kyWorld* /*a_World*/)
{
    ZephLiquidAnimation& liquid = *a_Liquid;
    if (liquid.m_Source && liquid.m_Texture)
        kyBitmap_BlitBitmap(liquid.m_Source, liquid.m_Texture);
    if (liquid.m_Source)
        kyBitmap_Destroy(&liquid.m_Source);
    if (liquid.m_Work)
        kyBitmap_Destroy(&liquid.m_Work);
    liquid = {};
}

int ZephLiquidUpdate(ZephLiquidAnimation* a_Liquid, const SZephEffectLiquidEntity* /*a_Entity*/,
                     kyWorld* a_World, float a_Seconds)
{
    ZephLiquidAnimation& liquid = *a_Liquid;
    if (!kyWorld_IsBitmapVisible(a_World, liquid.m_Texture))
        return 1;
    kyBitmap_Info texture{};
    kyBitmap_Info source{};
    if (!kyBitmap_GetInfo(liquid.m_Texture, &texture, nullptr) ||
        !kyBitmap_GetInfo(liquid.m_Source, &source, nullptr))
        return 0;
    MODULE_Require(source.Height == texture.Height, "OriginalInfo.Height == AttachInfo.Height", __LINE__);
    MODULE_Require(source.Width >= texture.Width, "OriginalInfo.Width >= AttachInfo.Width", __LINE__);

    liquid.m_ColumnPhase = MODULE_Advance(liquid.m_ColumnPhase, liquid.m_ColumnSpeed, a_Seconds);
    MODULE_ColumnPass(liquid, texture.Height);
    liquid.m_RowPhase = MODULE_Advance(liquid.m_RowPhase, liquid.m_RowSpeed, a_Seconds);
    MODULE_RowPass(liquid, texture.Width, texture.Height);
    return 1;
}
