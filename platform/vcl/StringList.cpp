/*
 * Keeps text and object pairs in one vector, either in insertion order or sorted by CompareTexts.
 * Add, IndexOf and Find depend on the same comparison that SetSorted orders by, so changing it in
 * one place would break the halving search. Insertions and removals go through Changed, which
 * calls the handler once the vector is updated.
 */
#include "vcl/StringList.h"

#include "crt/Compare.h"

#include <algorithm>

namespace vcl
{
namespace
{
int CompareTexts(const std::string& a_Left, const std::string& a_Right)
{
    return crt::stricmp(a_Left.c_str(), a_Right.c_str());
}
} // namespace

void TStringList::Changed()
{
    if (m_OnChange.Method != nullptr)
    {
        m_OnChange(this);
    }
}

void TStringList::CheckIndex(int a_Index) const
{
    if (a_Index < 0 || a_Index >= Count())
    {
        throw EStringListError(Format("List index out of bounds (%d)", a_Index));
    }
}

const std::string& TStringList::Strings(int a_Index) const
{
    CheckIndex(a_Index);
    return m_Items[static_cast<size_t>(a_Index)].Text;
}

TObject* TStringList::Objects(int a_Index) const
{
    CheckIndex(a_Index);
    return m_Items[static_cast<size_t>(a_Index)].Object;
}

void TStringList::PutObject(int a_Index, TObject* a_Object)
{
    CheckIndex(a_Index);
    m_Items[static_cast<size_t>(a_Index)].Object = a_Object;
}

void TStringList::SetSorted(bool a_Sorted)
{
    if (a_Sorted && !m_Sorted)
    {
        // Entries with equal texts keep their relative order, and each object moves with its text.
        // Existing duplicates stay whatever Duplicates() says, and no change event fires.
        std::stable_sort(m_Items.begin(), m_Items.end(),
                         [](const Entry& a_Left, const Entry& a_Right)
                         { return CompareTexts(a_Left.Text, a_Right.Text) < 0; });
    }
    m_Sorted = a_Sorted;
}

int TStringList::AddObject(const std::string& a_Text, TObject* a_Object)
{
    // The change event for a new entry fires inside Add, when its object is still null. If Add
    // ignores a duplicate, the entry already present gets a_Object in place of its old one.
    const int index = Add(a_Text);
    PutObject(index, a_Object);
    return index;
}

int TStringList::Add(const std::string& a_Text)
{
    if (!m_Sorted)
    {
        InsertItem(Count(), a_Text);
        return Count() - 1;
    }
    int index = 0;
    if (Find(a_Text, index))
    {
        switch (m_Duplicates)
        {
        case TDuplicates::dupIgnore:
            return index;
        case TDuplicates::dupError:
            throw EStringListError("String list does not allow duplicates");
        case TDuplicates::dupAccept:
            break;
        }
    }
    // Find gave the first equal entry, so an accepted duplicate goes in front of its equals.
    InsertItem(index, a_Text);
    return index;
}

void TStringList::InsertItem(int a_Index, const std::string& a_Text)
{
    m_Items.insert(m_Items.begin() + a_Index, Entry{a_Text, nullptr});
    Changed();
}

int TStringList::IndexOf(const std::string& a_Text) const
{
    if (m_Sorted)
    {
        int index = 0;
        return Find(a_Text, index) ? index : -1;
    }
    const auto found =
        std::find_if(m_Items.begin(), m_Items.end(),
                     [&](const Entry& a_Entry) { return CompareTexts(a_Entry.Text, a_Text) == 0; });
    return found == m_Items.end() ? -1 : static_cast<int>(found - m_Items.begin());
}

bool TStringList::Find(const std::string& a_Text, int& a_Index) const
{
    int low = 0;
    int high = Count() - 1;
    bool found = false;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        const int order = CompareTexts(m_Items[static_cast<size_t>(middle)].Text, a_Text);
        if (order < 0)
        {
            low = middle + 1;
        }
        else
        {
            // An equal entry does not stop the search: going on to the left finds the first of
            // several. For "b" in a, B, b, c, index 1 matches, then index 0 is smaller, and low
            // ends at 1. For "bb" low ends at 3, the place before c.
            high = middle - 1;
            found = found || order == 0;
        }
    }
    a_Index = low;
    return found;
}

void TStringList::Delete(int a_Index)
{
    CheckIndex(a_Index);
    m_Items.erase(m_Items.begin() + a_Index);
    Changed();
}

void TStringList::Clear()
{
    // Only the list's entries go; the objects they point to are not deleted. The event fires even
    // when the list was already empty.
    m_Items.clear();
    Changed();
}
} // namespace vcl
