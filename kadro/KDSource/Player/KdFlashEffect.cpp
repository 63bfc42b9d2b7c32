/*
 * Plays a burst of triangular rays that swells, shrinks and then disables itself. Start resets the
 * run, called by the factory for an enabled entity or by the "enable" command. Each frame call
 * advances spin, alpha and growth, and BuildRays turns them into world vertices that rendering
 * hands over for one frame. The constructor writes the texture coordinates and colours once, so
 * later frames change only positions and alpha. The entity record is kept by pointer and read
 * again by Start, so it must outlive the flash.
 */
#include "KdFlashEffect.h"

#include "KdEffectBitmap.h"
#include "KdVectorHelpers.h"

#include "crt/Compare.h"
#include "WexAssert.h"
#include "WexUtils.h"
#include "ZephEngine.h"
#include "ZephModel.h"

#include "Engine/kyXForm3d.h"
#include "World/kyWorld.h"

#include <algorithm>

const CEntityName ENTITY_FLASH_EFFECT("FlashEffect");

namespace
{
// A tenth of a full turn, 36 degrees.
constexpr float RAY_ANGLE = 0.62831855f;
constexpr float QUARTER_TURN = 1.5707964f;
constexpr float PI = 3.1415927f;
constexpr float MAX_SPIN_SPEED = 12.0f;
constexpr float ALPHA_FALL = 160.0f;
constexpr float INNER_ALPHA = 180.0f;
constexpr float EVEN_RAY_SHARE = 0.65f;

// The ray in ray space: x, y, z, u, v of each vertex.
constexpr float RAY_TEMPLATE[3][5] = {
    {-0.5f, 2.5f, 0.0f, 1.0f, 1.0f}, {0.5f, 1.5f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}};

kyXForm3d Rotation(void (*a_Set)(kyXForm3d*, float), float a_Radians)
{
    kyXForm3d rotation;
    a_Set(&rotation, a_Radians);
    return rotation;
}
} // namespace

CZephGO* CKdFlashEffect::CreateFromEntity(const KdFlashEffectRecord* a_Entity)
{
    WEXASSERT(a_Entity != nullptr);
    auto* flash = new CKdFlashEffect(MakeObjectName(a_Entity->Name, "FlashEffect"), a_Entity);
    flash->SetWexName(ZephEntityText(a_Entity->Name));
    flash->SetOwnerName(ZephEntityText(a_Entity->SecondName));
    // An entity that is not enabled still yields an object, which waits for the "enable" command.
    if (a_Entity->Enabled != 0)
        flash->Start();
    return flash;
}

CKdFlashEffect::CKdFlashEffect(const std::string& a_Name, const KdFlashEffectRecord* a_Entity)
    : CZephGO(a_Name), m_Entity(a_Entity), m_Bitmap(KdLoadEffectBitmap("kaboom2.bmp", "kaboom2_a.bmp"))
{
    for (Ray& ray : m_Rays)
        for (size_t vertex = 0; vertex < ray.size(); ++vertex)
        {
            // Vertex 2 is the ray's point at the flash's centre, a strong blue; the two outer
            // vertices are nearly white and start fully transparent.
            const bool inner = vertex == 2;
            ray[vertex] = {0.0f,
                           0.0f,
                           0.0f,
                           RAY_TEMPLATE[vertex][3],
                           RAY_TEMPLATE[vertex][4],
                           inner ? 10.0f : 245.0f,
                           inner ? 5.0f : 245.0f,
                           255.0f,
                           inner ? INNER_ALPHA : 0.0f};
        }
}

// There is no test for a flash already running, so a second "enable" starts it over with its full
// time.
void CKdFlashEffect::Start()
{
    m_Position = m_Entity->Origin;
    SetEnabled(true);
    m_LifeTimer = CZephLifeTime(FLASH_TIME);
    m_OuterAlpha = 255.0f;
    m_SpinAngle = 0.0f;
    m_SpinSpeed = 0.0f;
}

void CKdFlashEffect::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // The life timer is not looked at while the camera is far, so a flash that runs out meanwhile
    // stays enabled until the next frame near the camera.
    if (!GetEnabled() || !IsNearCamera())
        return;
    if (!m_LifeTimer.IsAlive(a_Now))
    {
        SetEnabled(false);
        return;
    }
    const float elapsed = static_cast<float>(a_Elapsed) * 0.001f;
    // The spin gains 12 radians a second each second: 6 after half a second, and the full 12 from
    // one second on.
    m_SpinSpeed = std::min(m_SpinSpeed + elapsed * MAX_SPIN_SPEED, MAX_SPIN_SPEED);
    m_SpinAngle += elapsed * m_SpinSpeed;
    m_OuterAlpha -= elapsed * ALPHA_FALL;
    // The outer alpha runs as a sawtooth. Start's 255 drops to, say, 252, still above 180, and
    // becomes 0; the next frame takes it below 0 and it jumps to 180. From there it falls by 160 a
    // second, about 1.1 seconds to the next jump.
    if (m_OuterAlpha > INNER_ALPHA)
        m_OuterAlpha = 0.0f;
    if (m_OuterAlpha < 0.0f)
        m_OuterAlpha = INNER_ALPHA;
    const float rest = 1.0f - m_LifeTimer.GetFraction();
    // Growth rises and falls evenly: 0.25 after a quarter of the time, 0.5 at the middle, and 0.25
    // again after three quarters.
    BuildRays(rest <= 0.5f ? rest : m_LifeTimer.GetFraction());
}

void CKdFlashEffect::BuildRays(float a_Growth)
{
    kyVec3d view;
    const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    kyVec3d_Subtract(&m_Position, &camera, &view);
    const float yaw = WexGetAngleXZ(view);
    // A camera exactly at the flash sees it level.
    float pitch = KdGetPitch(view);
    if (yaw > -PI && yaw < 0.0f)
        pitch = -pitch;
    kyXForm3d facing;
    const kyXForm3d tilt = Rotation(kyXForm3d_SetXRotation, pitch);
    const kyXForm3d turn = Rotation(kyXForm3d_SetYRotation, yaw - QUARTER_TURN);
    // The facing is the same for each ray, so it is built once before the loop. Matrix products
    // depend on their order, so the operands here and in the loop must not be swapped.
    kyXForm3d_Multiply(&tilt, &turn, &facing);
    for (int index = 0; index < NR_RAYS; ++index)
    {
        const bool odd = index % 2 == 1;
        // Only odd rays turn with the spin. At a spin of 0.5, ray 3 stands at 1.885 + 0.5 = 2.385
        // radians while ray 2 stays at 1.257. The still, even rays are also shorter, at 0.65 of
        // the size.
        const float angle = static_cast<float>(index) * RAY_ANGLE + (odd ? m_SpinAngle : 0.0f);
        const float scale = a_Growth * RAY_SCALE * (odd ? 1.0f : EVEN_RAY_SHARE);
        // The template is flat, with z = 0 throughout, so turning about z fans the rays out within
        // their own plane.
        const kyXForm3d spin = Rotation(kyXForm3d_SetZRotation, angle);
        kyXForm3d orientation;
        kyXForm3d_Multiply(&facing, &spin, &orientation);
        Ray& ray = m_Rays[static_cast<size_t>(index)];
        for (size_t vertex = 0; vertex < ray.size(); ++vertex)
        {
            const kyVec3d local = {RAY_TEMPLATE[vertex][0] * scale, RAY_TEMPLATE[vertex][1] * scale,
                                   RAY_TEMPLATE[vertex][2] * scale};
            kyVec3d turned;
            // Only the rotation is applied here; the flash's position is added by hand below. The
            // template's point at zero therefore lands exactly on m_Position for each ray.
            kyXForm3d_Rotate(&orientation, &local, &turned);
            ray[vertex].X = m_Position.X + turned.X;
            ray[vertex].Y = m_Position.Y + turned.Y;
            ray[vertex].Z = m_Position.Z + turned.Z;
            ray[vertex].A = vertex == 2 ? INNER_ALPHA : m_OuterAlpha;
        }
    }
}

void CKdFlashEffect::DoOnRender()
{
    // The same test as in the frame call, so rays that are no longer being rebuilt are not drawn.
    if (!GetEnabled() || !IsNearCamera())
        return;
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    for (const Ray& ray : m_Rays)
        kyWorld_AddOneFramePoly(world, ray.data(), static_cast<int>(ray.size()), m_Bitmap->GetKyrrexBitmap(),
                                0, 1, 0.0f);
}

bool CKdFlashEffect::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    // Case is ignored, so "Enable" works too; the base class answers for other commands.
    if (crt::stricmp(a_Command.c_str(), "enable") == 0)
    {
        Start();
        return true;
    }
    if (crt::stricmp(a_Command.c_str(), "disable") == 0)
    {
        SetEnabled(false);
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CKdFlashEffect::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    // Nothing is undone on leaving; the flash keeps its bitmap for the next sub level.
    if (a_New.IsNotNull())
        KdAddEffectBitmap(a_New, m_Bitmap);
}
