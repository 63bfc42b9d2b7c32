/*
 * Runs a small state machine that turns the player's presence in a world model into paired enter
 * and leave actions. Each frame call makes at most one change of state, and the hooks for
 * starting, staying, stopping and idling do the visible work. Script commands use the start and
 * stop hooks too, but in one go and without touching the state. Both ways share one trigger count,
 * which the limits of the entity are tested against. Since the hooks read the entity record, Init
 * must come before any frame call or command that triggers.
 */
#include "ZephTriggerModel.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephClock.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"
#include "ZephGOArguments.h"
#include "ZephPlayer.h"
#include "ZephProgressSettings.h"
#include "ZephText.h"

namespace
{
bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}
} // namespace

const CEntityName ENTITY_TRIGGER("Trigger");

CZephGO* CZephTriggerModel::CreateFromEntity(const SZephTriggerEntity* a_Trigger)
{
    WEXTRACE_SCOPE();
    auto* trigger = new CZephTriggerModel(MakeObjectName(a_Trigger ? a_Trigger->m_Name : nullptr, "Trigger"));
    WEXASSERT(trigger != 0);
    // The lambda passes on the trigger's own Init, which also keeps the record and the secret
    // flag, rather than that of the base.
    trigger->SetUpFromEntity(a_Trigger, [&] { return trigger->Init(a_Trigger); });
    return trigger;
}

CZephTriggerModel::CZephTriggerModel(const std::string& a_Name) : CZephModel(a_Name)
{
}

CZephTriggerModel::~CZephTriggerModel() = default;

bool CZephTriggerModel::Init(const SZephTriggerEntity* a_Trigger)
{
    WEXASSERT_MSG(a_Trigger != NULL, "CZephTriggerModel::Init, a_Trigger== NULL");
    const bool result = CZephModel::Init(a_Trigger->m_Model, &a_Trigger->m_Origin);
    // The record is kept by pointer even when binding failed, and it must outlive the trigger, as
    // nearly every step reads it.
    m_TriggerEntity = a_Trigger;
    if (a_Trigger->m_Secret != 0)
        SetIsSecret(true);
    return result;
}

const SZephTriggerEntity* CZephTriggerModel::GetTriggerEntity() const
{
    WEXASSERT(m_TriggerEntity!=0);
    return m_TriggerEntity;
}

kyVec3d CZephTriggerModel::GetPosition()
{
    return GetTriggerEntity()->m_Origin;
}

void CZephTriggerModel::SendTriggerCommand(int a_Kind)
{
    if (a_Kind == 0)
        FireScriptEvent("CommandOnEnter");
    else if (a_Kind == 1)
        FireScriptEvent("CommandOnLeave");
    else
        WEXASSERT_MSG(false, "CZephTriggerModel::SendTriggerCommand( ) invalid command");
}

bool CZephTriggerModel::IsPlayerInside() const
{
    const CZephPlayer* player = GetPlayer();
    // Without a player the answer is false, so a running trigger goes on to its stop actions when
    // the player is gone.
    return player != nullptr && player->IsTouchingModel(GetKyrrexModel());
}

// Tested only before a new trigger starts, so the last one allowed still runs through to its leave
// actions. With a maximum of 2, the third attempt is refused.
bool CZephTriggerModel::IsExhausted() const
{
    const int maxTimes = GetTriggerEntity()->m_MaxTriggerTimes;
    return maxTimes > 0 && m_TimesTriggered >= maxTimes;
}

void CZephTriggerModel::ForceStartTriggering()
{
    ++m_TimesTriggered;
    m_TriggerState = TS_START_TRIGGERING;
}

// Counts first and compares afterwards, so attempts below the minimum also use up the maximum.
// With a minimum of 3, the first two calls return false and the third returns true.
bool CZephTriggerModel::CountTrigger()
{
    ++m_TimesTriggered;
    const int minTimes = GetTriggerEntity()->m_MinTriggerTimes;
    return m_TimesTriggered >= minTimes || minTimes < 0;
}

void CZephTriggerModel::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    const bool debug = GetDebug();
    switch (m_TriggerState)
    {
    case TS_NOT_TRIGGERED:
        if (IsExhausted())
            return;
        if (!IsPlayerInside())
        {
            DoOnNotTriggered();
            return;
        }
        if (debug)
            WexTrace("Trigger %s state changing to 'TS_START_TRIGGERING' (m_TimesTriggered %d, "
                     "MinTriggerTimes %d)",
                     GetName().c_str(), m_TimesTriggered + 1, GetTriggerEntity()->m_MinTriggerTimes);
        // Below the minimum the state stays TS_NOT_TRIGGERED, so the next frame call tests and
        // counts anew.
        if (CountTrigger())
        {
            m_TriggerState = TS_START_TRIGGERING;
            DoOnStartTriggering();
        }
        return;
    case TS_START_TRIGGERING:
        if (debug)
            WexTrace("Trigger %s state changing to 'TS_TRIGGERED'", GetName().c_str());
        // The player is not tested here. Even if he left within one frame, the trigger passes
        // through TS_TRIGGERED, and so each start in the frame calls leads on to the stop actions.
        m_TriggerState = TS_TRIGGERED;
        DoOnTriggered(a_Elapsed);
        return;
    case TS_TRIGGERED:
        if (IsPlayerInside())
        {
            DoOnTriggered(a_Elapsed);
            return;
        }
        if (debug)
            WexTrace("Trigger %s state changing to 'TS_STOP_TRIGGERING'", GetName().c_str());
        m_TriggerState = TS_STOP_TRIGGERING;
        DoOnStopTriggering();
        return;
    case TS_STOP_TRIGGERING:
        if (debug)
            WexTrace("Trigger state changing to 'TS_NOT_TRIGGERED'");
        m_TriggerState = TS_NOT_TRIGGERED;
        DoOnNotTriggered();
        return;
    default:
        WEXASSERT_MSG(false, "CZephTriggerModel::DoOnFrameCall, Corrupt State");
    }
}

void CZephTriggerModel::DoOnStartTriggering()
{
    WEXTRACE_SCOPE();
    const SZephTriggerEntity* entity = GetTriggerEntity();
    SendTriggerCommand(0);
    if (FindSecret())
        ZephShowMessage(ZEPH_MESSAGE_FOUND_SECRET, "", false);
    // The speed added here is taken off again by DoOnStopTriggering with the same three numbers
    // from the record. Both sides must stay equal, or the player keeps a drift.
    if (CZephPlayer* player = GetPlayer())
        player->AddExternalVelocity(entity->m_Speed.X, entity->m_Speed.Y, entity->m_Speed.Z);
    WexTrace("trigger speed %5.2f, %5.2f, %5.2f", entity->m_Speed.X, entity->m_Speed.Y, entity->m_Speed.Z);
    if (entity->m_SubLevel != nullptr && WexContainsLetter(entity->m_SubLevel))
        RequestSubLevel();
}

void CZephTriggerModel::RequestSubLevel()
{
    const std::string subLevel = GetTriggerEntity()->m_SubLevel;
    if (GetDebug())
        WexTrace("Trigger %s tries to load sublevel %s", GetName().c_str(), subLevel.c_str());
    // Level data names only what the game can load; anything else changes nothing.
    if (!IsValidSubLevelRequest(subLevel))
    {
        ReportError(
            WexFormat("Trigger %s asks for invalid sublevel '%s'", GetName().c_str(), subLevel.c_str()));
        return;
    }
    GetSubLevel()->GetSubLevelSettings()->SetCompleted(true);
    CZephGame* game = CZephApplication::Instance()->GetGame();
    WEXASSERT(game);
    game->SetNewSubLevelName(subLevel);
}

// The keywords are compared without regard to case and need no file. Any other name must be bare
// before it is joined to the folder, so a name with a path part is not looked up at all.
bool CZephTriggerModel::IsValidSubLevelRequest(const std::string& a_Name)
{
    for (const char* keyword : {"next", "nextsave", "restart"})
        if (MODULE_Is(a_Name, keyword))
            return true;
    const std::string folder = CWexSetting("LevelsFolder", "Folders", ".\\Levels").GetValue();
    return ZephIsBareFileName(a_Name) && WexFileExists(folder + "\\" + a_Name);
}

// The damage is spread over time, so it does not depend on the frame rate: 10 per second over a
// frame of 50 milliseconds gives 0.5. Zero or a negative value does nothing.
void CZephTriggerModel::DoOnTriggered(int a_Elapsed)
{
    const float damagePerSecond = GetTriggerEntity()->m_DamagePerSecond;
    CZephPlayer* player = GetPlayer();
    if (damagePerSecond <= 0.0f || player == nullptr)
        return;
    WEXASSERT(a_Elapsed != ZEPHTIME_NONE);
    player->OnDamage(static_cast<float>(a_Elapsed) * damagePerSecond * 0.001f, this, nullptr);
}

void CZephTriggerModel::DoOnStopTriggering()
{
    const SZephTriggerEntity* entity = GetTriggerEntity();
    SendTriggerCommand(1);
    if (CZephPlayer* player = GetPlayer())
        player->RemoveExternalVelocity(entity->m_Speed.X, entity->m_Speed.Y, entity->m_Speed.Z);
}

void CZephTriggerModel::TraceCommand(const char* a_What, CZephGO* a_Sender) const
{
    if (!GetDebug())
        return;
    // A command may come without a sender, which is written as "NULL".
    WexTrace("%s %s (%s) %s by %s (%s)", WexGetClassName(*this).c_str(), GetName().c_str(),
             GetWexName().c_str(), a_What, a_Sender ? a_Sender->GetName().c_str() : "NULL",
             a_Sender ? a_Sender->GetWexName().c_str() : "NULL");
}

// Runs the start and stop hooks back to back, so the speed is added and removed within this call
// and no damage per second is dealt. The limit is tested before counting, so an ignored command on
// an exhausted trigger does not raise the count.
void CZephTriggerModel::TriggerByCommand(CZephGO* a_Sender)
{
    WEXTRACE_SCOPE();
    if (IsExhausted())
    {
        TraceCommand("IGNORES (MaxTriggerTimes exceeded) trigger command", a_Sender);
        return;
    }
    if (!CountTrigger())
    {
        TraceCommand("IGNORES (MinTriggerTimes not reached) trigger command", a_Sender);
        return;
    }
    TraceCommand("is TRIGGERED on command", a_Sender);
    DoOnStartTriggering();
    DoOnStopTriggering();
}

// A code lock: AddCode appends text, and the trigger fires when the whole collected text equals
// the code, ignoring case. With code "123", adding "1", "2" and "3" fires on the third. After "1"
// and "3" no further text can match, because only ResetCode or Reset clears what was collected.
bool CZephTriggerModel::OnCode(const char* a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    if (a_Arguments.size() != 1 || !a_Arguments.front().IsStr())
    {
        ReportError(WexFormat("%s( '%s' ): invalid codestring", a_Command,
                              ZephWSArgumentsToString(a_Arguments).c_str()));
        return false;
    }
    const std::string& text = a_Arguments.front().GetStrRef();
    if (MODULE_Is(a_Command, "ResetCode"))
    {
        m_Code = text;
        if (GetDebug())
            WexTrace("Trigger %s resets code to '%s'", GetName().c_str(), m_Code.c_str());
        m_CodeSoFar.clear();
        return true;
    }
    m_CodeSoFar += text;
    if (GetDebug())
        WexTrace("Trigger %s added '%s' to code-so-far '%s' (code %s)", GetName().c_str(), text.c_str(),
                 m_CodeSoFar.c_str(), m_Code.c_str());
    // An empty code is no lock, so a trigger that was never given one does not fire from AddCode.
    if (!m_Code.empty() && WexCompareNoCase(m_Code, m_CodeSoFar) == CR_EQUAL)
        TriggerByCommand(a_Sender);
    return true;
}

bool CZephTriggerModel::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender,
                                    const CWSArgs& a_Arguments)
{
    if (MODULE_Is(a_Command, "ResetCode"))
        return OnCode("ResetCode", a_Sender, a_Arguments);
    if (MODULE_Is(a_Command, "AddCode"))
        return OnCode("AddCode", a_Sender, a_Arguments);
    if (MODULE_Is(a_Command, "trigger"))
    {
        // The command counts as handled even when the trigger limits made the trigger ignore it.
        TriggerByCommand(a_Sender);
        return true;
    }
    const bool enable = MODULE_Is(a_Command, "enable");
    if (enable || MODULE_Is(a_Command, "disable"))
    {
        TraceCommand(enable ? "is ACTIVATED on command" : "is DE-ACTIVATED on command", a_Sender);
        SetEnabled(enable);
        return true;
    }
    return CZephModel::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

// The code is cleared too and is not part of the entity record, so a script has to send ResetCode
// again before the lock can open. The count starts at 0, which gives the trigger its full number
// of times back.
void CZephTriggerModel::Reset()
{
    m_TriggerState = TS_NOT_TRIGGERED;
    m_TimesTriggered = 0;
    m_Code.clear();
    m_CodeSoFar.clear();
    Init(m_TriggerEntity);
}
