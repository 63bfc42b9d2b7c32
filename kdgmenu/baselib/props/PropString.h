/*
 * Couples a text value to a descriptor that limits its length. The value class takes storage,
 * SetValue and comparison from TTypedProp and replaces the setter, the variant conversion and the
 * reading of the value. The maximum stays in the descriptor, which the value reaches through
 * GetStringDesc.
 */
#pragma once
// The text property: a text with an optional maximum length.

#include "AppObj.h"
#include "PropTyped.h"

#include <string>

class TStringPropDesc : public TAppPropDesc
{
public:
    TStringPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption, TAppObj* a_AppObj,
                    TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default, int32_t a_MaxLen);
    APP_PROP_DESC_COPY(TStringPropDesc)

    // No length check when 0 or less.
    int32_t GetMaxLen() const { return m_MaxLen; }

    void DoValidate(TAppProp& a_Prop) const override;
    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    const TAppPropClass& GetPropClass() const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TStringPropDesc(const TStringPropDesc&) = default;
    void CheckDeclaration() override;

private:
    int32_t m_MaxLen;
};

class TStringProp : public TTypedProp<TStringProp, TAppProp, std::string>
{
public:
    using TTypedProp::TTypedProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TStringProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, int32_t a_MaxLen);

    const TStringPropDesc* GetStringDesc() const
    {
        // Unchecked cast: it holds because Describe pairs a TStringProp with a TStringPropDesc,
        // and a descendant must keep that pairing.
        return static_cast<const TStringPropDesc*>(GetPropDesc());
    }
    // An override is seen by DoAssign and DoValidate, but not by comparison, SQL text or variant
    // output, which read m_Value directly.
    virtual const std::string& GetValue() const;

protected:
    bool DoSetValue(const std::string& a_Text) override;
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
};

// Converts a_Value by a_Convert; a variant conversion error becomes EWexValidate with
// a_Message (formatted by the caller) as user and technical text.
template <class Convert>
auto ConvertVariant(TAppProp* a_Prop, const std::string& a_ClassName, const std::string& a_Message,
                    Convert&& a_Convert)
{
    try
    {
        // Only EVariantError is translated; other exceptions from a_Convert pass unchanged.
        return a_Convert();
    }
    catch (const vcl::EVariantError&)
    {
        throw EWexValidate(a_ClassName, "DoSetAsVariant", a_Message, a_Message, a_Prop->GetAppObj(), a_Prop);
    }
}
