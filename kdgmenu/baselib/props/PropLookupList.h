/*
 * Declares the text property with suggestions, its descriptor and the list type that the indexed
 * lookup property uses as well. The descriptor owns the list and the length, and the property
 * holds just the chosen text.
 */
#pragma once
// The lookup property: a text with a list of texts offered to choose from. Neither the
// list nor the length is enforced.

#include "AppObj.h"
#include "PropTyped.h"

#include <optional>
#include <vector>

using TLookupTexts = std::optional<std::vector<std::string>>;

class TLookupPropDesc : public TAppPropDesc
{
public:
    TLookupPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption, TAppObj* a_AppObj,
                    TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default, int32_t a_MaxLen,
                    TLookupTexts a_List);
    APP_PROP_DESC_COPY(TLookupPropDesc)

    int32_t GetMaxLen() const { return m_MaxLen; }
    // Refers to the descriptor's own list, so the reference is good only while the descriptor
    // lives.
    const TLookupTexts& GetList() const { return m_List; }

    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    const TAppPropClass& GetPropClass() const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TLookupPropDesc(const TLookupPropDesc&) = default;

private:
    int32_t m_MaxLen;
    // No list and an empty list are different states, so test the optional before looking at the
    // vector.
    TLookupTexts m_List;
};

class TLookupProp : public TTypedProp<TLookupProp, TAppProp, std::string>
{
public:
    using TTypedProp::TTypedProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TLookupProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, int32_t a_MaxLen, TLookupTexts a_List);

    // Returns the stored string itself; copy it if it must outlive a later change.
    virtual const std::string& GetValue() const;

protected:
    // Overridden to handle empty text separately from other text.
    bool DoSetValue(const std::string& a_Text) override;
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
};
