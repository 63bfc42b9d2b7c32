/*
 * Handles paths of property numbers, kept as a small stack in a fixed array together with an
 * optional base class. Push and pop move Depth, and the text form joins the numbers with
 * underscores, so StringToPropRef can rebuild the path but not the base class. Type checks go
 * through the application's registered descriptions first and the class ancestry second.
 */
#include "PropRef.h"

#include "App.h"
#include "AppModel.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <limits>

namespace
{
// Pushing stops at this depth, one below the array size, so PropRefPush leaves the last slot
// unused.
constexpr int MAX_DEPTH = TPropRef::MAX_NUMBERS - 1;
} // namespace

void PropRefClear(TPropRef& a_PropRef)
{
    a_PropRef = TPropRef{};
}

void PropRefInit(int a_Nr, TPropRef& a_PropRef)
{
    // Clearing also drops the base class, so PropRefSetBaseObjType has to come after this call.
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
    // The number is checked before the cast to 16 bits, where 40000 would turn into -25536.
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
    // The depths are compared first because std::equal reads a_Left.Depth numbers from both
    // arrays.
    if (a_Left.Depth != a_Right.Depth || a_Left.Depth > TPropRef::MAX_NUMBERS ||
        !std::equal(a_Left.PropNrs, a_Left.PropNrs + a_Left.Depth, a_Right.PropNrs))
    {
        return false;
    }
    // Either side may name the more general class, so both directions are tried. A reference
    // without a base class fits every class, so two references that equal it need not equal each
    // other.
    return PropRefIsOfType(a_Left, a_Right.BaseObjType) || PropRefIsOfType(a_Right, a_Left.BaseObjType);
}

bool PropRefIsOfType(const TPropRef& a_PropRef, const TAppObjClass* a_Class)
{
    if (a_PropRef.BaseObjType == nullptr)
    {
        return true;
    }
    if (a_Class == nullptr)
    {
        return false;
    }
    const TAppObjDesc* baseDescription = GetApp()->GetObjDescByType(a_PropRef.BaseObjType);
    // Two classes that share one description count as the same type. The null test keeps two
    // classes without a description from matching each other.
    if (baseDescription != nullptr && baseDescription == GetApp()->GetObjDescByType(a_Class))
    {
        return true;
    }
    // The walk goes from a_Class up through its parents, so a BaseObjType that descends from
    // a_Class is not found.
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
    // The first number is read without a loop test, so an empty path must be refused here.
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
    if (a_Text.empty())
    {
        throw vcl::EConvertError("StringToPropRef: Can not convert an empty string");
    }
    // If a later piece cannot be converted or pushed, a_PropRef keeps the pieces before it and not
    // its former content.
    PropRefClear(a_PropRef);
    size_t start = 0;
    while (true)
    {
        const size_t separator = a_Text.find('_', start);
        // For "3_12" the first pass takes one character, "3", and sets start to 2. The second
        // finds no separator, and substr cuts the oversized count off at the end, giving "12".
        PropRefPush(a_PropRef, vcl::StrToInt(a_Text.substr(start, separator - start)));
        if (separator == std::string::npos)
        {
            return;
        }
        start = separator + 1;
    }
}

// The first match in model order wins, the comparison is case-sensitive, and nullptr means that no
// model has the class.
TAppObjDesc* FindObjDescByClassName(const std::string& a_Name)
{
    const TApp* app = GetApp();
    for (int i = 0; i < app->GetModelCount(); ++i)
    {
        const TAppModel* model = app->GetModelByNum(i);
        for (int j = 0; j < model->GetObjDescCount(); ++j)
        {
            TAppObjDesc* description = model->GetObjDescByIndex(j);
            if (description->GetObjClassName() == a_Name)
            {
                return description;
            }
        }
    }
    return nullptr;
}
