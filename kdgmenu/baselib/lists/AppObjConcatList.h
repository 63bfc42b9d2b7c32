#pragma once
// Two object lists of one description shown as one: every object of the first part,
// then every object of the second. The combo boxes put extra entries, held in an
// unconnected cached memory list, in front of the entries another list reads from the
// database. The list owns neither part: it forwards each operation to the part the
// cursor is in and mirrors that part's current object; a part that is freed leaves it.

#include "AppObjList.h"
#include "Owned.h"

#include <cstdint>
#include <functional>
#include <memory>

class TAppObjCachedMemList;

constexpr uint8_t CP_NONE = 0;
constexpr uint8_t CP_FIRST = 1;
constexpr uint8_t CP_SECOND = 2;

class TAppObjConcatListBookMark : public TAppObjListBookMark
{
public:
    TAppObjConcatListBookMark(TAppObjList* a_List, uint8_t a_Part, TAppObjListBookMark* a_PartBookmark)
        : TAppObjListBookMark(a_List), Part(a_Part), PartBookmark(a_PartBookmark)
    {
    }

    const uint8_t Part;
    // Null for no part.
    const TOwned<TAppObjListBookMark> PartBookmark;
};

class TAppObjConcatList : public TAppObjList
{
public:
    // Replace the positioning on an object or a key; a_Part is the part to stand in.
    using TGotoAppObjEvent =
        std::function<bool(vcl::TObject* a_Sender, const TAppObj* a_AppObj, bool a_InCache, uint8_t& a_Part)>;
    using TGotoAppObjByPkEvent =
        std::function<bool(vcl::TObject* a_Sender, const vcl::Variant& a_Pk, uint8_t& a_Part)>;

    TAppObjConcatList(const TAppSortOrder* a_SortOrder, TAppObjCachedMemList* a_First, TAppObjList* a_Second);
    // Leaves the parts' current objects without its handler.
    ~TAppObjConcatList() override;

    TGotoAppObjEvent OnGotoAppObj;
    TGotoAppObjByPkEvent OnGotoAppObjByPk;

    uint8_t GetPart() const { return m_Part; }
    TAppObjCachedMemList* GetFirst() const { return m_First; }
    TAppObjList* GetSecond() const { return m_Second; }
    // A part must describe the list's objects; null removes it, and a cursor in it moves
    // to the other part.
    void SetFirst(TAppObjCachedMemList* a_List);
    void SetSecond(TAppObjList* a_List);
    // Refreshes the current object when the part changes.
    void SetPart(uint8_t a_Part);

    bool IsValidPosition() override;
    int32_t GetRecordnr() override;
    int32_t GetCount() override;
    TAppDatabaseConnection* GetConnection() const override;
    void DoDeleteRecursively(bool a_Confirm) override;
    void DoSaveAllChanges(uint8_t a_Mode) override;
    void DoCancelAllChanges() override;
    bool CheckEmpty() override;
    bool CanSortOnProp(const TPropRef& a_PropRef) override;
    bool HasNext() override;
    bool HasPrev() override;

protected:
    bool DoMoveFirst() override;
    bool DoMoveNext() override;
    bool DoMovePrev() override;
    bool DoMoveLast() override;
    bool DoMoveBy(int32_t a_Count) override;
    void DoGotoBookmark(TAppObjListBookMark* a_Bookmark) override;
    bool DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache) override;
    bool DoGotoAppObjByPk(const vcl::Variant& a_Pk) override;
    TAppObjListBookMark* DoCreateBookMark() override;
    void DoEdit() override { NotSupported(".DoEdit: "); }
    void DoInsert() override;
    void DoDelete() override;
    void DoCancel() override { NotSupported(".DoCancel: "); }
    void DoPost(bool a_Changed) override;
    void DoClear() override { NotSupported(".DoClear: "); }
    void DoOpen() override;
    void DoClose() override;
    void DoUpdateAppObj(TAppObj* a_AppObj) override;
    void SortOrderChanged() override;
    void ConditionArrayChanged() override;

private:
    void PartChanged(vcl::TObject* a_Sender);
    vcl::TNotifyEvent PartChangedHandler()
    {
        return vcl::TNotifyEvent::Of<&TAppObjConcatList::PartChanged>(this);
    }
    // A part being freed leaves the list.
    void PartDestroyed(vcl::TObject* a_Sender);
    vcl::TNotifyEvent PartDestroyedHandler()
    {
        return vcl::TNotifyEvent::Of<&TAppObjConcatList::PartDestroyed>(this);
    }
    // Moves the OnChanged registration from a_Old to a_New and checks a_New's description.
    void ExchangePart(TAppObjList* a_Old, TAppObjList* a_New);
    [[noreturn]] void NotSupported(const char* a_Method) const;
    // The part of a_Part; null for none.
    TAppObjList* PartList(uint8_t a_Part) const;
    TAppObjList* Active() const { return PartList(m_Part); }
    static bool IsEmptyPart(TAppObjList* a_List) { return a_List == nullptr || a_List->CheckEmpty(); }

    uint8_t m_Part = CP_NONE;
    TAppObjCachedMemList* m_First = nullptr;
    TAppObjList* m_Second = nullptr;
};
