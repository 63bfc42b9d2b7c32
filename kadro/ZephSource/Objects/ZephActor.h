#pragma once
// CZephActor: the game object with a body: it owns one engine actor made from a shared
// actor definition, configured by the settings of its actor file name, and plays one
// motion on it. It keeps the framework's side of the body (transform, scale, rotation
// angles, collision and render boxes, damage, flags, lighting) and pushes it into the
// engine actor, which the engine draws and collides with. The engine actor exists from
// construction on; it is in the sub level's engine world while the actor is in the sub
// level. The sub level owns the actor once it is added; the settings belong to their
// shared cache and the definition is counted.

#include "ZephActorDef.h"
#include "ZephActorMotion.h"
#include "ZephGO.h"
#include "ZephLifeTime.h"

#include "Engine/kyExtBox.h"
#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

#include <string>

class CZephActorSettings;
struct SZephSunEntity;
struct kyActor;
struct kyWorld_Model;

// The engine actor's lighting options, read and written whole. The fill light is the
// actor's sun; colours are 0 to 255.
struct ZephLightingOptions
{
    int UseFillLight = 0;
    kyVec3d FillLightNormal = {0.0f, 1.0f, 0.0f};
    float FillLightRed = 0.0f;
    float FillLightGreen = 0.0f;
    float FillLightBlue = 0.0f;
    float AmbientLightRed = 0.0f;
    float AmbientLightGreen = 0.0f;
    float AmbientLightBlue = 0.0f;
    int AmbientLightFromFloor = 0;
    int MaximumDynamicLightsToUse = 0;
    // Null for the root.
    const char* LightReferenceBoneName = nullptr;
    int PerBoneLighting = 0;
};

class CZephActor : public CZephGO
{
public:
    using DestroyCallback = void (*)(CZephActor* a_Actor);

    // Engine actor flags of a new actor: drawn in the main view, takes part in actor
    // collision.
    static constexpr int ACTOR_FLAGS_MAIN_VIEW = 1;
    static constexpr int ACTOR_FLAGS_COLLIDES = 8;
    // User flags that the collision queries match against their mask.
    static constexpr int USER_FLAG_BLOCKS_PLAYER = 1;
    static constexpr int USER_FLAG_BLOCKS_AI = 2;
    static constexpr int USER_FLAG_CAN_BE_SHOT_A = 4;
    static constexpr int USER_FLAG_CAN_BE_SHOT_B = 8;
    static constexpr int USER_FLAG_BLOCKS_LOS = 16;

    // Binds the settings of the actor file name (such as "Kadro.act"), draws the maximum
    // damage, creates the engine actor from the settings' definition and applies the
    // initial rotation. The actor is in no sub level and no world yet.
    CZephActor(const std::string& a_Name, const std::string& a_ActorFileName);
    // Leaves the world and releases the engine actor and the definition.
    ~CZephActor() override;

    // Once only: the definition from the engine wrapper's manager, then the engine actor.
    void Initialize(const std::string& a_ActorDefName);
    void CreateEngineActor();
    void DestroyEngineActor();

    // Asserts that the engine actor exists.
    kyActor* GetActor() const;
    CZephActorSettings* GetSettings() const;
    CZephActorDef::Pointer GetActorDef() const { return m_ActorDef; }
    CZephActorMotion& GetMotion() { return m_Motion; }
    const std::string& GetActorFileName() const { return m_ActorFileName; }
    // The framework actor stored in an engine actor; asserts that there is one.
    static CZephActor* GetFromKyrrexActor(const kyActor* a_Actor);

    // World membership. Adding brings flags, transform, scale, lighting and boxes to
    // the engine; an engine failure fails its assertion naming the actor.
    void AddToSubLevelWorld(const OwnerPointer& a_SubLevel);
    void RemoveFromSubLevelWorld(const OwnerPointer& a_SubLevel);
    // Out of the world the engine actor is in, if any.
    void RemoveFromWorld();
    bool IsInWorld() const { return m_WorldSubLevel.IsNotNull(); }
    // The user flags to the world; nothing without a sub level.
    void UpdateActorFlags();
    int GetUserFlags() const;
    int GetActorFlags() const { return m_ActorFlags; }
    // Actor collision on or off, at once in the world.
    void SetAllowActorCollision(bool a_Allow);

    // Pose. The setters push the transform to the engine actor at once; positions mark
    // the pose changed for the next sun test, rotations do not.
    kyVec3d GetPosition() override;
    void SetPosition(const kyVec3d& a_Position) override;
    // Slot 21: one frame's turn by the rotation speeds.
    virtual void ApplyRotationSpeed(int a_Elapsed);
    // Radians about the axis, applied after the transform; 0 does nothing.
    void RotateX(float a_Angle);
    void RotateY(float a_Angle);
    void RotateZ(float a_Angle);
    // Back to no rotation at the same position; the scale stays.
    void ResetRotation();
    // Faces along the direction, position kept; a zero direction changes nothing.
    void SetDirection(const kyVec3d& a_Direction);
    // Stored; reaches the engine at once in a world, else when the actor enters one.
    void SetScale(float a_X, float a_Y, float a_Z);
    const kyVec3d& GetScale() const { return m_Scale; }
    // Radians a second about X, Y and Z.
    const kyVec3d& GetRotationSpeed() const { return m_RotationSpeed; }
    // The accumulated rotation angles in radians.
    const kyVec3d& GetRotation() const { return m_Rotation; }
    const kyXForm3d& GetXForm() const { return m_XForm; }
    // The whole transform, pose marked changed and pushed to the engine actor at once.
    void SetXForm(const kyXForm3d& a_XForm);
    void SetPoseChanged(bool a_Changed) { m_PoseChanged = a_Changed; }
    bool GetPoseChanged() const { return m_PoseChanged; }
    // True pushes the transform now; false only clears the mark.
    void UpdateEngineXForm(bool a_Now);
    // Pushes the transform when it is marked.
    void FlushXForm();
    bool GetXFormChanged() const { return m_XFormChanged; }
    // The engine's current pose box relative to the position.
    kyExtBox GetWorldBox() const;
    // The position plus the middle of the collision box.
    kyVec3d GetCenter();
    const kyExtBox& GetCollisionBox() const { return m_CollisionBox; }
    const kyExtBox& GetRenderBox() const { return m_RenderBox; }
    // Slots 25 and 26 fill the boxes, which then go to the engine actor.
    void UpdateEngineBoxes();
    // The floor point below a_Point found with the collision box; a miss logs an error
    // and answers the point itself.
    kyVec3d FindFloor(const kyVec3d& a_Point, int a_UserFlags);
    // The collision box moved from a_From to a_To through the sub level, the actor's own
    // collision off meanwhile; true with the contact point in a_Impact on a hit.
    bool SweepCollisionBox(const kyVec3d& a_From, const kyVec3d& a_To, int a_UserFlags, kyVec3d& a_Impact);
    // The world model that carries the actor; null for none.
    void SetFollowModel(kyWorld_Model* a_Model) { m_FollowModel = a_Model; }

    // Slot 22: smoke from a destroyable actor.
    virtual void AddSmokeParticle(const kyVec3d& a_Position, const kyVec3d* a_Direction, float a_Unused);

protected:
    // Slot 23: first thing when the actor is destroyed.
    virtual void DoOnDestroyed() {}

public:
    // Slot 24: the options that the settings give, written to the engine actor.
    virtual void UpdateLightingOptions();
    // Slot 25: the render box becomes the current pose box.
    virtual void UpdateBoundingBox();
    // Slot 26: the collision box becomes the current pose box.
    virtual void UpdateCenterBox();
    // Slot 27: the bullet's wall-hit sound at the position.
    virtual void PlaySoundAt(const kyVec3d& a_Position);
    // Slot 28: the motion moves on by the elapsed time.
    virtual void AdvanceMotion(int a_Now, int a_Elapsed);
    // Slot 29.
    virtual void SetPositionXYZ(const float& a_X, const float& a_Y, const float& a_Z);
    // Slot 30.
    virtual bool GetFlag30() { return true; }

    // Lighting; both assert that the engine actor exists and that the engine call works
    // (it needs the actor in a world).
    ZephLightingOptions GetLightingOptions() const;
    void SetLightingOptions(const ZephLightingOptions& a_Options);
    // The sun that lights the actor best, or the default sun, as the fill light.
    void FindVisibleSun(int a_Now, int a_Elapsed);
    static void ApplyDefaultSun(ZephLightingOptions& a_Options, const CZephActorSettings& a_Settings);
    const SZephSunEntity* GetVisibleSun() const { return m_VisibleSun; }
    int GetFindVisibleSunCount() const { return m_FindVisibleSunCount; }
    int GetFrameCallCount() const { return m_FrameCallCount; }
    // -1: no more sun tests; 0: one after every pose change.
    void SetSunTestInterval(int a_Interval) { m_SunTestInterval = a_Interval; }
    int GetSunTestInterval() const { return m_SunTestInterval; }
    bool GetShadowEnabled() const { return m_ShadowEnabled; }

    // 0 to 255 for every vertex the engine actor draws; reaches the engine at once in a
    // world, else when the actor enters one.
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float a_Alpha);

    // Damage and destruction.
    float GetMaxDamage() const { return m_MaxDamage; }
    float GetDamageTaken() const { return m_DamageTaken; }
    bool GetDestroyable() const { return m_Destroyable; }
    void SetDestroyable(bool a_Destroyable) { m_Destroyable = a_Destroyable; }
    // Runs while the actor is destroyed, after its own hook.
    void SetDestroyCallback(DestroyCallback a_Callback) { m_DestroyCallback = a_Callback; }
    // Hook, callback, "AfterDestroyCommand", out of the world, scheduled for deletion.
    void DestroyActor();

    // The blocking and shooting switches; UpdateActorFlags hands them to the world.
    bool GetBlocksPlayer() const { return m_BlocksPlayer; }
    void SetBlocksPlayer(bool a_Blocks) { m_BlocksPlayer = a_Blocks; }
    bool GetBlocksAI() const { return m_BlocksAI; }
    void SetBlocksAI(bool a_Blocks) { m_BlocksAI = a_Blocks; }
    bool GetBlocksLOS() const { return m_BlocksLOS; }
    void SetBlocksLOS(bool a_Blocks) { m_BlocksLOS = a_Blocks; }
    void SetCanBeShot(bool a_A, bool a_B)
    {
        m_CanBeShotA = a_A;
        m_CanBeShotB = a_B;
    }

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override;
    void DoOnDestroy(CZephGO* a_Destroyer, const kyVec3d* a_Position) override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

    // Carries the actor along with the model it follows.
    void FollowWorldModel();

    // Radians a second about X, Y and Z; any non-zero component turns the actor in
    // each frame call through ApplyRotationSpeed.
    void SetRotationSpeed(const kyVec3d& a_Speed);

    // Destroyable by damage, with a_Callback run once on destruction.
    void MakeDestroyable(DestroyCallback a_Callback)
    {
        m_Destroyable = true;
        m_DestroyCallback = a_Callback;
    }
    // For a slot-26 override that reshapes the collision box.
    void SetCollisionBox(const kyExtBox& a_Box) { m_CollisionBox = a_Box; }
    // For a slot-25 override that reshapes the render box.
    void SetRenderBox(const kyExtBox& a_Box) { m_RenderBox = a_Box; }

    // For derived classes.
    DestroyCallback m_DestroyCallback = nullptr;
    float m_Alpha = 255.0f;

private:
    void ReadSettings();
    void DrawMaxDamage();
    void PushXForm();
    // Rotation by a_Angle about one axis of m_Rotation (0 X, 1 Y, 2 Z).
    void Rotate(int a_Axis, float a_Angle);
    void RenderBoxes();
    // The commands of the actor; false for a name they do not know.
    bool HandleRotateCommand(int a_Axis, const std::string& a_Command, const CWSArgs& a_Arguments);
    bool HandleMotionSpeedCommand(const char* a_Command, const char* a_Value, const CWSArgs& a_Arguments,
                                  bool a_Multiply);
    void SetShadowEnabled(bool a_Enabled);
    // A damage trace line (with the debug switch), formatted with name, WexName, maximum,
    // damage taken, amount and the attacker's name and WexName.
    void TraceDamage(const char* a_Format, float a_Amount, CZephGO* a_Attacker) const;

    std::string m_ActorFileName;
    CZephActorSettings* m_Settings = nullptr;
    bool m_Initialized = false;
    CZephActorDef::Pointer m_ActorDef;
    kyActor* m_Actor = nullptr;
    // The sub level whose world holds the engine actor; null while in none. The actor
    // leaves that world even when it is deleted outside its sub level.
    OwnerPointer m_WorldSubLevel;
    kyExtBox m_CollisionBox = {};
    kyExtBox m_RenderBox = {};
    int m_ActorFlags = ACTOR_FLAGS_MAIN_VIEW | ACTOR_FLAGS_COLLIDES;
    kyVec3d m_Scale = {1.0f, 1.0f, 1.0f};
    kyVec3d m_Rotation = {};
    kyXForm3d m_XForm;
    bool m_XFormChanged = true;
    CZephActorMotion m_Motion;
    float m_MaxDamage = 1.0f;
    float m_DamageTaken = 0.0f;
    bool m_Destroyable = true;
    bool m_BlocksPlayer = true;
    bool m_BlocksAI = true;
    bool m_CanBeShotA = true;
    bool m_CanBeShotB = true;
    bool m_BlocksLOS = false;
    bool m_ShadowEnabled = true;
    bool m_PoseChanged = true;
    const SZephSunEntity* m_VisibleSun = nullptr;
    int m_SunTestInterval = 0;
    CZephLifeTime m_SunTimer{0};
    kyVec3d m_RotationSpeed = {};
    bool m_HasRotationSpeed = false;
    kyWorld_Model* m_FollowModel = nullptr;
    kyXForm3d m_LastModelXForm;
    kyVec3d m_SunTestPoint = {};
    int m_FindVisibleSunCount = 0;
    int m_FrameCallCount = 0;
};
