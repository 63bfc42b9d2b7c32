#pragma once
// Application objects and their property values. An object holds one property object
// per field; its description (found by class) creates and frees them. A property is
// unassigned, NULL or holds a value; every change runs Changing (validation and the
// handlers, which may veto by raising) before and Changed after it.

#include "AppModel.h"
#include "AppObjBase.h"
#include "AppPropDesc.h"
#include "PropRef.h"

#include "vcl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TAppObj;
class TAppPropRefList;
class TAppOrderPropRefList;
class TAppSortOrder;
class TGenericContainerProp;

// A field of an application object that holds one property object. The fields of an
// object are numbered in declaration order; the number is the field slot.
class TPropSlotBase
{
public:
    explicit TPropSlotBase(TAppObj* a_Owner);
    TPropSlotBase(const TPropSlotBase&) = delete;
    TPropSlotBase& operator=(const TPropSlotBase&) = delete;

    TAppProp* GetProp() const { return m_Prop.get(); }
    void SetProp(std::unique_ptr<TAppProp> a_Prop);
    int16_t GetSlot() const { return m_Slot; }

private:
    std::unique_ptr<TAppProp> m_Prop;
    int16_t m_Slot;
};

template <class T> class TPropSlot : public TPropSlotBase
{
public:
    using TPropSlotBase::TPropSlotBase;

    T* Get() const { return static_cast<T*>(GetProp()); }
    T* operator->() const { return Get(); }
};

class TAppProp : public TAppObjBase
{
public:
    // Property state bits.
    static constexpr uint8_t PS_DEFAULTS_PENDING = 0x01;
    static constexpr uint8_t PS_INITIALIZED = 0x02;
    static constexpr uint8_t PS_NOT_NULL = 0x04;

    TAppProp(TAppObj* a_Owner, const TAppPropDesc* a_PropDesc);

    const TAppPropDesc* GetPropDesc() const { return m_PropDesc; }
    void SetPropDesc(const TAppPropDesc* a_PropDesc) { m_PropDesc = a_PropDesc; }
    TAppObj* GetAppObj() const;
    TAppObj* GetRootAppObj() const;
    int GetPropNr() const;
    void GetPropRef(TPropRef& a_PropRef) const;
    void GetPropRefFrom(const TAppObjDesc* a_ObjDesc, TPropRef& a_PropRef) const;
    // The description's display name.
    std::string GetName() const override;

    bool IsInitialized() const { return (m_State & PS_INITIALIZED) != 0; }
    bool IsNull() const;
    bool IsModified() const;
    bool HasOldValue() const { return !m_OldValue.IsEmpty(); }
    // Sets initialized; true when it was clear. No notification.
    bool SetInitialized();
    // Sets initialized and not NULL. No notification.
    void SetAssigned() { m_State |= PS_INITIALIZED | PS_NOT_NULL; }
    uint8_t GetState() const { return m_State; }

    void GetAsVariant(vcl::Variant& a_Value) const;
    vcl::Variant GetAsVariant() const;
    void GetAsString(std::string& a_Text) const;
    std::string GetAsString() const;
    // The empty text for NULL.
    void FToString(std::string& a_Text) const;
    void GetOldValueAsVariant(vcl::Variant& a_Value) const;
    // The value as an SQL literal.
    virtual void DoAnsiSQLDataStr(int a_Arg, std::string& a_Text) const = 0;

    void SetAsVariant(const vcl::Variant& a_Value) { SetAsVariantEx(a_Value); }
    // True when the value changed.
    bool SetAsVariantEx(const vcl::Variant& a_Value);
    virtual void SetAsString(const std::string& a_Text);
    virtual void SetNull();
    virtual void SetDefault();
    virtual bool Clear();
    // Zero, the empty text or false.
    virtual void SetEmptyValue() = 0;
    bool Assign(const TAppProp* a_Other);

    void StoreOldValue();
    void RestoreOldValue();

    // Unassigned < NULL < values; values compare by type.
    virtual int Compare(const TAppProp& a_Other, uint8_t a_Options) const;
    void AddPropRefs(TAppPropRefList& a_List) const;
    [[noreturn]] virtual void SaveDetails();

protected:
    void Validate() override;
    virtual void DoGetAsString(std::string& a_Text) const = 0;
    virtual bool DoAssign(const TAppProp& a_Other) = 0;
    virtual int DoCompare(const TAppProp& a_Other, uint8_t a_Options) const = 0;
    virtual void DoGetAsVariant(vcl::Variant& a_Value) const = 0;
    // Converts and stores through the typed setter; true when the value changed.
    virtual bool DoSetAsVariant(const vcl::Variant& a_Value) = 0;
    // a_Other is of this property's class or a descendant.
    virtual bool IsAssignableFrom(const TAppProp& a_Other) const = 0;

    // The typed setters' protocol: mark the new value stored (set by a_Store), run
    // Changing, restore through a_Restore on a veto, then Changed.
    template <class Store, class Restore> void CommitChange(Store&& a_Store, Restore&& a_Restore);
    // The typed setter: false when a_Field already holds a_New as a value; else
    // a_New is committed (CommitChange).
    template <class T> bool SetTypedValue(T& a_Field, const T& a_New);
    void SetState(uint8_t a_State) { m_State = a_State; }
    void SetDefaultsPendingBit(bool a_Pending);

private:
    const TAppPropDesc* m_PropDesc;
    vcl::Variant m_OldValue;
    uint8_t m_State = 0;
};

template <class Store, class Restore> void TAppProp::CommitChange(Store&& a_Store, Restore&& a_Restore)
{
    const uint8_t keptState = m_State;
    a_Store();
    SetAssigned();
    try
    {
        Changing();
    }
    catch (...)
    {
        a_Restore();
        m_State = keptState;
        throw;
    }
    Changed();
}

template <class T> bool TAppProp::SetTypedValue(T& a_Field, const T& a_New)
{
    if (IsInitialized() && (m_State & PS_NOT_NULL) != 0 && a_Field == a_New)
    {
        return false;
    }
    const T kept = a_Field;
    CommitChange([&] { a_Field = a_New; }, [&] { a_Field = kept; });
    return true;
}

// Declares the class reference and the virtual constructor of an application object class.
#define APP_OBJ_CLASS(Class)                                                                                 \
public:                                                                                                      \
    static const TAppObjClass StaticClass;                                                                   \
    const TAppObjClass* GetClass() const override                                                            \
    {                                                                                                        \
        return &StaticClass;                                                                                 \
    }                                                                                                        \
    static std::unique_ptr<TAppObj> CreateInstance()                                                         \
    {                                                                                                        \
        return TAppObj::Construct<Class>();                                                                  \
    }

class TAppObj : public TAppObjBase
{
public:
    static const TAppObjClass StaticClass;
    virtual const TAppObjClass* GetClass() const { return &StaticClass; }
    // A new object of class T with its property objects.
    template <class T> static std::unique_ptr<TAppObj> Construct();

    ~TAppObj() override;

    TAppObjDesc* GetObjDesc() const;
    std::string GetCaption() const { return GetObjDesc()->GetCaption(); }
    std::string GetPluralCaption() const { return GetObjDesc()->GetPluralCaption(); }
    TWexGender GetGender() const { return GetObjDesc()->GetGender(); }
    void GetDescribingPropRef(TPropRef& a_PropRef) const { GetObjDesc()->GetDescribingPropRef(a_PropRef); }

    TAppObj* GetOwnerAppObj() const { return static_cast<TAppObj*>(GetOwner()); }
    void SetOwnerAppObj(TAppObj* a_Owner) { SetOwner(a_Owner); }
    TAppObj* GetRootAppObj() const;
    TGenericContainerProp* GetOwnerContainerProp() const;
    std::string GetName() const override;

    // The fields in declaration order.
    int GetFieldCount() const { return static_cast<int>(m_Fields.size()); }
    TPropSlotBase& GetField(int a_Slot) const;

    int GetPropCount() const;
    // Null when a container on the path has no object.
    TAppProp* GetPropByNr(int a_Nr) const;
    // With a_AllowUnallocated the containers on the path allocate their objects.
    void GetPropByNrEx(int a_Nr, bool a_AllowUnallocated, const TAppPropLoc*& a_Loc, TAppProp*& a_Prop,
                       const TAppPropDesc*& a_PropDesc) const;
    const TAppPropDesc* GetPropDescByNr(int a_Nr) const { return GetObjDesc()->GetPropDesc(a_Nr); }
    const TAppPropLoc* GetPropLoc(int a_Nr) const { return GetObjDesc()->GetPropLoc(a_Nr); }
    int GetPKPropNr() const { return GetObjDesc()->GetPKPropNr(); }
    void GetPKPropRef(TPropRef& a_PropRef) const;
    TAppProp* GetPKProp() const { return GetPropByNr(GetPKPropNr()); }

    TAppProp* GetPropByRef(const TPropRef& a_PropRef) const;
    void GetPropByRefEx(const TPropRef& a_PropRef, bool a_Create, TAppProp*& a_Prop,
                        const TAppPropDesc*& a_PropDesc) const;
    const TAppPropDesc* GetPropDescByPropRef(const TPropRef& a_PropRef) const;
    int FindPropNr(const TAppProp* a_Prop) const;
    void FindPropRef(const TAppProp* a_Prop, TPropRef& a_PropRef) const;
    bool IsPropRefInFKObject(const TPropRef& a_PropRef) const;

    // Every table number, skipping the entries below a container without an object.
    bool GetFirstPropNr(int& a_Nr) const;
    bool GetNextPropNr(int& a_Nr) const;
    bool GetFirstPropRef(TPropRef& a_PropRef) const;
    bool GetNextPropRef(TPropRef& a_PropRef) const;
    // The walk that also descends into allocated foreign-key objects.
    bool GetFirstAllocatedPropRef(TPropRef& a_PropRef) const { return GetFirstPropRef(a_PropRef); }
    bool GetNextAllocatedPropRef(TPropRef& a_PropRef) const;

    bool Assign(const TAppObj* a_Other);
    void AssignPropRefs(const TAppObj* a_Other, const TAppPropRefList* a_List);
    std::unique_ptr<TAppObj> CreateCopy() const;
    bool IsEqual(const TAppObj* a_Other) const;
    bool IsEqualInPropRefs(const TAppObj* a_Other, const TAppPropRefList* a_List) const;
    int ComparePropRefs(const TAppObj& a_Other, const TAppPropRefList& a_List, uint8_t a_Options) const;
    int CompareOrderPropRefs(const TAppObj& a_Other, const TAppOrderPropRefList& a_List,
                             uint8_t a_Options) const;
    int CompareBySortOrder(const TAppObj& a_Other, const TAppSortOrder& a_SortOrder, uint8_t a_Options) const;
    virtual void SetDefaults();
    bool Clear();
    void StoreOldValues();
    void RestoreOldValues();
    void Validate() override;
    virtual std::string GetDisplayString() const;
    std::string GetDescribingString() const;

protected:
    TAppObj();
    // Finds the description and lets it create the property objects.
    void AfterConstruction();
    virtual bool DoAssign(const TAppObj* a_Other);
    virtual void DoAfterSetDefaults() {}
    virtual void DoValidate() {}
    TAppObjBase* DoChanged() override;
    TAppObjBase* DoChanging() override;

private:
    friend class TPropSlotBase;

    // Runs a_Action on every property of the allocated-property walk.
    template <class Action> void ForEachAllocatedProp(Action&& a_Action) const;
    // The container property of entry a_Loc at level a_Level (1-based) from this object;
    // null when an object on the way is missing and a_Allocate is false.
    TAppObj* ObjectAtLevel(const TAppPropLoc& a_Loc, int a_Level, bool a_Allocate) const;

    mutable TAppObjDesc* m_ObjDesc = nullptr;
    std::vector<TPropSlotBase*> m_Fields;
};

template <class T> std::unique_ptr<TAppObj> TAppObj::Construct()
{
    std::unique_ptr<TAppObj> object(new T);
    object->AfterConstruction();
    return object;
}

// The description of a class from the application's models; null when none.
TAppObjDesc* GetAppObjDescByClass(const TAppObjClass* a_Class);
// Initialized and not NULL.
bool AppPropHasValue(const TAppProp* a_Prop);
// SetDefaults with both notification channels held back.
void InitAppObjDefaults(TAppObj* a_AppObj);
void CallDoValidate(TAppObj* a_AppObj);

// A value refused by validation or conversion: the object and the property concerned.
class EWexValidate : public EHarlowe
{
public:
    EWexValidate(std::string_view a_ClassName, std::string_view a_Method, const std::string& a_TechText,
                 const std::string& a_UserText, TAppObj* a_AppObj, TAppProp* a_AppProp);

    TAppObj* GetAppObj() const { return m_AppObj; }
    TAppProp* GetAppProp() const { return m_AppProp; }

protected:
    void InitDefaults() override;

private:
    TAppObj* m_AppObj;
    TAppProp* m_AppProp;
};

// A text longer than its property's maximum length.
class EWexStringTooLong : public EWexValidate
{
public:
    using EWexValidate::EWexValidate;
};
