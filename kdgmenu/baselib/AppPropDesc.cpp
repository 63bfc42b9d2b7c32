/*
 * Builds property descriptions in two steps: the constructor stores the arguments, then
 * AfterConstruction checks them, completes the flags and ties the description to its property
 * object. Later, Validate applies the required rule before the type's own DoValidate.
 */
#include "AppPropDesc.h"

#include "AppObj.h"
#include "WexString.h"

TAppPropDesc::TAppPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption, TAppObj*,
                           TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default)
    : m_Default(std::move(a_Default)), m_Flags(a_Flags), m_Name(std::move(a_Name)),
      m_Caption(std::move(a_Caption)), m_DisplayName(StripEscapeChar('&', m_Caption)),
      m_SecondCaption(std::move(a_SecondCaption)), m_FieldSlot(a_Prop.GetSlot()), m_Prop(&a_Prop)
{
}

// A copy takes over the completed flags but has no link to a property object, so AfterConstruction
// must not be run on it.
TAppPropDesc::TAppPropDesc(const TAppPropDesc& a_Other)
    : TWexObject(), m_Version(a_Other.m_Version), m_Default(a_Other.m_Default),
      m_DisplayWidth(a_Other.m_DisplayWidth), m_Flags(a_Other.m_Flags),
      m_Name(a_Other.m_Name), m_Caption(a_Other.m_Caption), m_DisplayName(a_Other.m_DisplayName),
      m_SecondCaption(a_Other.m_SecondCaption), m_FieldSlot(a_Other.m_FieldSlot), m_Prop(nullptr)
{
}

void TAppPropDesc::AfterConstruction()
{
    VCL_ASSERT(m_Prop != nullptr && m_Prop->GetProp() != nullptr,
               ClassName() + ".Create: AppProp " + m_Name + " not assigned");
    VCL_ASSERT(IsValidDefaultType(m_Default.VarType()),
               ClassName() + ".Create: Default value is of incorrect type");
    VCL_ASSERT(!(m_Default.IsNull() && HasFlag(PF_REQUIRED)),
               ClassName() + ".Create: Default NULL value for required AppProp is not allowed");
    if (HasFlag(PF_CALCULATED))
    {
        m_Flags |= PF_READONLY;
    }
    if (HasFlag(PF_PRIMARYKEY))
    {
        m_Flags |= PF_UNIQUE | PF_REQUIRED;
    }
    CheckDeclaration();
    TAppProp* prop = m_Prop->GetProp();
    // A property object takes one description only. Clearing m_Prop afterwards makes a second call
    // fail at the first assertion.
    VCL_ASSERT(prop->GetPropDesc() == nullptr, ClassName() + ".Create: flow has changed");
    prop->SetPropDesc(this);
    m_Prop = nullptr;
}

void TAppPropDesc::AddToObjDesc(TAppObjDesc* a_ObjDesc)
{
    // Ownership passes to a_ObjDesc, so the description must come from new and have no other
    // owner.
    a_ObjDesc->AddPropDesc(std::unique_ptr<TAppPropDesc>(this));
}

void TAppPropDesc::ReplaceFlag(uint16_t a_Remove, uint16_t a_Add)
{
    // One matching bit of a_Remove is enough to clear all its bits and add a_Add. Flags 5 with 4
    // replaced by 2 become 3; without a match a_Add is not added.
    if (HasFlag(a_Remove))
    {
        m_Flags = static_cast<uint16_t>((m_Flags & ~a_Remove) | a_Add);
    }
}

void TAppPropDesc::Validate(TAppProp& a_Prop) const
{
    if (HasFlag(PF_REQUIRED) && a_Prop.IsNull())
    {
        throw EWexValidate(ClassName(),
                           ".Validate: ", vcl::Format("field %s must be assigned", m_DisplayName.c_str()),
                           vcl::Format("Het veld '%s' moet een waarde krijgen.", m_DisplayName.c_str()),
                           a_Prop.GetAppObj(), &a_Prop);
    }
    // A NULL value of a property that is not required still gets here, so overrides must expect
    // it.
    DoValidate(a_Prop);
}

void TAppPropDesc::DoValidate(TAppProp&) const
{
}

bool TAppPropDesc::IsValidDefaultType(vcl::TVarType a_Type) const
{
    return a_Type == vcl::varEmpty || a_Type == vcl::varNull || a_Type == vcl::varString;
}

bool TAppPropDesc::IsNumericVarType(vcl::TVarType a_Type)
{
    return (a_Type >= vcl::varSmallint && a_Type <= vcl::varCurrency) || a_Type == vcl::varByte;
}
