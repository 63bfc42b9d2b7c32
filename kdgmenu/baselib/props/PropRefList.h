#pragma once
// Lists of property references, stored by value in one block; optionally refusing
// references equal to one already held. The info list keeps one info object per entry.

#include "DynamicArray.h"
#include "PropRef.h"
#include "UList.h"

#include <functional>
#include <initializer_list>
#include <memory>

class TAppProp;
class TAppSortOrder;

class TAppPropRefList : public TDynamicArray
{
public:
    explicit TAppPropRefList(bool a_RefuseDuplicates);

    bool RefusesDuplicates() const { return m_RefuseDuplicates; }
    void GetPropRef(int a_Index, TPropRef& a_PropRef) const;
    TPropRef GetPropRef(int a_Index) const;
    void SetPropRef(int a_Index, const TPropRef& a_PropRef);
    // The first equal entry; a missing reference raises EHarlowe.
    int IndexOf(const TPropRef& a_PropRef) const;
    bool Contains(const TPropRef& a_PropRef) const { return Find(a_PropRef) != -1; }
    // Add for each entry of a_List in order.
    void AddList(const TAppPropRefList* a_List);
    // Add for the reference of each property that is given.
    void AddProps(std::initializer_list<const TAppProp*> a_Props);
    // The sort references, then the display and the select references of a_SortOrder.
    void AddSortOrderPropRefs(const TAppSortOrder* a_SortOrder);

    virtual void Clear();
    // Clear, then AddList.
    virtual void Assign(const TAppPropRefList* a_List);
    // False, and nothing added, for a refused duplicate; appends through Insert.
    virtual bool Add(const TPropRef& a_PropRef);
    // Deletes the first equal entry; false when there is none.
    virtual bool Remove(const TPropRef& a_PropRef);
    // The same count and equal references position by position.
    virtual bool IsEqual(const TAppPropRefList& a_List) const;
    virtual bool Insert(int a_Index, const TPropRef& a_PropRef);

protected:
    // The first equal entry, -1 when none.
    int Find(const TPropRef& a_PropRef) const;

private:
    bool m_RefuseDuplicates;
};

// What an info list keeps per entry; descendants add their own data.
class TAppInfoPropRef : public vcl::TObject
{
public:
    virtual bool IsEqual(const TAppInfoPropRef& a_Other) const;
    virtual void Assign(const TAppInfoPropRef& a_Other);
};

class TAppInfoPropRefList : public TAppPropRefList
{
public:
    // Makes the info object of a new entry.
    using TInfoFactory = std::function<std::unique_ptr<TAppInfoPropRef>()>;

    TAppInfoPropRefList(bool a_RefuseDuplicates, TInfoFactory a_CreateInfo);

    TAppInfoPropRef* GetInfo(int a_Index) const
    {
        return static_cast<TAppInfoPropRef*>(m_Infos.Get(a_Index));
    }
    int GetInfoCount() const { return m_Infos.GetCount(); }

    void Clear() override;
    // The references with fresh info objects; from an info list the info objects are
    // assigned too.
    void Assign(const TAppPropRefList* a_List) override;
    bool Remove(const TPropRef& a_PropRef) override;
    // The same list class, equal references and equal info objects.
    bool IsEqual(const TAppPropRefList& a_List) const override;
    bool Insert(int a_Index, const TPropRef& a_PropRef) override;

private:
    TInfoFactory m_CreateInfo;
    TObjectList m_Infos{TOwnership::Owned};
};
