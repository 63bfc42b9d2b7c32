#pragma once
// Fixture of the enemies' tests: the enemy effects' room with the hero standing in it,
// the plant's actor file (its gun bone and motions), its sounds and shot frames, the
// enemies' shared counters cleared and the random sequence seeded. Standing enemies are
// made from entity records that the fixture keeps.

#include "KdEnemyEffectTest.h"

#include "KdMovingEnemy.h"
#include "KdStandingEnemy.h"

#include "WexLog.h"

#include <list>
#include <string>
#include <vector>

class CKDPlayer;

namespace kd_enemy_test
{
// A game object that records the commands it gets: the music "muziek" of these tests.
class CCommandRecorder : public CZephGO
{
public:
    explicit CCommandRecorder(const std::string& a_WexName);
    kyVec3d GetPosition() override { return {0.0f, 0.0f, 0.0f}; }
    void SetPosition(const kyVec3d&) override {}

    std::vector<std::string> m_Commands;

protected:
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
};

class CKdEnemyTest : public kd_enemy_effect_test::CKdEnemyEffectTest
{
protected:
    static constexpr const char* PLANT_INI = "Settings/plant.ini";
    // The hero's floor point, in front of the plants the tests place at PLANT_AT.
    static constexpr kyVec3d HERO_AT{20.0f, -128.0f, 64.0f};
    static constexpr kyVec3d PLANT_AT{-60.0f, -128.0f, 64.0f};

    void SetUp() override;
    void TearDown() override;

    // The plants' settings file, read anew from here on.
    void WritePlantIni(const std::string& a_Text);

    // A "StandingEnemy" record kept by the fixture: enabled, facing 3 o'clock, unscaled.
    SKdStandingEnemyEntity& Entity(int a_Type, const kyVec3d& a_Origin, const char* a_Name = "Plant");
    // The enemy made from the record, in the room, measured near the camera.
    template <class T = CKdStandingEnemy> T* AddStanding(SKdStandingEnemyEntity& a_Entity)
    {
        auto* enemy = dynamic_cast<T*>(CKdStandingEnemy::CreateFromEntity(&a_Entity));
        if (enemy != nullptr)
            Enter(*enemy);
        return enemy;
    }
    void Enter(CKdEnemy& a_Enemy);
    // A "MovingEnemy" record kept by the fixture, enabled, unscaled, facing 3 o'clock,
    // starting on a new way point of its own on the floor at (a_X, a_Z).
    SKdMovingEnemyEntity& MovingEntity(int a_Type, int a_SubType, float a_X, float a_Z);
    template <class T = CKdMovingEnemy> T* AddMoving(SKdMovingEnemyEntity& a_Entity)
    {
        auto* enemy =
            dynamic_cast<T*>(CKdMovingEnemy::CreateFromEntity(m_SubLevel->GetWayPointSystem(), &a_Entity));
        if (enemy != nullptr)
            Enter(*enemy);
        return enemy;
    }
    // Loads the sound so that it can play, as the program's start-up does.
    void LoadSound(const std::string& a_Name);
    // One frame call of every enabled object but the hero, the clock moved by a_Step.
    void Frame(int a_Step = 40);
    void Frames(int a_Count, int a_Step = 40);
    std::string ErrorLog() const { return m_Game.ReadFile(WexGetErrorLogName()).value_or(""); }
    // How often the text stands in the error log.
    int CountInErrorLog(const std::string& a_Text) const;
    template <class T> std::vector<T*> Objects() const
    {
        std::vector<T*> found;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (auto* object = dynamic_cast<T*>(node->m_Object))
                found.push_back(object);
        return found;
    }
    // The message of the assertion the statement fails; empty when none fails.
    template <class F> static std::string AssertionMessage(F a_Statement)
    {
        try
        {
            a_Statement();
        }
        catch (const CWexTestAssertion& assertion)
        {
            return assertion.GetExpression() + ": " + assertion.GetMessage();
        }
        return std::string();
    }

    CKDPlayer* m_Hero = nullptr;
    std::list<SKdStandingEnemyEntity> m_Entities;
    std::list<SKdMovingEnemyEntity> m_MovingEntities;
    std::list<SZephPathPointEntity> m_PathPoints;
    std::list<std::string> m_Names;
};
} // namespace kd_enemy_test
