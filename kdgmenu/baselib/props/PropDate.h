/*
 * Splits a date field in two: a description with the pattern and limits, and a property with the
 * value. Describe creates both and links them through the object's slot. The property looks up its
 * description whenever it needs the pattern, and the description casts the property back to read
 * its value when validating.
 */
#pragma once
// The date property: a date-time (days since 30 December 1899) within limits, shown
// in a date-format pattern. The default 1.0 stands for today.

#include "AppObj.h"

#include "vcl/FormatSettings.h"

// Holds no value itself; the property to check is handed to DoValidate.
class TDatePropDesc : public TAppPropDesc
{
public:
    TDatePropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption, TAppObj* a_AppObj,
                  TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default,
                  std::string a_DisplayFormat, vcl::TDateTime a_MinDate, vcl::TDateTime a_MaxDate);
    APP_PROP_DESC_COPY(TDatePropDesc)

    const std::string& GetDisplayFormat() const { return m_DisplayFormat; }
    vcl::TDateTime GetMaxDate() const { return m_MaxDate; }
    vcl::TDateTime GetMinDate() const { return m_MinDate; }

    void DoValidate(TAppProp& a_Prop) const override;
    bool IsValidDefaultType(vcl::TVarType a_Type) const override;
    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    const TAppPropClass& GetPropClass() const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TDatePropDesc(const TDatePropDesc&) = default;

private:
    std::string m_DisplayFormat;
    // Stands before the minimum, and the constructor initialises in this order, though its
    // parameters take the minimum first.
    vcl::TDateTime m_MaxDate;
    vcl::TDateTime m_MinDate;
};

class TDateProp : public TAppProp
{
public:
    using TAppProp::TAppProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TDateProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, const std::string& a_DisplayFormat,
                         vcl::TDateTime a_MinDate, vcl::TDateTime a_MaxDate);

    // The cast is unchecked and relies on the property having been paired with a date description.
    const TDatePropDesc* GetDateDesc() const { return static_cast<const TDatePropDesc*>(GetPropDesc()); }
    virtual vcl::TDateTime GetValue() const;
    bool SetValue(vcl::TDateTime a_Value) { return DoSetValue(a_Value); }

    void DoAnsiSQLDataStr(int a_Arg, std::string& a_Text) const override;
    // Stores day 0, 30 December 1899, as a value; this is not the same as setting null.
    void SetEmptyValue() override { SetValue(0.0); }
    // The text read as a date; unreadable text raises vcl::EConvertError.
    void SetAsString(const std::string& a_Text) override;
    void SetDefault() override;

protected:
    // Text, variants, assignment and the empty value all arrive here through SetValue, so an
    // override sees each of them.
    virtual bool DoSetValue(vcl::TDateTime a_Value) { return SetTypedValue(m_Value, a_Value); }
    void DoGetAsString(std::string& a_Text) const override;
    bool DoAssign(const TAppProp& a_Other) override;
    int DoCompare(const TAppProp& a_Other, uint8_t a_Options) const override;
    void DoGetAsVariant(vcl::Variant& a_Value) const override { a_Value = vcl::Variant::FromDate(m_Value); }
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
    bool IsAssignableFrom(const TAppProp& a_Other) const override;

private:
    vcl::TDateTime m_Value = 0.0;
};
