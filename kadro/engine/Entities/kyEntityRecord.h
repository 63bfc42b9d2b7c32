#pragma once
// The records of entities, their classes and sets, shared by the entity modules and read
// by the world.

#include <cstdint>

struct kyEntity_Type;

// How a class's value is stored in a data block.
enum kyEntity_Kind : int32_t
{
    KY_ENTITY_KIND_INT = 0,    // int32_t
    KY_ENTITY_KIND_FLOAT = 1,  // float
    KY_ENTITY_KIND_COLOR = 2,  // R, G, B floats and a fourth float 0
    KY_ENTITY_KIND_POINT = 3,  // kyVec3d
    KY_ENTITY_KIND_STRING = 4, // const char*: the value text in the entity's keys
    KY_ENTITY_KIND_MODEL = 5,  // kyWorld_Model*
    KY_ENTITY_KIND_CLASS = 6,  // a declared class: the data block of another entity
    KY_ENTITY_KIND_PTR = 7,    // a null pointer
};

// One key and value, both zero-terminated texts from the file.
struct kyEntity_Key
{
    kyEntity_Key* Next;
    char* Key;
    char* Value;
};

struct kyEntity
{
    kyEntity_Type* Type; // null when its "classname" names no class
    kyEntity_Key* Keys;  // in file order
    void* Data;          // laid out by Type; null without a class
};

struct kyEntity_Field
{
    const char* Name;
    kyEntity_Type* Type; // the class of the field's value
    int32_t Offset;      // in the data block
    kyEntity_Field* Next;
};

struct kyEntity_Type
{
    const char* Name;
    kyEntity_Type* Next;    // in the set's list of classes
    int32_t Size;           // of a value of this class inside another record
    int32_t Kind;           // kyEntity_Kind
    int32_t TotalSize;      // of this class's data block
    kyEntity_Field* Fields; // the newest first
    int32_t Align;          // of a value of this class inside another record
};

// A node of a set; the first node keeps the walk's position and the ownership.
struct kyEntity_Set
{
    kyEntity_Set* Next;
    kyEntity_Set* Current;
    int32_t OwnsEntities;
    kyEntity* Entity;       // null in an empty set
    kyEntity_Type* Classes; // owned by the first node of the owning set
};

// The first key named a_Name (ignoring case), or null.
kyEntity_Key* kyEntity_FindKey(const kyEntity* a_Entity, const char* a_Name);
// The value of the first key named a_Name (ignoring case), or null.
const char* kyEntity_GetValue(const kyEntity* a_Entity, const char* a_Name);
// The class named a_Name (ignoring case) in the set's class list, or null.
kyEntity_Type* kyEntitySet_FindType(const kyEntity_Set* a_Set, const char* a_Name);
