/*
 * Creates the player, runs its frames and ties it to the sub level it is in. CreateFromEntity
 * picks a start point, lets the game make the object and calls Init, which fills in the companions
 * that the frame code uses without null checks. Entering a sub level supplies the collision world
 * and the camera; until then a frame ends early. A full frame turns input into a wished velocity,
 * hands it to DoMove, and derives floor, contents, damage, sounds and view from the new
 * m_Position, so the order of these steps matters.
 */
#include "ZephPlayer.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephBuiltinNames.h"
#include "ZephCommunicator.h"
#include "ZephEngine.h"
#include "ZephEngineObjects.h"
#include "ZephEntityRecord.h"
#include "ZephGame.h"
#include "ZephHUD.h"
#include "ZephInput.h"
#include "ZephLevel.h"
#include "ZephModel.h"
#include "ZephPlayerConstants.h"
#include "ZephPlayerFile.h"
#include "ZephPlayerGameProperties.h"
#include "ZephPlayerInput.h"
#include "ZephProgressSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace
{
constexpr float MODULE_QUARTER_TURN = 1.5707964f;
constexpr int MODULE_PLAYER_START_VERSION = 1011;
// Both the length of the downward probe and the height reported when it hits nothing.
constexpr float MODULE_FLOOR_PROBE = 1000.0f;

// The records the world's entity sets fill, fields in the order of their definitions.
struct SZephPlayerStartEntity
{
    kyVec3d Origin;
    int32_t SpawnFlags;
    float Heading;
    int32_t Version1011;
};

struct SZephDeathMatchStartEntity
{
    kyVec3d Origin;
    float Heading;
};

void ReportNoStartEntity(const CZephSubLevel& a_SubLevel)
{
    CZephApplication::ReportError(
        WexFormat("SubLevel %s (%s): No entity to create player from (%s)", a_SubLevel.GetName().c_str(),
                  a_SubLevel.GetWorldFileName().c_str(), ENTITY_PLAYER_START.GetName().c_str()));
}

// The box is relative to the eye, not the feet: with BBYSize 180 and EyeHeight 160 it runs from
// -160 to 20 in Y.
kyExtBox PlayerBox(const SZephPlayerConstants& a_Constants)
{
    return kyExtBox{{-a_Constants.BBXSize / 2.0f, -a_Constants.EyeHeight, -a_Constants.BBZSize / 2.0f},
                    {a_Constants.BBXSize / 2.0f, a_Constants.BBYSize - a_Constants.EyeHeight,
                     a_Constants.BBZSize / 2.0f}};
}
} // namespace

// Needs the application's input and game to exist already. The box has no sub level yet;
// DoOnSubLevelChange supplies it.
CZephPlayer::CZephPlayer() : CZephGO("Player"), m_BoundingBox(OwnerPointer())
{
    const SZephPlayerConstants& constants = ZephReadPlayerConstants();
    m_StepUp = kyVec3d{0.0f, constants.StepHeight, 0.0f};
    // One unit more than twice the step: for StepHeight 20 this is -41, which after a step up of
    // 20 ends 21 below the starting height.
    m_StepDown = kyVec3d{0.0f, -2.0f * constants.StepHeight - 1.0f, 0.0f};
    // The take-off speed that just reaches JumpHeight, from v² = 2gh: height 50 under gravitation
    // 900 gives the root of 90000, 300.
    m_JumpSpeed = std::sqrt(2.0f * constants.JumpHeight * constants.Gravitation);
    m_BoundingBox.SetExtBox(PlayerBox(constants));

    CZephInput* input = CZephApplication::Instance()->GetInput();
    WEXASSERT(input != 0);
    input->LoadKeyBinds();
    WEXASSERT(CZephApplication::Instance()->GetGame() != 0);
    m_PlayerName = CWexSetting("PlayerName", "General", "Player", ZephGetPlayerIniFileName()).GetValue();
}

// The companions are raw owning pointers that start as null, so this also works for a player whose
// Init never ran or stopped halfway.
CZephPlayer::~CZephPlayer()
{
    if (m_LoopSound.IsNotNull())
        m_LoopSound->Stop();
    delete m_Communicator;
    delete m_HUD;
    delete m_GameProperties;
    delete m_PlayerInput;
}

// The factory slots are virtual and can't reach the game's class from the base constructor, hence
// this second step. PlaceAt needs the input, and DoInit comes last so that the game's set-up finds
// the companions and the position in place. A failing DoInit is logged and leaves IsInitialized
// false, but the player remains.
void CZephPlayer::Init(const kyVec3d& a_Position, float a_Heading)
{
    m_PlayerInput = DoCreatePlayerInput();
    WEXASSERT(m_PlayerInput != 0);
    m_GameProperties = DoCreateGameProperties();
    WEXASSERT(m_GameProperties != 0);
    m_HUD = DoCreateHUD(this);
    WEXASSERT(m_HUD != 0);
    m_Communicator = new CZephCommunicator();
    WEXASSERT(m_Communicator != 0);
    PlaceAt(a_Position, a_Heading);
    m_Initialized = DoInit();
    if (!m_Initialized)
        WexLogError(__FILE__, __LINE__, "CZephPlayer::DoInit() fails");
}

// Requires m_PlayerInput. The camera isn't moved here; the next full frame places it from
// m_Position.
void CZephPlayer::PlaceAt(const kyVec3d& a_Position, float a_Heading)
{
    m_Position = a_Position;
    m_PlayerInput->Reset();
    m_PlayerInput->SetHeading(a_Heading);
}

CZephPlayer* CZephPlayer::CreateFromEntity(const CWexRCPointer<CZephSubLevel>& a_SubLevel)
{
    kyVec3d origin{0.0f, 0.0f, 0.0f};
    float heading = 0.0f;
    // A record shorter than its kind's is reported and counts as none.
    if (const auto* start =
            ZephGetFirstEntityRecord<SZephPlayerStartEntity>(*a_SubLevel, ENTITY_PLAYER_START))
    {
        // A record of another version may have its fields laid out differently, so it is checked
        // before origin and heading are used.
        WEXASSERT_MSG(start->Version1011 == MODULE_PLAYER_START_VERSION,
                      WexFormat("Level was compiled with old version of entities.= %d", start->Version1011));
        origin = start->Origin;
        heading = start->Heading;
    }
    else
    {
        ReportNoStartEntity(*a_SubLevel);
        if (const auto* other =
                ZephGetFirstEntityRecord<SZephDeathMatchStartEntity>(*a_SubLevel, ENTITY_DEATH_MATCH_START))
        {
            origin = other->Origin;
            heading = other->Heading;
        }
        else
            ReportNoStartEntity(*a_SubLevel);
    }

    // Owned here until the sub level takes it: a quit while it loads unwinds through Init.
    std::unique_ptr<CZephGO> made(CZephApplication::Instance()->GetGame()->CreatePlayer());
    auto* player = dynamic_cast<CZephPlayer*>(made.get());
    WEXASSERT(player != 0);
    // The start point is taken as a floor point, while the player's position is its eye: with
    // EyeHeight 160, Y 0 becomes 160.
    player->Init(GetRaisedPosition(origin), heading);
    player->SetEnabled(true);
    player->SetWexName("player");
    // Extra start entities are only reported; the first one has already been used.
    if (a_SubLevel->GetEntityCount(ENTITY_PLAYER_START) > 1)
        CZephApplication::ReportError(
            WexFormat("SubLevel %s (%s): More than one entity to create player from (%s)",
                      a_SubLevel->GetName().c_str(), a_SubLevel->GetWorldFileName().c_str(),
                      ENTITY_PLAYER_START.GetName().c_str()));
    // The sub level takes the player here, so the unique_ptr must let go afterwards or it would
    // delete the player on return.
    a_SubLevel->SetPlayer(player);
    made.release();
    return player;
}

void CZephPlayer::SetPosition(const kyVec3d& a_Position)
{
    m_Position = a_Position;
    if (m_Camera.IsNotNull())
        m_Camera->SetPosition(a_Position);
}

CZephPlayerGameProperties* CZephPlayer::GetGameProperties() const
{
    WEXASSERT(m_GameProperties != 0);
    return m_GameProperties;
}

CZephHUD* CZephPlayer::GetHUD() const
{
    WEXASSERT(m_HUD != 0);
    return m_HUD;
}

CZephCommunicator* CZephPlayer::GetCommunicator() const
{
    WEXASSERT(m_Communicator != 0);
    return m_Communicator;
}

kyVec3d CZephPlayer::GetRaisedPosition(const kyVec3d& a_Position)
{
    return kyVec3d{a_Position.X, a_Position.Y + ZephGetPlayerConstants().EyeHeight, a_Position.Z};
}

// The floor counts the whole turns to take off. A heading of 3.0 gives 4.571 after the quarter
// turn, one turn too many, so the result is -1.712; exactly pi becomes -pi.
float CZephPlayer::GetYaw() const
{
    constexpr float pi = std::numbers::pi_v<float>;
    const float yaw = m_PlayerInput->GetViewAngles().Y + MODULE_QUARTER_TURN;
    return yaw - std::floor((yaw + pi) / (2.0f * pi)) * (2.0f * pi);
}

bool CZephPlayer::IsDead() const
{
    WEXASSERT(m_GameProperties != 0);
    return m_GameProperties->IsDead();
}

// Both results are reset first, so a miss leaves no floor object from an earlier position. The
// floor object is also null when the hit carries no model.
void CZephPlayer::FindFloor()
{
    m_FloorObject = nullptr;
    m_HeightAboveFloor = MODULE_FLOOR_PROBE;
    const kyVec3d below{m_Position.X, m_Position.Y - MODULE_FLOOR_PROBE, m_Position.Z};
    kyCollision collision = {};
    if (!m_BoundingBox.TestCollision(m_Position, below, 1, collision))
        return;
    m_HeightAboveFloor = m_Position.Y - collision.Impact.Y;
    if (collision.Model != nullptr)
        m_FloorObject = ZephGetGameObjectOfKyrrexModel(collision.Model);
    // A null m_FloorObject passes through the cast as null, so only a real model is told that it
    // carries the player.
    if (auto* model = dynamic_cast<CZephModel*>(m_FloorObject))
        model->NoteStoodOn();
}

// TryMove changes its arguments, so it works on copies. The position it reaches is stored even
// when the move was cut short; the return value tells the caller which it was.
bool CZephPlayer::MoveBy(const kyVec3d& a_Move)
{
    kyVec3d position = m_Position;
    kyVec3d direction = a_Move;
    kyVec3d normal{0.0f, 0.0f, 0.0f};
    const bool whole = TryMove(position, direction, normal);
    SetPosition(position);
    return whole;
}

void CZephPlayer::AddHeading(float a_Angle)
{
    m_PlayerInput->AddHeading(a_Angle);
}

bool CZephPlayer::IsTouchingModel(const kyWorld_Model* a_Model) const
{
    return std::find(m_TouchedModels.begin(), m_TouchedModels.end(), a_Model) != m_TouchedModels.end();
}

// Pushes add up, so overlapping areas work together: 2 and 3 give 5, and removing 2 leaves 3. An
// area must therefore remove exactly what it added.
void CZephPlayer::AddExternalVelocity(float a_X, float a_Y, float a_Z)
{
    m_Push.X += a_X;
    m_Push.Y += a_Y;
    m_Push.Z += a_Z;
}

void CZephPlayer::RemoveExternalVelocity(float a_X, float a_Y, float a_Z)
{
    AddExternalVelocity(-a_X, -a_Y, -a_Z);
}

void CZephPlayer::AddViewShake(const kyVec3d& a_Angles)
{
    kyVec3d_Add(&m_ViewTilt, &a_Angles, &m_ViewTilt);
}

void CZephPlayer::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    m_HurtPause.IsAlive(a_Now);
    // The camera comes with the first sub level, and UpdateCamera below uses it unchecked.
    if (m_Camera.IsNull())
        return;
    WEXASSERT(a_Elapsed != ZEPHTIME_NONE);
    // Milliseconds to seconds: 20 ms becomes 0.02.
    const float dt = static_cast<float>(a_Elapsed) * 0.001f;

    // Copied before Update overwrites the input, so that DoHandleInput can compare the last frame
    // with this one.
    const std::unique_ptr<CZephPlayerInput> prevFrameInput(m_PlayerInput->Clone());
    WEXASSERT(prevFrameInput != 0);
    m_PlayerInput->Update();
    DoHandleInput(a_Now, a_Elapsed, prevFrameInput.get(), m_PlayerInput);

    UpdateDeath(a_Now, a_Elapsed);
    m_PlayerInput->AfterFrame();

    // Goes by the move state the last frame left, since DoMove has yet to run, and must precede
    // GetWishedVelocity, which reads the speeds.
    ChooseSpeeds();
    const kyVec3d velocity = GetWishedVelocity();
    const int oldState = m_MoveState;
    const kyVec3d newPosition = DoMove(m_Position, velocity, dt);
    // This is the wished velocity, kept even when the step was blocked, not the distance really
    // covered.
    m_CurrentVelocity = velocity;
    if (ZephIsPlayerPositionTraced())
        ZephTraceVec3(m_CurrentVelocity, "currentSpeed (texels/sec)");
    m_Position = newPosition;
    UpdateOccupiedWayPoint(m_Position);

    FindFloor();
    // Saved before UpdateContents overwrites it; OnMoveStateChange needs the contents of both
    // sides of the step, just as it needs oldState.
    const unsigned oldFlags = m_ContentFlags;
    UpdateContents();
    DealDeadlyDamage(a_Elapsed);
    OnMoveStateChange(oldState, m_MoveState, oldFlags, m_ContentFlags, dt);
    DealOozeDamage(a_Elapsed);

    kyVec3d angles = m_PlayerInput->GetViewAngles();
    if (m_ControlEnabled)
    {
        UpdateBreathLoop(a_Elapsed);
        UpdateRunLoop(a_Elapsed);
    }
    // Taken even without control, so a view tilt goes on decaying. It is added to a local copy of
    // the angles: the camera wobbles, but the input's view angles, which steer the movement,
    // don't.
    const kyVec3d wobble = GetViewWobble(a_Elapsed);
    kyVec3d_Add(&angles, &wobble, &angles);
    UpdateCamera(angles);

    // The companions run after the move, so they see this frame's position, state and contents.
    m_GameProperties->DoOnFrameCall(a_Now, a_Elapsed);
    m_HUD->DoOnFrameCall(a_Now, a_Elapsed);
    m_Communicator->Update(a_Now, a_Elapsed);

    const CZephGame::LevelPointer& level = CZephApplication::Instance()->GetGame()->GetCurrentLevel();
    if (level.IsNotNull())
        level->GetLevelSettings().SetLastPlayedDateTime();
}

// Being in the air takes precedence over the walk key, which counts only on the ground.
void CZephPlayer::ChooseSpeeds()
{
    const SZephPlayerConstants& constants = ZephGetPlayerConstants();
    if (m_MoveState == PMS_JUMPING)
    {
        m_ForwardSpeed = constants.AirForwardSpeed;
        m_OtherSpeed = constants.AirOtherSpeed;
    }
    else if (m_PlayerInput->IsWalking())
    {
        m_ForwardSpeed = constants.WalkForwardSpeed;
        m_OtherSpeed = constants.WalkOtherSpeed;
    }
    else
    {
        m_ForwardSpeed = constants.RunForwardSpeed;
        m_OtherSpeed = constants.RunOtherSpeed;
    }
}

kyVec3d CZephPlayer::GetWishedVelocity() const
{
    const kyVec3d movement = m_PlayerInput->GetMovement();
    kyVec3d view;
    kyVec3d_Scale(&movement, m_OtherSpeed, &view);
    // Forward is negative Z, and only it gets m_ForwardSpeed. Movement (1, 0, -1) with speeds 300
    // forward and 200 otherwise gives (200, 0, -300); backward, sideways and vertical movement
    // keep 200.
    if (view.Z < 0.0f)
        view.Z = movement.Z * m_ForwardSpeed;
    kyVec3d velocity;
    WexRotateY(velocity, view, m_PlayerInput->GetViewAngles().Y);
    // Added after the rotation, so a push keeps its world direction wherever the player looks. The
    // scale turns metres into world units: at 40 units a metre, a push of 2 adds 80.
    kyVec3d_AddScaled(&velocity, CZephApplication::Instance()->GetGeneralWorldScale(), &m_Push, &velocity);
    return velocity;
}

void CZephPlayer::UpdateContents()
{
    // Cleared first, so that no bits remain when the query finds nothing.
    m_ContentFlags = 0;
    m_RawContents = 0;
    kyContents contents = {};
    if (m_BoundingBox.GetContents(m_Position, 3, 0, contents))
    {
        m_RawContents = static_cast<unsigned>(contents.Contents);
        // Keeps bits 16 and 17 only: raw contents 0x20001 leave 0x20000.
        m_ContentFlags = m_RawContents & 0x30000u;
    }
}

void CZephPlayer::UpdateCamera(const kyVec3d& a_Angles)
{
    m_Camera->ResetOffsetXForm();
    m_Camera->SetPosition(m_Position);
    m_Camera->SetRotation(a_Angles);
    m_Camera->UpdateXForm();

    kyXForm3d xform = m_Camera->GetXForm();
    kyVec3d offset;
    kyXForm3d_GetForward(&xform, &offset);
    const kyExtBox& box = m_BoundingBox.GetExtBox();
    // Backwards along the view by half the box depth, so looking down lifts the camera and looking
    // up lowers it.
    kyVec3d_Scale(&offset, -box.Max.Z, &offset);
    offset.Y -= GetDyingSink();
    // Keeps the camera within the box's height, also while it sinks in death. Looking straight
    // down with Max.Z 30 gives an offset of +30, cut to 20 when the box ends 20 above the eye.
    offset.Y = std::clamp(offset.Y, box.Min.Y, box.Max.Y);
    kyVec3d_Add(&xform.Translation, &offset, &xform.Translation);
    m_Camera->SetXForm(xform);
}

void CZephPlayer::SetCamera(const CameraPointer& a_Camera)
{
    m_Camera = a_Camera;
    m_Camera->ResetOffsetXForm();
    m_Camera->SetPosition(m_Position);
    m_Camera->UpdateXForm();
}

// Either side may be null: no old sub level on first entry, no new one on leaving. The old one is
// detached before the new one is attached, since box, way point and camera serve one sub level at
// a time.
void CZephPlayer::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    if (a_Old.IsNotNull())
    {
        m_BoundingBox.SetSubLevel(OwnerPointer());
        // The old sub level's way points go with it; the cursor is not given back.
        m_OccupiedWayPointId.SetInvalid();
        a_Old->SetPlayer(nullptr);
    }
    if (a_New.IsNotNull())
    {
        // Holds because the branch above invalidated the id; an id carried over would name a way
        // point of the wrong sub level.
        WEXASSERT(! m_OccupiedWayPointId.IsValid());
        m_BoundingBox.SetSubLevel(a_New);
        a_New->SetPlayer(this);
        CZephEngine* engine = CZephEngine::Instance();
        // Must come before SetCurrentCamera, which is given the m_Camera set here.
        SetCamera(engine->GetPlayerCamera());
        engine->SetCurrentCamera(m_Camera);
        a_New->GetSubLevelSettings()->SetCompleted(false);
        // Every sub level, the run's first as well, starts from the numbers the player file holds.
        m_GameProperties->DoOnSubLevelEnter(a_New);
        if (ZephIsPlayerPositionTraced())
            WexTrace("Player starts at %.2f, %.2f, %.2f", m_Position.X, m_Position.Y, m_Position.Z);
    }
    // Runs for entering and leaving alike, and on entering after DoOnSubLevelEnter.
    m_GameProperties->DoOnSubLevelChange(a_Old, a_New);
    m_HUD->DoOnSubLevelChange(a_Old, a_New);
}

void CZephPlayer::DoOnRender()
{
    if (CZephApplication::Instance()->GetRenderBoundingBoxes().GetBool())
        m_BoundingBox.Render(m_Position, kyRGBA{100.0f, 100.0f, 255.0f, 0.0f});
    m_GameProperties->DoOnRender();
}

// Has no effect on the movement; it only traces, and only when collision tracing is on.
void CZephPlayer::DoOnCollide(CZephGO* a_Other)
{
    if (!ZephIsPlayerCollisionTraced())
        return;
    if (a_Other == GetSubLevel()->GetPlayer())
        WexTrace("Player collision with self");
    else
        WexTrace("Unknown moving object collided with player");
}
