#pragma once
// The Dutch texts that explain a refused write or ask before a delete, built from the
// captions and genders of the object types involved.

#include <string>

class TAppObj;
class TAppProp;
class TAppPropRefList;

// "<De klant> \"<value>\" bestaat al.\r\nVerander dit kenmerk." for the property's root object.
void GetMessage_NotUniqueValue(const TAppProp* a_Prop, const std::string& a_Value, std::string& a_Text);
// The combination of the values of a_PropRefs of a_AppObj exists already.
void GetMessage_NotUniqueValues(const TAppObj* a_AppObj, const TAppPropRefList& a_PropRefs,
                                std::string& a_Text);
// a_AppObj cannot be deleted because at least one a_Referrer refers to it.
void GetMessage_CannotDelete_ThereAreReferences(const TAppObj* a_AppObj, const TAppObj* a_Referrer,
                                                std::string& a_Text);
// The root object of a_FKProp cannot be saved because a_Referenced does not exist.
void GetMessage_CannotSave_ReferenceToNotExistingObject(const TAppProp* a_FKProp, const TAppObj* a_Referenced,
                                                        std::string& a_Text);
void GetMessage_ConfirmDelete(const TAppObj* a_AppObj, std::string& a_Text);
// Deleting a_AppObj deletes the a_Referrer objects too; then the delete question.
void GetMessage_ConfirmContinueDelete(const TAppObj* a_AppObj, const TAppObj* a_Referrer, bool a_Several,
                                      std::string& a_Text);
