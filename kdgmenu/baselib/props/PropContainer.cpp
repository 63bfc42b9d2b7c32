/*
 * Implements properties whose value is a whole contained object, together with their descriptors.
 * The contained object is created on first use by GetContainedObj, and defaults asked for before
 * that are remembered as pending and applied at creation. Assigning and comparing work on the
 * contained objects, property by property in the case of comparing. A container has no single
 * field or variant value, so operations that need one raise a fatal error.
 */
#include "PropContainer.h"

#include "FatalError.h"

TGenericContainerPropDesc::TGenericContainerPropDesc(std::string a_Name, std::string a_Caption,
                                                     std::string a_SecondCaption, TAppObj* a_AppObj,
                                                     TPropSlotBase& a_Prop, uint16_t a_Flags,
                                                     vcl::Variant a_Default, std::string a_FieldPrefix,
                                                     const TAppObjClass* a_ContainedClass, bool a_Separate)
    : TAppPropDesc(std::move(a_Name), std::move(a_Caption), std::move(a_SecondCaption), a_AppObj, a_Prop,
                   a_Flags, std::move(a_Default)),
      m_ContainedClass(a_ContainedClass), m_FieldPrefix(std::move(a_FieldPrefix)), m_Separate(a_Separate)
{
}

void TContainerPropDesc::DefineDbField(TDbFieldDefiner&, int) const
{
    RaiseFatalError(ClassName() + ".DefineDbField: Not supported");
}

const TAppPropClass& TContainerPropDesc::GetPropClass() const
{
    static const TAppPropClass propClass("TContainerProp", CreatePropOf<TContainerProp>);
    return propClass;
}

// Empty tells callers that there is no variant type, in line with the variant methods below, which
// raise errors.
vcl::TVarType TContainerPropDesc::GetVarType(int&) const
{
    return vcl::varEmpty;
}

// A foreign key passes true for the separate flag of its base, so its callers have no choice in
// it.
TGenericFKPropDesc::TGenericFKPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                                       TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags,
                                       vcl::Variant a_Default, std::string a_FieldPrefix,
                                       const TAppObjClass* a_RefClass, uint8_t a_DeleteFlags)
    : TGenericContainerPropDesc(std::move(a_Name), std::move(a_Caption), std::move(a_SecondCaption), a_AppObj,
                                a_Prop, a_Flags, std::move(a_Default), std::move(a_FieldPrefix), a_RefClass,
                                true),
      m_DeleteFlags(a_DeleteFlags)
{
}

TGenericContainerProp::~TGenericContainerProp() = default;

const TGenericContainerPropDesc* TGenericContainerProp::GetContainerPropDesc() const
{
    return static_cast<const TGenericContainerPropDesc*>(GetPropDesc());
}

// The object is made once and kept, so later calls return the same one. Creation needs a
// registered object description; before that the assertion fails.
TAppObj* TGenericContainerProp::GetContainedObj()
{
    if (m_Object)
    {
        return m_Object.get();
    }
    VCL_ASSERT(GetAppObj()->GetObjDesc()->IsRegistered(),
               ClassName() + ".GetContainedObj: Creation not allowed");
    m_Object = GetContainerPropDesc()->GetContainedClass()->Create();
    // The owner is set before the defaults are applied, so the object already has its owner while
    // they are filled in.
    m_Object->SetOwnerAppObj(GetAppObj());
    if (GetDefaultsPending())
    {
        InitAppObjDefaults(m_Object.get());
        // Cleared once applied, so the defaults do not count as outstanding after values have been
        // changed.
        SetDefaultsPending(false);
    }
    return m_Object.get();
}

// Drops pending defaults as well; otherwise the first GetContainedObj after this would fill a null
// property with default values.
void TGenericContainerProp::SetNull()
{
    TAppProp::SetNull();
    SetDefaultsPending(false);
}

// Pending defaults are dropped for the same reason as in SetNull. The result is the base's alone,
// so dropping them does not count as a change.
bool TGenericContainerProp::Clear()
{
    const bool changed = TAppProp::Clear();
    SetDefaultsPending(false);
    return changed;
}

// Without a contained object only a flag is set, which avoids creating one just to hold defaults.
// An existing object gets them at once.
void TGenericContainerProp::SetDefault()
{
    TAppProp::SetDefault();
    if (!m_Object)
    {
        SetDefaultsPending(true);
        return;
    }
    InitAppObjDefaults(m_Object.get());
    SetDefaultsPending(false);
}

TContainerProp::TContainerProp(TAppObj* a_Owner, const TAppPropDesc* a_PropDesc)
    : TGenericContainerProp(a_Owner, a_PropDesc)
{
}

// Puts a new property in the empty slot before its descriptor is made, because the descriptor is
// built on that slot. The contained class is only recorded here; no contained object is created.
void TContainerProp::Describe(TAppObj* a_AppObj, TPropSlot<TContainerProp>& a_Prop, const std::string& a_Name,
                              const std::string& a_Caption, const std::string& a_SecondCaption,
                              uint16_t a_Flags, const vcl::Variant& a_Default,
                              const std::string& a_FieldPrefix, const TAppObjClass* a_ContainedClass,
                              bool a_Separate)
{
    GuardMethod("TContainerProp", ".Describe: ", a_AppObj->ClassName() + "." + a_Name,
                [&]
                {
                    VCL_ASSERT(a_Prop.Get() == nullptr, "TContainerProp.Describe: " + a_AppObj->ClassName() +
                                                            "." + a_Name + " is already allocated");
                    a_Prop.SetProp(std::make_unique<TContainerProp>(a_AppObj, nullptr));
                    NewPropDesc<TContainerPropDesc>(a_Name, a_Caption, a_SecondCaption, a_AppObj, a_Prop,
                                                    a_Flags, a_Default, a_FieldPrefix, a_ContainedClass,
                                                    a_Separate)
                        ->AddToObjDesc(a_AppObj->GetObjDesc());
                });
}

bool TContainerProp::DoAssign(const TAppProp& a_Other)
{
    // The const is cast away because fetching the other side's object may create it. An assignment
    // can thus leave both sides with a contained object, even if neither had one.
    auto& other = const_cast<TContainerProp&>(static_cast<const TContainerProp&>(a_Other));
    return GetContainedObj()->Assign(other.GetContainedObj());
}

// Comparing may create the contained object on either side too. All properties of this side's
// object are compared, with CMP_CONTAINED added to the caller's options to mark the nested level.
int TContainerProp::DoCompare(const TAppProp& a_Other, uint8_t a_Options) const
{
    auto* self = const_cast<TContainerProp*>(this);
    auto& other = const_cast<TContainerProp&>(static_cast<const TContainerProp&>(a_Other));
    TAppObj* object = self->GetContainedObj();
    return object->ComparePropRefs(*other.GetContainedObj(), object->GetObjDesc()->GetAllPropRefs(),
                                   static_cast<uint8_t>(a_Options | CMP_CONTAINED));
}

// Goes straight to DoCompare, so none of the base class's Compare runs for containers; the
// contained objects alone decide the result.
int TContainerProp::Compare(const TAppProp& a_Other, uint8_t a_Options) const
{
    return DoCompare(a_Other, a_Options);
}

void TContainerProp::DoAnsiSQLDataStr(int, std::string&) const
{
    RaiseFatalError(ClassName() + ".DoAnsiSQLDataStr: Not supported");
}

void TContainerProp::DoGetAsVariant(vcl::Variant&) const
{
    RaiseFatalError(ClassName() + ".DoGetAsVariant: Not supported");
}

bool TContainerProp::DoSetAsVariant(const vcl::Variant&)
{
    RaiseFatalError(ClassName() + ".DoSetAsVariant: Not supported");
}

// Tests only that the other property is a container too, not that both contain the same class.
bool TContainerProp::IsAssignableFrom(const TAppProp& a_Other) const
{
    return dynamic_cast<const TContainerProp*>(&a_Other) != nullptr;
}
