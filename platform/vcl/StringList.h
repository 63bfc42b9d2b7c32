#pragma once
// The string list: texts that each carry an object pointer, optionally kept sorted.
// Texts compare without regard to ASCII letter case.

#include "vcl/NotifyEvent.h"
#include "vcl/SysUtils.h"

#include <string>
#include <vector>

namespace vcl
{
// What a sorted list does with a text it already holds.
enum class TDuplicates
{
    dupIgnore, // Add answers the index of the present entry
    dupAccept, // the text is added again
    dupError,  // Add raises EStringListError
};

// An index or duplicate error of a string list.
class EStringListError : public Exception
{
public:
    using Exception::Exception;
};

class TStringList : public TObject
{
public:
    int Count() const { return static_cast<int>(m_Items.size()); }
    // Index errors raise EStringListError.
    const std::string& Strings(int a_Index) const;
    TObject* Objects(int a_Index) const;
    void PutObject(int a_Index, TObject* a_Object);

    bool Sorted() const { return m_Sorted; }
    // Sorting an unsorted list orders its entries now.
    void SetSorted(bool a_Sorted);
    TDuplicates Duplicates() const { return m_Duplicates; }
    void SetDuplicates(TDuplicates a_Duplicates) { m_Duplicates = a_Duplicates; }

    // Sorted: the entry's place; unsorted: appended. Duplicates of a sorted list
    // follow Duplicates(); an unsorted list accepts every text.
    virtual int Add(const std::string& a_Text);
    // Add, then the object goes to the index Add answered.
    int AddObject(const std::string& a_Text, TObject* a_Object);
    // The first entry equal to a_Text, -1 when none is.
    int IndexOf(const std::string& a_Text) const;
    // Sorted lists only: halving search; a_Index is the entry or the place it would take.
    bool Find(const std::string& a_Text, int& a_Index) const;
    void Delete(int a_Index);
    void Clear();
    // Fired after entries were added or removed.
    void SetOnChange(TNotifyEvent a_Event) { m_OnChange = a_Event; }

private:
    struct Entry
    {
        std::string Text;
        TObject* Object;
    };

    void CheckIndex(int a_Index) const;
    void InsertItem(int a_Index, const std::string& a_Text);
    void Changed();

    std::vector<Entry> m_Items;
    bool m_Sorted = false;
    TDuplicates m_Duplicates = TDuplicates::dupIgnore;
    TNotifyEvent m_OnChange;
};
} // namespace vcl
