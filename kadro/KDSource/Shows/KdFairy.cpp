// The fairy's making, commands, set-up in a sub level and the start of its flight.
#include "KdFairy.h"

#include "KdChildObject.h"
#include "KdEffectBitmap.h"
#include "KdShowLight.h"
#include "KdShowQuads.h"
#include "KdShowTime.h"

#include "crt/Compare.h"
#include "WexAssert.h"
#include "ZephApplication.h"
#include "ZephEffectTexturedTrail.h"
#include "ZephLight.h"
#include "ZephModel.h"

#include <algorithm>

const CEntityName ENTITY_FAIRY("Fairy");

namespace
{
constexpr float SPARK_LIFE = 4.0f;
// Hold and fade add up to SPARK_LIFE, 1 + 3 = 4; a change to one of the three breaks that sum.
constexpr float SPARK_FADE = 3.0f;
constexpr float SPARK_HOLD = 1.0f;
constexpr float SPARK_SIZE = 40.0f;
constexpr float FALL = -1.5f;
constexpr float ORBIT_STEP = 0.7f;

// The order is fixed by use: the constructor binds slot i to file i, and Start plays slot 0 once
// and slot 2 as a loop.
constexpr const char* SOUND_FILES[CKdFairy::NR_SOUNDS] = {"Gri5fx11.wav", "Magiev12.wav", "IdleFee1.wav",
                                                          "Bonus2.wav",   "Bonus3.wav",   "Magiev17.wav"};

bool IsLowEndPC()
{
    return CZephApplication::Instance()->GetIsLowEndPC().GetInt() != 0;
}

// The trail belongs to no sub level yet; DoOnSubLevelChange takes it into one and out again.
std::unique_ptr<CZephEffectTexturedTrail> NewTrail()
{
    auto trail = std::make_unique<CZephEffectTexturedTrail>("FairyTrail");
    trail->SetBitmap(KdLoadEffectBitmap("PTrail.bmp", "PTrail_a.bmp"));
    trail->m_Color = KD_SHOW_LIGHT_COLOUR;
    trail->m_Alpha = 100.0f;
    trail->SetHalfWidth(0.96f);
    trail->m_SegmentLength = 1.6f;
    trail->m_FadeTime = 800;
    return trail;
}
} // namespace

// The record's Enabled value only sets the flag. Start is not called here, so the flight waits for
// it, for instance through the "enable" command.
CZephGO* CKdFairy::CreateFromEntity(const KdFairyRecord* a_Entity)
{
    WEXASSERT(a_Entity != nullptr);
    auto* fairy = new CKdFairy(MakeObjectName(a_Entity->Name, "Fairy"), a_Entity);
    fairy->SetWexName(ZephEntityText(a_Entity->Name));
    fairy->SetGroupName(ZephEntityText(a_Entity->GroupName));
    fairy->SetEnabled(a_Entity->Enabled != 0);
    return fairy;
}

// The record loses its const because SetupPath writes the limited path count back into it. Bitmaps
// and sound slots are made on every PC; what follows the low-end test is left out on a weak one.
CKdFairy::CKdFairy(const std::string& a_Name, const KdFairyRecord* a_Entity)
    : CZephGO(a_Name), m_Entity(const_cast<KdFairyRecord*>(a_Entity)),
      m_LowEnd(IsLowEndPC()), m_Bitmaps{KdLoadEffectBitmap("fleuri.bmp", "fleuri_a.bmp"),
                                        KdLoadEffectBitmap("fleurL8.bmp", "fleurL8_A.bmp"),
                                        KdLoadEffectBitmap("fleurL7.bmp", "fleurL7_a.bmp"),
                                        KdLoadEffectBitmap("star.bmp", "star_a.bmp")},
      m_Sounds{CKdSoundSlot(SOUND_FILES[0]), CKdSoundSlot(SOUND_FILES[1]), CKdSoundSlot(SOUND_FILES[2]),
               CKdSoundSlot(SOUND_FILES[3]), CKdSoundSlot(SOUND_FILES[4]), CKdSoundSlot(SOUND_FILES[5])}
{
    m_Quads.fill(KdUnitQuad);
    // From here on a low-end PC has no light and null trails, which the other methods have to
    // allow for.
    if (m_LowEnd)
        return;
    m_Body.SetOwner(this);
    for (CKdParticle& spark : m_Sparks)
        spark.SetOwner(this);
    for (CKdParticle& orbiter : m_Orbiters)
        orbiter.SetOwner(this);
    // AddChild is given the address of this field, so it must not already refer to another child.
    WEXASSERT(m_DynamicLight==0);
    AddChild(KdNewShowLight("Fairylight"), &m_DynamicLight);
    for (std::unique_ptr<CZephEffectTexturedTrail>& trail : m_Trails)
        trail = NewTrail();
}

CKdFairy::~CKdFairy()
{
    KdReleaseChild(m_DynamicLight);
}

// The static cast relies on the constructor putting a light from KdNewShowLight into the field.
// Null stays null, as on a low-end PC, so callers test the result.
CZephLight* CKdFairy::GetLight() const
{
    return static_cast<CZephLight*>(m_DynamicLight);
}

int CKdFairy::CountLivingSparks() const
{
    return static_cast<int>(
        std::count_if(m_Sparks.begin(), m_Sparks.end(), [](const CKdParticle& a_P) { return a_P.m_Alive; }));
}

// The body's path: the points of the record's path entities in order, as many as the
// record's count asks for; fewer than one point is no path.
void CKdFairy::SetupPath()
{
    // Limited in the record itself, so later readers of the count see the limited value too.
    m_Entity->PathCount = std::min(m_Entity->PathCount, static_cast<int32_t>(KdFairyRecord::MAX_PATH));
    int collected = 0;
    // Null entries are skipped and the rest close up: A, null, C is stored as A, C.
    for (const kyVec3d* point : m_Entity->Path)
        if (point != nullptr)
            m_PathPoints[static_cast<size_t>(collected++)] = *point;
    // The smaller number counts: with A and C collected, a PathCount of 3 gives 2 points and a
    // PathCount of 1 gives only A. A negative count ends up as no path.
    const int count = std::min(static_cast<int>(m_Entity->PathCount), collected);
    if (count < 1)
        m_Body.SetPath(nullptr, 0);
    else
        m_Body.SetPath(m_PathPoints.data(), count);
}

// Runs at each entry into a sub level and prepares the particles without launching them; that is
// left to Start. The body comes before the low-end test because it flies on every PC.
void CKdFairy::Setup()
{
    const kyVec3d& o = m_Entity->Origin;
    const float flight = m_Entity->FlightTime;
    m_Body.Init(o.X, o.Y, o.Z, 0.0f, 0.0f, 0.0f, flight, 0.0f, nullptr, 10, CKdParticle::PM_PATH, 0.0f, FALL,
                0.0f, 100.0f, 100.0f, 0.0f, 0.0f, false, 20.0f, 20.0f, 20.0f, false, false, flight, 30.0f,
                30.0f, 5.0f, 2, 20.0f, 20.0f, 20.0f, 1.5f, 1.5f, 0.0f, 1.0f);
    SetupPath();
    if (m_LowEnd)
        return;
    for (CKdParticle& spark : m_Sparks)
        spark.Init(o.X, o.Y, o.Z, 0.0f, 0.0f, 0.0f, SPARK_LIFE, 0.0f, nullptr, 0, CKdParticle::PM_PHYSICS,
                   0.0f, FALL, 0.0f, 100.0f, 0.0f, SPARK_FADE, SPARK_HOLD, false, SPARK_SIZE, SPARK_SIZE,
                   SPARK_SIZE, true, true, flight, 30.0f, 30.0f, 5.0f, 2, 20.0f, 20.0f, 20.0f, 1.5f, 1.5f,
                   0.0f, 1.0f);
    for (size_t i = 0; i < m_Orbiters.size(); ++i)
    {
        // Sets the orbiters apart from each other: index 0 gets 0, index 1 gets 0.7, index 2 gets
        // 1.4. The value goes into three of the last four arguments, where the sparks all share
        // the same numbers.
        const float a = ORBIT_STEP * static_cast<float>(i);
        m_Orbiters[i].Init(o.X, o.Y, o.Z, 0.0f, 0.0f, 0.0f, flight, 0.0f, nullptr, 0, CKdParticle::PM_ORBIT,
                           0.0f, FALL, 0.0f, 100.0f, 0.0f, SPARK_FADE, SPARK_HOLD, false, SPARK_SIZE,
                           SPARK_SIZE, SPARK_SIZE, true, true, flight, 30.0f, 30.0f, 5.0f, 2, 20.0f, 20.0f,
                           20.0f, a, a, 0.0f, a);
    }
}

// Begins the flight at the record's origin. It expects Setup to have run, since it launches the
// particles prepared there.
void CKdFairy::Start()
{
    // A repeated "enable" gets no further than this while m_Started is set, so the flight is not
    // begun anew.
    if (m_Started)
        return;
    m_Started = true;
    // Set before the orbiters are launched, because their path is this very field.
    m_FairyPosition = m_Entity->Origin;
    m_Body.m_Position = m_Entity->Origin;
    m_Body.Launch();
    m_EmitTimer = CZephLifeTime(EMIT_INTERVAL);
    m_EmitTimer2 = CZephLifeTime(EMIT_INTERVAL2);
    m_Spin = 0.0f;
    if (!m_LowEnd)
    {
        for (CKdParticle& orbiter : m_Orbiters)
        {
            // A path of one point, given as the address of m_FairyPosition, a member that lives as
            // long as the fairy.
            orbiter.SetPath(&m_FairyPosition, 1);
            orbiter.Launch();
        }
        // A negative flight time counts as 0 for the light.
        if (CZephLight* light = GetLight())
            KdLightShow(*light, m_Entity->Origin, KdShowMs(std::max(m_Entity->FlightTime, 0.0f)));
        m_TrailsOn = true;
    }
    // Outside the low-end branch, so both sounds are started on every PC.
    PlayOnce(0);
    PlayLoop(2);
}

void CKdFairy::PlayOnce(int a_Slot)
{
    m_Sounds[static_cast<size_t>(a_Slot)].Play(false, 1.0f, 0.0f);
}

void CKdFairy::PlayLoop(int a_Slot)
{
    m_Sounds[static_cast<size_t>(a_Slot)].Play(true, 0.4f, 1.0f);
}

// Command names ignore case, and true means handled. Commands other than these two go to the base
// class.
bool CKdFairy::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    if (crt::stricmp(a_Command.c_str(), "enable") == 0)
    {
        SetEnabled(true);
        Start();
        return true;
    }
    if (crt::stricmp(a_Command.c_str(), "disable") == 0)
    {
        // This branch leaves m_Started as it is, so a later "enable" continues instead of starting
        // over.
        SetEnabled(false);
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

// Serves both directions: with a null a_New the fairy is leaving and only the trails are taken
// out; otherwise bitmaps, sounds, particles, light and trails are made ready for the new sub
// level.
void CKdFairy::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    // The trails leave with the fairy, so that none is deleted inside a sub level.
    for (std::unique_ptr<CZephEffectTexturedTrail>& trail : m_Trails)
        if (trail && trail->GetSubLevel().IsNotNull())
            trail->DoOnSubLevelChange(trail->GetSubLevel(), OwnerPointer());
    if (a_New.IsNull())
        return;
    for (const CWexRCPointer<CZephBitmap>& bitmap : m_Bitmaps)
        KdAddEffectBitmap(a_New, bitmap);
    for (CKdSoundSlot& sound : m_Sounds)
        sound.Load();
    Setup();
    // This return also protects the last loop, which calls the trails without a test although they
    // are null on a low-end PC.
    if (m_LowEnd)
        return;
    if (CZephLight* light = GetLight())
    {
        // Tested first so that a light already in a sub level is not added a second time.
        if (!light->TestSubLevel())
            a_New->AddGameObject(light);
        light->SetEnabled(true);
    }
    // The old sub level is null here because the first loop has already taken the trails out of
    // theirs.
    for (std::unique_ptr<CZephEffectTexturedTrail>& trail : m_Trails)
        trail->DoOnSubLevelChange(OwnerPointer(), a_New);
}
