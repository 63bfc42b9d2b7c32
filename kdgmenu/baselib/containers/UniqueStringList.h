#pragma once
// A string list that refuses duplicates when told to, also unsorted, and may own the
// objects its entries carry.

#include "vcl/StringList.h"

#include <cstdint>
#include <memory>
#include <string>

class TUniqueStringList : public vcl::TStringList
{
public:
    // Owning: frees the object of every entry, last entry first.
    ~TUniqueStringList() override;

    bool OwnsObjects() const { return m_OwnsObjects; }
    void SetOwnsObjects(bool a_OwnsObjects) { m_OwnsObjects = a_OwnsObjects; }

    // An unsorted list that raises on duplicates raises vcl::EListError for a text it
    // holds, and one that ignores them answers the present index.
    int Add(const std::string& a_Text) override;
    // Sorted: halving search; unsorted: the first equal entry. a_Index is set either way.
    bool Find(const std::string& a_Text, int& a_Index) const;

private:
    bool m_OwnsObjects = false;
};

// Options of CreateUniqueStringList.
constexpr uint8_t USL_SORTED = 0x01;
constexpr uint8_t USL_OWNS_OBJECTS = 0x02;

// A new list that raises on duplicates, sorted and owning as a_Options say.
std::unique_ptr<TUniqueStringList> CreateUniqueStringList(uint8_t a_Options);

// Frees the object of every entry, first to last, and leaves the entries without one.
void FreeObjectsInStrings(vcl::TStringList* a_Strings);
