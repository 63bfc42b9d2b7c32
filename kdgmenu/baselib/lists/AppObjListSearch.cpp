/*
 * Finds objects in a list by text, in two ways. GotoText and GotoTextFromBeginning use the sort
 * order: they build a key for its first property, let the list go to the key's sorted place and
 * test the object found there. DoSearchText needs no order and walks object by object, testing
 * chosen properties through CompareTextByPropRefList and CompareText. GotoText and DoSearchText
 * hold a TSearchScope, so the current object is not updated while they move, and they return to
 * the bookmark when nothing matches. Objects met on the way are loaded into a scratch object.
 */
#include "AppObjList.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppSortOrder.h"
#include "LocaleCompare.h"
#include "Owned.h"
#include "PropRefList.h"
#include "PropString.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace
{
// Changes only the letters a to z. All other bytes stay as they are, so accented letters keep
// their case.
std::string AsciiUpper(std::string a_Text)
{
    for (char& c : a_Text)
    {
        if (c >= 'a' && c <= 'z')
        {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return a_Text;
}

// Whether a_Text begins with a_Start, without regard to case.
bool BeginsWith(const std::string& a_Text, const std::string& a_Start)
{
    return CompareLocaleText(a_Text, a_Start, CLT_CUT_LEFT) == 0;
}

// The property's text, empty without a value.
std::string TextOf(const TAppProp* a_Prop)
{
    return a_Prop->IsInitialized() && !a_Prop->IsNull() ? a_Prop->GetAsString() : std::string();
}

// Frees the bookmark and pops the disable count on every path.
class TSearchScope
{
public:
    // The count goes up before the bookmark is made. If making it fails, the destructor will not
    // run for this half-built object, so the count is popped here.
    TSearchScope(TAppObjList& a_List) : m_List(a_List)
    {
        m_List.PushDisableUpdateCurrentAppObj();
        try
        {
            m_Bookmark.reset(m_List.CreateBookMark());
        }
        catch (...)
        {
            m_List.PopDisableUpdateCurrentAppObj();
            throw;
        }
    }
    // Destructors are noexcept by default, and a failure from the pop would then end the program.
    // The bookmark is freed first, while updates are still disabled.
    ~TSearchScope() noexcept(false)
    {
        m_Bookmark.reset();
        try
        {
            m_List.PopDisableUpdateCurrentAppObj();
        }
        catch (...)
        {
            // While another failure unwinds, that one is reported.
            if (std::uncaught_exceptions() == 0)
            {
                throw;
            }
        }
    }
    TSearchScope(const TSearchScope&) = delete;
    TSearchScope& operator=(const TSearchScope&) = delete;

    void GoBack() { m_List.GotoBookmark(m_Bookmark.get()); }

private:
    TAppObjList& m_List;
    TOwned<TAppObjListBookMark> m_Bookmark;
};
} // namespace

// Checks that the first property of the sort order is a string and returns its reference. The text
// searches can only use that property, because it decides the order of the list.
TPropRef TAppObjList::GotoTextPropRef(const char* a_Method) const
{
    const TPropRef propRef = m_SortOrder->GetSortPropRefs().GetPropRef(0);
    VCL_ASSERT(dynamic_cast<const TStringPropDesc*>(m_AppObjDesc->GetPropDescByPropRef(propRef)) != nullptr,
               ClassName() + a_Method +
                   "Cannot GotoText because the first appProp of the sortorder is not a stringprop.");
    return propRef;
}

TAppProp* TAppObjList::GotoTextProp(TAppObj* a_AppObj, const char* a_Method) const
{
    TAppProp* prop = nullptr;
    const TAppPropDesc* propDesc = nullptr;
    a_AppObj->GetPropByRefEx(m_SortOrder->GetSortPropRefs().GetPropRef(0), true, prop, propDesc);
    VCL_ASSERT(prop != nullptr && propDesc != nullptr, ClassName() + a_Method + "Assertion failure");
    return prop;
}

// Builds a key that sorts ahead of the values beginning with the text. Ascending, the text itself
// does: "AB" comes before "ABC". Descending, the key has to be high instead: "ab" becomes
// "ABZZZZ", which a descending list places before "ABC".
std::string TAppObjList::GetGotoTextKey(const std::string& a_Text, const TPropRef& a_PropRef) const
{
    return m_SortOrder->GetSortPropRefs().IsAscending(a_PropRef) ? a_Text : AsciiUpper(a_Text + "ZZZZ");
}

// Moves the list even when it returns false. GotoText goes back to its bookmark in that case; a
// direct caller has to restore the position itself.
bool TAppObjList::GotoTextFromBeginning(const std::string& a_Text)
{
    const char* method = ".GotoTextFromBeginning: ";
    const TPropRef propRef = GotoTextPropRef(method);
    if (a_Text.empty() || !IsValidPosition())
    {
        return false;
    }
    const std::unique_ptr<TAppObj> scratch = m_AppObjDesc->CreateAppObj();
    // The property belongs to the scratch object. It first carries the search key and, after
    // LoadAppObj below, the value of the object reached.
    TAppProp* prop = GotoTextProp(scratch.get(), method);
    try
    {
        prop->SetAsString(GetGotoTextKey(a_Text, propRef));
    }
    catch (const std::exception&)
    {
        // A text that the property refuses cannot match a value, so this counts as not found.
        return false;
    }
    // The result is not used: the key is seldom a complete value, so an exact hit is not needed.
    // The test on the object reached decides.
    GotoAppObj(scratch.get(), true);
    LoadAppObj(scratch.get());
    return BeginsWith(TextOf(prop), a_Text);
}

bool TAppObjList::GotoText(const std::string& a_Text)
{
    const char* method = ".GotoText: ";
    const TPropRef propRef = GotoTextPropRef(method);
    if (a_Text.empty() || !IsValidPosition())
    {
        return false;
    }
    const bool ascending = m_SortOrder->GetSortPropRefs().IsAscending(propRef);
    const std::unique_ptr<TAppObj> scratch = m_AppObjDesc->CreateAppObj();
    TSearchScope scope(*this);
    // Decides from the object reached; no answer means: from the sorted place.
    auto fromHere = [&]() -> std::optional<bool>
    {
        // A single character starts at the next object, so repeating the same letter steps through
        // the matches. At the end of the list the search starts over from the sorted place. A
        // longer text may stay on the current object, as it still fits while more is typed.
        if (a_Text.size() == 1 && !MoveNext())
        {
            return std::nullopt;
        }
        LoadAppObj(scratch.get());
        const TAppProp* prop = GotoTextProp(scratch.get(), method);
        if (!prop->IsInitialized() || prop->IsNull())
        {
            return std::nullopt;
        }
        const std::string reached = prop->GetAsString().substr(0, a_Text.size());
        const int comparison = CompareLocaleText(reached, a_Text, CLT_CUT_LEFT);
        if (comparison == 0)
        {
            return true;
        }
        // True when the object reached already lies past the text in list order, so that a match
        // can only be further back. Ascending, at "M" looking for "C", the comparison is positive
        // and the search starts over; at "A" it is negative and the search goes onward.
        // Descending, the two are reversed.
        if ((comparison > 0) == ascending)
        {
            return std::nullopt;
        }
        // The text sorts after the object reached: search onward from its sorted place.
        const std::unique_ptr<TAppObj> onward = m_AppObjDesc->CreateAppObj();
        TAppProp* key = GotoTextProp(onward.get(), method);
        key->SetAsString(GetGotoTextKey(a_Text, propRef));
        GotoAppObj(onward.get(), true);
        LoadAppObj(onward.get());
        const std::string found = TextOf(key);
        const int order = CompareLocaleText(reached, found, 0);
        // The object found must begin with the text and may not lie before the object reached in
        // list order. False is a final answer here and does not lead to a search from the
        // beginning.
        return BeginsWith(found, a_Text) && (ascending ? order <= 0 : order >= 0);
    };
    const std::optional<bool> decided = fromHere();
    const bool found = decided.has_value() ? *decided : GotoTextFromBeginning(a_Text);
    if (!found)
    {
        scope.GoBack();
    }
    return found;
}

// Direction 1 walks forward, any other value backward. The walk stops at a match, at the end of
// the list or when the progress handler asks for it; without a match the list returns to where it
// was.
bool TAppObjList::DoSearchText(const std::string& a_Text, const TAppPropRefList* a_PropRefs,
                               bool a_FromCurrent, uint8_t a_Direction, uint8_t a_Match, uint8_t a_IgnoreCase)
{
    const std::string method = ClassName() + ".DoSearchText: ";
    VCL_ASSERT(a_PropRefs != nullptr && a_PropRefs->GetCount() > 0,
               method + "aSearchPropRefList can not be nil or empty");
    VCL_ASSERT(m_Active, method + "AppObjList not open (active)");
    if (!IsValidPosition())
    {
        return false;
    }
    TSearchScope scope(*this);
    const bool forward = a_Direction == 1;
    if (forward)
    {
        a_FromCurrent ? MoveNext() : MoveFirst();
    }
    else
    {
        a_FromCurrent ? MovePrev() : MoveLast();
    }
    const std::unique_ptr<TAppObj> scratch = m_AppObjDesc->CreateAppObj();
    bool found = false;
    bool moved = true;
    bool abort = false;
    while (IsValidPosition() && moved && !abort && !found)
    {
        LoadAppObj(scratch.get());
        found = CompareTextByPropRefList(a_Text, scratch.get(), a_PropRefs, a_Match, a_IgnoreCase);
        if (!found)
        {
            // MoveBy returns false at the end of the list while the position can remain valid, so
            // the loop needs this result to stop.
            moved = MoveBy(forward ? 1 : -1);
            if (OnSearchProgress)
            {
                // The handler can set abort, which ends the loop as not found.
                OnSearchProgress(abort);
            }
        }
    }
    if (!found)
    {
        scope.GoBack();
    }
    return found;
}

bool TAppObjList::SearchText(const std::string& a_Text, const TPropRef& a_PropRef, bool a_FromCurrent,
                             uint8_t a_Direction, uint8_t a_Match, uint8_t a_IgnoreCase)
{
    TAppPropRefList propRefs(true);
    propRefs.Add(a_PropRef);
    return DoSearchText(a_Text, &propRefs, a_FromCurrent, a_Direction, a_Match, a_IgnoreCase);
}

// One matching property is enough. An empty list matches nothing.
bool TAppObjList::CompareTextByPropRefList(const std::string& a_Text, const TAppObj* a_AppObj,
                                           const TAppPropRefList* a_PropRefs, uint8_t a_Match,
                                           uint8_t a_IgnoreCase) const
{
    const std::string method = ClassName() + ".CompareTextByPropRefList: ";
    VCL_ASSERT(a_AppObj != nullptr, method + "aAppObj can not be nil");
    VCL_ASSERT(a_PropRefs != nullptr, method + "aPropRefList can not be nil");
    for (int i = 0; i < a_PropRefs->GetCount(); ++i)
    {
        if (CompareText(a_Text, a_AppObj->GetPropByRef(a_PropRefs->GetPropRef(i)), a_Match, a_IgnoreCase))
        {
            return true;
        }
    }
    return false;
}

// A property without a value matches no text, not even an empty one.
bool TAppObjList::CompareText(const std::string& a_Text, const TAppProp* a_Prop, uint8_t a_Match,
                              uint8_t a_IgnoreCase) const
{
    VCL_ASSERT(a_Prop != nullptr, ClassName() + ".CompareText: " + "aAppProp can not be nil");
    if (!a_Prop->IsInitialized() || a_Prop->IsNull())
    {
        return false;
    }
    // Only the value 1 ignores case. Both sides are then uppercased by AsciiUpper, so the
    // comparisons below can stay case sensitive.
    const bool upper = a_IgnoreCase == 1;
    const std::string text = upper ? AsciiUpper(a_Text) : a_Text;
    const std::string value = upper ? AsciiUpper(a_Prop->GetAsString()) : a_Prop->GetAsString();
    if (a_Match == SM_EQUALS)
    {
        return CompareLocaleText(value, text, CLT_CASE_SENSITIVE) == 0;
    }
    const size_t position = value.find(text);
    // Text "an" in value "Jansen" is found at position 1, which satisfies SM_CONTAINS but not
    // SM_BEGINS. An unknown match kind gives false.
    return (a_Match == SM_BEGINS && position == 0) ||
           (a_Match == SM_CONTAINS && position != std::string::npos);
}
