#pragma once
// The value store that the single-valued property types share: the typed value, its
// setter with change notification, assignment, comparison and the variant form.

#include "AppModel.h"
#include "AppObj.h"
#include "LocaleCompare.h"

#include "vcl/FormatSettings.h"

#include <optional>
#include <string>
#include <type_traits>

// "'" + a_Text with every "'" doubled + "'".
std::string QuotedSQLText(const std::string& a_Text);
// Text comparison with the options of the text properties.
int CompareTextValues(const std::string& a_Left, const std::string& a_Right, uint8_t a_Options);

// Derived is the value class (it declares the virtual GetValue), Base its protocol
// base and T the stored value.
template <class Derived, class Base, class T> class TTypedProp : public Base
{
public:
    using TArg = std::conditional_t<std::is_scalar_v<T>, T, const T&>;
    using Base::Base;

    bool SetValue(TArg a_Value) { return DoSetValue(a_Value); }
    void SetEmptyValue() override { SetValue(T{}); }
    // A quoted text, or the number as the library writes it.
    void DoAnsiSQLDataStr(int, std::string& a_Text) const override
    {
        if constexpr (std::is_same_v<T, std::string>)
        {
            a_Text = QuotedSQLText(m_Value);
        }
        else
        {
            DoGetPlainText(a_Text);
        }
    }

protected:
    virtual bool DoSetValue(TArg a_Value) { return this->SetTypedValue(m_Value, a_Value); }
    // The text, or the number in decimals; types that show more override it.
    void DoGetAsString(std::string& a_Text) const override { DoGetPlainText(a_Text); }
    bool DoAssign(const TAppProp& a_Other) override
    {
        return SetValue(static_cast<const Derived&>(a_Other).GetValue());
    }
    int DoCompare(const TAppProp& a_Other, uint8_t a_Options) const override
    {
        const T& other = static_cast<const Derived&>(a_Other).m_Value;
        if constexpr (std::is_same_v<T, std::string>)
        {
            return CompareTextValues(m_Value, other, a_Options);
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            return CompareFloat(m_Value, other);
        }
        else
        {
            return CompareInt(m_Value, other);
        }
    }
    void DoGetAsVariant(vcl::Variant& a_Value) const override { a_Value = vcl::Variant(m_Value); }
    bool IsAssignableFrom(const TAppProp& a_Other) const override
    {
        return dynamic_cast<const Derived*>(&a_Other) != nullptr;
    }
    // An empty text under PF_EMPTYISNULL makes the property NULL: then whether that
    // changed it, else nothing.
    std::optional<bool> StoreEmptyAsNull(const std::string& a_Text)
    {
        if (!a_Text.empty() || !this->GetPropDesc()->HasFlag(PF_EMPTYISNULL))
        {
            return std::nullopt;
        }
        const bool changed = !this->IsInitialized() || !this->IsNull();
        this->SetNull();
        return changed;
    }

    T m_Value{};

private:
    void DoGetPlainText(std::string& a_Text) const
    {
        if constexpr (std::is_same_v<T, std::string>)
        {
            a_Text = m_Value;
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            a_Text = vcl::FloatToStr(m_Value);
        }
        else
        {
            a_Text = std::to_string(m_Value);
        }
    }
};
