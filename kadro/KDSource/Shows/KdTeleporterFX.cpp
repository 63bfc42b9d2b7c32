// The teleporter's making, commands, set-up in a sub level and the start of its show.
#include "KdTeleporterFX.h"

#include "KdChildObject.h"
#include "KdEffectBitmap.h"
#include "KdShowLight.h"
#include "KdShowProbe.h"
#include "KdShowQuads.h"
#include "KdShowTime.h"

#include "crt/Compare.h"
#include "WexAssert.h"
#include "ZephLight.h"
#include "ZephModel.h"

#include <algorithm>

const CEntityName ENTITY_TELEPORTER_FX("TeleporterFX");

namespace
{
constexpr float PROBE_RANGE = 10000.0f;
constexpr float NO_CEILING_HEIGHT = 200.0f;
constexpr float RING_HEIGHT = 75.0f;
constexpr float HALF_PI = 1.5707964f;
// 72 degrees in radians, a fifth of a circle, which spaces the five orbiters evenly.
constexpr float ORBITER_ANGLE = 1.2566371f;
constexpr float SPARK_LIFE = 3.0f;
constexpr float SPARK_HOLD = 0.9f;
constexpr float SPARK_FADE = 2.4f;
constexpr float SPARK_SIZE = 40.0f;
constexpr float ORBITER_LIFE = 6.8f;
constexpr float ORBITER_RADIUS_TIME = 2.1f;
constexpr float RUSH_TIME = 0.9f;

// The position in this list is the slot number: StartShow loops slot 2 and plays slot 0 once, so
// reordering the names changes what is heard.
constexpr const char* SOUND_FILES[CKdTeleporterFX::NR_SOUNDS] = {
    "Magiev18.wav", "Magiev1.wav", "LV2snd7.wav", "Bonus2.wav", "Bonus3.wav", "Magiev17.wav"};
} // namespace

CZephGO* CKdTeleporterFX::CreateFromEntity(const KdTeleporterFXRecord* a_Entity)
{
    WEXASSERT(a_Entity != nullptr);
    auto* teleporter = new CKdTeleporterFX(MakeObjectName(a_Entity->Name, "TeleporterFX"), a_Entity);
    teleporter->SetWexName(ZephEntityText(a_Entity->Name));
    teleporter->SetGroupName(ZephEntityText(a_Entity->GroupName));
    teleporter->SetEnabled(a_Entity->Enabled != 0);
    return teleporter;
}

// The record is held without const because SetPosition writes to its Origin; it has to outlive the
// object.
CKdTeleporterFX::CKdTeleporterFX(const std::string& a_Name, const KdTeleporterFXRecord* a_Entity)
    : CZephGO(a_Name), m_Entity(const_cast<KdTeleporterFXRecord*>(a_Entity)),
      m_Bitmaps{KdLoadEffectBitmap("blast.bmp", "blast_a.bmp"),
                KdLoadEffectBitmap("fleuri.bmp", "fleuri_a.bmp"),
                KdLoadEffectBitmap("EnergyBeam.bmp", "EnergyBeam_a.bmp"),
                KdLoadEffectBitmap("spark8.bmp", "spark8_a.bmp")},
      m_Glow(KdUnitQuad),
      m_Flash(KdUnitQuad), m_Sounds{CKdSoundSlot(SOUND_FILES[0]), CKdSoundSlot(SOUND_FILES[1]),
                                    CKdSoundSlot(SOUND_FILES[2]), CKdSoundSlot(SOUND_FILES[3]),
                                    CKdSoundSlot(SOUND_FILES[4]), CKdSoundSlot(SOUND_FILES[5])}
{
    for (CKdParticle& spark : m_Sparks)
        spark.SetOwner(this);
    for (CKdParticle& orbiter : m_Orbiters)
        orbiter.SetOwner(this);
    KdSetQuadColour(m_Flash, 255.0f, 255.0f, 255.0f, 255.0f);
    WEXASSERT(m_DynamicLight==0);
    // The link gets the address of m_DynamicLight so that it can empty the pointer when the light
    // goes, which is why users of the light test for null.
    AddChild(KdNewShowLight("TeleporterFXlight"), &m_DynamicLight);
}

CZephLight* CKdTeleporterFX::GetLight() const
{
    // The cast holds because the constructor puts nothing but a CZephLight into this link.
    return static_cast<CZephLight*>(m_DynamicLight);
}

CKdTeleporterFX::~CKdTeleporterFX()
{
    KdReleaseChild(m_DynamicLight);
}

int CKdTeleporterFX::CountLivingSparks() const
{
    return static_cast<int>(
        std::count_if(m_Sparks.begin(), m_Sparks.end(), [](const CKdParticle& a_P) { return a_P.m_Alive; }));
}

// Runs on each entry into a sub level and sets all the points the show is built on. The particles
// come last because the orbiters start at the ceiling found here.
void CKdTeleporterFX::Setup(const OwnerPointer& a_SubLevel)
{
    const kyVec3d& origin = m_Entity->Origin;
    m_Ceiling = KdFindCeiling(a_SubLevel, origin, PROBE_RANGE, NO_CEILING_HEIGHT);
    // Without a floor below, the teleporter stands on its origin.
    if (!KdProbeWorld(a_SubLevel, origin, KdRaised(origin, -PROBE_RANGE), m_Floor, m_FloorNormal))
    {
        m_Floor = origin;
        m_FloorNormal = {0.0f, 1.0f, 0.0f};
    }
    m_RingLow = m_Floor;
    m_RingRising = true;
    m_RingTop = m_Floor.Y + RING_HEIGHT;
    m_RingHigh = m_Ceiling;
    m_BeamBottom = m_Ceiling.Y;
    m_EmitterCount = 0;
    // Null entries are skipped and the rest packed to the front: {A, null, B, null} gives points A
    // and B and a count of 2. The record has four entries, as many as m_EmitterPoints can hold.
    for (const kyVec3d* emitter : m_Entity->Emitters)
        if (emitter != nullptr)
            m_EmitterPoints[static_cast<size_t>(m_EmitterCount++)] = *emitter;
    InitParticles();
}

void CKdTeleporterFX::InitParticles()
{
    const kyVec3d& o = m_Entity->Origin;
    // Sparks and orbiters all get the address of the first orbiter's position instead of a copy,
    // so the path's single point is the orbiter's own, changing position.
    const kyVec3d* path = &m_Orbiters[0].m_Position;
    for (CKdParticle& spark : m_Sparks)
    {
        spark.Init(o.X, o.Y, o.Z, 0.0f, 0.0f, 0.0f, SPARK_LIFE, 0.0f, path, 1, CKdParticle::PM_PHYSICS, 0.0f,
                   1.0f, 0.0f, 100.0f, 0.0f, SPARK_FADE, SPARK_HOLD, false, SPARK_SIZE, SPARK_SIZE,
                   SPARK_SIZE, true, true, m_Entity->RadiusTime, 30.0f, 30.0f, 5.5f, 2, o.X, o.Y, o.Z,
                   HALF_PI, 0.0f, 0.0f, 1.0f);
        spark.SetPath(path, 1);
    }
    for (size_t i = 0; i < m_Orbiters.size(); ++i)
    {
        CKdParticle& orbiter = m_Orbiters[i];
        // The last argument is the starting angle: 0, 72, 144, 216 and 288 degrees for the five
        // orbiters.
        orbiter.Init(m_Ceiling.X, m_Ceiling.Y, m_Ceiling.Z, 0.0f, 0.0f, 0.0f, ORBITER_LIFE, 0.0f, path, 1,
                     CKdParticle::PM_ORBIT, 0.0f, 1.0f, 0.0f, 100.0f, 0.0f, SPARK_FADE, 0.0f, false,
                     SPARK_SIZE, SPARK_SIZE, SPARK_SIZE, true, true, ORBITER_RADIUS_TIME, 100.0f, 10.0f,
                     -7.5f, 2, o.X, o.Y, o.Z, HALF_PI, 0.0f, 0.0f, static_cast<float>(i) * ORBITER_ANGLE);
        orbiter.SetPath(path, 1);
    }
}

// Resets what an earlier show left behind, then launches the orbiters, the light and the sounds.
// The points come from Setup, so the object has to have entered a sub level first.
void CKdTeleporterFX::StartShow()
{
    if (m_State == STATE_SHOWING)
        return;
    m_BeamAtFloor = false;
    m_GlowOn = false;
    m_FlashOn = false;
    m_FlashSize = 8.0f;
    m_EmitTimer = CZephLifeTime(0);
    m_State = STATE_SHOWING;
    // The idle sparks rush to the first orbiter and are gone within the rush time.
    for (CKdParticle& spark : m_Sparks)
        if (spark.m_Alive)
        {
            // Mode and life have to be set before Relaunch, since they apply to the launch that
            // follows. Dead sparks are left alone.
            spark.m_Mode = CKdParticle::PM_PATH;
            KdSetParticleLife(spark, RUSH_TIME, RUSH_TIME);
            spark.Relaunch();
        }
    // The two rings start at opposite ends of their travel: with the floor at height 10, the low
    // one is at 10 and the high one at 85. Only the heights are reset, as Setup has set X and Z.
    m_RingLow.Y = m_Floor.Y;
    m_RingHigh.Y = m_RingTop;
    m_RingRising = true;
    m_BeamBottom = m_Ceiling.Y;
    for (CKdParticle& orbiter : m_Orbiters)
        orbiter.Launch();
    // A negative RadiusTime counts as 0, which means no growth time; 2.5 becomes 2500 ms.
    if (CZephLight* light = GetLight())
        KdLightShow(*light, m_Entity->Origin, KdShowMs(std::max(m_Entity->RadiusTime, 0.0f)));
    // The hum is asked for at 1.9, which the slot limits to full volume. It loops, so it goes on
    // until the slot is stopped or played again.
    m_Sounds[2].Play(true, HUM_VOLUME, HUM_FREQUENCY);
    m_Sounds[0].Play(false, 1.0f, 0.5f);
}

bool CKdTeleporterFX::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    if (crt::stricmp(a_Command.c_str(), "Show") == 0)
    {
        if (!GetEnabled())
            return false;
        // The command counts as handled even when a show is already running and StartShow changes
        // nothing.
        StartShow();
        return true;
    }
    if (crt::stricmp(a_Command.c_str(), "enable") == 0 || crt::stricmp(a_Command.c_str(), "disable") == 0)
    {
        // Both names share this branch, and the second comparison picks the value: "disable" gives
        // false. m_State is not touched, so a show cut short this way still counts as running.
        SetEnabled(crt::stricmp(a_Command.c_str(), "enable") == 0);
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CKdTeleporterFX::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    // A null sub level means there is nothing to set up in; the points and particles stay as they
    // were.
    if (a_New.IsNull())
        return;
    for (const CWexRCPointer<CZephBitmap>& bitmap : m_Bitmaps)
        KdAddEffectBitmap(a_New, bitmap);
    for (CKdSoundSlot& sound : m_Sounds)
        sound.Load();
    Setup(a_New);
    m_EmitTimer = CZephLifeTime(EMIT_INTERVAL);
    m_EmitTimer2 = CZephLifeTime(EMIT_INTERVAL2);
    // The light may already be gone, and it is added only when it is in no sub level yet, so that
    // it is not added twice.
    if (m_DynamicLight != nullptr)
    {
        if (!m_DynamicLight->TestSubLevel())
            a_New->AddGameObject(m_DynamicLight);
        m_DynamicLight->SetEnabled(true);
    }
}
