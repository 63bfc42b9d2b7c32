// The music's named commands: the moods to change to, stopping, and re-tuning the sound.
#include "ZephEffectMusic.h"

#include "WexCompare.h"
#include "ZephSoundCommands.h"

namespace
{
// Both sound tuning commands receive this name along with the effect itself.
constexpr const char* MODULE_CLASS = "CZephEffectMusic";

bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}

// What a "Play" command writes: the next channel's mood and, for the combined commands,
// the follow-up mood of the current channel.
struct SPlayCommand
{
    // The table is searched for this name without regard to case, and the whole name has to match,
    // so PlayShock cannot catch PlayShockAction.
    const char* m_Name;
    int m_NextType;
    bool m_NextLoop;
    bool m_NextFadeIn;
    // When false, the two fields below are ignored and the current channel keeps its mood.
    bool m_SetsCurrent;
    int m_CurrentType;
    bool m_CurrentFadeIn;
};

// PlayShockAction, for example, gives the next channel a shock that neither loops nor fades in,
// and gives the current channel the looping action mood without a fade-in.
constexpr SPlayCommand MODULE_PLAY_COMMANDS[] = {
    {"PlayAction", CZephEffectMusic::MUSIC_ACTION, true, false, false, 0, false},
    {"PlayAmbient", CZephEffectMusic::MUSIC_AMBIENT, true, true, false, 0, false},
    {"PlayCareful", CZephEffectMusic::MUSIC_CAREFUL, true, true, false, 0, false},
    {"PlayEerie", CZephEffectMusic::MUSIC_EERIE, true, true, false, 0, false},
    {"PlayShock", CZephEffectMusic::MUSIC_SHOCK, false, false, false, 0, false},
    {"PlaySpecial", CZephEffectMusic::MUSIC_SPECIAL, true, true, false, 0, false},
    {"PlayVictory", CZephEffectMusic::MUSIC_VICTORY, false, false, false, 0, false},
    {"PlayShockAction", CZephEffectMusic::MUSIC_SHOCK, false, false, true, CZephEffectMusic::MUSIC_ACTION,
     false},
    {"PlayVictoryAmbient", CZephEffectMusic::MUSIC_VICTORY, false, true, true,
     CZephEffectMusic::MUSIC_AMBIENT, true},
    {"PlayVictoryCareful", CZephEffectMusic::MUSIC_VICTORY, false, true, true,
     CZephEffectMusic::MUSIC_CAREFUL, true},
    {"PlayVictoryEerie", CZephEffectMusic::MUSIC_VICTORY, false, true, true, CZephEffectMusic::MUSIC_EERIE,
     true},
    {"PlayVictoryNone", CZephEffectMusic::MUSIC_VICTORY, false, true, true, CZephEffectMusic::MUSIC_NONE,
     true},
};
} // namespace

bool CZephEffectMusic::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender,
                                   const CWSArgs& a_Arguments)
{
    // Tuning reaches the sound of the current channel only; the next channel is untouched.
    if (MODULE_Is(a_Command, "AddFrequency"))
        return ZephAddFrequencyCommand(*this, MODULE_CLASS, Current().m_Sound.Get(), a_Arguments, false);
    if (MODULE_Is(a_Command, "MultiplyVolume"))
        return ZephMultiplyVolumeCommand(*this, MODULE_CLASS, Current().m_Sound.Get(), a_Arguments);
    if (MODULE_Is(a_Command, "enable"))
    {
        // Enabling twice must not restart running music, so the state goes back to the start only
        // when the effect was disabled.
        if (!GetEnabled())
        {
            m_State = STATE_START;
            SetEnabled(true);
        }
        return true;
    }
    if (MODULE_Is(a_Command, "disable"))
    {
        // Both channels are stopped before the effect is disabled, since either may be in use
        // during a change.
        StopChannel(Current());
        StopChannel(Next());
        SetEnabled(false);
        return true;
    }
    // DoPlayCommand answers true for commands it has consumed, even when it ignored them; the rest
    // fall through to the base.
    if (DoPlayCommand(a_Command))
        return true;
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

bool CZephEffectMusic::DoPlayCommand(const std::string& a_Command)
{
    // This name does not begin with Play, so it is tested ahead of the prefix check that would
    // reject it.
    if (MODULE_Is(a_Command, "StopPlaying"))
    {
        if (GetEnabled())
        {
            // A change is requested only if the current channel has a sound to end; the next mood
            // becomes none either way.
            if (Current().m_Sound.IsNotNull())
                m_ChangeRequest = true;
            Next().m_Type = MUSIC_NONE;
        }
        return true;
    }
    // For a command shorter than four characters substr returns what there is, so the comparison
    // simply fails.
    if (WexCompareNoCase(a_Command.substr(0, 4), "Play") != CR_EQUAL)
        return false;
    // While disabled, the command counts as handled but changes nothing.
    if (!GetEnabled())
        return true;
    SChannel& next = Next();
    // These defaults stay in force when no table entry matches: the next channel then keeps its
    // earlier mood, looping and fading in, and the change is still requested.
    next.m_Loop = true;
    next.m_FadeIn = true;
    for (const SPlayCommand& command : MODULE_PLAY_COMMANDS)
    {
        if (!MODULE_Is(a_Command, command.m_Name))
            continue;
        next.m_Type = command.m_NextType;
        next.m_Loop = command.m_NextLoop;
        next.m_FadeIn = command.m_NextFadeIn;
        if (command.m_SetsCurrent)
        {
            SChannel& current = Current();
            current.m_Type = command.m_CurrentType;
            // The follow-up mood loops in each combined command, so the table has no column for
            // it.
            current.m_Loop = true;
            current.m_FadeIn = command.m_CurrentFadeIn;
        }
        break;
    }
    m_ChangeRequest = true;
    return true;
}
