#pragma once
// User messages of the object framework.

#include <string>

class TAppProp;

// "Het veld '<name>' is leeg.\r\nGeef het veld '<name>' een waarde."
void GetMessage_FieldMustHaveValue(const TAppProp* a_Prop, std::string& a_Text);
