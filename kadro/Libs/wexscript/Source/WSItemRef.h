#pragma once
// Item references: a path of (kind, index) levels from the unit down to an item,
// innermost level first; and the fix-ups that fill referring pointers once a whole
// object file has been read.

#include "WSItem.h"

#include <cstdint>
#include <vector>

class CWSReader;
class CWSUnit;

class CWSItemRef
{
public:
    static constexpr int MAX_LEVELS = 5;
    static constexpr int NULL_REF = 255;

    // The path of an item; the null reference for none.
    static CWSItemRef Build(const CWSItem* a_Item);
    void Write(CWSWriter& a_Writer) const;
    // A count from 6 to 254 makes the file damaged (3013).
    void Read(CWSReader& a_Reader);
    // The item the path denotes; an index outside its list, or a kind that the owner
    // holds no list of, makes the file damaged (3013).
    CWSItem* Resolve(CWSUnit& a_Unit) const;

    int m_Count = NULL_REF;
    uint8_t m_Kinds[MAX_LEVELS] = {};
    int16_t m_Indexes[MAX_LEVELS] = {};
};

// Writes the path of an item (null: the null reference).
void CWSWriteItemRef(CWSWriter& a_Writer, const CWSItem* a_Item);

// What a reference read from a file must denote.
enum class CWSRefTarget
{
    ClassOrNone,
    DataItem,
    FunctionItem,
    ConstObject,
};

// A reference read from a file and the pointer that is to receive its item.
struct CWSFixup
{
    CWSItemRef m_Ref;
    CWSItem** m_Target;
    CWSRefTarget m_Expected;
};

// The fix-ups of one object file, in reading order.
class CWSFixupList
{
public:
    void Add(const CWSFixup& a_Fixup) { m_Fixups.push_back(a_Fixup); }
    // Fills every pointer in reading order; a reference to the wrong sort of item
    // makes the file damaged (3013).
    void ResolveAll(CWSUnit& a_Unit) const;

private:
    std::vector<CWSFixup> m_Fixups;
};

// The reading state of one object file: its bytes and the fix-ups collected so far.
class CWSLoadContext
{
public:
    explicit CWSLoadContext(CWSReader& a_Reader) : m_Reader(a_Reader) {}

    CWSReader& Reader() { return m_Reader; }
    // Reads a reference; a_Target is filled when the fix-ups are resolved.
    void ReadItemRef(CWSItem*& a_Target, CWSRefTarget a_Expected);
    const CWSFixupList& GetFixups() const { return m_Fixups; }

private:
    CWSReader& m_Reader;
    CWSFixupList m_Fixups;
};
