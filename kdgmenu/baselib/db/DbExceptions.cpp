/*
 * Builds the storage layer's exceptions about one object and picks the text a user gets to see for
 * an exception of whatever kind.
 */
#include "DbExceptions.h"

#include "AppModel.h"
#include "AppObj.h"

namespace
{
// Resource text 65064.
constexpr const char* UNKNOWN_EXCEPTION_TEXT = "Onherkenbare exceptie";

// User text "Bestaat al", class TOrder and property Nr give "Bestaat al (TOrder.Nr)"; without a
// property it ends in "(TOrder)".
std::string TechnicalText(const TAppProp* a_AppProp, const TAppObj* a_AppObj, const std::string& a_UserText)
{
    // Checked before the object is used. This runs while the base class is being initialized, so a
    // null object raises the assertion instead of this exception.
    VCL_ASSERT(a_AppObj != nullptr, "EWexDbException.Create:  Parameter cannot be nil");
    std::string text = a_UserText + " (" + a_AppObj->GetObjDesc()->GetObjClassName();
    if (a_AppProp != nullptr)
    {
        text += "." + a_AppProp->GetName();
    }
    return text + ")";
}
} // namespace

EWexDbException::EWexDbException(std::string_view a_ClassName, TAppProp* a_AppProp, TAppObj* a_AppObj,
                                 const std::string& a_UserText, std::string_view a_Method)
    : EHarlowe(a_ClassName, a_Method, TechnicalText(a_AppProp, a_AppObj, a_UserText), a_UserText),
      m_AppObj(a_AppObj), m_AppProp(a_AppProp)
{
    // A base constructor can't reach this override through a virtual call, so it is called here.
    EWexDbException::InitDefaults();
}

void EWexDbException::InitDefaults()
{
    SetSettings(0, 2);
}

void TranslateWexException(const std::exception* a_Exception, std::string& a_Text)
{
    if (a_Exception == nullptr)
    {
        a_Text = UNKNOWN_EXCEPTION_TEXT;
    }
    else if (const auto* harlowe = dynamic_cast<const EHarlowe*>(a_Exception))
    {
        a_Text = harlowe->UserMessage();
    }
    else if (const auto* platform = dynamic_cast<const vcl::Exception*>(a_Exception))
    {
        a_Text = platform->Message();
    }
    else
    {
        a_Text = vcl::Format("%s: %s", "TranslateWexException: ", UNKNOWN_EXCEPTION_TEXT);
    }
}
