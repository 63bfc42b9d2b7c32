#pragma once
// Items: everything a compiled script declares. Items form a tree (the unit owns
// classes, functions and globals; a class its members and methods; a function its
// arguments and locals), read from and written to object files, linked against the
// link table and listed in the script log.

#include "Wex-Script"

#include <memory>
#include <string>

class CWSItem;
class CWSItemList;
class CWSLoadContext;
class CWSWriter;

// The kind byte that starts every item in an object file.
enum CWSItemKind : int
{
    ITEM_MEMBER = '2',
    ITEM_MEMBER_ARRAY = '3',
    ITEM_ARGUMENT = '5',
    ITEM_CONST_OBJECT = '6',
    ITEM_VARIABLE = '7',
    ITEM_ARRAY = '8',
    ITEM_EXTERNAL = '9',
    ITEM_EXTERNAL_ARRAY = ':',
    ITEM_FUNCTION = ';',
    ITEM_PROGRAM_METHOD = '<',
    ITEM_METHOD = '=',
    ITEM_OVERRIDE = '>',
    ITEM_BUILTIN = '?',
    ITEM_PROGRAM_FUNCTION = 'A',
    ITEM_CLASS = 'B',
    ITEM_UNIT = 'C',
};

// The declared type of an item: a value type code and, for objects, the class.
struct CWSType
{
    int m_Code = VT_VOID;
    CWSItem* m_Class = nullptr;

    // The type's listing name; for an object type the name of its class.
    std::string Text() const;
};

class CWSItem
{
public:
    explicit CWSItem(int a_Kind) : m_Kind(a_Kind) {}
    CWSItem(int a_Kind, std::string a_Name, CWSType a_Type)
        : m_Kind(a_Kind), m_Name(std::move(a_Name)), m_Type(a_Type)
    {
    }
    CWSItem& operator=(const CWSItem&) = delete;
    virtual ~CWSItem() = default;

    virtual std::unique_ptr<CWSItem> Clone() const = 0;
    virtual bool IsClass() const { return false; }
    virtual bool IsData() const { return false; }
    virtual bool IsFunction() const { return false; }
    virtual bool IsUnit() const { return false; }
    virtual void Link(const CWSLinkTable&) {}
    // The head (kind, name, type); items with a tail write it after the head.
    virtual void Write(CWSWriter& a_Writer) const;
    virtual void Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index);
    virtual void Dump(std::string& a_Out) const = 0;
    // The list of this item's children of a kind, for item references; null when the
    // item has no such list.
    virtual CWSItemList* ListFor(int a_Kind);

    int GetKind() const { return m_Kind; }
    CWSItem* GetOwner() const { return m_Owner; }
    const std::string& GetName() const { return m_Name; }
    const CWSType& GetType() const { return m_Type; }
    int GetIndex() const { return m_Index; }
    void Place(CWSItem* a_Owner, int a_Index);

protected:
    CWSItem(const CWSItem&) = default;

private:
    int m_Kind;
    CWSItem* m_Owner = nullptr;
    std::string m_Name = "@none";
    CWSType m_Type;
    int16_t m_Index = -1;
};

// Creates the item of the kind byte ahead and lets it read itself; a byte that names
// no other kind reads a class. (Lists admit only their own kinds, so '4' and '@',
// which have no reading form, never get here.)
std::unique_ptr<CWSItem> CWSReadItem(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index);
