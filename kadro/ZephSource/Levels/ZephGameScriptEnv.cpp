// The game's script environment: the link table with the methods that level scripts
// call on the script objects of game objects and groups. Each method has a function of
// its own that hands the call with its own name to the script object, so that the
// command reaching a game object is spelled as declared here.

#include "ZephGame.h"
#include "ZephScriptNatives.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephWSObject.h"

#include <array>
#include <utility>

namespace
{
// Declared under this name; lookups ignore case, so scripts may write
// "CZephScriptGameObject", the class that game objects fire their events in.
const char* const MODULE_SCRIPT_CLASS = "CzephScriptGameObject";

// In declaration order.
constexpr std::array<const char*, 53> MODULE_Methods{
    "AddCode",
    "AddDefaultCommand",
    "AddFrequency",
    "AddMissionCommand",
    "close",
    "destroy",
    "disable",
    "DisableShadow",
    "drop",
    "enable",
    "EnableShadow",
    "Fire",
    "GetOne",
    "Hide",
    "Lock",
    "MoveTo",
    "SetTo",
    "MultiplyMotionSpeed",
    "MultiplyVolume",
    "open",
    "PlayAction",
    "PlayAmbient",
    "PlayCareful",
    "PlayEerie",
    "PlayShock",
    "PlayShockAction",
    "PlaySpecial",
    "PlayVictory",
    "PlayVictoryAmbient",
    "PlayVictoryCareful",
    "PlayVictoryEerie",
    "PlayVictoryNone",
    "RemoveAllPlanetoids",
    "RemovePlanetoid",
    "ResetCode",
    "Reset",
    "RotateX",
    "RotateY",
    "RotateZ",
    "SetFollowWexName",
    "SetFollowOffset",
    "SetFriction",
    "SetMotionSpeed",
    "SetRadius",
    "SetRadiusTime",
    "Show",
    "StartMission",
    "StopPlaying",
    "switch",
    "SwitchOff",
    "SwitchOn",
    "trigger",
    "Unlock",
};

// The method function of the method with this index.
template <size_t I> CWSVnt MODULE_ScriptMethod(int32_t a_Object, const CWSArgs& a_Arguments)
{
    return CZephWSObject::CallMethod(a_Object, a_Arguments, "CZephGO", MODULE_Methods[I]);
}

template <size_t... I>
constexpr std::array<CWSMethodPtr, sizeof...(I)> MODULE_MakeMethodFunctions(std::index_sequence<I...>)
{
    return {&MODULE_ScriptMethod<I>...};
}

constexpr std::array<CWSMethodPtr, MODULE_Methods.size()> MODULE_MethodFunctions =
    MODULE_MakeMethodFunctions(std::make_index_sequence<MODULE_Methods.size()>());
} // namespace

void CZephGame::CreateScriptEnv()
{
    m_ScriptEnv.reset();
    m_ScriptEnv = std::make_unique<CWSLinkTable>();
    const bool traced = GET_GLOBAL_SETTING_DebugScript().GetInt() != 0;
    for (size_t i = 0; i < MODULE_Methods.size(); ++i)
    {
        if (traced)
            WexTrace("Declare method '%s', class %s", MODULE_Methods[i], MODULE_SCRIPT_CLASS);
        m_ScriptEnv->AddMethod(MODULE_SCRIPT_CLASS, MODULE_Methods[i], MODULE_MethodFunctions[i]);
    }
    for (const char* name : ZEPH_SCRIPT_NATIVES)
        if (const CWSFunctionPtr native = DoFindScriptNative(name))
            m_ScriptEnv->AddFunction(name, native);
}

CWSFunctionPtr CZephGame::DoFindScriptNative(const std::string& a_Name) const
{
    return ZephFindFrameworkNative(a_Name);
}

CWSLinkTable& CZephGame::GetScriptEnv()
{
    WEXASSERT(m_ScriptEnv!=0);
    return *m_ScriptEnv;
}
