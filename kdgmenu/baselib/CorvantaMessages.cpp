/*
 * Builds the Dutch text that tells the user a field is empty, using the property's display name in
 * both sentences.
 */
#include "CorvantaMessages.h"

#include "AppObj.h"

void GetMessage_FieldMustHaveValue(const TAppProp* a_Prop, std::string& a_Text)
{
    VCL_ASSERT(a_Prop != nullptr, "GetMessage_FieldMustHaveValue:  Parameter cannot be nil");
    const std::string& name = a_Prop->GetPropDesc()->GetDisplayName();
    a_Text =
        vcl::Format("Het veld '%s' is leeg.\r\nGeef het veld '%s' een waarde.", name.c_str(), name.c_str());
}
