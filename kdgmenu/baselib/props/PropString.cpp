/*
 * Implements the text property and its descriptor, plus the quoting and comparison helpers that
 * TTypedProp calls for texts. A new value arrives through SetValue, directly or from a variant,
 * and DoSetValue stores it before calling Changing. EWexStringTooLong, the exception DoValidate
 * raises, then leads to a shortened text, while another exception brings the old value back.
 * Changed is called only once the value is final.
 */
#include "PropString.h"

#include "LocaleCompare.h"
#include "WexLocale.h"

#include "crt/CodePage.h"

#include <algorithm>

TStringPropDesc::TStringPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                                 TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags,
                                 vcl::Variant a_Default, int32_t a_MaxLen)
    : TAppPropDesc(std::move(a_Name), std::move(a_Caption), std::move(a_SecondCaption), a_AppObj, a_Prop,
                   a_Flags, std::move(a_Default)),
      m_MaxLen(a_MaxLen)
{
}

void TStringPropDesc::CheckDeclaration()
{
    const vcl::Variant& defaultValue = GetDefault();
    // Only a real default is measured, and a negative maximum skips the check. With a maximum of
    // 3, "abc" passes and "abcd" fails.
    VCL_ASSERT(defaultValue.IsEmpty() || defaultValue.IsNull() || m_MaxLen < 0 ||
                   static_cast<int32_t>(defaultValue.AsString().size()) <= m_MaxLen,
               ClassName() + ".Create: Default value too long");
    VCL_ASSERT(!HasFlag(PF_AUTOINC),
               ClassName() + ".Create: AutoInc is not allowed for stringprop " + GetName());
}

void TStringPropDesc::DoValidate(TAppProp& a_Prop) const
{
    // The null test comes first because GetValue asserts that there is a value. A maximum of 0 or
    // less means no limit.
    if (a_Prop.IsNull() || m_MaxLen <= 0)
    {
        return;
    }
    const std::string& text = static_cast<TStringProp&>(a_Prop).GetValue();
    if (static_cast<int32_t>(text.size()) > m_MaxLen)
    {
        const std::string message =
            vcl::Format("Het veld '%s' mag uit maximaal %d tekens bestaan.\r\nVoer een kortere tekst in.",
                        LocaleCase(GetDisplayName()).c_str(), m_MaxLen);
        // The separate exception type lets DoSetValue tell a text that is too long from other
        // failures.
        throw EWexStringTooLong(ClassName(), "DoValidate", message, message, a_Prop.GetAppObj(), &a_Prop);
    }
}

void TStringPropDesc::DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const
{
    a_Definer.DefineField(DBF_STRING, m_MaxLen, a_Arg, -1);
}

const TAppPropClass& TStringPropDesc::GetPropClass() const
{
    // Built on the first call and shared by all text descriptors.
    static const TAppPropClass propClass("TStringProp", CreatePropOf<TStringProp>);
    return propClass;
}

vcl::TVarType TStringPropDesc::GetVarType(int& a_Size) const
{
    a_Size = m_MaxLen;
    return vcl::varString;
}

void TStringProp::Describe(TAppObj* a_AppObj, TPropSlot<TStringProp>& a_Prop, const std::string& a_Name,
                           const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                           const vcl::Variant& a_Default, int32_t a_MaxLen)
{
    GuardMethod("TStringProp", ".Describe: ", a_AppObj->ClassName() + "." + a_Name,
                [&]
                {
                    // The slot must be empty, so describing the same property twice on one object
                    // fails here.
                    VCL_ASSERT(a_Prop.Get() == nullptr, "TStringProp.Describe: :" + a_AppObj->ClassName() +
                                                            "." + a_Name + " is already allocated");
                    // The slot is filled first, so the descriptor made next receives a slot that
                    // already holds its property.
                    a_Prop.SetProp(std::make_unique<TStringProp>(a_AppObj, nullptr));
                    NewPropDesc<TStringPropDesc>(a_Name, a_Caption, a_SecondCaption, a_AppObj, a_Prop,
                                                 a_Flags, a_Default, a_MaxLen)
                        ->AddToObjDesc(a_AppObj->GetObjDesc());
                });
}

const std::string& TStringProp::GetValue() const
{
    VCL_ASSERT(IsInitialized(), ClassName() + ".GetValue: " + GetName() + " is not initialized");
    VCL_ASSERT(!IsNull(), ClassName() + ".GetValue: " + "is NULL");
    // A reference to the stored text, so a later SetValue changes what the caller sees.
    return m_Value;
}

bool TStringProp::DoSetValue(const std::string& a_Text)
{
    // A filled result means the empty text was handled as NULL; its value tells whether that was a
    // change, so a property already NULL gives false.
    if (const auto changed = StoreEmptyAsNull(a_Text))
    {
        return *changed;
    }
    // Converted before the comparison: under PF_UPPERCASE, setting "abc" over "ABC" is no change.
    std::string text = GetPropDesc()->HasFlag(PF_UPPERCASE) ? crt::AnsiUpperCase(a_Text) : a_Text;
    // A property that is uninitialized or NULL goes on even if m_Value happens to match, since its
    // state still has to change. Case differences count as a change.
    if (IsInitialized() && !IsNull() && CompareLocaleText(m_Value, text, CLT_CASE_SENSITIVE) == 0)
    {
        return false;
    }
    // State and text are both kept, because restoring the text alone would leave a property that
    // was NULL marked as assigned.
    const uint8_t keptState = GetState();
    std::string keptText = std::move(m_Value);
    m_Value = std::move(text);
    // Done before Changing, so code called from there finds the new value and not NULL.
    SetAssigned();
    try
    {
        Changing();
    }
    catch (const EWexStringTooLong&)
    {
        // The text is cut instead of refused: with a maximum of 3, "abcd" becomes "abc" and the
        // change goes through. The lower bound of 0 keeps a negative maximum from turning into a
        // huge size_t.
        m_Value.resize(static_cast<size_t>(std::max(GetStringDesc()->GetMaxLen(), 0)));
    }
    catch (...)
    {
        // Rethrown after the rollback, so Changed is not reached and the caller sees the old
        // value.
        m_Value = std::move(keptText);
        SetState(keptState);
        throw;
    }
    Changed();
    return true;
}

bool TStringProp::DoSetAsVariant(const vcl::Variant& a_Value)
{
    const std::string text = ConvertVariant(
        this, ClassName(), vcl::Format("Het veld '%s' kan alleen tekst bevatten.", GetName().c_str()),
        [&] { return a_Value.AsString(); });
    // Through SetValue, so the rules for empty text, upper case and length hold for variants too.
    return SetValue(text);
}

std::string QuotedSQLText(const std::string& a_Text)
{
    std::string text = "'";
    for (const char c : a_Text)
    {
        // A quote is added twice, other characters once: O'Neil becomes 'O''Neil'.
        text += c;
        if (c == '\'')
        {
            text += c;
        }
    }
    return text + "'";
}

int CompareTextValues(const std::string& a_Left, const std::string& a_Right, uint8_t a_Options)
{
    // The mask passes on only the four text options; other bits in a_Options are dropped.
    return CompareLocaleText(
        a_Left, a_Right, a_Options & (CLT_CUT_LONGER | CLT_CUT_LEFT | CLT_CUT_RIGHT | CLT_CASE_SENSITIVE));
}
