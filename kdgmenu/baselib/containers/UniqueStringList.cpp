/*
 * Extends duplicate checks to unsorted lists and frees the objects attached to entries where
 * asked. Add and Find leave sorted lists to the base class and use a linear IndexOf otherwise, so
 * filling an unsorted list takes longer with each entry.
 */
#include "UniqueStringList.h"

#include "WexObj.h"

TUniqueStringList::~TUniqueStringList()
{
    if (m_OwnsObjects)
    {
        for (int i = Count() - 1; i >= 0; --i)
        {
            delete Objects(i);
        }
    }
}

int TUniqueStringList::Add(const std::string& a_Text)
{
    // The base list applies its duplicates setting only while sorted, so just the unsorted
    // refusing modes need the search below.
    if (Sorted() || Duplicates() == vcl::TDuplicates::dupAccept)
    {
        return vcl::TStringList::Add(a_Text);
    }
    const int index = IndexOf(a_Text);
    if (index == -1)
    {
        return vcl::TStringList::Add(a_Text);
    }
    if (Duplicates() == vcl::TDuplicates::dupError)
    {
        throw vcl::EListError(ClassName() + ".Add: " + "List cannot contain duplicates: " + a_Text);
    }
    return index;
}

bool TUniqueStringList::Find(const std::string& a_Text, int& a_Index) const
{
    if (Sorted())
    {
        return vcl::TStringList::Find(a_Text, a_Index);
    }
    // An unsorted miss sets a_Index to -1, so it cannot serve as an insert position.
    a_Index = IndexOf(a_Text);
    return a_Index != -1;
}

std::unique_ptr<TUniqueStringList> CreateUniqueStringList(uint8_t a_Options)
{
    auto list = std::make_unique<TUniqueStringList>();
    list->SetDuplicates(vcl::TDuplicates::dupError);
    list->SetSorted((a_Options & USL_SORTED) != 0);
    list->SetOwnsObjects((a_Options & USL_OWNS_OBJECTS) != 0);
    return list;
}

void FreeObjectsInStrings(vcl::TStringList* a_Strings)
{
    VCL_ASSERT(a_Strings != nullptr, "FreeObjectsInStrings: [aStrings] cannot be nil");
    for (int i = 0; i < a_Strings->Count(); ++i)
    {
        delete a_Strings->Objects(i);
        // Clearing the reference keeps an owning list from freeing the same object again in its
        // destructor.
        a_Strings->PutObject(i, nullptr);
    }
}
