// The player's footstep and breathing cycles, the head bob they drive and the way point
// the player occupies.
#include "ZephPlayer.h"

#include "WexAssert.h"
#include "WexFloatSetting.h"
#include "ZephEngine.h"
#include "ZephPlayerConstants.h"
#include "ZephPlayerFile.h"
#include "ZephSoundSystem.h"
#include "ZephSubLevel.h"
#include "ZephWayPoint.h"
#include "ZephWayPointSystem.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr float MODULE_OCCUPY_RANGE = 100.0f;

// Section "Wobble" of the game settings, read on first use.
struct SWobbleSettings
{
    // Phase shift in radians, added to the angle of the vertical bob only.
    float TimeOffset;
    // The run sizes are multiplied by the speed, while the breath sizes are used as they are.
    float RunSizeX;
    float RunSizeY;
    float BreathSizeX;
    float BreathSizeY;
    // Cycles a second at the reference speed; each cycle has four quarters and so four steps.
    float RunLoopSpeed;
    float BreathLoopSpeed;
    float BreathMinVolume;
};

const SWobbleSettings& MODULE_WobbleSettings()
{
    static const SWobbleSettings settings = []
    {
        const std::string ini = ZephGetGameIniFileName();
        const auto read = [&ini](const char* a_Key, const char* a_Default)
        { return CWexSetting(a_Key, "Wobble", a_Default, ini).GetFloat(); };
        // The values fill the struct by position, so their order must match that of the fields.
        return SWobbleSettings{read("TimeOffset", "0.3"),      read("RunSizeX", "0.00004"),
                               read("RunSizeY", "0.00002"),    read("BreathSizeX", "0.003"),
                               read("BreathSizeY", "0.0"),     read("RunLoopSpeed", "0.5"),
                               read("BreathLoopSpeed", "0.2"), read("BreathMinVolume", "0.7")};
    }();
    return settings;
}

// The speed between walking and running at which the footsteps run at RunLoopSpeed.
float MODULE_ReferenceStepSpeed()
{
    static const float speed =
        (ZephGetPlayerConstants().WalkForwardSpeed + ZephGetPlayerConstants().RunOtherSpeed) * 0.5f;
    return speed;
}
} // namespace

// Moves a cycle on and tells whether it entered a new quarter. LastFraction keeps the wrapped
// start and Phase the unwrapped end, so their difference is the advance that GetViewWobble needs.
// From Phase 1.2, 200 ms at rate 0.5 give LastFraction 0.2 and Phase 0.3: quarter 0 becomes 1, so
// the answer is true. A long step over several quarters still answers true just once.
bool CZephPlayer::AdvanceCycle(SCycle& a_Cycle, int a_Elapsed, float a_Rate)
{
    WEXASSERT(a_Elapsed != ZEPHTIME_NONE);
    a_Cycle.LastFraction = a_Cycle.Phase - std::floor(a_Cycle.Phase);
    const float quarters = std::floor(a_Cycle.LastFraction * 4.0f);
    a_Cycle.Phase = a_Cycle.LastFraction + static_cast<float>(a_Elapsed) * a_Rate * 0.001f;
    return std::floor(a_Cycle.Phase * 4.0f) > quarters;
}

void CZephPlayer::UpdateRunLoop(int a_Elapsed)
{
    const float reference = MODULE_ReferenceStepSpeed();
    // Outside PMS_WALKING the rate becomes 0, but the cycle is still advanced so that LastFraction
    // catches up with Phase and no old advance remains.
    const float speed = m_MoveState == PMS_WALKING ? kyVec3d_Length(&m_CurrentVelocity) : 0.0f;
    // The root softens the effect of speed: four times the reference speed only doubles the step
    // rate. At the reference speed and the default 0.5, a step falls every 500 ms.
    const float rate = std::sqrt(speed / reference) * MODULE_WobbleSettings().RunLoopSpeed;
    if (!AdvanceCycle(m_RunCycle, a_Elapsed, rate))
        return;
    // The foot changes even when there are no sound names, so the alternation does not depend on
    // them.
    m_LeftFoot = !m_LeftFoot;
    if (const SZephPlayerSoundNames* names = DoGetSoundNames())
    {
        const int foot = m_LeftFoot ? 0 : 1;
        const EZephGroundKind ground = ZephGetGroundKind(m_ContentFlags);
        PlayOnce(speed > reference ? names->FastStep[ground][foot] : names->SlowStep[ground][foot], 1.0f);
    }
}

// Breathing runs in every move state and at a fixed rate; speed changes only its volume. With the
// default 0.2, in and out alternate every 1.25 seconds.
void CZephPlayer::UpdateBreathLoop(int a_Elapsed)
{
    const SWobbleSettings& settings = MODULE_WobbleSettings();
    if (!AdvanceCycle(m_BreathCycle, a_Elapsed, settings.BreathLoopSpeed))
        return;
    m_BreathIn = !m_BreathIn;
    const float speed = kyVec3d_Length(&m_CurrentVelocity);
    const float run = ZephGetPlayerConstants().RunForwardSpeed;
    // Rises linearly from the minimum at rest to 1 at running speed: with a minimum of 0.7, half
    // that speed gives 0.85.
    const float volume =
        speed > run ? 1.0f : settings.BreathMinVolume + (speed / run) * (1.0f - settings.BreathMinVolume);
    if (const SZephPlayerSoundNames* names = DoGetSoundNames())
        PlayOnce(names->Breath[m_BreathIn ? 0 : 1], volume);
}

// Each call adds the cycle's last advance and decays the tilt, so a second call in the same frame
// would count both twice. The cycles must be updated first.
kyVec3d CZephPlayer::GetViewWobble(int a_Elapsed)
{
    const SWobbleSettings& settings = MODULE_WobbleSettings();
    kyVec3d wobble{0.0f, 0.0f, 0.0f};
    const float speed = kyVec3d_Length(&m_CurrentVelocity);
    if (speed > 0.0f)
    {
        const bool walking = m_MoveState == PMS_WALKING;
        const SCycle& cycle = walking ? m_RunCycle : m_BreathCycle;
        const float advance = cycle.Phase - cycle.LastFraction;
        const float sizeX = walking ? speed * settings.RunSizeX : settings.BreathSizeX;
        const float sizeY = walking ? speed * settings.RunSizeY : settings.BreathSizeY;
        // A phase of its own keeps the bob continuous when the source changes between the run and
        // breath cycles.
        m_WobblePhase += advance;
        m_WobblePhase -= std::floor(m_WobblePhase);
        const float angle = m_WobblePhase * 2.0f * std::numbers::pi_v<float>;
        // The sideways part swings twice for each vertical swing.
        wobble =
            kyVec3d{sizeX * std::sin(2.0f * angle), -sizeY * std::sin(angle + settings.TimeOffset), 0.0f};
    }
    // Decay by half-life does not depend on the frame rate: two steps of 10 ms shrink the tilt as
    // much as one of 20 ms.
    kyVec3d_Scale(&m_ViewTilt,
                  std::pow(0.5f, static_cast<float>(a_Elapsed) / static_cast<float>(m_ViewTiltHalfLife)),
                  &m_ViewTilt);
    kyVec3d_Add(&wobble, &m_ViewTilt, &wobble);
    return wobble;
}

void CZephPlayer::UpdateOccupiedWayPoint(const kyVec3d& a_Position)
{
    CZephWayPointSystem* system = GetSubLevel()->GetWayPointSystem();
    // The player's own cursor must go before the search; otherwise the way point it already holds
    // would look occupied below.
    if (m_OccupiedWayPointId.IsValid())
    {
        system->GetWayPoint(m_OccupiedWayPointId)->AddCursors(-1);
        m_OccupiedWayPointId.SetInvalid();
    }
    m_OccupiedWayPointId = system->PickNearest(a_Position, MODULE_OCCUPY_RANGE, 0.0f);
    if (!m_OccupiedWayPointId.IsValid())
        return;
    CZephWayPoint* wayPoint = system->GetWayPoint(m_OccupiedWayPointId);
    // A way point held by another is given up without trying the next nearest. The id stays valid
    // only where a cursor was added, which keeps the later removal balanced.
    if (wayPoint->GetNumberOfCursors() > 0)
        m_OccupiedWayPointId.SetInvalid();
    else
        wayPoint->AddCursors(1);
}
