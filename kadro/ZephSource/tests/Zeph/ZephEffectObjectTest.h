#pragma once
// Fixture of the effect objects' tests: the actors' engine fixture with the sound module
// in the game folder, a box room whose world declares the effect classes and holds the
// entities a test gives, and the objects made from those records by their factory
// functions.

#include "ZephActorWorldTest.h"
#include "ZephSoundTest.h"

#include "EffectEntities.h"
#include "Entities/kyEntity.h"
#include "World/kyWorld.h"

#include <string>
#include <vector>

class CZephEffectObjectTest : public CZephActorWorldTest
{
protected:
    CZephEffectObjectTest() { m_WithSoundModule = true; }

    // Enters the room with the effect classes declared and these entities.
    void EnterRoomWithEffects(const std::vector<worldfiles::Entity>& a_Entities)
    {
        std::vector<worldfiles::Entity> entities = {
            {{"classname", "worldspawn"}},    worldfiles::TargetPointTypedef(),
            worldfiles::EffectMusicTypedef(), worldfiles::EffectSoundTypedef(),
            worldfiles::EffectFogTypedef(),   worldfiles::EffectDecalTypedef()};
        entities.insert(entities.end(), a_Entities.begin(), a_Entities.end());
        EnterRoomWith(entities);
    }

    // The records of a class in the room's world, in world order.
    template <class Record> std::vector<Record*> Records(const char* a_ClassName) const
    {
        std::vector<Record*> records;
        kyEntity_Set* set = kyWorld_GetEntitySet(m_SubLevel->GetKyrrexWorld(), a_ClassName);
        for (kyEntity* entity = set ? kyEntitySet_GetNextEntity(set, nullptr) : nullptr; entity;
             entity = kyEntitySet_GetNextEntity(set, entity))
            records.push_back(static_cast<Record*>(kyEntity_GetUserData(entity)));
        return records;
    }

    // Made by the class's factory function from the first record of its class and added
    // to the room, which owns it from then on.
    template <class Class, class Record> Class* AddFirst(const char* a_ClassName)
    {
        const std::vector<Record*> records = Records<Record>(a_ClassName);
        EXPECT_FALSE(records.empty()) << a_ClassName;
        if (records.empty())
            return nullptr;
        auto* object = static_cast<Class*>(Class::CreateFromEntity(records.front()));
        m_SubLevel->AddGameObject(object);
        return object;
    }

    // A second-long tone in the sounds folder.
    void WriteSound(const std::string& a_Name) const
    {
        const sounds::Bytes wave = zeph_sound_test::ToneWave();
        m_Game.WriteFile("Sounds/" + a_Name, std::string(wave.begin(), wave.end()));
    }

    // The volume (hundredths of a decibel) of the sound's buffer in the platform's mixer,
    // and whether the mixer plays it.
    struct SBuffer
    {
        LONG m_Volume = 1;
        bool m_Playing = false;
    };
    SBuffer Buffer(const CWexRCPointer<CZephSound>& a_Sound) const
    {
        SBuffer values;
        const kySoundDef* channel =
            kySoundDef_Find(m_Engine->GetSoundSystem()->GetSystem()->Manager, a_Sound->GetChannel());
        EXPECT_NE(channel, nullptr);
        if (!channel)
            return values;
        DWORD status = 0;
        channel->Buffer->GetVolume(&values.m_Volume);
        channel->Buffer->GetStatus(&status);
        values.m_Playing = (status & DSBSTATUS_PLAYING) != 0;
        return values;
    }

    // Ends the sound in the engine, as when its sample has played through.
    void FinishInEngine(const CWexRCPointer<CZephSound>& a_Sound) const
    {
        ASSERT_TRUE(a_Sound.IsNotNull());
        EXPECT_TRUE(kySound_Stop(m_Engine->GetSoundSystem()->GetSystem(), a_Sound->GetChannel()));
    }
};
