#pragma once
// CKDPlayer: the hero Kadro, the game's player. Each sub level makes its own hero from
// the world's player entity; what carries over to the next one lives in the player file.
// On top of the framework's player it picks the body's motions from what the hero does,
// turns toward the camera-relative direction the player asks for, steps through the
// world a little faster than asked, super-jumps, aims at the target in front of it and
// shows the weapon's glow. It makes its body, target marker and lights as children and
// adds them to the sub level it enters, which owns them from then on (see
// KdReleaseChild); the same goes for its camera. It owns its sound wrapper and its cut
// scene, whose frame and sub-level change it calls; its HUD is the framework player's.

#include "KdCutScene.h"
#include "KdSoundWrapper.h"
#include "ZephPlayer.h"

class CCharAnimActor;
class CKdDop;
class CKdHUD;
class CKdPlayerInput;
class CKdPlayerProperties;
class CKdTargetEffect;
class CZeph3DSpriteX;
class CZephLight;

// Camera modes in which a trigger camera holds the hero still: 7, 8, 10 and 11.
bool KdIsTriggerCameraMode(int a_CameraMode);

class CKDPlayer : public CZephPlayer
{
public:
    // Motion states; the frame starts the motion of each (idle, walkfw, walkbw, jump1,
    // strafel, strafer, death, hit, shoot1; none for the drop off a ledge).
    static constexpr int MS_STANDING = 1;
    static constexpr int MS_WALKING_FORWARD = 4;
    static constexpr int MS_WALKING_BACKWARD = 5;
    static constexpr int MS_JUMPING = 6;
    static constexpr int MS_STRAFING_LEFT = 9;
    static constexpr int MS_STRAFING_RIGHT = 10;
    static constexpr int MS_DEAD = 11;
    static constexpr int MS_DROPPED = 13;
    static constexpr int MS_HURT = 14;
    static constexpr int MS_FIRING = 15;
    // The follow mode of a camera that nothing blocks.
    static constexpr int CAMERA_FOLLOW = 5;
    // Ground moves cover this many times the wished velocity; a super jump keeps this
    // part of the air move's horizontal part.
    static constexpr float GROUND_MOVE_FACTOR = 1.4f;
    static constexpr float SUPER_JUMP_AIR_FACTOR = 0.4f;
    // A shot lasts at least this long once started, in ms.
    static constexpr int FIRE_HOLD_TIME = 3700;
    // A floor this much farther below than at the last probe is a ledge dropped off.
    static constexpr float LEDGE_DROP = 80.0f;

    // Needs the application's game; reads "ControlMode" of section "Player" of the game
    // settings file; control on, standing.
    CKDPlayer();
    ~CKDPlayer() override;

    // Asserts that the body is there.
    CCharAnimActor* GetActor() const;
    CKdTargetEffect* GetTargetEffect() const;
    CKdSoundWrapper& GetSoundWrapper() { return m_SoundWrapper; }
    CKdCutScene& GetCutScene() { return m_CutScene; }
    // The hero camera; null before DoInit.
    CKdDop* GetDop() const;
    // The HUD as the game's; null before the first sub-level change.
    CKdHUD* GetKdHUD() const { return m_KdHUD; }
    // The weapon light and the hero's own light; null on a low-end machine.
    CZephLight* GetWeaponGlow() const;
    CZephLight* GetHeroGlow() const;
    // The glow sprite on the hand; there on every machine.
    CZeph3DSpriteX* GetGlowSprite() const;
    // The world position of the right hand's bone; the origin without such a bone.
    kyVec3d GetWeaponPosition() const;
    // 11, 8 or 9 by the skills.
    int GetWeaponType() const;
    // The current shot has left the hand.
    bool HasFired() const { return m_Fired; }

    // Skill types 0 to 4 (shot, power shot, super shot, super jump, power move); other
    // types answer false and change nothing.
    bool HasPotionsForSkill(int a_SkillType) const;
    bool EnableSkill(int a_SkillType);
    // 0 to 15; other values are ignored.
    void SetHintMotion(int a_HintMotion);
    int GetHintMotion() const { return m_HintMotion; }
    int GetControlMode() const { return m_ControlMode; }
    int GetTargetFound() const { return m_TargetFound; }
    CZephActor* GetTargetEnemy() const { return m_TargetEnemy; }
    CZephGO* GetTargetButton() const { return m_TargetButton; }
    bool IsSuperJumping() const { return m_SuperJump; }

    // The hero camera's mode; follow while there is no camera.
    int GetCameraMode() const;

    // The camera-relative direction the player asks for; rewrites the input's movement
    // into what the framework turns into the wished velocity: forward along the hero's
    // own heading, backward, side steps, or standing while firing.
    kyVec3d GetMoveDirection(CKdPlayerInput& a_Input);
    // Back at the floor point with full health, without control until the "re-spawn"
    // motion has played; nothing while that runs.
    void DoKill(const kyVec3d& a_Position, float a_Heading) override;
    bool IsRespawning() const { return m_Respawning; }
    // The framework's step, faster on the ground, with the super jump; nothing moves
    // without control or while a trigger camera holds the hero.
    kyVec3d DoMove(const kyVec3d& a_Position, const kyVec3d& a_Velocity, float a_Dt) override;
    // A second jump press within the tap window since the last question.
    bool IsSuperJumpTap();
    // The fire action is held, or the current shot is younger than FIRE_HOLD_TIME.
    bool IsFireHeld(int a_Now) const;
    // Searches the target in front of the hero and puts the marker on it.
    void UpdateTarget();

    // Read by the hero camera: a trigger camera holds the hero, and its motion state.
    bool m_CameraBlocked = false;
    int m_MotionState = MS_STANDING;

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // The target marker; the framework's debug boxes.
    void DoOnRender() override;
    // Takes body, marker and lights into the new sub level; the save point becomes
    // where the hero stands.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    // The framework's damage, dropped (but for the view tilt) while dead and for 5000 ms
    // after a kill into place.
    void DoOnDamage(float a_Damage, CZephGO* a_Attacker, const kyVec3d* a_Position) override;
    // One life less and back to the save point; without a life left the game's retry
    // question; nothing once the lives are below 0.
    void DoRespawn() override;
    const SZephPlayerSoundNames* DoGetSoundNames() const override;
    // Makes the hero camera and the body "Kadro" from "Kadro.act".
    bool DoInit() override;
    // Turns the hero toward the direction asked for, or toward its target while aiming.
    void DoHandleInput(int a_Now, int a_Elapsed, CZephPlayerInput* a_Previous,
                       CZephPlayerInput* a_Current) override;
    CZephPlayerInput* DoCreatePlayerInput() override;
    CZephPlayerGameProperties* DoCreateGameProperties() override;
    CZephHUD* DoCreateHUD(CZephPlayer* a_Player) override;
    float DoGetGroundMoveFactor() const override { return GROUND_MOVE_FACTOR; }
    void DoOnAirMove(kyVec3d& a_AirVelocity, float& a_HorizontalFactor) override;

private:
    CKdPlayerProperties& GetProperties() const;
    CKdPlayerInput& GetInput() const;
    // The motion state of this frame from death, hurt, control, jump, movement, ledge and
    // fire, with its motion started when it changed.
    void UpdateMotionState(int a_Now, float a_HeightAboveFloor);
    int ChooseMotionState(int a_Now, float a_HeightAboveFloor, bool& a_Dropped);
    void StartMotion(int a_Now, int a_State);
    // "re-spawn" while respawning, then "idle" with control back.
    void UpdateRespawn();
    // The shot under way: aiming and the end at 0.8 of the motion, or its end without
    // the fire action.
    void UpdateShot(int a_Now);
    void StartShot(int a_Now);
    void AimAndFire(int a_Now);
    // The charge of a held super shot in per cent.
    float GetShotCharge(int a_Now);
    void PlaceBody();
    bool HasDroppedOffLedge();

    // Glow of the weapon: on (the light brought up to date at the frame's time), off,
    // intensity 0..1 and the weapon's colour.
    void SwitchGlowOn(int a_Now);
    void SwitchGlowOff();
    void SetGlowIntensity(float a_Intensity);
    void SetGlowColor();
    void SetGlowSpriteSize(float a_Size);
    // Where the shot goes: at the target while aiming, else along the heading.
    kyVec3d GetAimDirection();
    // The charge of a held super shot, or a full one for the other weapons.
    void ChargeShot(int a_Now);
    // The projectile leaves the hand, its damage scaled by the charge.
    void FireShot(const kyVec3d& a_Direction);
    void PlayWeaponSound();
    void StopWeaponSound();

    // The HUD shows the enemy the hero aims at; null shows none.
    void ShowTargetEnemy(CZephActor* a_Enemy) const;
    // The hero camera aims at the target (mode 9); restored once the aim ends.
    void AimCameraAt(CZephGO* a_Target, int a_Value);
    void RestoreTargetCamera();

    // Children, as their parent-child links see them: emptied when a child goes first.
    CZephGO* m_Camera = nullptr;
    CZephGO* m_Actor = nullptr;
    CKdCutScene m_CutScene;
    CKdSoundWrapper m_SoundWrapper;
    CKdHUD* m_KdHUD = nullptr;
    CZephGO* m_TargetEffect = nullptr;
    int m_ControlMode;
    int m_HintMotion = 0;
    int m_TargetFound = 0;
    CZephActor* m_TargetEnemy = nullptr;
    CZephGO* m_TargetButton = nullptr;
    bool m_Aiming = false;
    int m_FireStartTime = 0;
    bool m_SuperJump = false;
    bool m_Respawning = false;
    float m_DetectionRange;
    float m_SJumpMinTapTime;
    float m_SJumpMaxTapTime;
    float m_SJumpHeightFactor;
    CZephGO* m_GlowSprite = nullptr;
    bool m_GlowEnabled = true;
    bool m_Fired = false;
    CZephGO* m_WeaponGlow = nullptr;
    CZephGO* m_HeroGlow = nullptr;
    CWexRCPointer<CZephSound> m_WeaponSound;

    // What one frame leaves for the next, from this hero's first frame on.
    bool m_HealthSeen = false;
    float m_LastHealth = 0.0f;
    int m_LastMotionState = 0;
    bool m_Firing = false;
    bool m_Jumping = false;
    bool m_CameraOnTarget = false;
    float m_ShotCharge = 100.0f;
    bool m_ReadyToFire = false;
    int m_LastTapTime = 0;
    bool m_LedgeHeightSeen = false;
    float m_LastLedgeHeight = 0.0f;
};
