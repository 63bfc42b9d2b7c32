/*
 * Builds each text from a fixed Dutch format that is filled with articles, captions and values
 * taken from the objects. The gender of an object type decides the grammar: gPlural selects the
 * format with the plural verb, any other gender the singular one. Named and IsPlural supply these
 * parts to the functions below. The result replaces whatever a_Text held; nothing is shown or
 * thrown here apart from failed assertions on the arguments.
 */
#include "DbIntegrityMessages.h"

#include "AppModel.h"
#include "AppObj.h"
#include "PropRefList.h"
#include "WexLocale.h"
#include "WexString.h"

namespace
{
// Article and caption of a_AppObj's type: the start of most texts.
struct TNamed
{
    std::string Article;
    std::string Caption;
};

// Collects both words as strings of its own, so that callers can pass their c_str() to Format
// while the TNamed lives.
TNamed Named(const TAppObj* a_AppObj)
{
    return {GetDefiniteArticle(a_AppObj->GetGender()), LocaleCase(a_AppObj->GetCaption())};
}

bool IsPlural(const TAppObj* a_AppObj)
{
    return a_AppObj->GetGender() == gPlural;
}

// The comparison relies on gPlural being the last gender the texts can handle; a_Function only
// names the caller in the assertion text.
void CheckGender(const TAppObj* a_AppObj, const char* a_Function)
{
    VCL_ASSERT(a_AppObj->GetGender() <= gPlural, std::string(a_Function) + ":  Unhandled case-part");
}
} // namespace

// The object is reached through the property's root, so the text names the type of the root object
// and not the property. The value comes in as text, ready to be quoted.
void GetMessage_NotUniqueValue(const TAppProp* a_Prop, const std::string& a_Value, std::string& a_Text)
{
    VCL_ASSERT(a_Prop != nullptr, "GetMessage_NotUniqueValue:  Parameter cannot be nil");
    const TAppObj* root = a_Prop->GetRootAppObj();
    const char* format = IsPlural(root) ? "%s %s \"%s\" bestaan al.\r\nVerander dit kenmerk."
                                        : "%s %s \"%s\" bestaat al.\r\nVerander dit kenmerk.";
    const TNamed named = Named(root);
    a_Text =
        UpperFirstChar(vcl::Format(format, named.Article.c_str(), named.Caption.c_str(), a_Value.c_str()));
}

// Builds two parallel lists, the display names and the quoted values, in the order of a_PropRefs,
// so that the first name belongs to the first value. An empty list is refused, because the
// sentence would have nothing to name.
void GetMessage_NotUniqueValues(const TAppObj* a_AppObj, const TAppPropRefList& a_PropRefs,
                                std::string& a_Text)
{
    VCL_ASSERT(a_PropRefs.GetCount() > 0, "GetMessage_NotUniqueValues: AppPropList is empty.");
    std::string names;
    std::string values;
    const int count = a_PropRefs.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const TAppProp* prop = a_AppObj->GetPropByRef(a_PropRefs.GetPropRef(i));
        std::string value;
        prop->FToString(value);
        names += LocaleCase(prop->GetPropDesc()->GetDisplayName());
        values += "\"" + value + "\"";
        // With three properties the separators are ", " then " en " then nothing, which gives "a,
        // b en c". With two it is "a en b", and with one property neither comparison holds, so no
        // separator follows.
        const std::string separator = i < count - 2 ? ", " : (i == count - 2 ? " en " : "");
        names += separator;
        values += separator;
    }
    // The byte E9 is an e with an acute accent in the Windows-1252 code page, so these texts are
    // single-byte and not UTF-8. The escape ends before the n because n is no hexadecimal digit.
    const char* format = IsPlural(a_AppObj) ? "%s %s, waarbij de velden %s de waarden %s hebben, bestaan "
                                              "al.\r\nVerander de waarde van tenminste "
                                              "\xE9\xE9n van de velden."
                                            : "%s %s, waarbij de velden %s de waarden %s hebben, bestaat "
                                              "al.\r\nVerander de waarde van tenminste "
                                              "\xE9\xE9n van de velden.";
    const TNamed named = Named(a_AppObj);
    a_Text = UpperFirstChar(
        vcl::Format(format, named.Article.c_str(), named.Caption.c_str(), names.c_str(), values.c_str()));
}

// The verb follows the gender of a_AppObj, while the numeral "one" follows that of a_Referrer, so
// the two types may differ in gender.
void GetMessage_CannotDelete_ThereAreReferences(const TAppObj* a_AppObj, const TAppObj* a_Referrer,
                                                std::string& a_Text)
{
    VCL_ASSERT(a_AppObj != nullptr && a_Referrer != nullptr,
               "GetMessage_CannotDelete_ThereAreReferences:  Parameter cannot be nil");
    CheckGender(a_AppObj, "GetMessage_CannotDelete_ThereAreReferences");
    const char* format =
        IsPlural(a_AppObj)
            ? "%s %s \"%s\" kunnen niet worden verwijderd, omdat tenminste %s %s ernaar verwijst."
            : "%s %s \"%s\" kan niet worden verwijderd, omdat tenminste %s %s ernaar verwijst.";
    const TNamed named = Named(a_AppObj);
    // The temporary strings behind these c_str() calls live until the whole expression ends, so
    // Format can still read them.
    a_Text = UpperFirstChar(vcl::Format(
        format, named.Article.c_str(), named.Caption.c_str(), a_AppObj->GetDisplayString().c_str(),
        GetNumeralOneString(a_Referrer->GetGender()).c_str(), LocaleCase(a_Referrer->GetCaption()).c_str()));
}

// Joins two sentences, each with its own choice of singular or plural: the first about the object
// to be saved, the second about the object it refers to. All four combinations can occur.
void GetMessage_CannotSave_ReferenceToNotExistingObject(const TAppProp* a_FKProp, const TAppObj* a_Referenced,
                                                        std::string& a_Text)
{
    VCL_ASSERT(a_FKProp != nullptr && a_Referenced != nullptr,
               "GetMessage_CannotSave_ReferenceToNotExistingObject:  Parameter cannot be nil");
    const TAppObj* root = a_FKProp->GetRootAppObj();
    const std::string saved = IsPlural(root) ? "%s %s \"%s\" kunnen niet worden bewaard. "
                                             : "%s %s \"%s\" kan niet worden bewaard. ";
    const std::string missing =
        IsPlural(a_Referenced) ? "%s %s \"%s\" bestaan niet (meer)." : "%s %s \"%s\" bestaat niet (meer).";
    const TNamed own = Named(root);
    const TNamed other = Named(a_Referenced);
    // The first three arguments fill the first sentence and the last three the second. The outer
    // UpperFirstChar reaches only the very first letter, so the article that opens the second
    // sentence gets its capital separately.
    a_Text =
        UpperFirstChar(vcl::Format((saved + missing).c_str(), own.Article.c_str(), own.Caption.c_str(),
                                   root->GetDisplayString().c_str(), UpperFirstChar(other.Article).c_str(),
                                   other.Caption.c_str(), a_Referenced->GetDisplayString().c_str()));
}

void GetMessage_ConfirmDelete(const TAppObj* a_AppObj, std::string& a_Text)
{
    a_Text = vcl::Format("Weet u zeker dat u \"%s\" wilt verwijderen?", a_AppObj->GetDisplayString().c_str());
}

// The half sentence about a_AppObj is chosen first and the half about the referrers is appended to
// it, and only then is the whole formatted. Both halves therefore share one argument list, whose
// order must follow the placeholders.
void GetMessage_ConfirmContinueDelete(const TAppObj* a_AppObj, const TAppObj* a_Referrer, bool a_Several,
                                      std::string& a_Text)
{
    VCL_ASSERT(a_AppObj != nullptr && a_Referrer != nullptr,
               "GetMessage_ConfirmContinueDelete:  Parameter cannot be nil");
    CheckGender(a_AppObj, "GetMessage_ConfirmContinueDelete");
    const std::string condition =
        IsPlural(a_AppObj) ? "Als %s %s \"%s\" worden verwijderd, " : "Als %s %s \"%s\" wordt verwijderd, ";
    const TNamed named = Named(a_AppObj);
    std::string text;
    // Several referrers need the plural even when their type is singular, and a type with gender
    // gPlural needs it even for one object.
    if (a_Several || IsPlural(a_Referrer))
    {
        // For a customer "5" with orders this reads: Als de klant "5" wordt verwijderd, worden ook
        // de orders die ernaar verwijzen verwijderd.
        text = vcl::Format(
            (condition + "worden ook %s %s %s ernaar verwijzen verwijderd.").c_str(), named.Article.c_str(),
            named.Caption.c_str(), a_AppObj->GetDisplayString().c_str(), GetDefiniteArticle(gPlural).c_str(),
            LocaleCase(a_Referrer->GetPluralCaption()).c_str(), GetRelavitePronoun(gPlural).c_str());
    }
    else
    {
        // Article and relative pronoun both follow the referrer's gender, so that they agree with
        // each other.
        text = vcl::Format((condition + "wordt ook %s %s %s ernaar verwijst verwijderd.").c_str(),
                           named.Article.c_str(), named.Caption.c_str(), a_AppObj->GetDisplayString().c_str(),
                           GetDefiniteArticle(a_Referrer->GetGender()).c_str(),
                           LocaleCase(a_Referrer->GetCaption()).c_str(),
                           GetRelavitePronoun(a_Referrer->GetGender()).c_str());
    }
    std::string question;
    GetMessage_ConfirmDelete(a_AppObj, question);
    // The question goes on its own line after the warning, in the same words as a delete without
    // referrers.
    a_Text = text + "\r\n" + question;
}
