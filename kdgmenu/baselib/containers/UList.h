#pragma once
// A list of objects that frees them, or not, as its ownership mode says.

#include "WexObj.h"

#include "vcl/List.h"

enum class TOwnership : uint8_t
{
    Owned = 0,   // the list frees its objects
    NotOwned = 1 // the objects belong to someone else
};

class TObjectList : public TWexObject
{
public:
    explicit TObjectList(TOwnership a_Ownership);
    ~TObjectList() override;

    int GetCount() const { return m_Items.Count(); }
    TOwnership GetOwnership() const { return m_Ownership; }

    // Index errors raise vcl::EListError.
    virtual vcl::TObject* Get(int a_Index) const;
    virtual void Put(int a_Index, vcl::TObject* a_Object);
    vcl::TObject* Last() const;
    virtual int IndexOf(const vcl::TObject* a_Object) const;

    virtual int Add(vcl::TObject* a_Object);
    virtual void Insert(int a_Index, vcl::TObject* a_Object);
    virtual void Exchange(int a_First, int a_Second);
    // Owned: frees the object at a_Index. The slot is removed either way.
    virtual void Delete(int a_Index);
    // Removes the slot without freeing its object.
    virtual void Extract(int a_Index);
    // Extract or Delete at the index of a_Object; the former index. An object that is
    // not in the list raises the index error for -1.
    virtual int ExtractItem(vcl::TObject* a_Object);
    virtual int Remove(vcl::TObject* a_Object);
    // Owned: frees every object from the first on; the list is empty afterwards.
    void Clear();

private:
    void FreeAll();

    vcl::TList m_Items;
    TOwnership m_Ownership;
};
