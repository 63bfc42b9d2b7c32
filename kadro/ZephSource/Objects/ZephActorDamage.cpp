// The actor's damage and destruction, and the smoke and sound of a hit. An actor
// survives damage up to exactly its maximum; the hit that takes the sum above it
// destroys the actor, and from then on damage and destroy requests are only traced.

#include "ZephActor.h"

#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephBuiltinNames.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephSoundSystem.h"
#include "ZephSpriteParticle.h"

namespace
{
constexpr float MODULE_SmokeSizeFactor = 0.1f;
constexpr float MODULE_SmokeLifeFactor = 0.3f;

bool MODULE_IsDamageTraced()
{
    return GET_GLOBAL_SETTING_DebugDamage().GetInt() != 0;
}

const char* MODULE_NameOf(const CZephGO* a_Object)
{
    return a_Object ? a_Object->GetName().c_str() : "NULL";
}

const char* MODULE_WexNameOf(const CZephGO* a_Object)
{
    return a_Object ? a_Object->GetWexName().c_str() : "NULL";
}
} // namespace

// Each format passed in must take two strings, three floats and two strings, in the order of the
// arguments below. The finished text goes through "%s" so that a percent sign in an object's name
// is not read as a format again.
void CZephActor::TraceDamage(const char* a_Format, float a_Amount, CZephGO* a_Attacker) const
{
    if (MODULE_IsDamageTraced())
        WexTrace("%s",
                 WexFormat(a_Format, GetName().c_str(), GetWexName().c_str(), m_MaxDamage, m_DamageTaken,
                           a_Amount, MODULE_NameOf(a_Attacker), MODULE_WexNameOf(a_Attacker))
                     .c_str());
}

void CZephActor::DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* /*a_Position*/)
{
    // The sum standing above the maximum doubles as the mark of a destroyed actor, so there is no
    // separate flag to keep in step. With a maximum of 100, hits of 60 and 40 leave the actor
    // alive at exactly 100, a further hit of 1 destroys it, and later hits end here.
    if (!m_Destroyable || m_DamageTaken > m_MaxDamage)
    {
        TraceDamage("Actor %s (%s)  (DamageMax %f, DamageTaken %f) ignores damage %f from %s (%s)", a_Amount,
                    a_Attacker);
        return;
    }
    // Added before tracing and before DestroyActor: the trace shows the sum with this hit in it,
    // and a damage request made from the destroy callback or script event is already ignored.
    m_DamageTaken += a_Amount;
    if (m_DamageTaken <= m_MaxDamage)
    {
        TraceDamage("Actor %s (%s) (DamageMax %f, DamageTaken %f) receives damage %f from %s (%s)", a_Amount,
                    a_Attacker);
        return;
    }
    TraceDamage("Actor %s (%s) (DamageMax %f, DamageTaken %f) was destroyed by damage %f from %s (%s)",
                a_Amount, a_Attacker);
    DestroyActor();
}

// Unlike damage, a destroy request does not ask m_Destroyable, so it also removes an actor that
// hits cannot harm.
void CZephActor::DoOnDestroy(CZephGO* a_Destroyer, const kyVec3d* /*a_Position*/)
{
    const bool destroyed = m_DamageTaken > m_MaxDamage;
    // Both texts take the same four strings, so one argument list serves either; a new text must
    // keep to that.
    if (MODULE_IsDamageTraced())
        WexTrace(destroyed ? "Actor %s (%s) ignores being destroyed by %s (%s)"
                           : "Actor %s (%s) was destroyed by %s (%s)",
                 GetName().c_str(), GetWexName().c_str(), MODULE_NameOf(a_Destroyer),
                 MODULE_WexNameOf(a_Destroyer));
    if (!destroyed)
        DestroyActor();
}

// Does not check whether the actor is already destroyed; DoOnDamage and DoOnDestroy do that before
// calling. The callback and the script event come before RemoveFromWorld, so their handlers still
// meet the actor where it stood, and scheduling its end comes last.
void CZephActor::DestroyActor()
{
    DoOnDestroyed();
    if (m_DestroyCallback)
        m_DestroyCallback(this);
    FireScriptEvent("AfterDestroyCommand");
    RemoveFromWorld();
    ScheduleDestroy();
}

void CZephActor::AddSmokeParticle(const kyVec3d& a_Position, const kyVec3d* a_Direction, float /*a_Unused*/)
{
    // Only a destroyable actor gives off smoke when hit; PlaySoundAt makes no such distinction.
    if (m_Destroyable)
        ZephAddSmokeParticle(a_Position, GetSubLevel(), a_Direction, MODULE_SmokeSizeFactor,
                             MODULE_SmokeLifeFactor);
}

void CZephActor::PlaySoundAt(const kyVec3d& a_Position)
{
    CZephEngine::Instance()->GetSoundSystem()->PlaySound(SOUND_BULLET_HIT_WALL, a_Position, false, true, 1.0f,
                                                         0.0f, 0.0f);
}
