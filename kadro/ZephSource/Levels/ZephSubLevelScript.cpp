// The sub level's side of its level script: the script objects of its game objects and
// groups, declared to the game's link table, and the compiled script beside the world
// file, which runs the script events of the sub level's objects.

#include "ZephSubLevel.h"

#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephGame.h"
#include "ZephGO.h"
#include "ZephQuitException.h"
#include "ZephWSGameObject.h"
#include "ZephWSGroupObject.h"

#include "win32/Message.h"

namespace
{
// Script units loaded in the run.
int64_t MODULE_LoadedUnits = 0;

bool MODULE_IsTraced()
{
    return GET_GLOBAL_SETTING_DebugScript().GetInt() != 0;
}

CWSLinkTable& MODULE_ScriptEnv()
{
    return CZephApplication::Instance()->GetGame()->GetScriptEnv();
}

// Closes the script log however loading ends.
struct SZephScriptLog
{
    explicit SZephScriptLog(const std::string& a_Path) { CWSOpenLog(a_Path.c_str()); }
    ~SZephScriptLog() { CWSCloseLog(); }
    SZephScriptLog(const SZephScriptLog&) = delete;
    SZephScriptLog& operator=(const SZephScriptLog&) = delete;
};

// The loader's own errors: an object file that it cannot open, read or accept. Other
// runtime errors come from running the script's start-up code.
bool MODULE_IsObjectFileError(const CWSRuntimeError& a_Error)
{
    return a_Error.m_Code == WSERR_OPEN_OBJECTFILE || a_Error.m_Code == WSERR_VERSION ||
           a_Error.m_Code == WSERR_DAMAGED_OBJECTFILE;
}

// "\n\tFound a WexScript link error.\n" and a line per error.
std::string MODULE_LinkErrorText(const CWSLinkErrorList& a_Errors)
{
    std::string text = WexFormat("\n\tFound %s.\n", a_Errors.size() > 1 ? "several WexScript link errors"
                                                                        : "a WexScript link error");
    for (const CWSLinkError& error : a_Errors)
    {
        text += WexFormat("\tWexScript Link Error %d : ", error.m_Code);
        if (!error.m_Text.empty())
            text += error.m_Text;
        if (!error.m_ClassName.empty())
            text += WexFormat(" (for class %s)", error.m_ClassName.c_str());
        text += ".\n";
    }
    return text;
}
} // namespace

void CZephSubLevel::AddGroupName(const std::string& a_GroupName)
{
    // A name without a valid word names no group; the conversion has reported it.
    const std::string name = CZephGO::MakeValidWexName(a_GroupName);
    if (!name.empty())
        m_GroupNames.AddIfNew(name);
}

void CZephSubLevel::DeclareGameObject(CZephGO* a_GameObject)
{
    WEXASSERT(a_GameObject->GetWSGameObjectPtr().IsNull());
    if (a_GameObject->GetWexName().empty())
        return;
    CZephWSGameObject* wsObject = CZephWSGameObject::Create(this, a_GameObject);
    m_WSObjects.emplace_back(wsObject);
    if (MODULE_IsTraced())
        WexTrace("Declare game-object '%s', address %p", wsObject->GetWexName().c_str(),
                 static_cast<void*>(wsObject));
    MODULE_ScriptEnv().AddObject(wsObject->GetWexName(), wsObject->GetHandle());
}

void CZephSubLevel::DetachScriptObject(CZephGO* a_GameObject)
{
    CZephWSGameObject* wsObject = a_GameObject->GetWSGameObject();
    if (wsObject == nullptr)
        return;
    WEXASSERT(a_GameObject->GetWSGameObjectPtr()->GetGameObject()==a_GameObject);
    wsObject->ClearGameObject();
}

bool CZephSubLevel::DeclareGroupObjects()
{
    for (int i = 0; i < m_GroupNames.Count(); ++i)
    {
        CZephWSGroupObject* group = CZephWSGroupObject::Create(this, m_GroupNames[i]);
        m_WSObjects.emplace_back(group);
        if (MODULE_IsTraced())
            WexTrace("Declare group-object '%s', address %p", group->GetGroupName().c_str(),
                     static_cast<void*>(group));
        MODULE_ScriptEnv().AddObject(group->GetGroupName(), group->GetHandle());
    }
    return true;
}

bool CZephSubLevel::LoadScript()
{
    std::string drive;
    std::string folder;
    std::string name;
    WexSplitPath(m_WorldFilePath, &drive, &folder, &name, nullptr);
    const std::string scriptPath = WexMakePath(drive, folder, name, ".wso");
    const std::string logPath = WexMakePath(drive, folder, name, ".log");
    if (MODULE_IsTraced())
        WexTrace("Attempt to load script from '%s' ('%s')", scriptPath.c_str(), m_WorldFilePath.c_str());
    if (!WexFileExists(scriptPath))
    {
        WexLogError(__FILE__, __LINE__, WexFormat("Can't find script file '%s'", scriptPath.c_str()));
        return false;
    }
    WEXASSERT(m_WSUnit==0);
    m_WSUnit = std::make_unique<CWSRuntimeUnit>();
    m_WSUnitSerial = ++MODULE_LoadedUnits;
    // A script that runs long ends with its runtime error once the window is closed or
    // the program is asked to stop, so that the game can end.
    CWSSetStopCheck(&win32::IsCloseWaiting);
    try
    {
        const SZephScriptLog log(logPath);
        m_WSUnit->Load(scriptPath.c_str(), MODULE_ScriptEnv());
    }
    catch (const CWSRuntimeError& error)
    {
        if (!MODULE_IsObjectFileError(error))
            WEXASSERT_MSG(false, "Caught unhandled exception during script's linking-phase.");
        const std::string message =
            WexFormat("Error '%s' compiling script '%s'", error.m_Text.c_str(), scriptPath.c_str());
        WexLogError(__FILE__, __LINE__, message);
        WEXASSERT_MSG(false, message);
    }
    catch (const CWSLinkErrorList& errors)
    {
        WEXASSERT_MSG(false, MODULE_LinkErrorText(errors));
    }
    catch (const CZephQuitException&)
    {
        // A quit request met while the script's load event loaded something.
        throw;
    }
    catch (...)
    {
        WEXASSERT_MSG(false, "Caught unhandled exception during script's linking-phase.");
    }
    if (MODULE_IsTraced())
        WexTrace("Loaded script from '%s' ('%s')", scriptPath.c_str(), m_WorldFilePath.c_str());
    return true;
}
