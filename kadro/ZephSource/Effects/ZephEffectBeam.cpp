/*
 * Runs a beam between two points that reacts when the player crosses it. The frame call tests the
 * line, and a crossing plays a sound and deals damage by elapsed time. Except for type 3 it also
 * triggers, at once or after a delay during which the line is not tested. A trigger destroys a
 * named actor for type 1 or fires a script event when a command is set. Rendering draws one quad
 * turned towards the camera, using the texture coordinates the frame call has moved.
 */
#include "ZephEffectBeam.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "ZephActor.h"
#include "ZephBitmap.h"
#include "ZephClock.h"
#include "ZephCollision.h"
#include "ZephEffectBitmap.h"
#include "ZephEffectCamera.h"
#include "ZephEffectQuery.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephSeconds.h"
#include "ZephSoundSystem.h"

#include <algorithm>
#include <cmath>

const CEntityName ENTITY_EFFECT_BEAM("EffectBeamEntity");

namespace
{
constexpr const char* MODULE_WHERE = "CZephEffectBeam::CZephEffectBeam()";

// The values of types 1 to 3; type 0 takes its own from the entity.
struct SBeamType
{
    kyRGBA m_Color;
    float m_Width;
    float m_DamagePerSecond;
    int m_TriggerDelay;
    // The first sound plays when the beam is crossed; the second is the idle sound, which only
    // type 3 starts.
    const char* m_FirstSound;
    const char* m_SecondSound;
};

// Indexed directly by the beam type; row 0 is an empty place holder, as that type reads its
// record.
const SBeamType MODULE_TYPES[4] = {
    {},
    {{255.0f, 0.0f, 0.0f, 63.0f}, 2.0f, 0.0f, 1000, "pickupweaponpart.wav", ""},
    {{0.0f, 255.0f, 255.0f, 63.0f}, 2.0f, 0.0f, 1000, "pickupweaponpart.wav", ""},
    {{0.0f, 255.0f, 0.0f, 91.0f}, 4.0f, CZephGO::DESTROY_DAMAGE, 0, "Spark5.wav", "loopbzzt.wav"},
};

std::string MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}

bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}

bool MODULE_SoundPlayable()
{
    const CZephSoundSystem* sound = CZephEngine::Instance()->GetSoundSystem();
    return CZephSoundSystem::IsSoundAllowed() && sound != nullptr && sound->IsInitialized();
}
} // namespace

CZephGO* CZephEffectBeam::CreateFromEntity(SZephEffectBeamEntity* a_Entity)
{
    WEXASSERT(a_Entity != nullptr);
    auto* result = new CZephEffectBeam(MakeObjectName(a_Entity->m_Name, "EffectBeam"), a_Entity);
    result->SetWexName(MODULE_Text(a_Entity->m_Name));
    result->SetGroupName(MODULE_Text(a_Entity->m_Group));
    result->SetEnabled(a_Entity->m_Enabled != 0);
    return result;
}

CZephEffectBeam::CZephEffectBeam(const std::string& a_Name, SZephEffectBeamEntity* a_Entity)
    : CZephGO(a_Name), m_Entity(a_Entity)
{
    m_StickToWall = a_Entity->m_StickToWall != 0;
    m_OnceOnly = a_Entity->m_OnceOnly != 0;
    m_Start = a_Entity->m_Start;
    // A missing end is no error here: the flag notes that an end point has to be found, and m_End
    // keeps its initial value.
    m_FindEndPoint = a_Entity->m_End == nullptr;
    if (!m_FindEndPoint)
        m_End = *a_Entity->m_End;
    if (a_Entity->m_Type < 0 || a_Entity->m_Type > 3)
    {
        ReportError(WexFormat("%s : Invalid Type value", MODULE_WHERE));
        // The type must be in range before it indexes MODULE_TYPES. A bad one becomes 0 in the
        // record too, so the record's own values are then checked and used.
        a_Entity->m_Type = 0;
    }
    m_Type = a_Entity->m_Type;
    if (m_Type == 0)
        CheckEntityValues(*a_Entity);
    else
    {
        const SBeamType& type = MODULE_TYPES[m_Type];
        m_Color = type.m_Color;
        m_Width = type.m_Width;
        m_DamagePerSecond = type.m_DamagePerSecond;
        m_TriggerDelay = type.m_TriggerDelay;
        m_FirstSound = type.m_FirstSound;
        m_SecondSound = type.m_SecondSound;
        m_FastWobble = m_Type != 3;
        m_SlowWobble = m_Type == 3;
    }
    // The other types keep an empty command, and Trigger fires no script event without one.
    if (m_Type == 0 || m_Type == 2)
        m_Command = MODULE_Text(a_Entity->m_Command);
    // Must follow the assignment of both sound names, because preloading reads them and clears
    // those that fail.
    if (MODULE_SoundPlayable())
        PreloadSounds();
    else
        ReportError("Soundsystem not available");
    m_Bitmap = ZephEffectBitmap("beam.bmp", "beam_a.bmp");
    const float corners[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (int i = 0; i < 4; ++i)
    {
        m_Vertices[i].U = corners[i][0];
        m_Vertices[i].V = corners[i][1];
    }
}

CZephEffectBeam::~CZephEffectBeam() = default;

// Each bad value is reported and corrected in the record first; the members are copied from the
// record afterwards and so receive the corrected values.
void CZephEffectBeam::CheckEntityValues(SZephEffectBeamEntity& a_Entity)
{
    if (a_Entity.m_DamagePerSecond < 0.0f)
    {
        ReportError(WexFormat("%s : Invalid DamagePerSecond value", MODULE_WHERE));
        a_Entity.m_DamagePerSecond = 10.0f;
    }
    // Written as a negation so that NaN, for which every comparison is false, is rejected along
    // with zero and negative widths.
    if (!(a_Entity.m_Width > 0.0f))
    {
        ReportError(WexFormat("%s : Invalid Width value", MODULE_WHERE));
        a_Entity.m_Width = 1.0f;
    }
    if (a_Entity.m_ColorAlpha < 0 || a_Entity.m_ColorAlpha > 255)
    {
        ReportError(WexFormat("%s : Invalid ColorAlpha value", MODULE_WHERE));
        a_Entity.m_ColorAlpha = std::clamp(a_Entity.m_ColorAlpha, 0, 255);
    }
    if (!ZephIsSeconds(a_Entity.m_TriggerDelay))
    {
        ReportError(WexFormat("%s : Invalid TriggerDelay value", MODULE_WHERE));
        a_Entity.m_TriggerDelay = static_cast<float>(ZephClampSeconds(a_Entity.m_TriggerDelay));
    }
    m_DamagePerSecond = a_Entity.m_DamagePerSecond;
    m_Width = a_Entity.m_Width;
    m_Color = {a_Entity.m_Color.R, a_Entity.m_Color.G, a_Entity.m_Color.B,
               static_cast<float>(a_Entity.m_ColorAlpha)};
    // Kept in milliseconds to match the elapsed times summed in m_Waited; 1.5 seconds becomes
    // 1500.
    m_TriggerDelay = ZephSecondsToMilliseconds(a_Entity.m_TriggerDelay);
    m_FirstSound = MODULE_Text(a_Entity.m_FirstSound);
    m_SecondSound = MODULE_Text(a_Entity.m_SecondSound);
}

void CZephEffectBeam::PreloadSounds()
{
    CZephSoundSystem* sound = CZephEngine::Instance()->GetSoundSystem();
    WEXASSERT(sound->IsInitialized());
    // Takes the name by reference and empties it on failure, which later makes the play methods
    // skip that sound. A name that is not a bare file name never reaches the manager and ends in
    // the same report.
    const auto preload = [&](std::string& a_Name) -> CWexRCPointer<CZephSoundDef>
    {
        if (a_Name.empty())
            return {};
        CWexRCPointer<CZephSoundDef> definition;
        if (ZephIsBareFileName(a_Name))
            definition = sound->GetSoundDefMgr().GetOrCreateSoundDef(a_Name);
        if (definition.IsNull())
        {
            ReportError(WexFormat("Cannot preload sound '%s'", a_Name.c_str()));
            a_Name.clear();
        }
        return definition;
    };
    m_FirstSoundDef = preload(m_FirstSound);
    m_SecondSoundDef = preload(m_SecondSound);
}

bool CZephEffectBeam::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    if (MODULE_Is(a_Command, "enable"))
    {
        SetEnabled(true);
        // Raised again so that a type 3 beam restarts the idle sound that "disable" stopped.
        m_FirstFrame = true;
        return true;
    }
    if (MODULE_Is(a_Command, "disable"))
    {
        StopSounds();
        SetEnabled(false);
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CZephEffectBeam::StopSounds()
{
    // Loops over the addresses of the handles, so that the members themselves are released and not
    // copies.
    for (SoundPointer* sound : {&m_IdleSoundHandle, &m_TriggerSound})
    {
        if (sound->IsNotNull())
            (*sound)->Stop();
        *sound = nullptr;
    }
}

void CZephEffectBeam::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    if (m_FirstFrame && m_Type == 3)
    {
        if (MODULE_SoundPlayable())
            StartIdleSound();
        // Cleared even when sound is unavailable, so the idle sound is tried once per enabling and
        // not every frame.
        m_FirstFrame = false;
    }
    if (m_Waiting)
    {
        m_Waited += a_Elapsed;
        // With a delay of 1000 and frames of 40 ms, the trigger comes in the 25th waiting frame.
        // The line is tested again from the frame after.
        if (m_Waited >= m_TriggerDelay)
        {
            Trigger();
            m_Waiting = false;
            m_Waited = 0;
        }
    }
    else
    {
        CZephCollision query(GetSubLevel());
        ZephQueryPlayerOnly(query);
        if (query.Test(m_Start, m_End))
            OnBeamBroken(a_Elapsed, ZephQueryCrossing(query));
    }
    AnimateTexture(a_Elapsed);
}

void CZephEffectBeam::OnBeamBroken(int a_Elapsed, const kyVec3d& a_Point)
{
    // m_Broken is set at the end of the first crossing, so a once-only beam ignores later ones,
    // sound and damage included.
    if (m_OnceOnly && m_Broken)
        return;
    PlayTriggerSound();
    const float seconds = CZephClock::ToSeconds(a_Elapsed);
    CZephGO* player = GetSubLevel()->GetPlayer();
    WEXASSERT(player);
    // Damage is scaled to the frame: 10 per second over a 50 ms frame gives 0.5. A beam with a
    // delay deals it only in the frame that starts each wait.
    player->OnDamage(seconds * m_DamagePerSecond, this, &a_Point);
    if (m_Type != 3)
    {
        // Without a delay, the trigger repeats in each frame in which the player stays in the
        // beam.
        if (m_TriggerDelay == 0)
            Trigger();
        else
        {
            m_Waiting = true;
            m_Waited = 0;
        }
    }
    m_Broken = true;
}

void CZephEffectBeam::Trigger()
{
    if (!m_ActorName.empty())
    {
        auto* actor = dynamic_cast<CZephActor*>(GetSubLevel()->FindGameObject(m_ActorName));
        // A type 1 beam that finds its actor stops here and fires no script event; other types go
        // on to the command.
        if (actor != nullptr && m_Type == 1)
        {
            actor->OnDestroy(this, nullptr);
            return;
        }
    }
    if (!m_Command.empty())
        FireScriptEvent("CommandOnEnter");
}

void CZephEffectBeam::PlayTriggerSound()
{
    if (m_FirstSound.empty() || !MODULE_SoundPlayable())
        return;
    m_TriggerSound = CZephEngine::Instance()->GetSoundSystem()->PlaySoundByName(m_FirstSound, m_SoundPosition,
                                                                                false, true);
}

void CZephEffectBeam::StartIdleSound()
{
    // An idle sound still playing is left alone, so enabling an enabled beam does not start a
    // second one.
    if (m_SecondSound.empty() || (m_IdleSoundHandle.IsNotNull() && m_IdleSoundHandle->IsPlaying()))
        return;
    m_IdleSoundHandle = CZephEngine::Instance()->GetSoundSystem()->PlaySoundByName(
        m_SecondSound, m_SoundPosition, true, true);
    // A sound whose file failed to load gives no handle to turn down.
    if (m_IdleSoundHandle.IsNotNull())
        m_IdleSoundHandle->SetVolume(0.4f);
}

void CZephEffectBeam::AnimateTexture(int a_Elapsed)
{
    m_TexturePhase += a_Elapsed;
    if (m_TexturePhase >= 1000)
        m_TexturePhase -= 1000;
    const float phase = static_cast<float>(m_TexturePhase);
    float f = 0.0f;
    float g = 0.0f;
    // One swing per 1000 ms, with f between 0 and 0.1. At phase 250 the sine is 1, so V runs from
    // 0.1 to 0.9.
    if (m_SlowWobble)
        f = g = (std::sin(phase * 0.0062831854f) + 1.0f) * 0.05f;
    else if (m_FastWobble)
    {
        // Ten and fifteen swings per 1000 ms for the two ends, each between 0 and 0.05. Both are
        // whole numbers, so nothing jumps when the phase wraps.
        f = (std::sin(phase * 0.06283186f) + 1.0f) * 0.025f;
        g = (std::sin(phase * 0.09424778f) + 1.0f) * 0.025f;
    }
    const float uv[4][2] = {{0.0f, f}, {0.0f, 1.0f - f}, {1.0f, 1.0f - g}, {1.0f, g}};
    for (int i = 0; i < 4; ++i)
    {
        m_Vertices[i].U = uv[i][0];
        m_Vertices[i].V = uv[i][1];
    }
}

void CZephEffectBeam::DoOnRender()
{
    const kyVec3d& camera = ZephEffectCameraXForm().Translation;
    kyVec3d d, p, a, q, side;
    kyVec3d_Subtract(&m_End, &m_Start, &d);
    kyVec3d_Subtract(&camera, &m_Start, &p);
    // Only directions matter here, as the vectors are normalised below. The cross product gives a
    // side vector at right angles to both the beam and the line to the camera, so the quad shows
    // its broad face from any side.
    kyVec3d_Scale(&d, kyVec3d_DotProduct(&p, &d), &a);
    kyVec3d_Subtract(&a, &p, &q);
    kyVec3d_Normalize(&a);
    kyVec3d_Normalize(&q);
    kyVec3d_CrossProduct(&a, &q, &side);
    kyVec3d_Normalize(&side);
    // Half the width to each side of the line: a width of 2 moves the corners 1 unit either way.
    kyVec3d_Scale(&side, m_Width * 0.5f, &side);
    const kyVec3d* ends[4] = {&m_End, &m_End, &m_Start, &m_Start};
    const float signs[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    for (int i = 0; i < 4; ++i)
    {
        kyVec3d corner;
        kyVec3d_AddScaled(ends[i], signs[i], &side, &corner);
        kyLVertex& v = m_Vertices[i];
        // U and V are passed through from the vertex itself, since AnimateTexture owns them.
        v = {corner.X, corner.Y, corner.Z, v.U, v.V, m_Color.R, m_Color.G, m_Color.B, m_Color.A};
    }
    // Without its bitmap the beam is still drawn, as a plain polygon in the vertex colours.
    kyBitmap* bitmap = m_Bitmap.IsNotNull() ? m_Bitmap->GetKyrrexBitmap() : nullptr;
    kyWorld_AddOneFramePoly(GetSubLevel()->GetKyrrexWorld(), m_Vertices.data(), 4, bitmap,
                            bitmap ? KY_USERPOLY_TEXTURED : KY_USERPOLY_GOURAUD, KY_USERPOLY_SORTED, 1.0f);
}
