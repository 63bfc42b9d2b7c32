#pragma once
// The cursor of the object framework: an ordered, filtered sequence of objects of one
// description, read through a database connection. The list owns one buffer object,
// the current object, into which the object under the cursor is copied after every
// move and through which objects are edited and posted; it never hands out the objects
// it holds. It fixes the cursor protocol (opening, moving, bookmarks, edit states,
// notifications, change stamps) and leaves the data to its descendants' Do… operations.
// The list owns its sort order, condition array, current and original objects and
// notify lists; not its connection, description or bookmarks.

#include "PropRef.h"
#include "UList.h"
#include "UNevList.h"
#include "WexObj.h"

#include "vcl/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TAppDatabaseConnection;
class TAppObj;
class TAppObjDesc;
class TAppObjList;
class TAppProp;
class TAppPropRefList;
class TAppSortOrder;
class TConditionArray;

constexpr uint8_t IS_AT_INSERT = 0;
constexpr uint8_t IS_SORTED = 1;

// How a scanning search compares: the property text begins with, contains or equals
// the search text.
constexpr uint8_t SM_BEGINS = 0;
constexpr uint8_t SM_CONTAINS = 1;
constexpr uint8_t SM_EQUALS = 2;

// Edit states of a list.
constexpr uint8_t LS_INSERT = 0;
constexpr uint8_t LS_EDIT = 1;
constexpr uint8_t LS_BROWSE = 2;

// A failure of a concrete list.
class EAppObjList : public EHarlowe
{
public:
    using EHarlowe::EHarlowe;
};

class EInvalidBookmark : public EAppObjList
{
public:
    using EAppObjList::EAppObjList;
};

// A remembered position of a list; valid until the list opens again. Owned by whoever
// asked for it and freed before the list. Concrete lists add their position data.
class TAppObjListBookMark : public TWexObject
{
    friend class TAppObjList;

public:
    explicit TAppObjListBookMark(TAppObjList* a_List);
    ~TAppObjListBookMark() override;

    // Null once the list is gone.
    TAppObjList* GetList() const { return m_List; }
    int32_t GetOpenStamp() const { return m_OpenStamp; }

private:
    TAppObjList* m_List;
    int32_t m_OpenStamp;
};

class TAppObjList : public TWexObject
{
public:
    // The list is closed, in browse state, without connection.
    explicit TAppObjList(const TAppSortOrder* a_SortOrder);
    TAppObjList(const TAppSortOrder* a_SortOrder, TAppDatabaseConnection* a_Connection);
    // Fires DestroyNotifyList; every bookmark must be freed.
    ~TAppObjList() override;

    // When set, Open calls it instead of DoOpen.
    std::function<void()> OnOpen;
    // Called after every step of a text search; setting the flag aborts it.
    std::function<void(bool& a_Abort)> OnSearchProgress;
    // Handed unchanged to UpdateAppObj of the connection when an edited object is written.
    uint8_t UpdateMode = 1;
    uint8_t UpdateCheck = 2;

    const TAppSortOrder* GetSortOrder() const { return m_SortOrder.get(); }
    const TAppObjDesc* GetAppObjDesc() const { return m_AppObjDesc; }
    TAppObj* GetCurrentAppObj() const { return m_CurrentAppObj.get(); }
    bool GetDistinct() const { return m_Distinct; }
    bool GetActive() const { return m_Active; }
    uint8_t GetState() const { return m_State; }
    uint8_t GetInsertStyle() const { return m_InsertStyle; }
    int32_t GetChangeStamp() const { return m_ChangeStamp; }
    int32_t GetOpenCount() const { return m_OpenCount; }
    bool GetUpdatingCurrentAppObj() const { return m_UpdatingCurrentAppObj; }
    int32_t GetDisableUpdateCurrentAppObjCount() const { return m_DisableUpdateCurrentAppObjCount; }
    // Creates an empty filter for the description when there is none.
    TConditionArray* GetConditionArray();

    // Settings; all but the connection and the sort order take effect at the next Open.
    void SetConnection(TAppDatabaseConnection* a_Connection) { m_Connection = a_Connection; }
    // Copies a_SortOrder, which must describe the same objects; an open list re-orders.
    void SetSortOrder(const TAppSortOrder* a_SortOrder);
    // Only while closed; keeps a copy, null removes the filter.
    void SetConditionArray(const TConditionArray* a_ConditionArray);
    // Only while closed.
    void SetDistinct(bool a_Distinct);

    // Open calls OnOpen or DoOpen and stands on the first object; a failure leaves the
    // list closed. Close keeps the edit state.
    void Open();
    void Close();

    // Open, and browse state or a pushed disable; true when the cursor landed on an
    // object (MoveNext, MovePrev: when it moved).
    bool MoveFirst();
    bool MoveNext();
    bool MovePrev();
    bool MoveLast();
    bool MoveBy(int32_t a_Count);
    // To the object equal to a_AppObj, else its sorted place; a_InCache false reads again.
    bool GotoAppObj(const TAppObj* a_AppObj, bool a_InCache);
    // Back where it was when there is none; the current object is not updated.
    bool GotoAppObjByPk(const vcl::Variant& a_Pk);

    // The caller owns the bookmark.
    TAppObjListBookMark* CreateBookMark();
    void GotoBookmark(TAppObjListBookMark* a_Bookmark);
    // A bookmark of this list made since its last Open.
    bool IsBookmarkValid(const TAppObjListBookMark* a_Bookmark) const;

    void Insert();
    void Append() { Insert(); }
    void Edit();
    // Validates the current object, writes it through DoPost and returns to browse state;
    // a refusal leaves the list in insert or edit state.
    void Post();
    void Cancel();
    void Delete();

    // Type-ahead on the first order-by property, a text property: from the current
    // object (one character steps to the next), or from the sorted place of the text.
    // GotoText goes back when nothing begins with the text.
    bool GotoText(const std::string& a_Text);
    bool GotoTextFromBeginning(const std::string& a_Text);
    // The text, or for a descending property the text + "ZZZZ" in capitals.
    std::string GetGotoTextKey(const std::string& a_Text, const TPropRef& a_PropRef) const;
    // Walks the list from the first or last object (or the one after or before the
    // current) until a property of a_PropRefs matches; goes back when none does.
    // a_Direction 1 is forward; a_IgnoreCase 1 compares in capitals.
    bool DoSearchText(const std::string& a_Text, const TAppPropRefList* a_PropRefs, bool a_FromCurrent,
                      uint8_t a_Direction, uint8_t a_Match, uint8_t a_IgnoreCase);
    bool SearchText(const std::string& a_Text, const TPropRef& a_PropRef, bool a_FromCurrent,
                    uint8_t a_Direction, uint8_t a_Match, uint8_t a_IgnoreCase);
    bool CompareTextByPropRefList(const std::string& a_Text, const TAppObj* a_AppObj,
                                  const TAppPropRefList* a_PropRefs, uint8_t a_Match,
                                  uint8_t a_IgnoreCase) const;
    // False for a property without a value.
    bool CompareText(const std::string& a_Text, const TAppProp* a_Prop, uint8_t a_Match,
                     uint8_t a_IgnoreCase) const;

    // Copies the object under the cursor into a_AppObj; the current object is untouched.
    void LoadAppObj(TAppObj* a_AppObj);
    void RefreshCurrent();
    // Copies the object under the cursor into the current object and fires
    // CurrentChangedNotifyList, unless updates are disabled.
    void UpdateCurrentAppObj();
    void PushDisableUpdateCurrentAppObj() { ++m_DisableUpdateCurrentAppObjCount; }
    // The pop that reaches 0 in browse state updates the current object.
    void PopDisableUpdateCurrentAppObj();
    void BeginUpdateCurrentAppObj();
    void EndUpdateCurrentAppObj();
    void RenewChangeStamp();

    TNotifyEventList& CurrentChangedNotifyList() { return *m_CurrentChanged; }
    TNotifyEventList& AfterDeleteNotifyList() { return *m_AfterDelete; }
    TNotifyEventList& AfterOpenNotifyList() { return *m_AfterOpen; }
    TNotifyEventList& AfterCloseNotifyList() { return *m_AfterClose; }
    TNotifyEventList& AfterPostNotifyList() { return *m_AfterPost; }
    TNotifyEventList& DestroyNotifyList() { return *m_DestroyNotify; }
    TNotifyEventList& SortOrderChangedNotifyList() { return *m_SortOrderChanged; }
    // Made on first request.
    TNotifyEventList& GetBeforePostNotifyList() { return Lazy(m_BeforePost); }
    TNotifyEventList& GetAfterCancelNotifyList() { return Lazy(m_AfterCancel); }
    TNotifyEventList& GetAfterInsertNotifyList() { return Lazy(m_AfterInsert); }
    TNotifyEventList& GetAfterEditNotifyList() { return Lazy(m_AfterEdit); }
    TNotifyEventList& GetRefreshNotifyList() { return Lazy(m_Refresh); }

    // Queries of the concrete lists, called directly by the list's users.
    virtual bool IsValidPosition() = 0;
    virtual int32_t GetRecordnr() = 0;
    virtual int32_t GetCount() = 0;
    virtual TAppDatabaseConnection* GetConnection() const { return m_Connection; }
    // Only while closed.
    virtual void SetInsertStyle(uint8_t a_Style);
    virtual void DoDeleteRecursively(bool a_Confirm) = 0;
    virtual void DoSaveAllChanges(uint8_t a_Mode) = 0;
    virtual void DoCancelAllChanges() = 0;
    virtual bool CheckEmpty() = 0;
    virtual bool CanSortOnProp(const TPropRef& a_PropRef) = 0;
    virtual bool HasNext() = 0;
    virtual bool HasPrev() = 0;

protected:
    virtual bool DoMoveFirst() = 0;
    virtual bool DoMoveNext() = 0;
    virtual bool DoMovePrev() = 0;
    virtual bool DoMoveLast() = 0;
    virtual bool DoMoveBy(int32_t a_Count) = 0;
    virtual void DoGotoBookmark(TAppObjListBookMark* a_Bookmark) = 0;
    virtual bool DoGotoAppObj(const TAppObj* a_AppObj, bool a_InCache) = 0;
    virtual bool DoGotoAppObjByPk(const vcl::Variant& a_Pk) = 0;
    virtual TAppObjListBookMark* DoCreateBookMark() = 0;
    virtual void DoEdit() = 0;
    virtual void DoInsert() = 0;
    virtual void DoDelete() = 0;
    virtual void DoCancel() = 0;
    virtual void DoPost(bool a_Changed) = 0;
    virtual void DoClear() = 0;
    virtual void DoOpen() = 0;
    virtual void DoClose() = 0;
    // Copies the object under the cursor into a_AppObj; clears it when there is none.
    virtual void DoUpdateAppObj(TAppObj* a_AppObj) = 0;
    virtual void SortOrderChanged() = 0;
    virtual void ConditionArrayChanged() {}
    // Re-reads the data and stands on the current object's row, or its sorted place.
    virtual void DoRefreshCurrent();

    const TAppObj* GetOriginalAppObj() const { return m_OriginalAppObj.get(); }

private:
    friend class TAppObjListBookMark;

    // The settings every constructor starts from.
    void DoCreate(const TAppSortOrder* a_SortOrder);
    void CurrentAppObjChanged(vcl::TObject* a_Sender);
    void CheckOpen(const char* a_Method) const;
    // Open, and browse state or a pushed disable.
    void CheckMove(const char* a_Method) const;
    void CheckOpenInBrowse(const char* a_Method) const;
    template <class Move> bool Moved(const char* a_Method, Move&& a_Move);
    void AddBookmark(TAppObjListBookMark* a_Bookmark) { m_Bookmarks.Add(a_Bookmark); }
    void RemoveBookmark(TAppObjListBookMark* a_Bookmark);
    TNotifyEventList& Lazy(std::unique_ptr<TNotifyEventList>& a_List);
    // The first order-by PropRef, which must be a text property.
    TPropRef GotoTextPropRef(const char* a_Method) const;
    // The property at the first order-by PropRef of a_AppObj, made on the way.
    TAppProp* GotoTextProp(TAppObj* a_AppObj, const char* a_Method) const;

    bool m_UpdatingCurrentAppObj = false;
    uint8_t m_InsertStyle = IS_AT_INSERT;
    int32_t m_ChangeStamp = 0;
    bool m_Active = false;
    const TAppObjDesc* m_AppObjDesc = nullptr;
    TObjectList m_Bookmarks{TOwnership::NotOwned};
    int32_t m_OpenCount = 0;
    std::unique_ptr<TConditionArray> m_ConditionArray;
    std::unique_ptr<TAppObj> m_CurrentAppObj;
    std::unique_ptr<TAppObj> m_OriginalAppObj;
    TAppDatabaseConnection* m_Connection = nullptr;
    bool m_Distinct = false;
    std::unique_ptr<TAppSortOrder> m_SortOrder;
    uint8_t m_State = LS_BROWSE;
    int32_t m_DisableUpdateCurrentAppObjCount = 0;
    std::unique_ptr<TNotifyEventList> m_CurrentChanged;
    std::unique_ptr<TNotifyEventList> m_AfterDelete;
    std::unique_ptr<TNotifyEventList> m_AfterOpen;
    std::unique_ptr<TNotifyEventList> m_AfterClose;
    std::unique_ptr<TNotifyEventList> m_BeforePost;
    std::unique_ptr<TNotifyEventList> m_AfterPost;
    std::unique_ptr<TNotifyEventList> m_AfterCancel;
    std::unique_ptr<TNotifyEventList> m_AfterInsert;
    std::unique_ptr<TNotifyEventList> m_AfterEdit;
    std::unique_ptr<TNotifyEventList> m_DestroyNotify;
    std::unique_ptr<TNotifyEventList> m_Refresh;
    std::unique_ptr<TNotifyEventList> m_SortOrderChanged;
};
