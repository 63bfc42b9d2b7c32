// The player's movement step in its four move states, the collision response beneath
// it and the overlap checks after it.
#include "ZephPlayer.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephActor.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephEngineObjects.h"
#include "ZephModel.h"
#include "ZephPlayerConstants.h"
#include "ZephPlayerInput.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The size of the plane array in MoveAndSlide; the assertion there must keep the same limit.
constexpr int MODULE_MAX_HIT_PLANES = 3;
// Sweeps run this far past their end; a hit closer than this to the probe is no hit.
constexpr float MODULE_PROBE_DISTANCE = 0.2f;
// A surface counts as floor up to a slope of about 45 degrees, whose normal has a y of roughly
// 0.7.
constexpr float MODULE_FLOOR_NORMAL_Y = 0.7f;
constexpr int32_t MODULE_SOLID = 1;

bool IsZero(const kyVec3d& a_V)
{
    return a_V.X == 0.0f && a_V.Y == 0.0f && a_V.Z == 0.0f;
}

kyVec3d Scaled(const kyVec3d& a_V, float a_Scale)
{
    kyVec3d result;
    kyVec3d_Scale(&a_V, a_Scale, &result);
    return result;
}

// Removes the part of a_V along the unit vector a_K.
void RemoveAlong(kyVec3d& a_V, const kyVec3d& a_K)
{
    kyVec3d_AddScaled(&a_V, -kyVec3d_DotProduct(&a_V, &a_K), &a_K, &a_V);
}

// Contents callbacks: skip what the context list holds already, take the rest.
bool ZephPlayerActorCallBack(kyWorld_Model* /*a_Model*/, kyActor* a_Actor, void* a_Context)
{
    WEXASSERT(a_Context != 0);
    const auto& found = *static_cast<std::vector<kyActor*>*>(a_Context);
    // False makes the query pass over an actor that is already in the list. Without this the loop
    // in CheckInsideActors would be given the same actor again and never end.
    return std::find(found.begin(), found.end(), a_Actor) == found.end();
}

bool ZephPlayerModelCallBack(kyWorld_Model* a_Model, kyActor* /*a_Actor*/, void* a_Context)
{
    WEXASSERT(a_Context != 0);
    const auto& found = *static_cast<std::vector<kyWorld_Model*>*>(a_Context);
    return std::find(found.begin(), found.end(), a_Model) == found.end();
}

// Whether a_Y lies above a_From by more than the step margin: less is the collision's
// stand-off above a floor that the box was touching already, not a step.
bool IsRise(float a_Y, float a_From)
{
    return a_Y > a_From + ZephGetStepMargin();
}

// How much of an air step's movement went straight down or up: 1 without planes hit, else
// |y| of the step's direction. A landing hurts by this share of its speed.
float ImpactFactor(const CZephPlayer::SSlideResult& a_Slide, const kyVec3d& a_From, const kyVec3d& a_To)
{
    if (a_Slide.Planes == 0)
        return 1.0f;
    kyVec3d movement;
    kyVec3d_Subtract(&a_To, &a_From, &movement);
    if (kyVec3d_Length(&movement) == 0.0f)
        return 1.0f;
    // A movement of (3, -4, 0) has the length 5 and gives 0.8.
    kyVec3d_Normalize(&movement);
    return std::fabs(movement.Y);
}

void TraceMove(const char* a_Text)
{
    if (ZephIsPlayerPositionTraced())
        WexTrace("%s", a_Text);
}

void TraceCollision(const char* a_Text)
{
    if (ZephIsPlayerCollisionTraced())
        WexTrace("%s", a_Text);
}
} // namespace

float ZephGetStepMargin()
{
    // One centimetre in world units.
    return 0.01f * CZephApplication::Instance()->GetGeneralWorldScale();
}

const char* ZephGetMoveStateText(int a_MoveState)
{
    switch (a_MoveState)
    {
    case PMS_WALKING:
        return "player is WALKING";
    case PMS_STEPPING_UP:
        return "player is STEPPING UP";
    case PMS_JUMPING:
        return "player is JUMPING";
    case PMS_DEBUG:
        return "player is in DEBUG mode";
    default:
        return "player is in unknown move state";
    }
}

void CZephPlayer::TraceState(const char* a_Title, const kyVec3d& a_Position, const kyVec3d& a_Direction) const
{
    if (!ZephIsPlayerPositionTraced())
        return;
    WexTrace("%s", a_Title);
    ZephTraceVec3(a_Position, "userPos");
    ZephTraceVec3(a_Direction, "userDir");
    WexTrace("%s", ZephGetMoveStateText(m_MoveState));
}

// Picks the state first, then runs the one handler that belongs to it. A state that a handler sets
// takes effect on the next call. The overlap checks at the end tell the touched objects but do not
// move the result.
kyVec3d CZephPlayer::DoMove(const kyVec3d& a_Position, const kyVec3d& a_Velocity, float a_Dt)
{
    if (!CZephEngine::Instance()->GetCollisionEnabled())
        m_MoveState = PMS_DEBUG;
    // An upward push lifts the player off whatever it was doing: it replaces the air velocity, so
    // an earlier fall does not weaken it.
    if (m_Push.Y > 0.0f)
    {
        m_MoveState = PMS_JUMPING;
        m_AirVelocity = Scaled(m_Push, CZephApplication::Instance()->GetGeneralWorldScale());
    }
    TraceState("Player state before is:", a_Position, Scaled(a_Velocity, a_Dt));

    kyVec3d result;
    switch (m_MoveState)
    {
    case PMS_WALKING:
        result = DoMoveWalking(a_Position, a_Velocity, a_Dt);
        break;
    case PMS_STEPPING_UP:
        result = DoMoveSteppingUp(a_Position, a_Dt);
        break;
    case PMS_JUMPING:
        result = DoMoveJumping(a_Position, a_Velocity, a_Dt);
        break;
    case PMS_DEBUG:
        result = DoMoveDebug(a_Position, a_Velocity, a_Dt);
        break;
    default:
        WEXASSERT_MSG(false, "invalid PlayerMoveState");
        result = a_Position;
    }

    if (!CheckInsideActors(result))
        TraceCollision("Player was inside an actor that should have stopped him");
    if (!CheckInsideModels(result))
        TraceCollision("Player was inside a model that should have stopped him");
    TraceState("Player state after is:", result, Scaled(a_Velocity, a_Dt));
    return result;
}

// Slides along the ground and, if a wall was hit, looks for a step. When no floor turns up, a
// short downward probe decides between staying on the ground and falling. A jump is handled last,
// so it overrides the air velocity set for a fall.
kyVec3d CZephPlayer::DoMoveWalking(const kyVec3d& a_Position, const kyVec3d& a_Velocity, float a_Dt)
{
    const SZephPlayerConstants& constants = ZephGetPlayerConstants();
    // A downward speed, not an acceleration: it is multiplied by the time step once to give the
    // length of the probe for the floor.
    const kyVec3d gravity{0.0f, -constants.WalkOtherSpeed, 0.0f};
    // Leaving a moving model, the player goes on with its motion.
    const auto* floorModel = dynamic_cast<const CZephModel*>(m_FloorObject);
    const kyVec3d floorVelocity = floorModel ? floorModel->GetVelocity() : kyVec3d{0.0f, 0.0f, 0.0f};
    kyVec3d w = a_Position;
    kyVec3d d = Scaled(a_Velocity, a_Dt * DoGetGroundMoveFactor());
    // Walking never asks for upward movement; height is gained by sliding along slopes or by
    // steps.
    d.Y = std::min(d.Y, 0.0f);
    if (!IsZero(d))
    {
        TraceMove("player wants some movement");
        TraceMove("player is checking for a step...");
        const SSlideResult first = MoveAndSlide(3, w, d);
        if (first.Wall && TryStep(d, w))
            return w;
        TraceMove("player found no step");
        // The trial slide, and a TryStep that failed, have moved w. The real slide must start from
        // the untouched position.
        w = a_Position;
        const SSlideResult again = MoveAndSlide(3, w, d);
        // A slide that met a floor already proves that the player stands. On level ground nothing
        // may be hit, which is why the probe below follows before the player is said to fall.
        if (!again.Floor)
        {
            d = Scaled(gravity, a_Dt);
            if (!MoveAndSlide(1, w, d).Floor)
            {
                TraceMove("player can not stand on a plane");
                m_MoveState = PMS_JUMPING;
                // The fall starts with the walking speed, the probe's downward speed and the
                // motion of the floor, so that the player leaves an edge without a jerk.
                kyVec3d_Add(&a_Velocity, &gravity, &m_AirVelocity);
                kyVec3d_Add(&m_AirVelocity, &floorVelocity, &m_AirVelocity);
            }
        }
    }
    else
    {
        TraceMove("player does not want to move");
        d = Scaled(gravity, a_Dt);
        if (!MoveAndSlide(1, w, d).Floor)
        {
            TraceMove("player can not stand on any plane");
            m_MoveState = PMS_JUMPING;
            kyVec3d_Add(&gravity, &floorVelocity, &m_AirVelocity);
        }
    }
    if (m_PlayerInput->IsJumpPressed())
    {
        TraceMove("player wants to jump");
        // The jump speed replaces any vertical speed of the player, while its horizontal speed is
        // kept. The move itself starts on the next call, in DoMoveJumping.
        const kyVec3d jump{a_Velocity.X, m_JumpSpeed, a_Velocity.Z};
        kyVec3d_Add(&jump, &floorVelocity, &m_AirVelocity);
        m_MoveState = PMS_JUMPING;
    }
    return w;
}

// Tests a step in two passes: a box with a lowered top finds the height of the step, then the full
// box must fit along the same path. On success a_W is back where it came in and only the state has
// changed; DoMoveSteppingUp does the climbing. On failure a_W may be left moved, so the caller
// must reset it.
bool CZephPlayer::TryStep(const kyVec3d& a_Direction, kyVec3d& a_W)
{
    const float stepHeight = ZephGetPlayerConstants().StepHeight;
    const float margin = ZephGetStepMargin();
    m_StepDir = kyVec3d{a_Direction.X, 0.0f, a_Direction.Z};
    kyVec3d_Normalize(&m_StepDir);
    // Twice the margin is just enough to bring the box over the edge: at a world scale of 100 the
    // margin is 1 and the advance 2.
    m_StepDir = Scaled(m_StepDir, 2.0f * margin);

    const kyVec3d start = a_W;
    MoveAndSlide(1, a_W, m_StepUp);
    // The box is shared by the other sweeps, so the same amount must be added back before the
    // first return below.
    m_BoundingBox.AddMaxY(-stepHeight);
    MoveAndSlide(3, a_W, m_StepDir);
    const SSlideResult down = MoveAndSlide(1, a_W, m_StepDown);
    const kyVec3d top = a_W;
    m_BoundingBox.AddMaxY(stepHeight);
    if (!down.Floor || !IsRise(top.Y, start.Y))
        return false;

    // The margin keeps the raised box clear of the step's surface while it moves forward.
    m_StepTopY = top.Y + margin;
    a_W = start;
    // One plane on the way up, such as a low ceiling, is enough to refuse the step.
    if (MoveAndSlide(1, a_W, kyVec3d{0.0f, m_StepTopY - start.Y, 0.0f}).Planes != 0)
    {
        TraceMove("player does not take step because the path is not collision free");
        return false;
    }
    MoveAndSlide(3, a_W, m_StepDir);
    if (!MoveAndSlide(1, a_W, m_StepDown).Floor || !IsRise(a_W.Y, start.Y))
        return false;
    TraceMove("player found a step");
    a_W = start;
    m_MoveState = PMS_STEPPING_UP;
    return true;
}

// Raises the player at m_ForwardSpeed and ignores the wanted velocity meanwhile. At a speed of 300
// and 0.016 seconds a frame it gains 4.8, so a rise of 30 ends on the seventh frame.
kyVec3d CZephPlayer::DoMoveSteppingUp(const kyVec3d& a_Position, float a_Dt)
{
    kyVec3d w = a_Position;
    MoveAndSlide(1, w, kyVec3d{0.0f, m_ForwardSpeed * a_Dt, 0.0f});
    if (w.Y > m_StepTopY)
    {
        TraceMove("player is on top of the step");
        // Takes back the overshoot of the last frame, so that the move onto the step starts at the
        // height that TryStep tested.
        w.Y = m_StepTopY;
        MoveAndSlide(3, w, m_StepDir);
        MoveAndSlide(1, w, m_StepDown);
        m_MoveState = PMS_WALKING;
    }
    else
        TraceMove("player is still stepping up");
    return w;
}

// Moves by the wanted velocity and the air velocity together, looking for a step in the way before
// settling for a plain slide. The trial sweeps change the box and w, and both are put back before
// the real move.
kyVec3d CZephPlayer::DoMoveJumping(const kyVec3d& a_Position, const kyVec3d& a_Velocity, float a_Dt)
{
    const float margin = ZephGetStepMargin();
    float horizontalFactor = 1.0f;
    DoOnAirMove(m_AirVelocity, horizontalFactor);
    const float halfFall = ZephGetPlayerConstants().Gravitation * a_Dt * 0.5f;
    // Half of the fall is applied before the move and half after it, so the move uses the mean
    // speed. With gravity 10, a step of 0.1 and a speed of 5 it moves at 4.5 and ends at 4.
    m_AirVelocity.Y -= halfFall;
    kyVec3d x;
    kyVec3d_Add(&a_Velocity, &m_AirVelocity, &x);
    m_AirVelocity.Y -= halfFall;
    x.X *= horizontalFactor;
    x.Z *= horizontalFactor;
    const kyVec3d v = Scaled(x, a_Dt);
    TraceMove("player dir after adding gravity");

    const kyVec3d e{v.X, 0.0f, v.Z};
    kyVec3d f{0.0f, v.Y, 0.0f};
    kyVec3d w = a_Position;
    MoveAndSlide(3, w, f);
    SSlideResult last;
    if (v.Y >= 0.0f)
    {
        TraceMove("player is jumping up");
        TraceMove("player checks for a step");
        // The box has just been moved up by f.Y. Lowering its top by as much keeps the top at its
        // old height if nothing blocked the rise, so headroom does not hide a step.
        m_BoundingBox.AddMaxY(-f.Y);
        MoveAndSlide(3, w, e);
        const SSlideResult down = MoveAndSlide(1, w, m_StepDown);
        const kyVec3d top = w;
        m_BoundingBox.AddMaxY(f.Y);
        w = a_Position;
        if (down.Floor && IsRise(top.Y, a_Position.Y))
        {
            TraceMove("player jumped on a step");
            // Rises by the height of the step instead of this frame's own rise: a step 12 higher
            // with a margin of 1 gives 13.
            f.Y = margin + (top.Y - a_Position.Y);
            MoveAndSlide(3, w, f);
            MoveAndSlide(3, w, e);
            last = MoveAndSlide(1, w, m_StepDown);
        }
        else
        {
            TraceMove("player found no step");
            last = MoveAndSlide(3, w, v);
            if (last.Ceiling)
            {
                TraceMove("player hit a ceiling");
                // Ends the rise at once, else the player would hang below the ceiling until
                // gravity had used up the speed. A downward speed is kept.
                m_AirVelocity.Y = std::min(m_AirVelocity.Y, 0.0f);
            }
            m_ImpactFactor = ImpactFactor(last, a_Position, w);
        }
    }
    else
    {
        TraceMove("player is falling down");
        TraceMove("player checks for a step");
        // f.Y is negative here, so this raises the bottom of the box by the length of the fall;
        // the matching call below lowers it again.
        m_BoundingBox.AddMinY(-f.Y);
        MoveAndSlide(3, w, e);
        const SSlideResult up = MoveAndSlide(1, w, m_StepUp);
        const kyVec3d top = w;
        m_BoundingBox.AddMinY(f.Y);
        w = a_Position;
        if (up.Floor && top.Y < a_Position.Y)
        {
            TraceMove("player falls on a step");
            // Splits the fall around the sideways move. For a fall of -10, a step top 6 lower and
            // a margin of 1, the first part is -7 and the rest -3.
            f.Y = (top.Y - a_Position.Y) - margin;
            MoveAndSlide(3, w, f);
            f.Y = v.Y - f.Y;
            MoveAndSlide(3, w, e);
            last = MoveAndSlide(3, w, f);
        }
        else
        {
            TraceMove("player found no step");
            last = MoveAndSlide(3, w, v);
            m_ImpactFactor = ImpactFactor(last, a_Position, w);
        }
    }
    // The vertical air velocity is left as it is, because Land still has to read it for the impact
    // and clears it afterwards.
    if (last.Floor)
    {
        TraceMove("player can stand on a plane again");
        m_MoveState = PMS_WALKING;
    }
    return w;
}

kyVec3d CZephPlayer::DoMoveDebug(const kyVec3d& a_Position, const kyVec3d& a_Velocity, float a_Dt)
{
    kyVec3d w;
    kyVec3d_AddScaled(&a_Position, a_Dt, &a_Velocity, &w);
    if (CZephEngine::Instance()->GetCollisionEnabled())
    {
        TraceMove("player starts colliding again");
        // Collisions are back, so the player falls from rest; the jumping state finds the floor on
        // the next calls.
        m_MoveState = PMS_JUMPING;
        m_AirVelocity = kyVec3d{0.0f, 0.0f, 0.0f};
    }
    else
        TraceMove("player still ignores collisions");
    return w;
}

// Moves as far as the first hit. True means the whole way was free; false leaves the impact point
// in a_Position, the rest of the way in a_Direction and the plane's normal in a_Normal. Trial
// sweeps come through here too, so one frame may tell the same object of a collision more than
// once.
bool CZephPlayer::TryMove(kyVec3d& a_Position, kyVec3d& a_Direction, kyVec3d& a_Normal)
{
    // A zero direction has no unit vector to extend the probe along.
    if (IsZero(a_Direction))
        return true;
    kyVec3d newPosition;
    kyVec3d_Add(&a_Position, &a_Direction, &newPosition);
    kyVec3d unit = a_Direction;
    kyVec3d_Normalize(&unit);
    kyVec3d probe;
    kyVec3d_AddScaled(&newPosition, MODULE_PROBE_DISTANCE, &unit, &probe);

    kyCollision collision = {};
    // For a move of 5 the probe ends at 5.2. An impact at 5.1 is only 0.1 from the probe and lies
    // beyond the wanted end, so it is ignored; one at 4 is 1.2 away and counts.
    const bool hit = m_BoundingBox.TestCollision(a_Position, probe, 1, collision) &&
                     kyVec3d_Distance(&collision.Impact, &probe) >= MODULE_PROBE_DISTANCE;
    if (!hit)
    {
        a_Position = newPosition;
        a_Direction = kyVec3d{0.0f, 0.0f, 0.0f};
        return true;
    }
    a_Position = collision.Impact;
    kyVec3d_Subtract(&newPosition, &collision.Impact, &a_Direction);
    a_Normal = collision.PlaneNormal;
    if (ZephIsPlayerCollisionTraced())
    {
        WexTrace("%s", "");
        ZephTraceVec3(collision.Impact, "impact");
        WexTrace("distance to plane is %f", collision.PlaneDist);
        ZephTraceVec3(a_Normal, "normal");
        ZephTraceVec3(a_Direction, "remDir");
        WexTrace("%s", "--------");
    }
    if (collision.Model != nullptr)
        if (CZephGO* model = ZephGetGameObjectOfKyrrexModel(collision.Model))
            model->OnCollide(this);
    if (collision.Actor != nullptr)
    {
        CZephActor* actor = CZephActor::GetFromKyrrexActor(collision.Actor);
        if (ZephIsPlayerCollisionTraced())
            WexTrace("%s collides with actor %s", GetName().c_str(), actor->GetName().c_str());
        actor->OnCollide(this);
    }
    return false;
}

// Repeats TryMove, bending the remaining way along the planes hit so far, until the way is free or
// the allowed number of planes is reached; what is left then is dropped. The result tells which
// kinds of plane were met, even if the position did not change.
CZephPlayer::SSlideResult CZephPlayer::MoveAndSlide(int a_MaxHitPlanes, kyVec3d& a_Position,
                                                 const kyVec3d& a_Direction)
{
    const int maxHitPlanesNr = a_MaxHitPlanes;
    WEXASSERT_MSG(maxHitPlanesNr <= 3, "Can not deal with more than three collisions");
    SSlideResult result;
    kyVec3d planes[MODULE_MAX_HIT_PLANES];
    kyVec3d c = a_Position;
    kyVec3d r = a_Direction;
    for (int i = 0; i < a_MaxHitPlanes; ++i)
    {
        kyVec3d n{0.0f, 0.0f, 0.0f};
        if (TryMove(c, r, n))
            break;
        // Slopes between these limits set no flag: a normal with a y of 0.5 is neither floor nor
        // wall, yet it counts in Planes.
        if (n.Y > MODULE_FLOOR_NORMAL_Y)
            result.Floor = true;
        else if (n.Y < -MODULE_FLOOR_NORMAL_Y)
            result.Ceiling = true;
        else if (n.Y == 0.0f)
            result.Wall = true;
        if (kyVec3d_DotProduct(&n, &r) >= 0.0f)
            TraceCollision("Warning: Player hit the backside of a plane");
        // Makes the new normal perpendicular to the earlier ones. Otherwise taking out the part
        // along one plane could bring back movement into another.
        for (int k = 0; k < i; ++k)
        {
            RemoveAlong(n, planes[k]);
            kyVec3d_Normalize(&n);
        }
        planes[i] = n;
        // A rest of (3, -2, 0) on a level floor becomes (3, 0, 0). Three perpendicular planes, as
        // in a corner, leave nothing.
        for (int k = 0; k <= i; ++k)
            RemoveAlong(r, planes[k]);
        result.Planes = i + 1;
    }
    kyVec3d moved;
    kyVec3d_Subtract(&c, &a_Position, &moved);
    // Keeps the new position only if it gains ground in the wanted direction, which stops the
    // player from being bounced back. A box pressed down onto the floor that it rests on stays put
    // and still reports Floor.
    if (kyVec3d_DotProduct(&moved, &a_Direction) > 0.0f)
        a_Position = c;
    else
        TraceCollision("ignored player move due to collisions");
    if (ZephIsPlayerCollisionTraced())
        WexTrace("Number of hit planes is %i", result.Planes);
    return result;
}

bool CZephPlayer::CheckInsideActors(const kyVec3d& a_Position)
{
    bool free = true;
    std::vector<kyActor*> found;
    kyContents contents = {};
    // Each round yields one more actor, until the callback turns down those that remain. Actors
    // that do not block are told of the contact too.
    while (m_BoundingBox.GetContents(a_Position, 4, -1, contents, ZephPlayerActorCallBack, &found))
    {
        WEXASSERT(contents.Actor != 0);
        found.push_back(contents.Actor);
        CZephActor* actor = CZephActor::GetFromKyrrexActor(contents.Actor);
        if (ZephIsPlayerCollisionTraced())
            WexTrace("%s collides with actor %s", GetName().c_str(), actor->GetName().c_str());
        actor->OnCollide(this);
        if (actor->GetBlocksPlayer())
            free = false;
    }
    return free;
}

bool CZephPlayer::CheckInsideModels(const kyVec3d& a_Position)
{
    bool free = true;
    // The list is a member, so the models touched in this call can still be looked up after it; it
    // must be emptied first, or old entries would be skipped by the callback.
    m_TouchedModels.clear();
    kyContents contents = {};
    // The world models' game objects are told with the models' own classes.
    while (m_BoundingBox.GetContents(a_Position, 2, -1, contents, ZephPlayerModelCallBack, &m_TouchedModels))
    {
        WEXASSERT(contents.Model != 0);
        m_TouchedModels.push_back(contents.Model);
        if (CZephGO* model = ZephGetGameObjectOfKyrrexModel(contents.Model))
        {
            if (ZephIsPlayerCollisionTraced())
            {
                WexTrace("%s collides with model %s", GetName().c_str(), model->GetName().c_str());
                if (!model->GetName().empty())
                    WexTrace("Player is inside model with name %s", model->GetName().c_str());
                else
                    WexTrace("Player is inside model without name");
            }
            model->OnCollide(this);
        }
        else
            TraceCollision("Player is inside something that has no model");
        // Only the solid bit marks the player as stuck. The loop goes on after it, so the
        // remaining models are still told.
        if ((contents.Contents & MODULE_SOLID) != 0)
        {
            TraceCollision("Player is stuck in a solid model");
            free = false;
        }
    }
    return free;
}
