#pragma once
// Property references: a path of property numbers from an object type, through
// container properties, to one property; optionally tied to the type it starts from.

#include "AppObjClass.h"

#include <cstdint>
#include <string>
#include <type_traits>

class TAppObjDesc;

struct TPropRef
{
    static constexpr int MAX_NUMBERS = 10;

    // Numbers in the path; 0 is empty, a valid reference holds 1 to 9.
    uint8_t Depth = 0;
    // Positions 1 .. Depth are PropNrs[0 .. Depth - 1].
    int16_t PropNrs[MAX_NUMBERS] = {};
    // The class the path starts from; null when it fits any type.
    const TAppObjClass* BaseObjType = nullptr;
};

static_assert(std::is_trivially_copyable_v<TPropRef>, "references are copied as bytes");

void PropRefClear(TPropRef& a_PropRef);
// Cleared, then a_Nr pushed.
void PropRefInit(int a_Nr, TPropRef& a_PropRef);
void PropRefSetBaseObjType(TPropRef& a_PropRef, const TAppObjClass* a_Class);
// A tenth number raises vcl::ERangeError; a number outside 16 bits too.
void PropRefPush(TPropRef& a_PropRef, int a_Nr);
int16_t PropRefPop(TPropRef& a_PropRef);
int16_t PropRefTop(const TPropRef& a_PropRef);
int PropRefDepth(const TPropRef& a_PropRef);
bool PropRefIsValid(const TPropRef& a_PropRef);

// The same numbers, and one reference's base fits the other.
bool PropRefIsEqual(const TPropRef& a_Left, const TPropRef& a_Right);
// The reference may be applied to objects of a_Class.
bool PropRefIsOfType(const TPropRef& a_PropRef, const TAppObjClass* a_Class);
// The class name of the base; empty without one.
void PropRefBaseName(const TPropRef& a_PropRef, std::string& a_Text);

// The numbers joined by "_", for example "2_0".
std::string PropRefToNumberString(const TPropRef& a_PropRef);
std::string PropRefToString(const TPropRef& a_PropRef);
// The number form back; the base is cleared. Bad text raises vcl::EConvertError.
void StringToPropRef(const std::string& a_Text, TPropRef& a_PropRef);

// The description whose object class name is exactly a_Name, over every model.
TAppObjDesc* FindObjDescByClassName(const std::string& a_Name);

class TAppObj;
class TAppProp;

// a_AppObj may take the reference: no base, or an instance of the base or a descendant.
bool PropRefFitsAppObj(const TPropRef& a_PropRef, const TAppObj* a_AppObj);

// The base class name followed, per level, by ";" and the SQL field name of the path
// up to that level.
void PropRefToNameString(const TPropRef& a_PropRef, std::string& a_Text);
// The name form back; unknown names raise vcl::EConvertError.
void NameStringToPropRef(const std::string& a_Text, TPropRef& a_PropRef);
// The number form when the text starts with a digit, else the name form.
void AnyStringToPropRef(const std::string& a_Text, TPropRef& a_PropRef);
// The first owned number whose SQL field name is a_Name; -1 when none.
int FindPropNrByFieldName(const TAppObjDesc* a_ObjDesc, const std::string& a_Name);

// The property a_PropRef leads to from a_AppObj; null below a container without an
// object unless a_Create allocates it.
TAppProp* GetProp(const TAppObj* a_AppObj, const TPropRef& a_PropRef, bool a_Create);
// The reference of a_Prop from the object of type a_ObjDesc that holds it (directly or
// through containers).
void GetPropRefFromObjDesc(const TAppObjDesc* a_ObjDesc, const TAppProp* a_Prop, TPropRef& a_PropRef);
