#pragma once
// CKdEnemy: the game object behind every enemy and boss. It is never a body itself: its
// body is a separate actor (a walker or a standing actor) that it keeps as a child and
// that the sub level owns once added. The enemy holds its kind's settings, its health,
// its target (through the target's counted reference), what it knows of the target, its
// main state (owned) and its death smoke (a child the sub level owns once added). The
// attack counter and the special-music flag are shared by all enemies: they switch the
// music object "muziek" of the sub level between ambient, action and special music.

#include "KdEnemyInfo.h"
#include "KdEnemyState.h"

#include "ZephGO.h"
#include "ZephObjectReference.h"
#include "ZephSound.h"

#include <memory>
#include <string>

class CKdSmokeEffect;
class CZephActor;
class CZephActorSettings;
class CZephSoundFileName;

class CKdEnemy : public CZephGO
{
public:
    using TargetPointer = CWexRCPointer<CZephObjectReference>;

    // Motion types; the body's motions of these names.
    static constexpr int EM_START = 0;
    static constexpr int EM_IDLE = 1;
    static constexpr int EM_WALKFW = 2;
    static constexpr int EM_WALKBW = 3;
    static constexpr int EM_HIT = 4;
    static constexpr int EM_DEATH = 5;
    static constexpr int EM_SHOOT = 6;
    static constexpr int NR_MOTION = 7;
    // Sound events.
    static constexpr int ESND_IDLE = 0;
    static constexpr int ESND_ALERT = 1;
    static constexpr int ESND_ATTACK = 2;
    static constexpr int ESND_PAIN = 3;
    static constexpr int ESND_DEATH = 4;
    // The speed that asks SetMotion for a random one.
    static constexpr float RANDOM_SPEED = 3.4028235e38f;
    static constexpr int VISUAL_TEST_INTERVAL = 500;

    // What the last visual test found.
    struct SVisual
    {
        float m_Distance;
        float m_Heading;
        bool m_Sees;
        int m_LastSeen;
        int m_LastTest;
    };

    // The settings of a_SettingsName and the smoke effect "<name>SmokeEffect"; the kind
    // makes the body from the actor file.
    CKdEnemy(const std::string& a_ObjectName, const std::string& a_ActorFileName,
             const std::string& a_SettingsName);
    ~CKdEnemy() override;

    // The motion names, "start" to "shoot1"; empty outside 0 to 6.
    static const char* GetMotionName(int a_Type);
    // The death smoke's puffs of a kind; 1 outside 0 to 19.
    static int GetSmokePuffs(int a_Kind);
    // Shared by all enemies.
    static int GetAttackCounter();
    static bool GetSpecialMusic();
    // Tests: no attacks counted and the special music off.
    static void ResetForTests();

    kyVec3d GetPosition() override;
    void SetPosition(const kyVec3d& a_Position) override;

    // The attack counter: the first attack starts the action music unless the special
    // music holds, the last one ending brings back the ambient or the special music.
    virtual void IncAttackCounter();
    virtual void DecAttackCounter();
    // Turns toward a noticed target.
    virtual void UpdateHeading(int a_Now, int a_Elapsed);
    // The death sound, the main state dies, and a hero target pays a kill and the score.
    virtual void Kill();
    virtual float GetViewAngle() const = 0;
    virtual float GetSenseRange() const = 0;
    virtual float GetVisualRange() const = 0;
    // Toward the stored heading to the target, at most RotationPerSec.
    virtual void TurnToHeading(int a_Elapsed);
    virtual void TurnToward(const kyVec3d& a_Point, int a_Elapsed);
    // Range, view angle and line of sight to the target.
    virtual void UpdateVisual(int a_Now);
    virtual void DoOnEnterSubLevel(OwnerPointer a_SubLevel);
    virtual void DoOnLeaveSubLevel(OwnerPointer a_SubLevel);
    // Makes and installs the kind's main state.
    virtual void CreateMainState() = 0;
    virtual bool HasMotion(int /*a_Type*/) const { return false; }
    // RANDOM_SPEED draws one; the motion must be one the kind has.
    virtual void SetMotion(int a_Type, bool a_Loop, float a_Speed);
    virtual void FaceTarget();
    virtual void SetTarget(TargetPointer a_Target, bool a_IsHero);
    // The body's collision box, after the body's own box update.
    virtual void UpdateBodyBox() = 0;
    // Assert that there is a body.
    virtual CZephActor& GetActor() = 0;
    virtual const CZephActor& GetActor() const = 0;
    virtual bool IsOwnActor(const CZephGO* a_Object) const = 0;
    virtual bool HasActor() const = 0;
    // 0 to 255, to the body and its engine actor.
    virtual void SetAlpha(float a_Alpha);
    // Disabled with its body, the body invisible, both scheduled for removal.
    virtual void RemoveFromLevel();
    virtual int GetEnemyKind() const = 0;
    virtual bool HasSound(int a_Event) const = 0;
    virtual void PlaySound(int a_Event) = 0;

    const CKdEnemyInfo& GetInfo() const { return m_Info; }
    // Asserts "settings != 0".
    CZephActorSettings& GetActorSettings() const;
    // Asserts "m_MainState != 0".
    CKdEnemyMainState& GetMainState() const;
    bool HasMainState() const { return m_MainState != nullptr; }
    void SetMainState(CKdEnemyMainState* a_State);
    TargetPointer GetTarget() const { return m_Target; }
    bool IsTargetHero() const { return m_TargetIsHero; }
    kyVec3d GetEyePosition();
    float GetEyeHeight() const { return m_EyeHeight; }
    // Null once the sub level has deleted it.
    CKdSmokeEffect* GetSmokeEffect() const;
    int GetHealth() const { return m_Health; }
    bool IsDead() const { return m_Health <= 0; }
    bool IsFrozen() const { return m_Frozen; }
    void SetFrozen(bool a_Frozen) { m_Frozen = a_Frozen; }
    const SVisual& GetVisual() const { return m_Visual; }
    void SetLastSeen(int a_Time) { m_Visual.m_LastSeen = a_Time; }
    // 0.8 to just under 1.2.
    static float RandomMotionSpeed();
    // Sees the target now, or saw it less than TimeToRememberVisual ago.
    bool IsPlayerNoticed(int a_Now) const;
    bool IsPlayerInAttackRange(int a_Now) const;
    // Plays a sound at the enemy as its current one: a playing sound without the flag
    // is never cut off, one with the flag only by another file.
    void PlaySoundFile(const CZephSoundFileName& a_FileName, bool a_Flag, float a_Volume);
    // Empty before any sound.
    const std::string& GetSoundFileName() const { return m_SoundFileName; }
    // Null when the last sound did not start.
    const CWexRCPointer<CZephSound>& GetSound() const { return m_Sound; }
    // Bosses hold the special music while they are about.
    void SetSpecialMusic(bool a_On);

protected:
    // Activity, then the main state, the visual test every 500 ms and the heading.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    // "enable" and "disable" switch the body, then the enemy.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

    // A kind's own damage rule takes health away here.
    void LoseHealth(int a_Amount) { m_Health -= a_Amount; }
    // A kind's own visual test writes what it found here.
    SVisual& EditVisual() { return m_Visual; }
    // How the visual test's two range tests measure the distance to the target: straight,
    // or across the ground (the target's height taken for the enemy's own).
    enum class ERangeMeasure
    {
        STRAIGHT,
        ACROSS_GROUND,
    };
    // The visual test with the range tests on the distance a_Measure gives; the straight
    // distance is the one kept.
    void TestVisual(int a_Now, ERangeMeasure a_Measure);

    // The child links the framework empties when a child goes.
    CZephGO* m_BodyLink = nullptr;

private:
    // The music object of the sub level; null without one.
    CZephGO* FindMusic() const;
    void SendMusic(const char* a_Command);
    void PlayAmbientMusic() { SendMusic("PlayAmbient"); }
    void PlayActionMusic() { SendMusic("PlayAction"); }
    void PlaySpecialMusic() { SendMusic("PlaySpecial"); }
    // The target's point: its body's centre, or its position.
    bool GetTargetPoint(kyVec3d& a_Point, CZephActor*& a_Actor) const;
    bool IsInSight(const kyVec3d& a_From, const kyVec3d& a_To, const CZephActor* a_TargetActor);
    // A counted hero kill.
    void PayHero();

    // Shared by all enemies: the attack and hit sub-states alive, and whether a boss
    // holds the special music.
    static int m_AttackCounter;
    static bool m_SpecialMusic;

    TargetPointer m_Target;
    std::unique_ptr<CKdEnemyMainState> m_MainState;
    bool m_Frozen = false;
    float m_EyeHeight = 0.0f;
    CWexRCPointer<CZephSound> m_Sound;
    bool m_SoundFlag = false;
    std::string m_SoundFileName;
    CKdEnemyInfo m_Info;
    SVisual m_Visual{3.4028235e38f, 0.0f, false, -1, -1};
    bool m_TargetIsHero = false;
    CZephGO* m_EffectLink = nullptr;
    int m_Health = 0;
};
