/*
 * Guards the start of each display driver, and offers a section for sound, so that a crash can be
 * recognised at the next start. The engine's callback enters the driver's section before a risky
 * call and leaves it afterwards; in between, the display settings already hold what should apply
 * if the process dies. At a later start the driver check reads each section's last result and may
 * disable a driver whose last run crashed. Manager and sections are created on first use and live
 * until ZephDeleteCrashGuard.
 */
#include "ZephCrashGuard.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephGlobalSettings.h"

#include "Engine/kyDriverSystem.h"

#include <array>

namespace
{
constexpr const char* MODULE_IniFileName = ".\\Settings\\Startup.INI";

// These values index both arrays below, and the first four must equal the engine's driver numbers,
// because ZephGetDriverCriticalSection casts one to the other.
enum EGuardedSection
{
    GS_GLIDE,
    GS_SOFTWARE,
    GS_D3D,
    GS_D3DRGB,
    GS_SOUND,
    GS_COUNT
};

// In the order of the sections above; the driver sections in the order of the types.
constexpr std::array<const char*, GS_COUNT> MODULE_SectionNames = {"GlideDriver", "SoftwareDriver",
                                                                   "D3DDriver", "D3DRGBDriver", "Sound"};

// An INI value holds no line break: each "\n" is a backslash and an n.
constexpr const char* MODULE_OtherGlideDriverText =
    "De vorige keer dat het spel werd gestart is er een fatale fout opgetreden. \\nZephyrhold zal de "
    "volgende "
    "keer een ander stuurprogramma voor de 3D-videokaart gebruiken. ";
constexpr const char* MODULE_NoWorkingDriverText =
    "Zephyrhold heeft geen enkele beeldschermaansturing gevonden die werkt. \\nRaadpleeg Wex-Service om "
    "een oplossing te zoeken voor dit probleem. \\nGa daarvoor in Windows naar het menu Start, en kies "
    "Programma's/Harlowe. ";
constexpr const char* MODULE_3DCardSwitchedOffText =
    "Er zijn ernstige problemen met de 3D-videokaart gedetecteerd. \\nOm verdere problemen te voorkomen is "
    "de "
    "3D-videokaart uitgeschakeld. \\nKies 'Opties' om de 3D-videokaart weer in te schakelen. ";

// Owned here, like the sections; null until first asked for.
CWexCriticalSectionManager* MODULE_Manager = nullptr;
std::array<CWexCriticalSection*, GS_COUNT> MODULE_Sections{};

// Set by a Direct3D "before" that switched SoftwareOnly on, for its "after".
bool m_SoftwareOnlySwitchedOn = false;

CWexCriticalSection& GuardedSection(EGuardedSection a_Section)
{
    // A reference to the table slot, so the new section is stored for later calls. Asking for the
    // manager's address creates the manager first if needed.
    CWexCriticalSection*& section = MODULE_Sections[a_Section];
    if (!section)
        section = new CWexCriticalSection(&GET_CRITICAL_SECTION_MANAGER(), MODULE_SectionNames[a_Section]);
    return *section;
}

bool IsDirect3D(int a_DriverNr)
{
    return a_DriverNr == KY_DRIVERDLL_D3D || a_DriverNr == KY_DRIVERDLL_D3DRGB;
}

bool TracesSections()
{
    return WexGetDebugCriticalSection().GetInt() != 0;
}

bool TracesDriver()
{
    return GET_GLOBAL_SETTING_DebugDriver().GetInt() != 0;
}

// Prepares for the call not returning: the failure text and, for Direct3D, the SoftwareOnly switch
// are set before the section is entered. If the process dies during the call, After does not run
// and nothing here takes them back.
void Before(int a_DriverNr, const char* a_Operation)
{
    if (TracesSections())
        WexTrace("DriverQueryCallBack(): BEFORE %s, driver %d", a_Operation, a_DriverNr);
    GET_GLOBAL_SETTING_DisplayMessage().SetValue(ZephGetDriverFailureText(a_DriverNr));
    // Cleared first, so that After acts only on what this call switched.
    m_SoftwareOnlySwitchedOn = false;
    // Already on (left by an earlier Direct3D crash): it stays on after the call too.
    if (IsDirect3D(a_DriverNr) && GET_GLOBAL_SETTING_DisplaySoftwareOnly().GetInt() == 0)
    {
        if (TracesSections())
            WexTraceString("DriverQueryCallBack(): switch ON SoftwareOnly BEFORE trying D3D");
        m_SoftwareOnlySwitchedOn = true;
        GET_GLOBAL_SETTING_DisplaySoftwareOnly().SetValue("1");
    }
    ZephGetDriverCriticalSection(a_DriverNr)->Enter();
}

// Undoes what Before set once the driver call has returned, whether it succeeded or not.
// SoftwareOnly goes back to 0 only if Before changed it: a setting of 0 runs 0, 1, 0, while one
// that was already 1 stays 1.
void After(int a_DriverNr, int a_Success, const char* a_Operation)
{
    if (TracesSections())
        WexTrace("DriverQueryCallBack(): AFTER %s, driver %d, success %d", a_Operation, a_DriverNr,
                 a_Success);
    GET_GLOBAL_SETTING_DisplayMessage().SetValue("");
    if (m_SoftwareOnlySwitchedOn)
    {
        if (TracesSections())
            WexTraceString("DriverQueryCallBack(): switch OFF SoftwareOnly AFTER trying D3D");
        GET_GLOBAL_SETTING_DisplaySoftwareOnly().SetValue("0");
        m_SoftwareOnlySwitchedOn = false;
    }
    ZephGetDriverCriticalSection(a_DriverNr)->Leave(a_Success != 0);
}
} // namespace

CWexCriticalSectionManager& GET_CRITICAL_SECTION_MANAGER()
{
    if (!MODULE_Manager)
        MODULE_Manager = new CWexCriticalSectionManager(MODULE_IniFileName);
    return *MODULE_Manager;
}

CWexCriticalSection& GET_CRITICAL_SECTION_GlideDriver()
{
    return GuardedSection(GS_GLIDE);
}

CWexCriticalSection& GET_CRITICAL_SECTION_SoftwareDriver()
{
    return GuardedSection(GS_SOFTWARE);
}

CWexCriticalSection& GET_CRITICAL_SECTION_D3DDriver()
{
    return GuardedSection(GS_D3D);
}

CWexCriticalSection& GET_CRITICAL_SECTION_D3DRGBDriver()
{
    return GuardedSection(GS_D3DRGB);
}

CWexCriticalSection& GET_CRITICAL_SECTION_Sound()
{
    return GuardedSection(GS_SOUND);
}

CWexCriticalSection* ZephGetDriverCriticalSection(int a_DriverNr)
{
    // Only the four driver sections can be reached by number; index 4 would be the sound section.
    WEXASSERT(a_DriverNr >= 0 && a_DriverNr < 4);
    return &GuardedSection(static_cast<EGuardedSection>(a_DriverNr));
}

std::string ZephGetDriverFailureText(int a_DriverNr)
{
    WEXASSERT(a_DriverNr >= 0 && a_DriverNr < 4);
    switch (a_DriverNr)
    {
    case KY_DRIVERDLL_GLIDE:
        return MODULE_OtherGlideDriverText;
    case KY_DRIVERDLL_SOFTWARE:
        return MODULE_NoWorkingDriverText;
    // Both Direct3D drivers share this text.
    default:
        return MODULE_3DCardSwitchedOffText;
    }
}

void DriverQueryCallBack(bool a_Before, int a_DriverNr, int a_Success, const char* a_Operation)
{
    if (a_Before)
        Before(a_DriverNr, a_Operation);
    else
        After(a_DriverNr, a_Success, a_Operation);
}

// Adapts the engine's three-argument callback, with its int flag, to the common handler and
// supplies the operation name for the trace.
void DriverQueryCallBackEngineCreate(int a_Before, int a_DriverNr, int a_Success)
{
    DriverQueryCallBack(a_Before != 0, a_DriverNr, a_Success, "kyEngine_Create()");
}

namespace
{
// Looks only at the other drivers' libraries, so the answer is also true when the given driver's
// own library is absent.
bool IsTheOnlyDriverLibrary(int a_DriverNr)
{
    for (int other = 0; other < KY_DRIVERDLL_COUNT; ++other)
        if (other != a_DriverNr && kySystem_IsDriverDllThere(other, ZEPH_DRIVER_FOLDER))
            return false;
    return true;
}

// Tells the player what is left out and how to let it be tried again.
void TraceHowToAllowAgain(int a_DriverNr, const char* a_Name)
{
    WexTrace("Driver %d (%s) is not used: the last start ended while it was being started. To try it again, "
             "remove the section [%s] from %s.",
             a_DriverNr, a_Name, a_Name, MODULE_IniFileName);
}
} // namespace

// Returns true when the driver may be used. A crash in the last run leads to a refusal only if the
// caller permits disabling and another driver library is present; otherwise the driver stays in
// use despite the crash, so that the game is not left without one.
bool ZephCheckDriverSafety(int a_DriverNr, bool a_MayDisable)
{
    CWexCriticalSection& section = *ZephGetDriverCriticalSection(a_DriverNr);
    const char* name = section.GetName().c_str();
    if (section.GetResultLastRun() != SR_CRASH)
    {
        if (TracesDriver())
            WexTrace("CZephEngine::CheckDriverSafety(): driver %d, section %s is safe", a_DriverNr, name);
        return true;
    }
    if (TracesDriver())
        WexTrace("CZephEngine::CheckDriverSafety(): driver %d, section %s NOT safe", a_DriverNr, name);
    if (!a_MayDisable)
    {
        WexTrace(
            "CZephEngine::CheckDriverSafety(): driver %d (%s) is known to be UNSAFE but remains allowed (!)",
            a_DriverNr, name);
        return true;
    }
    if (IsTheOnlyDriverLibrary(a_DriverNr))
    {
        WexTrace("CZephEngine::CheckDriverSafety(): driver %d (%s) is the only driver there: tried again",
                 a_DriverNr, name);
        return true;
    }
    // The first refusal also records in the section that the driver is no longer allowed. When
    // that is already recorded, the path below just disables the library again; both paths return
    // false.
    if (section.GetAllowed() != 0)
    {
        WexTrace("CZephEngine::CheckDriverSafety(): Permanently disable driver %d (%s) (was allowed)",
                 a_DriverNr, name);
        kySystem_EnableDriverDll(a_DriverNr, false);
        section.SetAllowed(false);
        TraceHowToAllowAgain(a_DriverNr, name);
        return false;
    }
    WexTrace("CZephEngine::CheckDriverSafety(): disable driver %d (%s) (wasn't allowed anyway)", a_DriverNr,
             name);
    kySystem_EnableDriverDll(a_DriverNr, false);
    TraceHowToAllowAgain(a_DriverNr, name);
    return false;
}

void ZephCheckAllowedDrivers()
{
    bool foundOne = false;
    // Every driver is checked without stopping at the first usable one, because the check itself
    // disables and traces. Only Glide may be disabled here; for the others the check returns true
    // even after a crash.
    for (int driverNr = 0; driverNr < KY_DRIVERDLL_COUNT; ++driverNr)
        if (ZephCheckDriverSafety(driverNr, driverNr == KY_DRIVERDLL_GLIDE))
            foundOne = true;
    WEXASSERT(foundOne);
}

void ZephDeleteCrashGuard()
{
    // Sections go before the manager, because each was constructed with its address. Nulling the
    // slots lets the getters build new objects afterwards, but references handed out earlier no
    // longer point to anything.
    for (CWexCriticalSection*& section : MODULE_Sections)
    {
        delete section;
        section = nullptr;
    }
    delete MODULE_Manager;
    MODULE_Manager = nullptr;
}

void ZephResetCrashGuardForTests()
{
    ZephDeleteCrashGuard();
    // The flag is not part of the deleted objects, so it needs its own reset; a leftover true
    // would make the next After switch SoftwareOnly off.
    m_SoftwareOnlySwitchedOn = false;
}
