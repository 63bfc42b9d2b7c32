/*
 * Gives application objects and their properties their run-time behaviour: value states, change
 * notification, walking, copying, comparing and validating. A property slot registers itself with
 * its object while the object is constructed; AfterConstruction then looks up the description and
 * has it create the properties, so it must run before any call that needs the description. Table
 * numbers find a property through a path of slots, while property references also step through
 * foreign keys into the objects they hold. Whole-object operations are built on these two walks
 * and leave each value to the property's own methods.
 */
#include "AppObj.h"

#include "App.h"
#include "AppSortOrder.h"
#include "FatalError.h"
#include "LocaleCompare.h"
#include "PropContainer.h"
#include "PropRefList.h"

#include <algorithm>

namespace
{
// Holds back both notification channels of an object for the lifetime of the scope.
class HeldNotifications
{
public:
    // The two channels are closed here and reopened in reverse order by the destructor.
    explicit HeldNotifications(TAppObjBase* a_Object) : m_Object(a_Object)
    {
        m_Object->DisableChanged();
        m_Object->DisableChanging();
    }
    HeldNotifications(const HeldNotifications&) = delete;
    HeldNotifications& operator=(const HeldNotifications&) = delete;
    // Destructors are noexcept by default, so without noexcept(false) an exception leaving one of
    // the Enable calls would end the program instead of reaching the caller.
    ~HeldNotifications() noexcept(false)
    {
        m_Object->EnableChanging();
        m_Object->EnableChanged();
    }

private:
    TAppObjBase* m_Object;
};
} // namespace

const TAppObjClass TAppObj::StaticClass("TAppObj", nullptr);

// The slot number is the size of the owner's list before this slot is added: the first slot gets
// 0, the next 1. Numbers therefore follow construction order, and the list keeps a plain pointer,
// so a slot must not move.
TPropSlotBase::TPropSlotBase(TAppObj* a_Owner) : m_Slot(static_cast<int16_t>(a_Owner->m_Fields.size()))
{
    a_Owner->m_Fields.push_back(this);
}

void TPropSlotBase::SetProp(std::unique_ptr<TAppProp> a_Prop)
{
    m_Prop = std::move(a_Prop);
}

// ---------------------------------------------------------------------------------
// Properties

TAppProp::TAppProp(TAppObj* a_Owner, const TAppPropDesc* a_PropDesc)
    : TAppObjBase(a_Owner), m_PropDesc(a_PropDesc)
{
}

TAppObj* TAppProp::GetAppObj() const
{
    return static_cast<TAppObj*>(GetOwner());
}

TAppObj* TAppProp::GetRootAppObj() const
{
    return GetAppObj()->GetRootAppObj();
}

// The number is relative to the root object, not to the object that directly holds the property.
// It is found by a linear search, which ends in a fatal error when the root's table does not lead
// to the property.
int TAppProp::GetPropNr() const
{
    return GetRootAppObj()->FindPropNr(this);
}

void TAppProp::GetPropRef(TPropRef& a_PropRef) const
{
    GetRootAppObj()->FindPropRef(this, a_PropRef);
}

void TAppProp::GetPropRefFrom(const TAppObjDesc* a_ObjDesc, TPropRef& a_PropRef) const
{
    GetPropRefFromObjDesc(a_ObjDesc, this, a_PropRef);
}

std::string TAppProp::GetName() const
{
    return m_PropDesc->GetDisplayName();
}

// A property is uninitialised, null or has a value. Null is defined for an initialised property,
// so callers test IsInitialized first.
bool TAppProp::IsNull() const
{
    VCL_ASSERT(IsInitialized(), ClassName() + ".IsNull: " + GetName() + " Not initialized");
    return (m_State & PS_NOT_NULL) == 0;
}

// True tells the caller that the property was uninitialised until this call.
bool TAppProp::SetInitialized()
{
    const bool wasClear = !IsInitialized();
    m_State |= PS_INITIALIZED;
    return wasClear;
}

void TAppProp::SetDefaultsPendingBit(bool a_Pending)
{
    m_State = a_Pending ? static_cast<uint8_t>(m_State | PS_DEFAULTS_PENDING)
                        : static_cast<uint8_t>(m_State & ~PS_DEFAULTS_PENDING);
}

void TAppProp::GetAsVariant(vcl::Variant& a_Value) const
{
    VCL_ASSERT(IsInitialized(),
               ClassName() + ".GetAsVariant: " + "AppProp <" + GetName() + "> is not initialized");
    if (IsNull())
    {
        a_Value = vcl::Variant::Null();
        return;
    }
    DoGetAsVariant(a_Value);
}

vcl::Variant TAppProp::GetAsVariant() const
{
    vcl::Variant value;
    GetAsVariant(value);
    return value;
}

// Unlike FToString, which gives an empty text for null, this fails an assertion on null.
void TAppProp::GetAsString(std::string& a_Text) const
{
    VCL_ASSERT(IsInitialized(), ClassName() + ".GetAsString: " + GetName() + " Not initialized");
    VCL_ASSERT(!IsNull(), ClassName() + ".GetAsString: " + GetName() + " is NULL");
    DoGetAsString(a_Text);
}

std::string TAppProp::GetAsString() const
{
    std::string text;
    GetAsString(text);
    return text;
}

void TAppProp::FToString(std::string& a_Text) const
{
    VCL_ASSERT(IsInitialized(), GetName() + ".FToString: AppProp is not initialized");
    if (IsNull())
    {
        a_Text.clear();
        return;
    }
    DoGetAsString(a_Text);
}

void TAppProp::GetOldValueAsVariant(vcl::Variant& a_Value) const
{
    VCL_ASSERT(!m_OldValue.IsEmpty(), ClassName() + ".GetOldValueAsVariant: OldValue not initialized");
    a_Value = m_OldValue;
}

// An empty variant makes the property uninitialised, a null variant makes it null, and an empty
// text counts as null under PF_EMPTYISNULL. Other values go to DoSetAsVariant, whose result is
// returned at once, so the notifications below belong to the first two cases. The result tells
// whether anything changed.
bool TAppProp::SetAsVariantEx(const vcl::Variant& a_Value)
{
    // State and value are kept before anything is altered, so that an exception from Changing can
    // be undone. An uninitialised property has no value to read, and GetAsVariant would fail its
    // assertion.
    const uint8_t keptState = m_State;
    vcl::Variant keptValue;
    if (IsInitialized())
    {
        GetAsVariant(keptValue);
    }
    bool changed = false;
    if (a_Value.IsEmpty())
    {
        changed = IsInitialized();
        m_State &= static_cast<uint8_t>(~PS_INITIALIZED);
    }
    else if (a_Value.IsNull() || (a_Value.VarType() == vcl::varString && a_Value.AsString().empty() &&
                                  m_PropDesc->HasFlag(PF_EMPTYISNULL)))
    {
        // This is worked out before the state bits are altered. Null set to null gives false and
        // sends no notification; uninitialised set to null gives true.
        changed = !(IsInitialized() && IsNull());
        m_State = static_cast<uint8_t>((m_State & ~PS_NOT_NULL) | PS_INITIALIZED);
    }
    else
    {
        return DoSetAsVariant(a_Value);
    }
    if (!changed)
    {
        return false;
    }
    try
    {
        // Changing runs with the new state already in place and can refuse it by throwing.
        Changing();
    }
    catch (...)
    {
        m_State = keptState;
        if (IsInitialized())
        {
            // The state bits are already back, so a kept null finds no change here and stops,
            // while a real value goes through DoSetAsVariant again.
            SetAsVariantEx(keptValue);
        }
        throw;
    }
    Changed();
    return true;
}

void TAppProp::SetAsString(const std::string& a_Text)
{
    SetAsVariantEx(vcl::Variant(a_Text));
}

void TAppProp::SetNull()
{
    SetAsVariantEx(vcl::Variant::Null());
}

// Leaves the property uninitialised, which is not the same as SetNull.
bool TAppProp::Clear()
{
    return SetAsVariantEx(vcl::Variant());
}

void TAppProp::SetDefault()
{
    SetAsVariantEx(m_PropDesc->GetDefault());
}

// Takes over the source's state as well as its value: an uninitialised source clears this property
// and a null one makes it null, so DoAssign sees only sources with a value.
bool TAppProp::Assign(const TAppProp* a_Other)
{
    VCL_ASSERT(a_Other != nullptr, ClassName() + ".Assign: Other not assigned");
    VCL_ASSERT(IsAssignableFrom(*a_Other),
               ClassName() + ".Assign: " + a_Other->ClassName() + " is not of same type");
    try
    {
        if (!a_Other->IsInitialized())
        {
            return Clear();
        }
        if (a_Other->IsNull())
        {
            // SetNull returns nothing, so the change has to be determined before the call.
            const bool changed = !(IsInitialized() && IsNull());
            SetNull();
            return changed;
        }
        return DoAssign(*a_Other);
    }
    catch (...)
    {
        std::string detail;
        // Building the text calls into both properties and can itself throw. That failure is
        // caught and its message used as the detail, so the throw below still passes on the
        // original exception.
        try
        {
            detail = "Can't assign " + a_Other->GetAppObj()->ClassName() + "." + a_Other->GetName() + " to " +
                     ClassName() + "." + GetName();
        }
        catch (const std::exception& failure)
        {
            detail = failure.what();
        }
        AddExceptionContext(ClassName(), ".Assign: ", detail);
        throw;
    }
}

// An empty variant records that the property was uninitialised; a stored null stays distinct from
// it.
void TAppProp::StoreOldValue()
{
    m_OldValue = IsInitialized() ? GetAsVariant() : vcl::Variant();
}

void TAppProp::RestoreOldValue()
{
    if (m_OldValue.IsEmpty())
    {
        Clear();
        return;
    }
    // A calculated property keeps its current value here, unless its stored old value is empty, in
    // which case it has been cleared above.
    if (!m_PropDesc->HasFlag(PF_CALCULATED))
    {
        SetAsVariantEx(m_OldValue);
    }
}

// Compares the three states before the values, so the final comparison meets two real values. An
// initialised property with no stored old value counts as modified.
bool TAppProp::IsModified() const
{
    if (!IsInitialized())
    {
        return !m_OldValue.IsEmpty();
    }
    if (m_OldValue.IsEmpty())
    {
        return true;
    }
    if (IsNull())
    {
        return !m_OldValue.IsNull();
    }
    if (m_OldValue.IsNull())
    {
        return true;
    }
    return !(m_OldValue == GetAsVariant());
}

// Orders uninitialised before null and null before a value: null against 5 gives -1, and null
// against uninitialised gives 1. The initialised test comes first because IsNull asserts it.
int TAppProp::Compare(const TAppProp& a_Other, uint8_t a_Options) const
{
    if (!IsInitialized() || !a_Other.IsInitialized())
    {
        return IsInitialized() ? 1 : (a_Other.IsInitialized() ? -1 : 0);
    }
    if (IsNull() || a_Other.IsNull())
    {
        return IsNull() ? (a_Other.IsNull() ? 0 : -1) : 1;
    }
    return DoCompare(a_Other, a_Options);
}

void TAppProp::AddPropRefs(TAppPropRefList& a_List) const
{
    TPropRef propRef;
    GetPropRef(propRef);
    a_List.Add(propRef);
}

void TAppProp::SaveDetails()
{
    RaiseFatalError(ClassName() + " doesn't support SaveDetails");
}

// An uninitialised property passes without any check.
void TAppProp::Validate()
{
    if (IsInitialized())
    {
        m_PropDesc->Validate(*this);
    }
}

// ---------------------------------------------------------------------------------
// Objects

TAppObj::TAppObj() : TAppObjBase(nullptr)
{
    SetOwner(this);
}

TAppObj::~TAppObj() = default;

// This cannot be done in the constructor: a derived class registers its slots after the base
// constructor has run, and CreateProps needs the complete list.
void TAppObj::AfterConstruction()
{
    m_ObjDesc = GetAppObjDescByClass(GetClass());
    VCL_ASSERT(m_ObjDesc != nullptr, ClassName() + ".Create: AppObjDesc not found");
    m_ObjDesc->CreateProps(this);
}

TAppObjDesc* TAppObj::GetObjDesc() const
{
    VCL_ASSERT(m_ObjDesc != nullptr, ClassName() + ".GetObjDesc: No description");
    return m_ObjDesc;
}

TAppObj* TAppObj::GetRootAppObj() const
{
    const TAppObj* object = this;
    while (object->HasOwner())
    {
        object = object->GetOwnerAppObj();
    }
    return const_cast<TAppObj*>(object);
}

// The object knows its owner but not the property holding it, so the owner's slots are searched
// for a container with this very object. HasObject is tested first because GetContainedObj is also
// the call that allocates a missing object.
TGenericContainerProp* TAppObj::GetOwnerContainerProp() const
{
    if (!HasOwner())
    {
        return nullptr;
    }
    const TAppObj* owner = GetOwnerAppObj();
    for (int i = 0; i < owner->GetFieldCount(); ++i)
    {
        auto* container = dynamic_cast<TGenericContainerProp*>(owner->GetField(i).GetProp());
        if (container != nullptr && container->HasObject() && container->GetContainedObj() == this)
        {
            return container;
        }
    }
    return nullptr;
}

std::string TAppObj::GetName() const
{
    return HasOwner() ? GetOwnerAppObj()->GetName() + "." + ClassName() : ClassName();
}

TPropSlotBase& TAppObj::GetField(int a_Slot) const
{
    if (a_Slot < 0 || a_Slot >= GetFieldCount())
    {
        throw vcl::EListError(vcl::Format("List index out of bounds (%d)", a_Slot));
    }
    return *m_Fields[static_cast<size_t>(a_Slot)];
}

// This counts the description's property references, whereas GetNextPropNr runs up to the number
// of entries in the property table.
int TAppObj::GetPropCount() const
{
    return GetObjDesc()->GetAllPropRefs().GetCount();
}

// Levels count from 1, which is this object. Level 3 follows FieldSlots[0] and then FieldSlots[1],
// each of which must hold a container. A missing object on the way gives null, or is created when
// a_Allocate is set.
TAppObj* TAppObj::ObjectAtLevel(const TAppPropLoc& a_Loc, int a_Level, bool a_Allocate) const
{
    const TAppObj* object = this;
    for (int level = 0; level + 1 < a_Level; ++level)
    {
        auto* container =
            dynamic_cast<TGenericContainerProp*>(object->GetField(a_Loc.FieldSlots[level]).GetProp());
        VCL_ASSERT(container != nullptr, ClassName() + ".GetPropByNr: Container property expected");
        if (!container->HasObject() && !a_Allocate)
        {
            return nullptr;
        }
        object = container->GetContainedObj();
    }
    return const_cast<TAppObj*>(object);
}

// With a Depth of 2, FieldSlots[0] leads to the container and FieldSlots[1] to the property inside
// it. Passing true for a_AllowUnallocated creates missing objects on the path; with false the
// property comes back null, but location and description are still set.
void TAppObj::GetPropByNrEx(int a_Nr, bool a_AllowUnallocated, const TAppPropLoc*& a_Loc, TAppProp*& a_Prop,
                            const TAppPropDesc*& a_PropDesc) const
{
    a_Loc = GetPropLoc(a_Nr);
    a_PropDesc = a_Loc->PropDesc;
    const TAppObj* holder = ObjectAtLevel(*a_Loc, a_Loc->Depth, a_AllowUnallocated);
    a_Prop = holder != nullptr ? holder->GetField(a_Loc->FieldSlots[a_Loc->Depth - 1]).GetProp() : nullptr;
}

TAppProp* TAppObj::GetPropByNr(int a_Nr) const
{
    const TAppPropLoc* loc = nullptr;
    TAppProp* prop = nullptr;
    const TAppPropDesc* description = nullptr;
    GetPropByNrEx(a_Nr, false, loc, prop, description);
    return prop;
}

void TAppObj::GetPKPropRef(TPropRef& a_PropRef) const
{
    PropRefInit(GetPKPropNr(), a_PropRef);
    PropRefSetBaseObjType(a_PropRef, GetClass());
}

TAppProp* TAppObj::GetPropByRef(const TPropRef& a_PropRef) const
{
    return GetProp(this, a_PropRef, false);
}

// The description comes from the type, so it is looked up even when a_Prop is null because its
// container has no object.
void TAppObj::GetPropByRefEx(const TPropRef& a_PropRef, bool a_Create, TAppProp*& a_Prop,
                             const TAppPropDesc*& a_PropDesc) const
{
    a_Prop = GetProp(this, a_PropRef, a_Create);
    a_PropDesc = GetPropDescByPropRef(a_PropRef);
}

const TAppPropDesc* TAppObj::GetPropDescByPropRef(const TPropRef& a_PropRef) const
{
    return GetObjDesc()->GetPropDescByPropRef(a_PropRef);
}

bool TAppObj::GetFirstPropNr(int& a_Nr) const
{
    a_Nr = -1;
    return GetNextPropNr(a_Nr);
}

// Steps to the next table entry whose containers all have their objects, so numbers can jump. If
// entry 4 lies below an empty container and its SkipIndexes value is 10, the walk continues at 10
// without looking at 5 to 9.
bool TAppObj::GetNextPropNr(int& a_Nr) const
{
    const TAppObjDesc* description = GetObjDesc();
    int next = a_Nr + 1;
    while (next < description->GetPropCount())
    {
        const TAppPropLoc* loc = description->GetPropLoc(next);
        int skipTo = -1;
        // The outermost container is tested first, so one jump passes everything below it,
        // including nested containers.
        for (int level = 1; level < loc->Depth && skipTo < 0; ++level)
        {
            if (ObjectAtLevel(*loc, level + 1, false) == nullptr)
            {
                skipTo = loc->SkipIndexes[level - 1];
            }
        }
        if (skipTo < 0)
        {
            a_Nr = next;
            return true;
        }
        // The walk moves forward by at least one entry whatever the skip index says, so it must
        // end.
        next = std::max(skipTo, next + 1);
    }
    return false;
}

bool TAppObj::GetFirstPropRef(TPropRef& a_PropRef) const
{
    return GetObjDesc()->GetFirstPropRef(a_PropRef);
}

bool TAppObj::GetNextPropRef(TPropRef& a_PropRef) const
{
    return GetObjDesc()->GetNextPropRef(a_PropRef);
}

// Walks depth first: a foreign key comes before the properties of the object it holds. The
// reference passed in must lead to an allocated property, since the next step is worked out from
// it.
bool TAppObj::GetNextAllocatedPropRef(TPropRef& a_PropRef) const
{
    TAppProp* prop = GetProp(this, a_PropRef, false);
    VCL_ASSERT(prop != nullptr, ClassName() +
                                    ".GetNextAllocatedPropRef: propRef points to an AppProp that can "
                                    "not be found or is not allocated");
    if (auto* foreignKey = dynamic_cast<TGenericFKProp*>(prop))
    {
        // The depth test keeps the reference within its fixed array and also ends the descent when
        // objects refer to each other in a circle.
        if (foreignKey->HasObject() && foreignKey->GetContainedObj()->GetPropCount() > 0 &&
            a_PropRef.Depth + 1 < TPropRef::MAX_NUMBERS)
        {
            PropRefPush(a_PropRef, 0);
            return true;
        }
    }
    // Looks for the next property on the same level and climbs when there is none. From 2,3 in an
    // object with four properties, 4 is out of range, so the reference becomes 2 and then 3 in the
    // outer object.
    while (a_PropRef.Depth > 0)
    {
        const int next = PropRefTop(a_PropRef) + 1;
        TPropRef holderRef = a_PropRef;
        PropRefPop(holderRef);
        const TAppObj* holder = this;
        if (holderRef.Depth > 0)
        {
            holder = static_cast<TGenericContainerProp*>(GetProp(this, holderRef, false))->GetContainedObj();
        }
        if (next < holder->GetPropCount())
        {
            a_PropRef.PropNrs[a_PropRef.Depth - 1] = static_cast<int16_t>(next);
            return true;
        }
        if (a_PropRef.Depth == 1)
        {
            return false;
        }
        PropRefPop(a_PropRef);
    }
    return false;
}

// The reference moves on after the action has run, so the action must not free the object holding
// the current property. An object the action gives to the current foreign key is still visited.
template <class Action> void TAppObj::ForEachAllocatedProp(Action&& a_Action) const
{
    TPropRef propRef;
    for (bool more = GetFirstAllocatedPropRef(propRef); more; more = GetNextAllocatedPropRef(propRef))
    {
        a_Action(*GetProp(this, propRef, false));
    }
}

int TAppObj::FindPropNr(const TAppProp* a_Prop) const
{
    int nr = 0;
    for (bool more = GetFirstPropNr(nr); more; more = GetNextPropNr(nr))
    {
        if (GetPropByNr(nr) == a_Prop)
        {
            return nr;
        }
    }
    RaiseFatalError("TAppObj.FindPropNr: Can't find " + a_Prop->GetName() + " in " + GetName());
}

// The walk uses a_PropRef itself as its cursor, so on a match it already holds the answer. Unlike
// FindPropNr, it also searches objects held by foreign keys.
void TAppObj::FindPropRef(const TAppProp* a_Prop, TPropRef& a_PropRef) const
{
    for (bool more = GetFirstAllocatedPropRef(a_PropRef); more; more = GetNextAllocatedPropRef(a_PropRef))
    {
        if (GetProp(this, a_PropRef, false) == a_Prop)
        {
            return;
        }
    }
    RaiseFatalError("TAppObj.FindPropRef: Can't find " + a_Prop->GetName() + " in " + GetName());
}

// Climbs from the property's object towards the root and looks for a foreign key among the
// containers. A foreign key directly in the root is not itself inside one and gives false, as does
// a reference whose property is not allocated.
bool TAppObj::IsPropRefInFKObject(const TPropRef& a_PropRef) const
{
    const TAppProp* prop = GetProp(this, a_PropRef, false);
    for (const TAppObj* object = prop != nullptr ? prop->GetAppObj() : nullptr;
         object != nullptr && object->HasOwner(); object = object->GetOwnerAppObj())
    {
        if (dynamic_cast<const TGenericFKProp*>(object->GetOwnerContainerProp()) != nullptr)
        {
            return true;
        }
    }
    return false;
}

// Copies property by property, leaving out calculated ones and those whose container has no object
// on either side. This object may be of a class derived from the other's.
bool TAppObj::Assign(const TAppObj* a_Other)
{
    VCL_ASSERT(a_Other != nullptr, ClassName() + ".Assign: Other not assigned");
    VCL_ASSERT(GetObjDesc() == a_Other->GetObjDesc() || GetClass()->InheritsFrom(a_Other->GetClass()),
               ClassName() + ".Assign: " + a_Other->ClassName() + " is not of same type");
    bool changed = false;
    {
        // The inner scope ends before DoAssign is called, so the notifications are held for the
        // copying alone.
        const HeldNotifications held(this);
        TPropRef propRef;
        for (bool more = a_Other->GetFirstPropRef(propRef); more; more = a_Other->GetNextPropRef(propRef))
        {
            const TAppProp* source = a_Other->GetPropByNr(propRef.PropNrs[0]);
            TAppProp* target = GetPropByNr(propRef.PropNrs[0]);
            if (source == nullptr || target == nullptr || target->GetPropDesc()->HasFlag(PF_CALCULATED))
            {
                continue;
            }
            if (source->IsInitialized())
            {
                // The call stands before the "or" so that an earlier change cannot skip it.
                changed = target->Assign(source) || changed;
            }
            else if (target->IsInitialized())
            {
                changed = target->Clear() || changed;
            }
            const auto* sourceKey = dynamic_cast<const TGenericFKProp*>(source);
            if (sourceKey == nullptr)
            {
                continue;
            }
            auto* targetKey = static_cast<TGenericFKProp*>(target);
            // An object held by a foreign key is copied along with the key, recursively, and
            // GetContainedObj supplies the target object if there is none yet.
            if (sourceKey->HasObject())
            {
                changed = targetKey->GetContainedObj()->Assign(
                              const_cast<TGenericFKProp*>(sourceKey)->GetContainedObj()) ||
                          changed;
            }
            else if (targetKey->HasObject())
            {
                // The source holds no object, so the target's is emptied but stays allocated, and
                // this counts as a change.
                targetKey->GetContainedObj()->Clear();
                changed = true;
            }
        }
    }
    return changed && DoAssign(a_Other);
}

bool TAppObj::DoAssign(const TAppObj*)
{
    return false;
}

// Both sides are fetched with creation on, so a missing object on a listed path is created, in
// a_Other too. The classes must be identical, which is stricter than Assign.
void TAppObj::AssignPropRefs(const TAppObj* a_Other, const TAppPropRefList* a_List)
{
    VCL_ASSERT(a_Other != nullptr && a_List != nullptr, " Parameter cannot be nil");
    VCL_ASSERT(a_Other->GetClass() == GetClass(), "Cannot assign, different appObj-types");
    const HeldNotifications held(this);
    for (int i = 0; i < a_List->GetCount(); ++i)
    {
        const TPropRef propRef = a_List->GetPropRef(i);
        GetProp(this, propRef, true)->Assign(GetProp(a_Other, propRef, true));
    }
}

std::unique_ptr<TAppObj> TAppObj::CreateCopy() const
{
    std::unique_ptr<TAppObj> copy = GetObjDesc()->CreateAppObj();
    copy->Assign(this);
    return copy;
}

// Walks both objects in step. If one has a container object the other lacks, the numbers drift
// apart, or one walk ends sooner, and the objects are unequal.
bool TAppObj::IsEqual(const TAppObj* a_Other) const
{
    VCL_ASSERT(a_Other != nullptr, ClassName() + ".IsEqual:  Parameter cannot be nil");
    int nr = 0;
    int otherNr = 0;
    bool more = GetFirstPropNr(nr);
    bool otherMore = a_Other->GetFirstPropNr(otherNr);
    for (; more && otherMore; more = GetNextPropNr(nr), otherMore = a_Other->GetNextPropNr(otherNr))
    {
        if (nr != otherNr || a_Other->GetPropByNr(otherNr)->Compare(*GetPropByNr(nr), 0x18) != 0)
        {
            return false;
        }
    }
    return more == otherMore;
}

bool TAppObj::IsEqualInPropRefs(const TAppObj* a_Other, const TAppPropRefList* a_List) const
{
    VCL_ASSERT(a_Other != nullptr && a_List != nullptr, " Parameter cannot be nil");
    VCL_ASSERT(a_Other->GetClass() == GetClass(), "Cannot assign, different appObj-types");
    return ComparePropRefs(*a_Other, *a_List, CLT_CASE_SENSITIVE) == 0;
}

// The first property that differs decides, so the order of the list is its order of precedence.
// Objects missing on a path are created for the comparison.
int TAppObj::ComparePropRefs(const TAppObj& a_Other, const TAppPropRefList& a_List, uint8_t a_Options) const
{
    for (int i = 0; i < a_List.GetCount(); ++i)
    {
        const TPropRef propRef = a_List.GetPropRef(i);
        const int result =
            GetProp(this, propRef, true)->Compare(*GetProp(&a_Other, propRef, true), a_Options);
        if (result != 0)
        {
            return result;
        }
    }
    return 0;
}

int TAppObj::CompareOrderPropRefs(const TAppObj& a_Other, const TAppOrderPropRefList& a_List,
                                  uint8_t a_Options) const
{
    for (int i = 0; i < a_List.GetCount(); ++i)
    {
        const TPropRef propRef = a_List.GetPropRef(i);
        const int result =
            GetProp(this, propRef, true)->Compare(*GetProp(&a_Other, propRef, true), a_Options);
        if (result != 0)
        {
            return a_List.IsInvertedAt(i) ? -result : result;
        }
    }
    return 0;
}

// SO_DESCENDING turns the whole result around on top of any inversion of a single property: -1 at
// an inverted property becomes 1 in the list comparison and -1 again here.
int TAppObj::CompareBySortOrder(const TAppObj& a_Other, const TAppSortOrder& a_SortOrder,
                                uint8_t a_Options) const
{
    const int result = CompareOrderPropRefs(a_Other, a_SortOrder.GetSortPropRefs(), a_Options);
    return a_SortOrder.HasFlag(SO_DESCENDING) ? -result : result;
}

// A property without a default is cleared, so no earlier value survives. DoAfterSetDefaults runs
// last and sees the finished set.
void TAppObj::SetDefaults()
{
    ForEachAllocatedProp(
        [](TAppProp& a_Prop)
        {
            if (a_Prop.GetPropDesc()->HasDefault())
            {
                a_Prop.SetDefault();
            }
            else
            {
                a_Prop.Clear();
            }
        });
    DoAfterSetDefaults();
}

// Only Changed is held back. Changing still runs for each property and may throw, and the catch
// then makes sure that Changed is enabled again.
bool TAppObj::Clear()
{
    bool changed = false;
    DisableChanged();
    try
    {
        ForEachAllocatedProp([&](TAppProp& a_Prop) { changed = a_Prop.Clear() || changed; });
    }
    catch (...)
    {
        EnableChanged();
        throw;
    }
    EnableChanged();
    return changed;
}

void TAppObj::StoreOldValues()
{
    ForEachAllocatedProp([](TAppProp& a_Prop) { a_Prop.StoreOldValue(); });
}

// Objects held by foreign keys are restored too. A property that never had its old value stored is
// cleared.
void TAppObj::RestoreOldValues()
{
    ForEachAllocatedProp([](TAppProp& a_Prop) { a_Prop.RestoreOldValue(); });
}

// Calls Changing although nothing is altered, so that checks attached to it run on the present
// values; a failed check leaves by exception before DoValidate.
void TAppObj::Validate()
{
    TPropRef propRef;
    for (bool more = GetFirstPropRef(propRef); more; more = GetNextPropRef(propRef))
    {
        if (TAppProp* prop = GetPropByNr(propRef.PropNrs[0]))
        {
            prop->Changing();
        }
    }
    DoValidate();
}

// The root releases the held notifications for the whole tree, because its walk also reaches the
// objects held by foreign keys. A contained object leaves the work to it.
TAppObjBase* TAppObj::DoChanged()
{
    if (!HasOwner())
    {
        ForEachAllocatedProp([](TAppProp& a_Prop) { a_Prop.ReleasePendingChanged(); });
    }
    return this;
}

TAppObjBase* TAppObj::DoChanging()
{
    if (!HasOwner())
    {
        ForEachAllocatedProp([](TAppProp& a_Prop) { a_Prop.ReleasePendingChanging(); });
    }
    return this;
}

// Joins the display values of the default sort order with single spaces: A and 7 give "A 7". Each
// property must have a value, as GetAsString asserts on null, whereas GetDescribingString returns
// an empty text.
std::string TAppObj::GetDisplayString() const
{
    const TAppPropRefList& display = GetObjDesc()->GetDefaultSortOrder()->GetDisplayPropRefs();
    std::string text;
    for (int i = 0; i < display.GetCount(); ++i)
    {
        const TAppProp* prop = GetProp(this, display.GetPropRef(i), false);
        VCL_ASSERT(prop != nullptr,
                   ClassName() + ".GetDisplayString: AppProp in default sortorder not allocated");
        text += (i > 0 ? " " : "") + prop->GetAsString();
    }
    return text;
}

std::string TAppObj::GetDescribingString() const
{
    TPropRef propRef;
    GetDescribingPropRef(propRef);
    const TAppProp* prop = GetProp(this, propRef, false);
    return AppPropHasValue(prop) ? prop->GetAsString() : std::string();
}

TAppObjDesc* GetAppObjDescByClass(const TAppObjClass* a_Class)
{
    return GetApp()->GetObjDescByType(a_Class);
}

// The order matters: IsNull may be asked only of an initialised property.
bool AppPropHasValue(const TAppProp* a_Prop)
{
    return a_Prop != nullptr && a_Prop->IsInitialized() && !a_Prop->IsNull();
}

void InitAppObjDefaults(TAppObj* a_AppObj)
{
    const HeldNotifications held(a_AppObj);
    a_AppObj->SetDefaults();
}

// Runs the whole of Validate, including the Changing calls, and not just DoValidate.
void CallDoValidate(TAppObj* a_AppObj)
{
    a_AppObj->Validate();
}

// The technical text gains the class and property, as in "Too long (TItem.Code)"; an empty user
// text falls back to the technical text without that addition. A null object is tolerated here
// because these initialisers run before the assertion in the body can report it.
EWexValidate::EWexValidate(std::string_view a_ClassName, std::string_view a_Method,
                           const std::string& a_TechText, const std::string& a_UserText, TAppObj* a_AppObj,
                           TAppProp* a_AppProp)
    : EHarlowe(a_ClassName, a_Method,
               a_TechText + " (" + (a_AppObj != nullptr ? a_AppObj->GetObjDesc()->GetObjClassName() : "") +
                   "." + (a_AppProp != nullptr ? a_AppProp->GetName() : "") + ")",
               a_UserText.empty() ? a_TechText : a_UserText),
      m_AppObj(a_AppObj), m_AppProp(a_AppProp)
{
    VCL_ASSERT(a_AppObj != nullptr, "Assertion failure");
    EWexValidate::InitDefaults();
}

void EWexValidate::InitDefaults()
{
    SetSettings(0, 2);
}
