#pragma once
// Named sort orders of an object description: the order-by columns (each may run
// against the order's direction), and the columns to display and to select.

#include "PropRefList.h"
#include "WexObj.h"

#include <cstdint>
#include <memory>
#include <string>

class TAppObjDesc;
class TAppSortOrder;

// Per order-by column: runs against the sort order's direction when set.
class TAppOrderPropRef : public TAppInfoPropRef
{
public:
    uint8_t Inverted = 0;

    bool IsEqual(const TAppInfoPropRef& a_Other) const override;
    void Assign(const TAppInfoPropRef& a_Other) override;
};

class TAppOrderPropRefList : public TAppInfoPropRefList
{
public:
    explicit TAppOrderPropRefList(const TAppSortOrder* a_SortOrder);

    // A volatile property is refused unless the order builds no index.
    bool Add(const TPropRef& a_PropRef) override;
    bool GetInverted(const TPropRef& a_PropRef) const;
    void SetInverted(const TPropRef& a_PropRef, bool a_Inverted);
    bool IsAscending(const TPropRef& a_PropRef) const;
    bool IsInvertedAt(int a_Index) const;

private:
    const TAppSortOrder* m_SortOrder;
};

class TAppSortOrder : public TWexObject
{
public:
    // Adds SO_ASCENDING unless SO_DESCENDING is given.
    TAppSortOrder(const TAppObjDesc* a_ObjDesc, uint8_t a_Flags, std::string a_Name);

    const TAppObjDesc* GetObjDesc() const { return m_ObjDesc; }
    uint8_t GetFlags() const { return m_Flags; }
    bool HasFlag(uint8_t a_Flag) const { return (m_Flags & a_Flag) != 0; }
    // For orders rebuilt by their users (a grid's columns).
    void SetFlags(uint8_t a_Flags) { m_Flags = a_Flags; }
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string a_Name) { m_Name = std::move(a_Name); }
    TAppPropRefList& GetDisplayPropRefs() { return m_DisplayPropRefs; }
    const TAppPropRefList& GetDisplayPropRefs() const { return m_DisplayPropRefs; }
    TAppPropRefList& GetSelectPropRefs() { return m_SelectPropRefs; }
    const TAppPropRefList& GetSelectPropRefs() const { return m_SelectPropRefs; }
    TAppOrderPropRefList& GetSortPropRefs() { return m_SortPropRefs; }
    const TAppOrderPropRefList& GetSortPropRefs() const { return m_SortPropRefs; }

    // Description, flags and lists of a_Other; the name becomes a_Other's plus a blank.
    void Assign(const TAppSortOrder& a_Other);
    std::unique_ptr<TAppSortOrder> CreateCopy(const std::string& a_Name) const;

private:
    const TAppObjDesc* m_ObjDesc;
    uint8_t m_Flags;
    std::string m_Name;
    TAppPropRefList m_DisplayPropRefs{true};
    TAppPropRefList m_SelectPropRefs{true};
    TAppOrderPropRefList m_SortPropRefs{this};
};

// Sort directions: 1 descending, 2 ascending.
constexpr int SORT_DESCENDING = 1;
constexpr int SORT_ASCENDING = 2;
// 1 becomes 2 and 2 becomes 1.
int InvertSortorderDirection(int a_Direction);
