// Entity sets: reading the entity data, declaring classes, filling data blocks, walking
// sets, and refusing damaged data.
#include "EntityFixtures.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "Engine/kyVec3d.h"
#include "Entities/kyEntity.h"
#include "Entities/kyEntityRecord.h"
#include "World/kyWorld.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using entity_fixtures::Entity;
using entity_fixtures::Typedef;
using worldfiles::WriteEntities;

// Little-endian entity data written by hand, for data the writer cannot damage.
class RawData
{
public:
    // Appends the low byte first, so 1 becomes 01 00 00 00. The cast to unsigned makes the shift
    // of a negative value fill with zeros; -1 gives four FF bytes. Returning the object lets calls
    // be chained.
    RawData& I32(int32_t a_Value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_Bytes.push_back(static_cast<char>(static_cast<uint32_t>(a_Value) >> shift));
        return *this;
    }
    // A text stored as it is, with the given length field.
    RawData& Text(int32_t a_Length, const std::string& a_Stored)
    {
        // The length is written as given and never compared with the stored text, so Text(100,
        // "classname") claims 100 bytes but supplies nine.
        I32(a_Length);
        m_Bytes += a_Stored;
        return *this;
    }
    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

// Each test has one world and at most one entity set, which Create replaces. The error log is
// cleared in the constructor body, after the member initializers have run, so entries made while
// creating the world do not count.
class EntityTest : public ::testing::Test
{
protected:
    EntityTest() { kyErrorLog_Reset(); }
    ~EntityTest() override
    {
        // Allocation failures are switched off first, in case a test ended while they were on. The
        // set goes before the world because its data blocks can point to the world's models.
        kyRam_FailAfter(-1);
        kyEntitySet_Destroy(&m_Set);
        kyWorld_Free(m_World);
    }

    kyEntity_Set* Create(const std::string& a_Data)
    {
        // The previous set is destroyed first, so tests can call this in a loop. Entity, class and
        // data pointers taken from the earlier set are invalid afterwards. When the data is
        // refused, m_Set becomes null, which the destructor and the memory test rely on.
        kyEntitySet_Destroy(&m_Set);
        m_Set = kyEntitySet_CreateFromMemory(a_Data.data(), static_cast<int>(a_Data.size()), m_World);
        return m_Set;
    }

    // Null starts the walk, each returned entity is the position for the next call, and null ends
    // it. An empty set gives an empty vector.
    std::vector<kyEntity*> Entities() const
    {
        std::vector<kyEntity*> entities;
        for (kyEntity* entity = kyEntitySet_GetNextEntity(m_Set, nullptr); entity;
             entity = kyEntitySet_GetNextEntity(m_Set, entity))
            entities.push_back(entity);
        return entities;
    }

    kyWorld* m_World = kyWorld_Create(nullptr);
    kyEntity_Set* m_Set = nullptr;
};

// Searches the class's linked list with an exact, case-sensitive comparison and returns null for
// an undeclared field. kyEntitySet_FindType differs: it finds "Door" when asked for "door".
const kyEntity_Field* FindField(const kyEntity_Type* a_Class, const char* a_Name)
{
    for (const kyEntity_Field* field = a_Class->Fields; field; field = field->Next)
    {
        if (std::strcmp(field->Name, a_Name) == 0)
            return field;
    }
    return nullptr;
}

// The game's record for the class "Everything" below.
struct EverythingRecord
{
    // The members must keep the order and types of the "Everything" declaration in the test,
    // because data blocks are cast to this struct. Count is at 0, Speed at 4, Tint at 8 and Spot
    // at 24. Label follows at 36 with four-byte pointers, or at 40 where pointers need eight-byte
    // alignment.
    int32_t Count;
    float Speed;
    // A colour takes four floats although its text supplies three.
    float Tint[4];
    kyVec3d Spot;
    const char* Label;
    void* Spare;
    kyWorld_Model* Lift;
    void* Target;
    int32_t Last;
};

TEST_F(EntityTest, EntitiesAndKeysKeepTheirFileOrder)
{
    // The entity in the middle has no keys; it must still appear in the walk, with an empty key
    // list.
    ASSERT_NE(Create(WriteEntities({{{"classname", "worldspawn"}, {"message", "Hall"}},
                                    {},
                                    {{"classname", "light"}, {"origin", "1 2 3"}, {"light", "300"}}})),
              nullptr);
    const std::vector<kyEntity*> entities = Entities();
    ASSERT_EQ(entities.size(), 3u);
    const std::vector<std::vector<std::string>> expected = {
        {"classname", "worldspawn", "message", "Hall"},
        {},
        {"classname", "light", "origin", "1 2 3", "light", "300"}};
    for (size_t i = 0; i < entities.size(); ++i)
    {
        // Keys and values are flattened into one list, so a swapped pair or a changed order makes
        // the comparison fail.
        std::vector<std::string> keys;
        for (const kyEntity_Key* key = entities[i]->Keys; key; key = key->Next)
            keys.insert(keys.end(), {key->Key, key->Value});
        EXPECT_EQ(keys, expected[i]) << i;
        EXPECT_EQ(entities[i]->Type, nullptr) << "no class is declared";
        EXPECT_EQ(kyEntity_GetUserData(entities[i]), nullptr);
    }
    EXPECT_EQ(kyErrorLog_GetCount(), 0);
}

TEST_F(EntityTest, FieldsFollowTheirKeysAndTheKeyAfterEachFieldIsNotRead)
{
    // This declaration is written out instead of using Typedef, so that "speed" stands where the
    // unread key belongs. Its value names no class and would make the data invalid if it were
    // read.
    ASSERT_NE(Create(WriteEntities({{{"classname", "%typedef%"},
                                     {"%typename%", "Door"},
                                     {"origin", "point"},
                                     {"speed", "no such class"},
                                     {"radius", "float"}}})),
              nullptr);
    const kyEntity_Type* door = kyEntitySet_FindType(m_Set, "door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Kind, KY_ENTITY_KIND_CLASS);
    // The point takes bytes 0 to 11 and the float bytes 12 to 15, so the skipped "speed" leaves no
    // gap.
    EXPECT_EQ(door->TotalSize, 16);
    ASSERT_NE(FindField(door, "origin"), nullptr);
    ASSERT_NE(FindField(door, "radius"), nullptr);
    EXPECT_EQ(FindField(door, "origin")->Offset, 0);
    EXPECT_EQ(FindField(door, "radius")->Offset, 12);
    EXPECT_EQ(FindField(door, "speed"), nullptr);
    EXPECT_STREQ(door->Fields->Name, "radius") << "the newest field comes first";
}

TEST_F(EntityTest, DataBlocksAreTheGameRecordsOfTheirClasses)
{
    // Several names differ in case from their declarations: "TARGET", "everything", "count",
    // "lift1" and "t1" must all still match. The func_lift entity has no declared class but can be
    // referred to through its %Name%. The %Name% and %Comment% keys are accepted although no class
    // declares them as fields.
    const std::string data = WriteEntities({
        Typedef("Target", {{"strength", "int"}}),
        Typedef("Everything", {{"Count", "int"},
                               {"Speed", "float"},
                               {"Tint", "color"},
                               {"Spot", "point"},
                               {"Label", "string"},
                               {"Spare", "ptr"},
                               {"Lift", "model"},
                               {"Target", "Target"},
                               {"Last", "int"}}),
        {{"classname", "func_lift"}, {"%Name%", "Lift1"}, {"Model", "*3"}},
        {{"classname", "TARGET"}, {"%Name%", "T1"}, {"strength", "7"}},
        {{"classname", "everything"},
         {"%Name%", "E1"},
         {"count", " -42"},
         {"Speed", "2.5"},
         {"Tint", "1 2.5 3"},
         {"Spot", "-4 5 6e1"},
         {"Label", "hello"},
         {"Spare", "anything"},
         {"Lift", "lift1"},
         {"Target", "t1"},
         {"%Comment%", "never a field"}},
    });
    ASSERT_NE(Create(data), nullptr);
    const kyEntity_Type* everything = kyEntitySet_FindType(m_Set, "Everything");
    ASSERT_NE(everything, nullptr);
    EXPECT_EQ(everything->TotalSize, static_cast<int32_t>(sizeof(EverythingRecord)));
    // The expected offsets come from the compiler through offsetof, so the check follows the
    // pointer size and alignment of the platform.
    const struct
    {
        const char* Name;
        size_t Offset;
    } layout[] = {
        {"Count", offsetof(EverythingRecord, Count)}, {"Speed", offsetof(EverythingRecord, Speed)},
        {"Tint", offsetof(EverythingRecord, Tint)},   {"Spot", offsetof(EverythingRecord, Spot)},
        {"Label", offsetof(EverythingRecord, Label)}, {"Spare", offsetof(EverythingRecord, Spare)},
        {"Lift", offsetof(EverythingRecord, Lift)},   {"Target", offsetof(EverythingRecord, Target)},
        {"Last", offsetof(EverythingRecord, Last)}};
    for (const auto& field : layout)
    {
        ASSERT_NE(FindField(everything, field.Name), nullptr) << field.Name;
        EXPECT_EQ(FindField(everything, field.Name)->Offset, static_cast<int32_t>(field.Offset))
            << field.Name;
    }

    const std::vector<kyEntity*> entities = Entities();
    ASSERT_EQ(entities.size(), 5u);
    EXPECT_EQ(entities[2]->Type, nullptr) << "func_lift names no class";
    // The class has a single int field, so its data block can be read as one int32_t.
    const auto* target = static_cast<const int32_t*>(kyEntity_GetUserData(entities[3]));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(*target, 7);

    // The cast depends on the size and offsets checked above; a changed field in either place
    // breaks it.
    const auto* record = static_cast<const EverythingRecord*>(kyEntity_GetUserData(entities[4]));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(entities[4]->Type, everything);
    EXPECT_EQ(record->Count, -42);
    EXPECT_EQ(record->Speed, 2.5f);
    EXPECT_EQ(record->Tint[0], 1.0f);
    EXPECT_EQ(record->Tint[1], 2.5f);
    EXPECT_EQ(record->Tint[2], 3.0f);
    EXPECT_EQ(record->Tint[3], 0.0f) << "a colour's fourth float is 0";
    EXPECT_EQ(record->Spot.X, -4.0f);
    EXPECT_EQ(record->Spot.Y, 5.0f);
    EXPECT_EQ(record->Spot.Z, 60.0f);
    ASSERT_NE(record->Label, nullptr);
    EXPECT_STREQ(record->Label, "hello");
    // The addresses are compared, not the characters. The field points into the entity's key, so
    // it is valid only as long as that key.
    EXPECT_EQ(record->Label, kyEntity_FindKey(entities[4], "Label")->Value) << "the text stays in the keys";
    // A "ptr" field stays null whatever its key says.
    EXPECT_EQ(record->Spare, nullptr);
    // "lift1" leads to the entity named "Lift1", whose Model "*3" selects model 3 of the world.
    EXPECT_EQ(record->Lift, kyWorld_GetModel(m_World, 3));
    // A reference to another entity is stored as the address of that entity's data block, not of
    // the entity itself.
    EXPECT_EQ(record->Target, kyEntity_GetUserData(entities[3]));
    EXPECT_EQ(record->Last, 0) << "a field without a key stays zero";
}

TEST_F(EntityTest, NumbersAreReadAsTheirFormatsReadThem)
{
    // Reading stops at the first character that does not fit: "12abc" gives 12, "abc" gives 0, and
    // "1 x 3" gives 1 with zeros for the rest. Integers out of range end at the int32 limits. The
    // largest one rounds to the same float on both sides, so the comparison is exact.
    const struct
    {
        const char* Class;
        const char* Text;
        float Expected[3];
    } cases[] = {
        {"int", "12abc", {12}},
        {"int", "abc", {0}},
        {"int", "99999999999", {2147483647.0f}},
        {"int", "-99999999999", {-2147483648.0f}},
        {"float", "  -0.25", {-0.25f}},
        {"float", "", {0}},
        {"point", "1 2", {1, 2, 0}},
        {"point", "1 x 3", {1, 0, 0}},
        {"color", "255 128 64 9", {255, 128, 64}},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(Create(WriteEntities(
                      {Typedef("Probe", {{"value", c.Class}}), {{"classname", "Probe"}, {"value", c.Text}}})),
                  nullptr)
            << c.Class << " " << c.Text;
        // Entity 0 is the typedef itself, so the probe is entity 1.
        const auto* data = static_cast<const uint8_t*>(kyEntity_GetUserData(Entities()[1]));
        // Starts as zeros because int and float fill only the first element, while all three are
        // compared.
        float read[3] = {};
        if (std::strcmp(c.Class, "int") == 0)
        {
            int32_t value = 0;
            std::memcpy(&value, data, sizeof(value));
            read[0] = static_cast<float>(value);
        }
        else
            std::memcpy(read, data, std::strcmp(c.Class, "float") == 0 ? sizeof(float) : sizeof(read));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(read[i], c.Expected[i]) << c.Class << " '" << c.Text << "' " << i;
    }
}

TEST_F(EntityTest, TheWalkContinuesFromItsPositionOrSearchesTheEntity)
{
    ASSERT_NE(Create(WriteEntities({{{"n", "0"}}, {{"n", "1"}}, {{"n", "2"}}})), nullptr);
    const std::vector<kyEntity*> all = Entities();
    ASSERT_EQ(all.size(), 3u);
    // This entity belongs to no set, so continuing from it must give null.
    kyEntity stranger = {};
    // The steps share one set and run in order, so each starts from the position left by the one
    // before. They repeat a position, jump to the last entity, go back, and resume after the
    // unknown entity.
    const struct
    {
        kyEntity* After;
        kyEntity* Expected;
    } steps[] = {
        {nullptr, all[0]}, {all[0], all[1]},     {all[0], all[1]}, {all[2], nullptr},
        {all[1], all[2]},  {&stranger, nullptr}, {all[0], all[1]}, {all[1], all[2]},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(kyEntitySet_GetNextEntity(m_Set, steps[i].After), steps[i].Expected) << "step " << i;

    // A set without entities is valid: creation succeeds and the walk ends at once.
    ASSERT_NE(Create(WriteEntities({})), nullptr);
    EXPECT_EQ(kyEntitySet_GetNextEntity(m_Set, nullptr), nullptr) << "an empty set";
}

TEST_F(EntityTest, DamagedDataIsRefusedWithAnEntry)
{
    // These pieces are valid and shared by several cases, so that each case adds only its own
    // error. Light may refer to its own class.
    const Entity light = Typedef("Light", {{"origin", "point"}, {"target", "Light"}});
    const Entity lift = {{"classname", "Lift"}, {"%Name%", "L"}, {"Model", "*2"}};
    const Entity mover = Typedef("Mover", {{"lift", "model"}});
    // The RawData cases break counts, lengths or stored texts. The others are well formed but
    // wrong in meaning: "Twice" and "twice" clash because case is ignored, "Point" clashes with a
    // built-in kind, and "*256", "-1" and "*" give no usable model number.
    const struct
    {
        const char* Case;
        std::string Data;
    } cases[] = {
        {"negative entity count", RawData().I32(-1).Bytes()},
        {"negative key count", RawData().I32(1).I32(-2).Bytes()},
        {"text past the end", RawData().I32(1).I32(1).Text(100, "classname").Bytes()},
        {"empty text", RawData().I32(1).I32(1).Text(0, "").Text(2, "a").Bytes()},
        {"text without its zero", RawData().I32(1).I32(1).Text(3, "abc").Text(2, "a").Bytes()},
        {"more entities than data", RawData().I32(2).I32(0).Bytes()},
        {"typedef without a type name", WriteEntities({{{"classname", "%TYPEDEF%"}, {"x", "int"}}})},
        {"field of no class", WriteEntities({Typedef("Bad", {{"x", "integer"}})})},
        {"class declared twice", WriteEntities({Typedef("Twice", {}), Typedef("twice", {})})},
        {"class named like a kind", WriteEntities({Typedef("Point", {})})},
        {"key that is no field", WriteEntities({light, {{"classname", "Light"}, {"radius", "3"}}})},
        {"reference to no entity", WriteEntities({light, {{"classname", "Light"}, {"target", "nobody"}}})},
        {"reference to another class", WriteEntities({light,
                                                      Typedef("Other", {}),
                                                      {{"classname", "Other"}, {"%Name%", "O"}},
                                                      {{"classname", "Light"}, {"target", "O"}}})},
        {"model of no entity", WriteEntities({mover, {{"classname", "Mover"}, {"lift", "L"}}})},
        {"model entity without a model",
         WriteEntities({mover, {{"%Name%", "L"}}, {{"classname", "Mover"}, {"lift", "L"}}})},
        {"model number 256",
         WriteEntities(
             {mover, {{"%Name%", "L"}, {"Model", "*256"}}, {{"classname", "Mover"}, {"lift", "L"}}})},
        {"negative model number",
         WriteEntities({mover, {{"%Name%", "L"}, {"Model", "-1"}}, {{"classname", "Mover"}, {"lift", "L"}}})},
        {"model number that is no number",
         WriteEntities({mover, {{"%Name%", "L"}, {"Model", "*"}}, {{"classname", "Mover"}, {"lift", "L"}}})},
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, so entry 0 is the first error of this case and not one left by
        // the previous.
        kyErrorLog_Reset();
        EXPECT_EQ(Create(c.Data), nullptr) << c.Case;
        ASSERT_GE(kyErrorLog_GetCount(), 1) << c.Case;
        EXPECT_NE(std::string(kyErrorLog_GetEntry(0)).find("Entities"), std::string::npos) << c.Case;
    }
    // This is the counterpart to the model cases: "l" finds the entity named "L" and "*2"
    // resolves, so the refusals above come from the damage and not from the Mover declaration.
    EXPECT_NE(Create(WriteEntities({mover, lift, {{"classname", "Mover"}, {"lift", "l"}}})), nullptr)
        << "the same data with a model that resolves";
}

TEST_F(EntityTest, EveryCutOfValidDataIsRefused)
{
    const std::string data = WriteEntities({Typedef("Light", {{"origin", "point"}, {"name", "string"}}),
                                            {{"classname", "Light"}, {"origin", "1 2 3"}, {"name", "lamp"}}});
    // The complete data has to be accepted first; otherwise the refusals below would prove nothing
    // about the cuts.
    ASSERT_NE(Create(data), nullptr);
    // Runs from an empty buffer up to one byte short of the whole, so cuts inside counts, lengths
    // and texts are all covered.
    for (size_t length = 0; length < data.size(); ++length)
        EXPECT_EQ(Create(data.substr(0, length)), nullptr) << length;
}

TEST_F(EntityTest, RunningOutOfMemoryAtAnyStepLeavesNothingBehind)
{
    const std::string data = WriteEntities({Typedef("Light", {{"origin", "point"}, {"name", "string"}}),
                                            {{"classname", "Light"}, {"origin", "1 2 3"}, {"name", "lamp"}},
                                            {{"classname", "Light"}}});
    int successes = 0;
    // Each pass raises the number given to kyRam_FailAfter by one, moving the failure to a later
    // allocation, until creation succeeds and m_Set is no longer null.
    for (; !m_Set; ++successes)
    {
        // Ends the loop with a failed test if creation never succeeds.
        ASSERT_LT(successes, 200);
        kyRam_FailAfter(successes);
        Create(data);
        // Switched off at once, so the failure applies to Create alone and not to the checks or
        // the next pass.
        kyRam_FailAfter(-1);
    }
    // The counter also includes the successful pass. More than ten passes show that the failure
    // was tried at many different steps.
    EXPECT_GT(successes, 10);
    // The typedef counts as an entity too, which makes three with the two lights.
    EXPECT_EQ(Entities().size(), 3u);
}
} // namespace
