#pragma once
// Entity sets: the entities of a world file, each a list of key and value texts, and the
// classes that its "%typedef%" entities declare. Every entity of a declared class gets a
// data block laid out by its class's typed fields: the record the game reads.
//
// A set is a list of entities. The set of all entities of a world owns them and their
// classes; a class set of the world only lists them.

struct kyEntity;
struct kyEntity_Set;
struct kyVFile;
struct kyWorld;

// The entity after a_Entity in the set, the first for null; null after the last. The walk
// continues from the set's position when a_Entity is the one returned last, otherwise
// a_Entity is searched from the start (null when it is not in the set). A null set, the
// answer for a world without entities, has none.
kyEntity* kyEntitySet_GetNextEntity(kyEntity_Set* a_Set, kyEntity* a_Entity);
// The entity's data block; null for an entity without a class.
void* kyEntity_GetUserData(const kyEntity* a_Entity);
// The size in bytes of the entity's data block; 0 for an entity without a class.
int kyEntity_GetUserDataSize(const kyEntity* a_Entity);

// An empty set that owns what it will hold, or null (logged).
kyEntity_Set* kyEntitySet_Create();
// An empty set that lists entities owned by another, or null (logged).
kyEntity_Set* kyEntitySet_CreateList();
// Appends a_Entity after a_Last, the set's last node, and returns the new last node; null
// (logged) when out of memory. An empty set takes the entity into its first node.
kyEntity_Set* kyEntitySet_Append(kyEntity_Set* a_Last, kyEntity* a_Entity);
// Frees the set's nodes and, for the owning set, its entities and classes; clears the
// caller's pointer.
void kyEntitySet_Destroy(kyEntity_Set** a_Set);

// The entities of entity data in memory, their classes resolved against a_World's models;
// null (logged) when the data is damaged or memory runs out.
kyEntity_Set* kyEntitySet_CreateFromMemory(const void* a_Data, int a_Size, kyWorld* a_World);
// Reads the entities of a_File into a new owning set; null (logged) on short or damaged data.
kyEntity_Set* kyEntitySet_Read(kyVFile* a_File);
// Builds the classes of the set's "%typedef%" entities and the data block of every entity
// of a class; false (logged) on any declaration or value that does not resolve.
bool kyEntitySet_ResolveTypes(kyEntity_Set* a_Set, kyWorld* a_World);
