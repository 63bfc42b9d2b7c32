// The bursting of destroyable any-actors and the particles they and the enemies throw.

#include "ZephAnyActor.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "ZephActorSettings.h"
#include "ZephExplosionA.h"
#include "ZephGlobalSettings.h"
#include "ZephRandom.h"
#include "ZephSubLevel.h"

#include "crt/Rand.h"

#include <cmath>

namespace
{
// Where the explosions of a row sit along the main axis, as fractions of its extent.
constexpr float MODULE_ROWS[6][6] = {
    {0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0.3f, 0.6f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.5f, 0.2f, 0.8f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.1f, 0.7f, 0.3f, 0.0f, 0.0f},
    {0.5f, 0.7f, 0.3f, 0.9f, 0.1f, 0.0f}, {0.5f, 0.6f, 0.4f, 0.8f, 0.1f, 0.95f},
};
// The explosions' damage percentage is this share of the settings' one.
constexpr float MODULE_DAMAGE_SHARE = 0.46875f;

// An index other than 0 or 1 means Z. This overload returns a copy for reading, the next one a
// reference, so that a component can be changed in place.
float MODULE_Axis(const kyVec3d& a_Vector, int a_Axis)
{
    return a_Axis == 0 ? a_Vector.X : (a_Axis == 1 ? a_Vector.Y : a_Vector.Z);
}

float& MODULE_Axis(kyVec3d& a_Vector, int a_Axis)
{
    return a_Axis == 0 ? a_Vector.X : (a_Axis == 1 ? a_Vector.Y : a_Vector.Z);
}

// How many particles of a type the display effects allow.
int MODULE_ParticleCount(const CZephActorContents& a_Type)
{
    const int lo = a_Type.GetMinNr();
    int hi = a_Type.GetMaxNr();
    // The setting narrows the range from above and leaves the minimum alone. For 2 to 11
    // particles, 0 gives 2, 1 gives 2 to 5, 2 gives 2 to 6 and higher values the full range; the
    // integer division rounds the spread down.
    const int effects = GET_GLOBAL_SETTING_DisplayEffects().GetInt();
    if (effects <= 0)
        return lo;
    if (effects <= 1)
        hi = lo + (hi - lo) / 3;
    else if (effects == 2)
        hi = lo + (hi - lo) / 2;
    // The + 1 makes the upper limit reachable.
    if (lo < hi)
        return lo + crt::rand() % (hi - lo + 1);
    // Limits given in reverse still work: 8 and 3 yield 3 to 8. This branch also keeps the divisor
    // of the modulo positive.
    if (lo > hi)
        return hi + crt::rand() % (lo - hi + 1);
    return lo;
}

// 0 X, 1 Y, 2 Z: the longest axis, X before Y before Z on equal extents.
int MODULE_MainAxis(const kyVec3d& a_Size)
{
    if (a_Size.X >= a_Size.Y && a_Size.X >= a_Size.Z)
        return 0;
    return a_Size.Y >= a_Size.X && a_Size.Y >= a_Size.Z ? 1 : 2;
}

// Strings the explosions out along the longest axis of the box, each a little later than the one
// before. Position, size, damage, delay and sounds are set before the sub level takes the
// explosion over.
void MODULE_AddExplosions(CZephActor& a_Actor, const kyExtBox& a_Box, const CZephActorSettings& a_Settings)
{
    kyVec3d size;
    kyVec3d_Subtract(&a_Box.Max, &a_Box.Min, &size);
    const int mainAxis = MODULE_MainAxis(size);
    const float count = a_Settings.GetExplodeNrExplosions();
    const int row = static_cast<int>(count) % 6;
    float delay = 0.0f;
    // The count is a float and a fraction rounds up: 2.5 runs for k = 0, 1 and 2.
    for (int k = 0; static_cast<float>(k) < count; ++k)
    {
        // Taking off 0.5 makes the fraction relative to the box centre. The modulo keeps the index
        // inside the table when there are more than six explosions, which then reuse the same
        // places.
        const float fraction = MODULE_ROWS[row][k % 6] - 0.5f;
        kyVec3d centre;
        kyVec3d_Add(&a_Box.Min, &a_Box.Max, &centre);
        const kyVec3d position = a_Actor.GetPosition();
        // The box corners are relative to the actor, so half their sum is the offset of the
        // centre: -10 and 30 put it 10 units from the position.
        kyVec3d_AddScaled(&position, 0.5f, &centre, &centre);
        for (int axis = 0; axis < 3; ++axis)
        {
            const float r = ZephRandom10000();
            // Along the main axis the jitter is at most 0.05 of the extent, across it 0.2, so the
            // row stays recognisable. A table value of 0.7 with a draw of 5000 on an extent of 100
            // shifts by (0.7 - 0.5) * 100 = 20 units.
            const float shift = axis == mainAxis ? fraction + r * 0.00001f - 0.05f : r * 0.00004f - 0.2f;
            MODULE_Axis(centre, axis) += shift * MODULE_Axis(size, axis);
        }
        auto* explosion = new CZephExplosionA();
        explosion->SetEnabled(true);
        explosion->SetPosition(centre);
        explosion->m_SizePercentage = a_Settings.GetExplodeSizePercentage();
        explosion->m_DamagePercentage = a_Settings.GetExplodeDamagePercentage() * MODULE_DAMAGE_SHARE;
        // The delay adds up in seconds and is passed on in ms.
        explosion->SetFrameCallDelay(static_cast<int>(delay * 1000.0f));
        explosion->m_Electric = a_Settings.GetExplodeElectric();
        explosion->m_SmokeOnly = a_Settings.GetExplodeSmokeOnly();
        explosion->m_Type =
            a_Settings.GetExplodeGreen() ? CZephExplosionA::TYPE_GREEN : CZephExplosionA::TYPE_STANDARD;
        if (a_Settings.GetExplodeExtraSoundType() != 0)
            explosion->AddDelayedSound(a_Settings.GetExplodeExtraSound(),
                                       a_Settings.GetExplodeExtraSoundDelaySeconds());
        if (a_Settings.GetExplodeParticleFallSoundType() != 0)
            explosion->AddDelayedSound(a_Settings.GetExplodeParticleFallSound(),
                                       a_Settings.GetExplodeParticleFallSoundDelaySeconds());
        a_Actor.GetSubLevel()->AddGameObject(explosion);
        // Each gap is 0.15 to 0.2 seconds, so the first explosion comes at once and the third
        // after 300 to 400 ms.
        delay += 0.15f + ZephRandom10000() * 0.000005f;
    }
}
} // namespace

// Reads the box once and uses it for both particles and explosions, so they come from the same
// volume. Without position and direction the particles start around the actor and spray upward.
void ZephExplodeAnyActor(CZephActor* a_Actor)
{
    WEXTRACE_SCOPE();
    const kyExtBox box = a_Actor->GetWorldBox();
    CZephActorSettings* settings = a_Actor->GetSettings();
    WEXASSERT(settings != 0);
    // The types are taken by non-const reference because AddActorParticle switches off a type's
    // preload warning after its first report.
    for (int i = 0; i < settings->GetParticleTypeCount(); ++i)
    {
        CZephActorContents& type = settings->GetParticleType(i);
        for (int n = MODULE_ParticleCount(type); n > 0; --n)
            AddActorParticle(a_Actor, box, type, nullptr, nullptr);
    }
    MODULE_AddExplosions(*a_Actor, box, *settings);
}

void AddActorParticle(CZephActor* a_Actor, const kyExtBox& a_Box, CZephActorContents& a_Type,
                      const kyVec3d* a_Position, const kyVec3d* a_Direction)
{
    const std::string& file = a_Type.GetActorDefName();
    // Read before GetActorDef is called, so the warning tells the state from before that request.
    const bool loaded = a_Type.IsActorDefLoaded();
    // This case only warns, once per type, and goes on; a definition that is null below is
    // reported on each call and creates no particle.
    if (!loaded && a_Type.GetWarnNotPreloaded())
    {
        a_Actor->ReportError(
            WexFormat("AddActorParticle(): Actor %s (%s) uses a particle %s that wasn't preloaded",
                      a_Actor->GetWexName().c_str(), a_Actor->GetName().c_str(), file.c_str()));
        a_Type.SetWarnNotPreloaded(false);
    }
    if (a_Type.GetActorDef().IsNull())
    {
        a_Actor->ReportError(
            WexFormat("AddActorParticle(): Actor %s (%s) uses non-existing particle %s that wasn't preloaded",
                      a_Actor->GetWexName().c_str(), a_Actor->GetName().c_str(), file.c_str()));
        return;
    }
    auto* particle = new CZephActorParticle("", file);
    kyVec3d position = a_Position ? *a_Position : a_Actor->GetPosition();
    // Each axis takes its own draw, in the order Y, X, Z; another order would give the same draws
    // to different axes. With corners -20 and 20 a draw of 7500 adds -20 + 0.75 * 40 = 10.
    for (const int axis : {1, 0, 2})
        MODULE_Axis(position, axis) +=
            MODULE_Axis(a_Box.Min, axis) +
            ZephRandom10000() * 0.0001f * (MODULE_Axis(a_Box.Max, axis) - MODULE_Axis(a_Box.Min, axis));
    particle->SetPosition(position);
    const kyVec3d& scale = a_Actor->GetScale();
    particle->SetScale(scale.X, scale.Y, scale.Z);
    kyVec3d flight;
    if (a_Direction == nullptr)
    {
        // X and Z lie within 30 either way and Y between 50 and 70, so after normalizing the
        // flight still climbs at more than 45 degrees.
        flight.X = ZephRandom10000() * 0.006f - 30.0f;
        flight.Y = ZephRandom10000() * 0.002f + 50.0f;
        flight.Z = ZephRandom10000() * 0.006f - 30.0f;
    }
    else
    {
        flight.X = ZephRandom10000() * 0.008f - 40.0f;
        flight.Y = ZephRandom10000() * 0.008f - 40.0f;
        flight.Z = ZephRandom10000() * 0.008f - 40.0f;
    }
    kyVec3d_Normalize(&flight);
    // The flight has unit length by now, so this alone sets the speed: limits of 200 and 400 with
    // a draw of 5000 give 300.
    float speed = a_Type.GetMinVelocity() +
                  ZephRandom10000() * 0.0001f * (a_Type.GetMaxVelocity() - a_Type.GetMinVelocity());
    // A flight pointing away from the direction is mirrored by the negative speed instead of being
    // drawn again: (0, -1, 0) against a direction of (0, 1, 0) ends up going upward. Only the sign
    // of the product counts, so a_Direction need not have unit length.
    if (a_Direction != nullptr && kyVec3d_DotProduct(&flight, a_Direction) < 0.0f)
        speed = -speed;
    particle->m_Velocity = {flight.X * speed, flight.Y * speed, flight.Z * speed};
    particle->SetEnabled(true);
    // The velocity has to be set by now, as Launch does not choose one. The random life time is
    // also what allows the piece to fade once it lies still.
    particle->Launch(true, true);
    particle->SetSunTestInterval(-1);
    a_Actor->GetSubLevel()->AddGameObject(particle);
    particle->SetLightingOptions(a_Actor->GetLightingOptions());
}
