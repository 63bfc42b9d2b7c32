/*
 * Handles paths of property numbers that lead from an object, through contained objects, to one
 * property. A path is built like a stack with push and pop and may carry a base class that says
 * where it starts. It can be written as numbers or as field names, read back from either form, and
 * followed on a live object to find the property. Reading names and comparing types look up object
 * descriptions through the application, so its models must be available.
 */
#include "PropRef.h"

#include "App.h"
#include "AppModel.h"
#include "AppObj.h"
#include "PropContainer.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
// One below MAX_NUMBERS, so PropRefPush never fills the last place.
constexpr int MAX_DEPTH = TPropRef::MAX_NUMBERS - 1;
} // namespace

void PropRefClear(TPropRef& a_PropRef)
{
    // Resets the base class along with the numbers, so PropRefSetBaseObjType has to come after a
    // clear.
    a_PropRef = TPropRef{};
}

void PropRefInit(int a_Nr, TPropRef& a_PropRef)
{
    PropRefClear(a_PropRef);
    PropRefPush(a_PropRef, a_Nr);
}

void PropRefSetBaseObjType(TPropRef& a_PropRef, const TAppObjClass* a_Class)
{
    a_PropRef.BaseObjType = a_Class;
}

void PropRefPush(TPropRef& a_PropRef, int a_Nr)
{
    VCL_ASSERT(a_PropRef.Depth < TPropRef::MAX_NUMBERS, "PropRefPush: PropRef to deep");
    // At depth MAX_DEPTH the assert above still passes and this test refuses the push. Numbers are
    // checked before they are narrowed to 16 bits, so 32768 raises an error and does not wrap.
    // Nothing is written when it throws.
    if (a_PropRef.Depth >= MAX_DEPTH || a_Nr < std::numeric_limits<int16_t>::min() ||
        a_Nr > std::numeric_limits<int16_t>::max())
    {
        throw vcl::ERangeError("Range check error");
    }
    a_PropRef.PropNrs[a_PropRef.Depth] = static_cast<int16_t>(a_Nr);
    ++a_PropRef.Depth;
}

int16_t PropRefPop(TPropRef& a_PropRef)
{
    VCL_ASSERT(a_PropRef.Depth > 0, "PropRefPop: PropRef is empty");
    // Only the depth changes; the old number stays in the array, where entries at or beyond Depth
    // have no meaning.
    --a_PropRef.Depth;
    return a_PropRef.PropNrs[a_PropRef.Depth];
}

int16_t PropRefTop(const TPropRef& a_PropRef)
{
    VCL_ASSERT(a_PropRef.Depth > 0, "PropRefTop: PropRef is empty");
    return a_PropRef.PropNrs[a_PropRef.Depth - 1];
}

int PropRefDepth(const TPropRef& a_PropRef)
{
    VCL_ASSERT(a_PropRef.Depth <= MAX_DEPTH, "PropRefDepth: depth is invalid");
    return a_PropRef.Depth;
}

bool PropRefIsValid(const TPropRef& a_PropRef)
{
    return a_PropRef.Depth >= 1 && a_PropRef.Depth <= MAX_DEPTH;
}

bool PropRefIsEqual(const TPropRef& a_Left, const TPropRef& a_Right)
{
    // Depths are compared and bounded before std::equal runs, which keeps it inside both arrays.
    if (a_Left.Depth != a_Right.Depth || a_Left.Depth > TPropRef::MAX_NUMBERS ||
        !std::equal(a_Left.PropNrs, a_Left.PropNrs + a_Left.Depth, a_Right.PropNrs))
    {
        return false;
    }
    // Tried both ways round, so a path based on a parent class equals the same path on a derived
    // class in either order. This equality is not transitive: a path without a base class equals
    // the same numbers on two unrelated classes that do not equal each other. Do not use it as a
    // key comparison.
    return PropRefIsOfType(a_Left, a_Right.BaseObjType) || PropRefIsOfType(a_Right, a_Left.BaseObjType);
}

bool PropRefIsOfType(const TPropRef& a_PropRef, const TAppObjClass* a_Class)
{
    // A path without a base class fits any type, even a null class, so this test precedes the one
    // on a_Class.
    if (a_PropRef.BaseObjType == nullptr)
    {
        return true;
    }
    if (a_Class == nullptr)
    {
        return false;
    }
    const TAppObjDesc* baseDescription = GetApp()->GetObjDescByType(a_PropRef.BaseObjType);
    // Two classes that share one description count as the same type. The null test is needed, or
    // two classes without a description would match each other.
    if (baseDescription != nullptr && baseDescription == GetApp()->GetObjDescByType(a_Class))
    {
        return true;
    }
    // Climbs from a_Class to its ancestors. A class without a parent ends the loop before it is
    // compared.
    for (const TAppObjClass* c = a_Class; c != nullptr && c->ClassParent() != nullptr; c = c->ClassParent())
    {
        if (c == a_PropRef.BaseObjType)
        {
            return true;
        }
    }
    return false;
}

void PropRefBaseName(const TPropRef& a_PropRef, std::string& a_Text)
{
    a_Text = a_PropRef.BaseObjType != nullptr ? a_PropRef.BaseObjType->ClassName() : "";
}

std::string PropRefToNumberString(const TPropRef& a_PropRef)
{
    // Refuses an empty path before its first number is read. Numbers 3 and 12 give "3_12"; the
    // base class is not part of the text, so it is lost when the text is read back.
    if (a_PropRef.Depth < 1 || a_PropRef.Depth > TPropRef::MAX_NUMBERS)
    {
        throw vcl::ERangeError("Range check error");
    }
    std::string text = std::to_string(a_PropRef.PropNrs[0]);
    for (int i = 1; i < a_PropRef.Depth; ++i)
    {
        text += "_" + std::to_string(a_PropRef.PropNrs[i]);
    }
    return text;
}

std::string PropRefToString(const TPropRef& a_PropRef)
{
    return PropRefToNumberString(a_PropRef);
}

void StringToPropRef(const std::string& a_Text, TPropRef& a_PropRef)
{
    // Tested before the clear, so empty text leaves a_PropRef as it was. An error further on
    // leaves it partly filled.
    if (a_Text.empty())
    {
        throw vcl::EConvertError("StringToPropRef: Can not convert an empty string");
    }
    PropRefClear(a_PropRef);
    size_t start = 0;
    while (true)
    {
        const size_t separator = a_Text.find('_', start);
        // For the last part separator is npos, and substr cuts the oversized count off at the end
        // of the text. "3_12" pushes 3, moves start to 2, then pushes 12 and returns.
        PropRefPush(a_PropRef, vcl::StrToInt(a_Text.substr(start, separator - start)));
        if (separator == std::string::npos)
        {
            return;
        }
        start = separator + 1;
    }
}

TAppObjDesc* FindObjDescByClassName(const std::string& a_Name)
{
    const TApp* app = GetApp();
    for (int i = 0; i < app->GetModelCount(); ++i)
    {
        const TAppModel* model = app->GetModelByNum(i);
        for (int j = 0; j < model->GetObjDescCount(); ++j)
        {
            TAppObjDesc* description = model->GetObjDescByIndex(j);
            // The first match in model order wins, and the comparison is exact.
            if (description->GetObjClassName() == a_Name)
            {
                return description;
            }
        }
    }
    return nullptr;
}

bool PropRefFitsAppObj(const TPropRef& a_PropRef, const TAppObj* a_AppObj)
{
    // Looks at inheritance alone; unlike PropRefIsOfType, it does not accept a class because it
    // shares a description.
    return a_PropRef.BaseObjType == nullptr || a_AppObj->GetClass()->InheritsFrom(a_PropRef.BaseObjType);
}

void PropRefToNameString(const TPropRef& a_PropRef, std::string& a_Text)
{
    VCL_ASSERT(a_PropRef.BaseObjType != nullptr,
               vcl::Format(" Parameter '%s' cannot be nil", "aPropRef.BaseObjType"));
    const TAppObjDesc* description = GetApp()->GetObjDescByType(a_PropRef.BaseObjType);
    VCL_ASSERT(description != nullptr, "PropRefToNameString: AppObjDesc not found");
    a_Text = a_PropRef.BaseObjType->ClassName();
    TPropRef part;
    PropRefSetBaseObjType(part, a_PropRef.BaseObjType);
    for (int k = 0; k < a_PropRef.Depth; ++k)
    {
        // The partial path grows by one number per round, and the description names each prefix in
        // turn. A path of depth 2 thus gives the class name followed by two field names.
        PropRefPush(part, a_PropRef.PropNrs[k]);
        std::string fieldName;
        description->GetPropRefSQLFieldName(part, fieldName);
        a_Text += ";" + fieldName;
    }
}

void NameStringToPropRef(const std::string& a_Text, TPropRef& a_PropRef)
{
    std::vector<std::string> words;
    // The bound includes the text size, so a trailing ';' yields a final empty word. "A;b" gives
    // "A" from 0 to 1 and "b" from 2 to 3, after which start is 4 and the loop ends.
    for (size_t start = 0; start <= a_Text.size();)
    {
        const size_t end = std::min(a_Text.find(';', start), a_Text.size());
        words.push_back(a_Text.substr(start, end - start));
        start = end + 1;
    }
    if (a_Text.empty())
    {
        throw vcl::EConvertError("NameStringToPropRef: Can not convert an empty string");
    }
    // Looked up before a_PropRef is cleared, so an unknown class name leaves the caller's path
    // alone.
    const TAppObjDesc* description = FindObjDescByClassName(words[0]);
    if (description == nullptr)
    {
        throw vcl::EConvertError("NameStringToPropRef: Invalid base AppObj type: " + words[0] +
                                 " not found in model");
    }
    PropRefClear(a_PropRef);
    PropRefSetBaseObjType(a_PropRef, description->GetObjClass());
    for (size_t i = 1; i < words.size(); ++i)
    {
        const int nr = FindPropNrByFieldName(description, words[i]);
        if (nr == -1)
        {
            throw vcl::EConvertError("NameStringToPropRef: Invalid AppProp-name: " + words[i] +
                                     " not found in " + description->GetObjClassName());
        }
        PropRefPush(a_PropRef, nr);
        // After a container, the next word names a field of the contained class, so the search
        // moves to that class's description.
        if (const auto* container =
                dynamic_cast<const TGenericContainerPropDesc*>(description->GetPropDesc(nr)))
        {
            description = GetApp()->GetObjDescByType(container->GetContainedClass());
            VCL_ASSERT(description != nullptr, "NameStringToPropRef: invalid string");
        }
    }
    // Catches text that holds a class name and no field. By now a_PropRef has already been
    // overwritten.
    VCL_ASSERT(a_PropRef.Depth > 0, "NameStringToPropRef: invalid string");
}

void AnyStringToPropRef(const std::string& a_Text, TPropRef& a_PropRef)
{
    if (a_Text.empty())
    {
        throw vcl::ERangeError("Range check error");
    }
    // The first character decides the form. This works because a class name cannot begin with a
    // digit.
    if (a_Text[0] >= '0' && a_Text[0] <= '9')
    {
        StringToPropRef(a_Text, a_PropRef);
        return;
    }
    NameStringToPropRef(a_Text, a_PropRef);
}

int FindPropNrByFieldName(const TAppObjDesc* a_ObjDesc, const std::string& a_Name)
{
    const TAppPropNrList& owned = a_ObjDesc->GetOwnedPropNrs();
    for (int i = 0; i < owned.GetCount(); ++i)
    {
        // Searches the owned properties only and returns the property number, not the position i
        // in the list; -1 means not found.
        if (a_ObjDesc->GetPropSQLFieldName(owned.GetItem(i)) == a_Name)
        {
            return owned.GetItem(i);
        }
    }
    return -1;
}

TAppProp* GetProp(const TAppObj* a_AppObj, const TPropRef& a_PropRef, bool a_Create)
{
    VCL_ASSERT(a_PropRef.Depth > 0, "GetProp: not a valid PropRef");
    VCL_ASSERT(PropRefFitsAppObj(a_PropRef, a_AppObj),
               "GetProp: PropRef is from a different type (" + a_AppObj->ClassName() + " where " +
                   a_PropRef.BaseObjType->ClassName() + " was expected)");
    const TAppObj* object = a_AppObj;
    // Stops before the last number, which names the property itself. For path 3_12, property 3
    // must be a container and 12 is looked up in the object it holds.
    for (int i = 0; i + 1 < a_PropRef.Depth; ++i)
    {
        auto* container = dynamic_cast<TGenericContainerProp*>(object->GetPropByNr(a_PropRef.PropNrs[i]));
        VCL_ASSERT(container != nullptr, "Container property expected");
        // Without a_Create an empty container on the way is an ordinary outcome and gives null, so
        // callers must be ready for it.
        if (!container->HasObject() && !a_Create)
        {
            return nullptr;
        }
        object = container->GetContainedObj();
    }
    if (a_Create)
    {
        const TAppPropLoc* loc = nullptr;
        TAppProp* prop = nullptr;
        const TAppPropDesc* description = nullptr;
        // The location and the description are outputs this call requires; only the property is
        // used.
        object->GetPropByNrEx(PropRefTop(a_PropRef), true, loc, prop, description);
        return prop;
    }
    return object->GetPropByNr(PropRefTop(a_PropRef));
}

void GetPropRefFromObjDesc(const TAppObjDesc* a_ObjDesc, const TAppProp* a_Prop, TPropRef& a_PropRef)
{
    const TAppObj* object = a_Prop->GetAppObj();
    // Starts at the object that holds the property and climbs through its owners until one has the
    // wanted description. The path is then built from that object, so it begins at a_ObjDesc and
    // not at the property's direct holder.
    while (object->GetObjDesc() != a_ObjDesc)
    {
        // Reaching an object without an owner means a_ObjDesc is nowhere above the property, and
        // the climb has to end with an error.
        VCL_ASSERT(object->HasOwner(), "GetPropRefFromObjDesc: Can't find " + a_Prop->GetName() + " in " +
                                           a_ObjDesc->GetObjClassName());
        object = object->GetOwnerAppObj();
    }
    object->FindPropRef(a_Prop, a_PropRef);
}
