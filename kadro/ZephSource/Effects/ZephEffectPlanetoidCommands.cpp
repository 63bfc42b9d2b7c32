// The swarm's named commands: following, friction and removal; any other command goes to every
// live corona and then to the base.
#include "ZephEffectPlanetoid.h"

#include "WexCompare.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephSeconds.h"

namespace
{
bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}

// One double of 0 to ZEPH_MAX_SECONDS.
bool MODULE_IsOneTime(const CWSArgs& a_Arguments)
{
    // The size is tested first, so the argument is read only when it exists.
    return a_Arguments.size() == 1 && a_Arguments[0].IsDbl() && ZephIsSeconds(a_Arguments[0].GetDbl());
}
} // namespace

bool CZephEffectPlanetoid::DoRemoveCommand(const char* a_Name, const CWSArgs& a_Arguments, bool a_All)
{
    if (!MODULE_IsOneTime(a_Arguments))
    {
        ReportError(WexFormat("%s( %s ): invalid fadetime argument", a_Name,
                              ZephWSArgumentsToString(a_Arguments).c_str()));
        return false;
    }
    // Scripts give seconds while life times run in milliseconds: 1.5 becomes 1500.
    const int fadeTime = ZephSecondsToMilliseconds(a_Arguments[0].GetDbl());
    // The result is dropped on purpose of the command's answer: it is true for a valid time, even
    // if no planetoid was left to fade.
    if (a_All)
        RemoveAllPlanetoids(fadeTime);
    else
        RemovePlanetoid(fadeTime);
    return true;
}

bool CZephEffectPlanetoid::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender,
                                       const CWSArgs& a_Arguments)
{
    // Formatted up front because several of the error reports below quote the arguments.
    const std::string arguments = ZephWSArgumentsToString(a_Arguments);
    if (MODULE_Is(a_Command, "SetFollowWexName"))
    {
        if (a_Arguments.size() != 1 || !a_Arguments[0].IsStr())
        {
            ReportError(WexFormat("SetFollowWexName( %s ): invalid wexname", arguments.c_str()));
            return false;
        }
        // Only the name is stored; GetTargetPosition looks the object up on the next frame.
        m_FollowWexName = a_Arguments[0].GetStr();
        WexTrace("CZephEffectPlanetoid::SetFollowWexName( '%s' )", m_FollowWexName.c_str());
        // Dropping the old reference ends the previous following at once. With an empty name
        // nothing replaces it, and the swarm keeps circling the last stored target.
        m_FollowReference = nullptr;
        return true;
    }
    if (MODULE_Is(a_Command, "SetFollowOffset"))
    {
        if (a_Arguments.size() != 3 || !a_Arguments[0].IsDbl() || !a_Arguments[1].IsDbl() ||
            !a_Arguments[2].IsDbl())
        {
            ReportError(WexFormat("SetFollowOffset( %s ): invalid X, Y, Z arguments", arguments.c_str()));
            return false;
        }
        // The offset is used afresh each frame, so it also takes effect on an object already being
        // followed.
        m_FollowOffset = {static_cast<float>(a_Arguments[0].GetDbl()),
                          static_cast<float>(a_Arguments[1].GetDbl()),
                          static_cast<float>(a_Arguments[2].GetDbl())};
        WexTrace("CZephEffectPlanetoid::SetFollowObjectOffset( %f, %f, %f )", m_FollowOffset.X,
                 m_FollowOffset.Y, m_FollowOffset.Z);
        return true;
    }
    if (MODULE_Is(a_Command, "SetFriction"))
    {
        // Friction is given as a time and passes the same range check as a fade: the seconds in
        // which it would use up the speed.
        if (!MODULE_IsOneTime(a_Arguments))
        {
            ReportError(WexFormat("SetFriction( %s ): invalid value for 'seconds'", arguments.c_str()));
            return false;
        }
        // Zero switches friction off, since MovePlanetoid brakes only for values above 0.
        m_Friction = static_cast<float>(a_Arguments[0].GetDbl());
        return true;
    }
    if (MODULE_Is(a_Command, "RemovePlanetoid"))
        return DoRemoveCommand("RemovePlanetoid", a_Arguments, false);
    if (MODULE_Is(a_Command, "RemoveAllPlanetoids"))
        return DoRemoveCommand("RemoveAllPlanetoids", a_Arguments, true);
    bool answered = false;
    // Every live corona gets the command, even after one has answered it.
    for (int i = 0; i < m_Count; ++i)
    {
        const CZephCoronaPlanetoid& planetoid = *m_Planetoids[static_cast<size_t>(i)];
        // IsLive has to come first, as it also guards against a null link.
        if (planetoid.IsLive() && planetoid.m_CoronaLink->OnCommand(a_Command, a_Sender, a_Arguments))
            answered = true;
    }
    // The base call stands on the left so that it runs even when a corona has already answered.
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments) || answered;
}
