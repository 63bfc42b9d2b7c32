#pragma once
// The engine record, shared by the engine's sources (and the modules that keep a part
// of their state in it).

#include "Engine/kyDriverLibrary.h"
#include "Engine/kyDriverSystem.h"
#include "Engine/kyEngine.h"

#include <cstdint>

struct kyBitmapList;

constexpr int KY_ENGINE_MAX_APPNAME = 199;
constexpr int KY_ENGINE_GLYPHS = 128;

struct kyEngine_Text
{
    int32_t X;
    int32_t Y;
    char Text[KY_ENGINE_MAX_TEXT_LENGTH + 1];
};

struct kyEngine_WorldSlot
{
    kyWorld* World;
    int32_t Uses;
};

// The texture kinds the engine creates itself.
enum kyEngine_TextureKind
{
    KY_TEXTUREKIND_LIGHTMAP = 0,
    KY_TEXTUREKIND_PALETTE = 1,
    KY_TEXTUREKIND_ALPHAMAP = 2,
    KY_TEXTUREKIND_COUNT = 3,
};

struct kyEngine_TextureFormat
{
    bool Available;
    kyDriver_PixelFormat Format;
};

struct kyEngine
{
    kyDriver_System DriverSystem; // first: the engine seen as its driver system

    bool DriverRunning;
    kyDriverLibrary Library; // Table is null while no driver is loaded
    kyDriver* Driver;
    kyDriver_Mode* Mode;

    uint32_t Frequency; // low 32 bits of the performance-counter frequency
    int64_t FrameStart;
    kyEngine_FrameCounters Counters;

    kyBitmap* CharSet;
    uint32_t GlyphOrigins[KY_ENGINE_GLYPHS]; // x in the high 16 bits, y in the low 16

    kyEngine_Text Texts[KY_ENGINE_MAX_TEXTS];
    int32_t NumTexts;

    HWND Window;
    char AppName[KY_ENGINE_MAX_APPNAME + 1];

    int16_t Waves[KY_ENGINE_WAVE_COUNT];
    int16_t WavesRising[KY_ENGINE_WAVE_COUNT];

    kyEngine_WorldSlot Worlds[KY_ENGINE_MAX_WORLDS];
    kyWorld* FrameWorlds[KY_ENGINE_MAX_WORLDS]; // the used slots' worlds, in slot order
    int32_t NumFrameWorlds;

    bool TexturesChanged;
    bool ShowStats;
    bool Created; // creation finished: fog changes reach the driver
    bool InsideFrame;

    char* DriverFolder;
    kyBitmapList* Bitmaps;
    kyEngine_TextureFormat TextureFormats[KY_TEXTUREKIND_COUNT];

    float Gamma;
    float BitmapGamma; // 1.0 while the driver corrects gamma itself

    bool FogEnable;
    float FogRed, FogGreen, FogBlue;
    float FogStart, FogEnd;

    void* UserPolyCell; // the user-polygon module's empty list cell
};

// Logs one engine failure with the caller's line.
void kyEngine_LogError(int a_Line, const char* a_Text, const char* a_ExtraText = nullptr);
#define KY_ENGINE_ERROR(a_Text) kyEngine_LogError(__LINE__, a_Text)
