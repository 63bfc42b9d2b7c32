/*
 * Declares the position property and its descriptor, which combines integer limits with an
 * optional list of texts. Validation looks at the limits and text conversion looks at the list, so
 * whoever describes a property has to keep the two in step.
 */
#pragma once
// The indexed lookup property: the position of the chosen entry of a list of texts.

#include "PropLookupList.h"
#include "PropNumeric.h"
#include "PropTyped.h"

class TIndexedLookupPropDesc : public TNumericPropDesc
{
public:
    TIndexedLookupPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                           TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default,
                           int32_t a_Min, int32_t a_Max, TLookupTexts a_List);
    APP_PROP_DESC_COPY(TIndexedLookupPropDesc)

    const TLookupTexts& GetList() const { return m_List; }

    void DoValidate(TAppProp& a_Prop) const override;
    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    const TAppPropClass& GetPropClass() const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TIndexedLookupPropDesc(const TIndexedLookupPropDesc&) = default;

private:
    // Optional: without a list a position can still be stored and validated, but asking for its
    // text raises an error.
    TLookupTexts m_List;
};

class TIndexedLookupProp : public TTypedProp<TIndexedLookupProp, TNumericProp, int32_t>
{
public:
    using TTypedProp::TTypedProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TIndexedLookupProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, int32_t a_Min, int32_t a_Max, TLookupTexts a_List);

    const TIndexedLookupPropDesc* GetLookupDesc() const
    {
        // Unchecked cast; it holds as long as the property was set up with the descriptor type
        // that Describe makes.
        return static_cast<const TIndexedLookupPropDesc*>(GetPropDesc());
    }
    // A double represents each int32_t exactly, so no position is changed on the way.
    double GetAsFloat() const override { return GetValue(); }
    virtual int32_t GetValue() const;

protected:
    // The list entry at the position; a position outside the list raises vcl::EListError.
    void DoGetAsString(std::string& a_Text) const override;
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
};
