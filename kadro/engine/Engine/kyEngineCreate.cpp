/*
 * Creates and destroys the engine record and logs failures for the engine's sources. Creation
 * checks the interface version, allocates a cleared record, joins the memory pool, reads the
 * counter frequency and then starts the modules. Once the pool has been joined, every failure goes
 * through kyEngine_Free, which therefore has to cope with a half-built engine.
 */
#include "Bitmap/kyBitmapList.h"
#include "Bitmap/kyBitmapListHash.h"
#include "Engine/kyEngineInternal.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyFont.h"
#include "Engine/kyRam.h"
#include "win32/Time.h"
#include "World/kyLight.h"
#include "World/kyUser.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* MODULE_SourceFile = "Engine\\Engine";
constexpr uint32_t MODULE_VersionMajorMask = 0xFFFF0000;

bool CheckVersion(uint32_t a_Version)
{
    if (a_Version == KY_ENGINE_VERSION)
        return true;
    // Both kinds of mismatch are refused; only the logged text differs. 0x20003 has another high
    // half and is called incompatible, while 0x10002 logs the two numbers, "65538 - 65539".
    if ((a_Version & MODULE_VersionMajorMask) != (KY_ENGINE_VERSION & MODULE_VersionMajorMask))
    {
        KY_ENGINE_ERROR("kyEngine_Create: incompatible interface version");
        return false;
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%d - %d", static_cast<int>(a_Version),
                  static_cast<int>(KY_ENGINE_VERSION));
    KY_ENGINE_ERROR(text);
    return false;
}

// The copy belongs to the caller, who releases it with kyRam_Free; null means out of memory.
char* CopyText(const char* a_Text)
{
    const size_t size = std::strlen(a_Text) + 1;
    auto* copy = static_cast<char*>(kyRam_Allocate(size));
    if (copy)
        std::memcpy(copy, a_Text, size);
    return copy;
}

// The modules and tables that creation starts after the record, in order; each step
// is undone by kyEngine_Free.
bool StartModules(kyEngine* a_Engine)
{
    kySystem_EnumerateDrivers(&a_Engine->DriverSystem, a_Engine->DriverFolder);
    a_Engine->Bitmaps = kyBitmapList_Create();
    // The && chain stops at the first failure. The bitmap list has to come first because the
    // character set is added to it.
    return a_Engine->Bitmaps && kyLight_EngineInit(a_Engine) && kyUser_EngineInit(a_Engine) &&
           kyEngine_LoadCharSet(a_Engine);
}
} // namespace

// Callers from several sources are logged under one source name, so the text, not the line alone,
// tells where an error arose.
void kyEngine_LogError(int a_Line, const char* a_Text, const char* a_ExtraText)
{
    kyErrorLog_Add(-1, "", MODULE_SourceFile, a_Line, a_Text, a_ExtraText);
}

kyEngine* kyEngine_Create(HWND a_Window, const char* a_AppName, const char* a_DriverFolder,
                          uint32_t a_Version)
{
    if (!CheckVersion(a_Version))
        return nullptr;
    auto* engine = static_cast<kyEngine*>(kyRam_AllocateClear(sizeof(kyEngine)));
    if (!engine)
    {
        KY_ENGINE_ERROR("kyEngine_Create: out of memory");
        return nullptr;
    }
    // kyEngine_Free gives up a pool user, so it may not be called until this has succeeded; here
    // the bare record is freed instead.
    if (!kyMemPool_AddUser())
    {
        kyRam_Free(engine);
        return nullptr;
    }
    engine->Window = a_Window;
    std::snprintf(engine->AppName, sizeof(engine->AppName), "%s", a_AppName ? a_AppName : "");
    engine->DriverFolder = CopyText(a_DriverFolder ? a_DriverFolder : "");

    LARGE_INTEGER frequency;
    if (!engine->DriverFolder || !QueryPerformanceFrequency(&frequency))
    {
        KY_ENGINE_ERROR("kyEngine_Create: no performance counter or out of memory");
        kyEngine_Free(engine);
        return nullptr;
    }
    engine->Frequency = static_cast<uint32_t>(frequency.QuadPart);
    // Spreads the waves over their range: 50, 115, 180, 245, 110 and so on, never above 249. The
    // cleared direction flags make them all fall at first.
    for (int i = 0; i < KY_ENGINE_WAVE_COUNT; ++i)
        engine->Waves[i] = static_cast<int16_t>((65 * i) % 200 + 50);

    if (!StartModules(engine))
    {
        KY_ENGINE_ERROR("kyEngine_Create: could not start the engine's modules");
        kyEngine_Free(engine);
        return nullptr;
    }
    engine->TexturesChanged = true;
    engine->ShowStats = true;
    engine->Gamma = 1.0f;
    engine->BitmapGamma = 1.0f;
    engine->Created = true;
    return engine;
}

void kyEngine_Free(kyEngine* a_Engine)
{
    if (!a_Engine)
        return;
    kyFont_DestroyAll(a_Engine);
    kyEngine_RemoveAllWorlds(a_Engine);
    kyLight_EngineShutdown();
    kyUser_EngineShutdown(a_Engine);
    // The character set takes itself out of the bitmap list, so the list is destroyed only
    // afterwards.
    kyEngine_FreeCharSet(a_Engine);
    kyEngine_ShutdownDriver(a_Engine);
    if (a_Engine->Bitmaps)
        kyBitmapList_Destroy(a_Engine->Bitmaps);
    kyRam_Free(a_Engine->DriverFolder);
    kyMemPool_RemoveUser();
    kyRam_Free(a_Engine);
}

kyDriver_System* kyEngine_GetDriverSystem(kyEngine* a_Engine)
{
    return a_Engine ? &a_Engine->DriverSystem : nullptr;
}
