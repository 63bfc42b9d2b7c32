#pragma once
// Fixture of the shows' tests: the box room of the enemy effects (floor at y -128,
// ceiling at 128) with the shows' bitmaps and sounds in the game folder.

#include "KdEnemyEffectTest.h"

#include "WaveWriter.h"
#include "WexLog.h"
#include "ZephSoundSystem.h"

#include <string>

namespace kd_show_test
{
using kd_enemy_effect_test::Distance;
using kd_enemy_effect_test::V;

class CKdShowTest : public kd_enemy_effect_test::CKdEnemyEffectTest
{
protected:
    static constexpr float CEILING_Y = 128.0f;

    void SetUp() override
    {
        CKdEnemyEffectTest::SetUp();
        if (IsSkipped())
            return;
        using zeph_engine_test::BitmapFile;
        for (const char* name :
             {"blast", "fleuri", "EnergyBeam", "spark8", "energybeam", "fleurL7", "star", "PTrail", "Spout"})
        {
            m_Game.WriteFile(std::string("Bitmaps/") + name + ".bmp", BitmapFile(8, 8, {200, 180, 90}));
            m_Game.WriteFile(std::string("Bitmaps/") + name + "_a.bmp", BitmapFile(8, 8, {255, 255, 255}));
        }
        for (const char* name : {"Coreff", "fleurL8"})
        {
            m_Game.WriteFile(std::string("Bitmaps/") + name + ".bmp", BitmapFile(8, 8, {90, 180, 200}));
            m_Game.WriteFile(std::string("Bitmaps/") + name + "_A.bmp", BitmapFile(8, 8, {255, 255, 255}));
        }
        const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, sounds::Bytes(2 * 22050));
        for (const char* sound :
             {"Magiev10.wav", "Magiev18.wav", "Magiev1.wav", "LV2snd7.wav", "Bonus2.wav", "Bonus3.wav",
              "Magiev17.wav", "Gri5fx11.wav", "Magiev12.wav", "IdleFee1.wav"})
            m_Game.WriteFile(std::string("Sounds/") + sound, std::string(wave.begin(), wave.end()));
    }

    // The object in the room, measuring the camera's place.
    template <class T> T* Enter(CZephGO* a_Object)
    {
        auto* object = dynamic_cast<T*>(a_Object);
        m_SubLevel->AddGameObject(object);
        MeasureNearCamera(*object);
        return object;
    }

    // One frame call a_Step ms after the last, the clock moved along.
    static void Frame(CZephGO& a_Object, int a_Step)
    {
        Now() += static_cast<DWORD>(a_Step);
        a_Object.OnFrameCall(static_cast<int>(Now()), a_Step);
    }

    static int NowMs() { return static_cast<int>(Now()); }

    std::string ErrorLog() const { return m_Game.ReadFile(WexGetErrorLogName()).value_or(""); }
};
} // namespace kd_show_test
