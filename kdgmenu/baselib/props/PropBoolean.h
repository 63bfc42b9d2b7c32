/*
 * Declares a property that stores a plain bool and a descriptor that stores its two display texts.
 * Writing goes from SetValue to the virtual DoSetValue, so a derived class can step in at one
 * point for text, variants, assignment and emptying alike.
 */
#pragma once
// The Boolean property with its own texts for true and false.

#include "AppObj.h"

class TBooleanPropDesc : public TAppPropDesc
{
public:
    TBooleanPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                     TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default,
                     std::string a_TrueText, std::string a_FalseText);
    APP_PROP_DESC_COPY(TBooleanPropDesc)

    const std::string& GetTrueText() const { return m_TrueText; }
    const std::string& GetFalseText() const { return m_FalseText; }

    bool IsValidDefaultType(vcl::TVarType a_Type) const override;
    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    const TAppPropClass& GetPropClass() const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TBooleanPropDesc(const TBooleanPropDesc&) = default;

private:
    std::string m_TrueText;
    std::string m_FalseText;
};

class TBooleanProp : public TAppProp
{
public:
    using TAppProp::TAppProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TBooleanProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, const std::string& a_TrueText,
                         const std::string& a_FalseText);

    // The cast is unchecked and relies on the property being described through a TBooleanPropDesc,
    // as Describe does.
    const TBooleanPropDesc* GetBooleanDesc() const
    {
        return static_cast<const TBooleanPropDesc*>(GetPropDesc());
    }
    virtual bool GetValue() const;
    bool SetValue(bool a_Value) { return DoSetValue(a_Value); }

    // SQL gets 1 or 0 whatever the display texts are, so changing those texts does not alter
    // stored data.
    void DoAnsiSQLDataStr(int, std::string& a_Text) const override { a_Text = m_Value ? "1" : "0"; }
    // Empty means false here, set as an ordinary value and not as null.
    void SetEmptyValue() override { SetValue(false); }
    // The true and false texts exactly; other texts convert as variants.
    void SetAsString(const std::string& a_Text) override;

protected:
    // The result is that of SetTypedValue, and SetValue and DoAssign pass it on to their callers.
    virtual bool DoSetValue(bool a_Value) { return SetTypedValue(m_Value, a_Value); }
    void DoGetAsString(std::string& a_Text) const override;
    bool DoAssign(const TAppProp& a_Other) override;
    int DoCompare(const TAppProp& a_Other, uint8_t a_Options) const override;
    // Takes the stored value directly, so an override of GetValue has no effect on the variant.
    void DoGetAsVariant(vcl::Variant& a_Value) const override { a_Value = vcl::Variant(m_Value); }
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
    bool IsAssignableFrom(const TAppProp& a_Other) const override;

private:
    bool m_Value = false;
};
