#pragma once
// The objects of a list that the user marked, remembered by primary key so that the
// marks survive moving and re-reading the list. The selection owns its items; the list
// belongs to its user.

#include "UList.h"
#include "WexObj.h"

#include <cstdint>
#include <string>

class TAppObj;
class TAppObjList;

// The primary key of one marked object: an integer or a text key.
class TAppObjListSelectionItem : public TWexObject
{
public:
    // The object's key must have a value; only integer and text keys are supported.
    explicit TAppObjListSelectionItem(const TAppObj* a_AppObj);

    bool Selected = false;
    bool KeepWhenDeselected = false;
    int32_t IntKey = 0;
    std::string StrKey;

    // Whether a_AppObj has this key; texts compare exactly.
    bool IsAppObj(const TAppObj* a_AppObj) const;
    // Reads the object of this key through the list's connection, with the properties of
    // the list's sort order.
    void LoadAppObjFromList(TAppObj* a_AppObj, TAppObjList* a_AppObjList) const;

private:
    // Asserts a key with a value of a supported type; true for an integer key.
    bool CheckKey(const TAppObj* a_AppObj, const char* a_Method) const;
};

class TAppObjListSelection : public TWexObject
{
public:
    // Not owned; set by the selection's user.
    TAppObjList* AppObjList = nullptr;

    // -1 when a_AppObj is not in the selection.
    int IndexOf(const TAppObj* a_AppObj) const;
    // Null when a_AppObj is not in the selection.
    TAppObjListSelectionItem* FindItem(const TAppObj* a_AppObj) const;
    bool IsSelected(const TAppObj* a_AppObj) const;
    int GetSelectedCount() const;
    // Marks or unmarks a_AppObj; an unmarked item goes away.
    void SetSelected(const TAppObj* a_AppObj, bool a_Selected);
    void Clear() { m_Items.Clear(); }
    // Read the first or next selected object from the database into a_AppObj; false
    // when there is none, leaving a_AppObj as it was.
    bool FindFirstSelected(TAppObj* a_AppObj);
    bool FindNextSelected(TAppObj* a_AppObj);

private:
    TAppObjListSelectionItem* Item(int a_Index) const
    {
        return static_cast<TAppObjListSelectionItem*>(m_Items.Get(a_Index));
    }
    bool FindSelectedFrom(int a_Start, TAppObj* a_AppObj);

    int m_IterIndex = -1;
    TObjectList m_Items{TOwnership::Owned};
};
