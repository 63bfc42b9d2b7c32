#pragma once
// The steps of resolving an entity set's classes, each logging its failures.

#include <cstdint>

struct kyEntity_Field;
struct kyEntity_Set;
struct kyWorld;

// The built-in classes and those of the set's "%typedef%" entities with their fields.
bool kyEntitySet_DeclareClasses(kyEntity_Set* a_Set);
// The class and data block of every entity with a "classname", its keys stored in the block.
bool kyEntitySet_FillData(kyEntity_Set* a_Set, kyWorld* a_World);
// Stores a_Value into a_Data at the field's offset as the field's class stores values.
bool kyEntity_StoreValue(const kyEntity_Set* a_Set, kyWorld* a_World, const kyEntity_Field* a_Field,
                         const char* a_Value, uint8_t* a_Data);

// Entities name their class with this key; "%typedef%" declares one named by "%typename%".
constexpr const char* KY_ENTITY_CLASSNAME_KEY = "classname";
constexpr const char* KY_ENTITY_TYPEDEF_CLASS = "%typedef%";
constexpr const char* KY_ENTITY_TYPENAME_KEY = "%typename%";
// Keys beginning with this are the editor's and never stored.
constexpr char KY_ENTITY_HIDDEN_KEY_MARK = '%';
// The key that names an entity for model and class references, and the model key.
constexpr const char* KY_ENTITY_NAME_KEY = "%Name%";
constexpr const char* KY_ENTITY_MODEL_KEY = "Model";
