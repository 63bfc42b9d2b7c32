/*
 * Keeps the descriptions of application object classes and works out from them which properties,
 * columns and sort orders a class has. A model owns its descriptions and registers them in passes:
 * declare, mark as registered, resolve containers, define sort orders. A description flattens its
 * own properties and those reached through containers into one numbered table, m_PropTable.
 * Lookups then take two forms: a number in that table, or a TPropRef whose numbers are followed
 * from one description to the next. The SQL name methods build on both.
 */
#include "AppModel.h"

#include "App.h"
#include "AppObj.h"
#include "AppObjTypeStack.h"
#include "AppSortOrder.h"
#include "PropContainer.h"
#include "PropRefList.h"

#include <algorithm>

TAppModel::TAppModel(std::string a_Name)
    : m_ObjDescs(CreateUniqueStringList(USL_SORTED | USL_OWNS_OBJECTS)), m_Name(std::move(a_Name))
{
    // Waits for the constructor body because AddModel reads the name back from this object and
    // files the model under it.
    GetApp()->AddModel(this);
}

TAppModel::~TAppModel()
{
    // The descriptions go while the model is still in the application's list; RemoveModel then
    // looks up the entry by the model's name.
    m_ObjDescs.reset();
    GetApp()->RemoveModel(this);
}

void TAppModel::AddObjDesc(TAppObjDesc* a_ObjDesc)
{
    VCL_ASSERT(FindObjDesc(a_ObjDesc->GetObjClassName()) == nullptr,
               ClassName() + ".AddObjDesc: " + a_ObjDesc->ClassName() + " already exists in another model.");
    GuardMethod(ClassName(), ".AddObjDesc: ", "",
                [&] { m_ObjDescs->AddObject(a_ObjDesc->GetObjClassName(), a_ObjDesc); });
}

void TAppModel::AddObjDescTypes(std::initializer_list<TAppObjDescClass> a_DescClasses)
{
    AddObjDescTypesFromList(std::vector<TAppObjDescClass>(a_DescClasses));
}

void TAppModel::AddObjDescTypesFromList(const std::vector<TAppObjDescClass>& a_DescClasses)
{
    // One registration per model: even an empty list raises the count, so a second call fails
    // here.
    VCL_ASSERT(m_RegistrationCount == 0, ClassName() + ".AddObjDescTypesFromList: changes not allowed");
    for (const TAppObjDescClass defineProps : a_DescClasses)
    {
        defineProps(this);
    }
    // From here on CreateProps fills the objects of these classes. All descriptions are marked
    // before the first is resolved, because a prototype may contain an object of a class that
    // comes later in the list.
    for (int i = 0; i < GetObjDescCount(); ++i)
    {
        GetObjDescByIndex(i)->SetRegistered();
    }
    for (int i = 0; i < GetObjDescCount(); ++i)
    {
        GetObjDescByIndex(i)->ResolveContainers();
    }
    // Sort orders come last: DefineSortOrders takes the properties of a filled prototype, and
    // DefineSortOrder needs the primary key from the table.
    for (int i = 0; i < GetObjDescCount(); ++i)
    {
        GetObjDescByIndex(i)->DefineSortOrders();
    }
    ++m_RegistrationCount;
}

TAppObjDesc* TAppModel::FindObjDesc(const std::string& a_ClassName) const
{
    int index = 0;
    return m_ObjDescs->Find(a_ClassName, index) ? static_cast<TAppObjDesc*>(m_ObjDescs->Objects(index))
                                                : nullptr;
}

// An exact match on the class name goes first; otherwise the description of the class that
// GetBaseAppObjClass returns is used. Null when this model has neither.
TAppObjDesc* TAppModel::GetObjDescByType(const TAppObjClass* a_Class) const
{
    VCL_ASSERT(m_ObjDescs != nullptr, ClassName() + ".GetObjDescByType: FObjDescs is nil");
    if (TAppObjDesc* description = FindObjDesc(a_Class->ClassName()))
    {
        return description;
    }
    return FindObjDesc(GetBaseAppObjClass(a_Class)->ClassName());
}

TAppObjDesc* TAppModel::GetObjDescByIndex(int a_Index) const
{
    return static_cast<TAppObjDesc*>(m_ObjDescs->Objects(a_Index));
}

// Flags of zero allow an empty table name; any other value needs a name and must be exactly one of
// the two create flags, not both together. Adding itself to the model is the last step, so a
// description that fails a check never enters the list that would own it.
TAppObjDesc::TAppObjDesc(const TAppObjClass* a_AppObjClass, std::string a_Caption,
                         std::string a_PluralCaption, TAppModel* a_Model, std::string a_TableName,
                         TWexGender a_Gender, uint8_t a_Flags)
    : m_Model(a_Model), m_Caption(std::move(a_Caption)), m_PluralCaption(std::move(a_PluralCaption)),
      m_PropDescs(CreateUniqueStringList(USL_SORTED | USL_OWNS_OBJECTS)),
      m_ObjClassName(a_AppObjClass->ClassName()), m_ObjClass(a_AppObjClass),
      m_SortOrders(CreateUniqueStringList(USL_OWNS_OBJECTS)), m_TableName(std::move(a_TableName)),
      m_Gender(a_Gender), m_Flags(a_Flags)
{
    GuardMethod(ClassName(), ".Create: ", "Error creating appObjDesc",
                [&]
                {
                    VCL_ASSERT(m_Flags == 0 || !m_TableName.empty(),
                               "[aTablename] must be specified or [aFlags] empty");
                    VCL_ASSERT(m_Flags == 0 || m_Flags == AF_CREATE_TABLE || m_Flags == AF_CREATE_VIEW,
                               "[aFlags] must contain AF_CREATE_TABLE or AF_CREATE_VIEW or empty");
                    m_Model->AddObjDesc(this);
                });
}

TAppObjDesc::~TAppObjDesc() = default;

std::vector<TAppObjDesc*> TAppObjDesc::GetSubClassAppObjDescs() const
{
    VCL_ASSERT(IsView(), " Internal inconsistency");
    return DoGetSubClassAppObjDescs();
}

// The base version only fails; a description that is a view has to override it to name its
// subclasses.
std::vector<TAppObjDesc*> TAppObjDesc::DoGetSubClassAppObjDescs() const
{
    VCL_ASSERT(false, ClassName() + ".DoGetSubClassAppObjDescs: not a view");
    return {};
}

// Declares a property of the class itself, at depth 1. Such entries must all be in the table
// before ResolveContainers adds deeper ones, because the searches for native properties stop at
// the first entry that is not at depth 1.
void TAppObjDesc::AddPropDesc(std::unique_ptr<TAppPropDesc> a_PropDesc)
{
    GuardMethod(ClassName(), ".AddPropDesc: ", "",
                [&] { m_PropDescs->AddObject(a_PropDesc->GetName(), a_PropDesc.get()); });
    // Released only after the list has accepted it; if AddObject raises, for instance, the unique
    // pointer still frees the description.
    TAppPropDesc* description = a_PropDesc.release();
    TAppPropLoc loc;
    loc.Depth = 1;
    loc.FieldSlots[0] = description->GetFieldSlot();
    // The last level of a path is the property itself and carries -1; only the container levels
    // before it carry a property number.
    loc.PropNrs[0] = -1;
    loc.PropDesc = description;
    m_PropTable.Add(loc);
}

TAppPropDesc* TAppObjDesc::FindDeclaredPropDesc(const std::string& a_Name) const
{
    int index = -1;
    return m_PropDescs->Find(a_Name, index) ? static_cast<TAppPropDesc*>(m_PropDescs->Objects(index)) : nullptr;
}

// Builds a full sort order with separate lists for sorting, display and selection. The primary key
// must be in the sort and select lists; the display list is not checked. The returned pointer
// stays owned by this description.
TAppSortOrder* TAppObjDesc::DefineSortOrder(const std::string& a_Name,
                                            std::initializer_list<const TAppProp*> a_SortProps,
                                            std::initializer_list<const TAppProp*> a_DisplayProps,
                                            std::initializer_list<const TAppProp*> a_SelectProps,
                                            uint8_t a_Flags)
{
    auto sortOrder = std::make_unique<TAppSortOrder>(this, a_Flags, a_Name);
    sortOrder->GetSortPropRefs().AddProps(a_SortProps);
    sortOrder->GetDisplayPropRefs().AddProps(a_DisplayProps);
    sortOrder->GetSelectPropRefs().AddProps(a_SelectProps);
    TPropRef primaryKey;
    GetPKPropRef(primaryKey);
    VCL_ASSERT(sortOrder->GetSortPropRefs().Contains(primaryKey) &&
                   sortOrder->GetSelectPropRefs().Contains(primaryKey),
               ClassName() +
                   ".DefineSortOrder: The SortPropRefList and the SelectPropRefList of sortorder \"" +
                   a_Name + "\" must contain PK-appProp.");
    TAppSortOrder* result = sortOrder.get();
    AddSortOrder(std::move(sortOrder));
    return result;
}

// Fills only the sort list and skips the primary-key check, so it suits an index on another
// column. Orders defined here still count in the index sequence: defined first, one would become
// the default.
TAppSortOrder* TAppObjDesc::DefineSimpleSortOrder(const std::string& a_Name,
                                                  std::initializer_list<const TAppProp*> a_Props,
                                                  bool a_Unique)
{
    auto sortOrder = std::make_unique<TAppSortOrder>(this, a_Unique ? SO_UNIQUE : 0, a_Name);
    sortOrder->GetSortPropRefs().AddProps(a_Props);
    TAppSortOrder* result = sortOrder.get();
    AddSortOrder(std::move(sortOrder));
    return result;
}

void TAppObjDesc::AddSortOrder(std::unique_ptr<TAppSortOrder> a_SortOrder)
{
    GuardMethod(ClassName(), ".AddSortOrder: ", "",
                [&] { m_SortOrders->AddObject(a_SortOrder->GetName(), a_SortOrder.get()); });
    a_SortOrder.release();
}

std::unique_ptr<TAppObj> TAppObjDesc::CreateAppObj() const
{
    VCL_ASSERT(m_ObjClass != nullptr, ClassName() + ".CreateAppObj: no type");
    return m_ObjClass->Create();
}

// Fills the object's slots with property objects. Before registration it does nothing, which
// leaves the slots of the prototypes used in DefineProps empty. A second call on the same object
// fails the assertion that the slot is still empty.
void TAppObjDesc::CreateProps(TAppObj* a_AppObj) const
{
    if (!m_Registered)
    {
        return;
    }
    const TAppPropNrList& natives = GetNativePropNrs();
    for (int i = 0; i < natives.GetCount(); ++i)
    {
        const TAppPropDesc* description = GetPropDesc(natives.GetItem(i));
        TPropSlotBase& field = a_AppObj->GetField(description->GetFieldSlot());
        VCL_ASSERT(field.GetProp() == nullptr,
                   ClassName() + ".CreateProps: AppProp " + description->GetName() + " already created");
        field.SetProp(description->GetPropClass().Create(a_AppObj, description));
    }
    // A separate pass, so that every native property exists before the first container is asked
    // for its contained object.
    for (int i = 0; i < natives.GetCount(); ++i)
    {
        const TAppPropDesc* description = GetPropDesc(natives.GetItem(i));
        TAppProp* prop = a_AppObj->GetField(description->GetFieldSlot()).GetProp();
        VCL_ASSERT(prop != nullptr,
                   ClassName() + ".CreateProps: AppProp " + description->GetName() + " not created");
        if (auto* container = dynamic_cast<TContainerProp*>(prop))
        {
            container->GetContainedObj();
        }
    }
}

// Extends the table with everything reachable through containers. The walk needs a filled
// prototype, so the description must be registered first. Skip indexes are computed afterwards
// because they depend on the final table size.
void TAppObjDesc::ResolveContainers()
{
    const std::unique_ptr<TAppObj> prototype = CreateAppObj();
    std::vector<int16_t> natives;
    for (int i = 0; i < GetNativePropNrs().GetCount(); ++i)
    {
        natives.push_back(GetNativePropNrs().GetItem(i));
    }
    TAppObjTypeStack stack;
    ResolveObject(prototype.get(), natives, false, stack);
    ComputeSkipIndexes();
}

// Adds the native properties of each object contained in a_Object, then goes down into that
// object. a_NativeNrs holds the numbers that a_Object's native properties have in this
// description's table, while a_Stack holds the containers passed on the way from the root to
// a_Object.
void TAppObjDesc::ResolveObject(TAppObj* a_Object, const std::vector<int16_t>& a_NativeNrs, bool a_Separate,
                                TAppObjTypeStack& a_Stack)
{
    const TAppObjDesc* objectDesc = a_Object->GetObjDesc();
    for (size_t i = 0; i < a_NativeNrs.size(); ++i)
    {
        const int16_t containerNr = a_NativeNrs[i];
        // The same property under two numbers: containerNr counts in the root's table, i in the
        // object's own description, where native properties come first and so are numbered from 0.
        const TAppPropDesc* nativeDesc = objectDesc->GetPropDesc(static_cast<int>(i));
        auto* container =
            dynamic_cast<TContainerProp*>(a_Object->GetField(nativeDesc->GetFieldSlot()).GetProp());
        if (container == nullptr)
        {
            continue;
        }
        auto* containerDesc = const_cast<TGenericContainerPropDesc*>(container->GetContainerPropDesc());
        containerDesc->ResolveReferencedDesc();
        TAppObj* contained = container->GetContainedObj();
        const TAppObjDesc* containedDesc = contained->GetObjDesc();
        // Once the path has passed a separate container, everything below it is separate too, even
        // inside a container that is not.
        const bool separate = a_Separate || containerDesc->IsSeparate();
        std::vector<int16_t> containedNrs;
        const TAppPropNrList& containedNatives = containedDesc->GetNativePropNrs();
        for (int k = 0; k < containedNatives.GetCount(); ++k)
        {
            const TAppPropDesc* propDesc = containedDesc->GetPropDesc(containedNatives.GetItem(k));
            const int height = a_Stack.Count();
            // Checked before the fixed-size level arrays are written. Directly below the root the
            // stack is empty and the depth is 2: level 0 is the container, level 1 the property.
            // With one container on the stack the depth is 3.
            if (height + 2 > TAppPropLoc::MAX_LEVELS)
            {
                throw vcl::ERangeError("Range check error");
            }
            TAppPropLoc loc;
            loc.Depth = static_cast<int16_t>(height + 2);
            for (int level = 0; level < height; ++level)
            {
                loc.FieldSlots[level] = a_Stack.GetOffset(level);
                loc.PropNrs[level] = a_Stack.GetJoinPropNr(level);
            }
            loc.FieldSlots[height] = nativeDesc->GetFieldSlot();
            loc.PropNrs[height] = containerNr;
            loc.FieldSlots[height + 1] = propDesc->GetFieldSlot();
            loc.PropNrs[height + 1] = -1;
            if (separate)
            {
                loc.PropDesc = const_cast<TAppPropDesc*>(propDesc);
                loc.Flags = PLF_BELOW_CONTAINER | PLF_SEPARATE;
            }
            else
            {
                // An embedded property gets its own copy, since its flags change here and the
                // contained class must keep its own. The contained object's key loses its key and
                // auto-increment flags and becomes volatile, so IsStoredPropNr rejects it.
                // m_PropCopies owns the copy; the table holds a plain pointer.
                std::unique_ptr<TAppPropDesc> copy = propDesc->CreateCopy();
                copy->ReplaceFlag(PF_AUTOINC, PF_VOLATILE);
                copy->ReplaceFlag(PF_PRIMARYKEY, PF_VOLATILE);
                loc.PropDesc = copy.get();
                loc.Flags = PLF_BELOW_CONTAINER;
                m_PropCopies.push_back(std::move(copy));
            }
            containedNrs.push_back(static_cast<int16_t>(m_PropTable.Add(loc)));
        }
        const TAppObjClass* containedClass = contained->GetClass();
        // Stops endless recursion when classes contain each other. The contained object's own
        // properties have already been added by now, so a class that refers to itself gets one
        // extra level of them and no more.
        if (!a_Stack.Contains(containedClass) && containedDesc != this)
        {
            a_Stack.Push(containedClass, nativeDesc->GetFieldSlot(), containerNr);
            ResolveObject(contained, containedNrs, separate, a_Stack);
            a_Stack.Pop();
        }
    }
}

// For each container on an entry's path, finds the first later entry that is no longer below that
// container, or the table size if there is none. Take 7 entries with 3 and 4 below container 1,
// and 5 and 6 below container 2: entries 3 and 4 get skip index 5, entries 5 and 6 get 7.
void TAppObjDesc::ComputeSkipIndexes()
{
    const int count = m_PropTable.GetCount();
    for (int e = 0; e < count; ++e)
    {
        TAppPropLoc* loc = m_PropTable.GetLoc(e);
        for (int j = 0; j < loc->Depth - 1; ++j)
        {
            const int16_t containerNr = loc->PropNrs[j];
            int skip = count;
            for (int f = e + 1; f < count; ++f)
            {
                const TAppPropLoc* other = m_PropTable.GetLoc(f);
                if (std::find(other->PropNrs, other->PropNrs + std::max(other->Depth - 1, 0), containerNr) ==
                    other->PropNrs + std::max(other->Depth - 1, 0))
                {
                    skip = f;
                    break;
                }
            }
            loc->SkipIndexes[j] = static_cast<int16_t>(skip);
        }
    }
}

const TAppPropLoc* TAppObjDesc::GetPropLoc(int a_Nr) const
{
    if (a_Nr < 0 || a_Nr >= m_PropTable.GetCount())
    {
        throw vcl::EListError(vcl::Format("List index out of bounds (%d)", a_Nr));
    }
    return m_PropTable.GetLoc(a_Nr);
}

// Searches the depth 1 entries once and remembers the number. A class without a primary key fails
// the assertion, and with it each DefineSortOrder for that class.
int TAppObjDesc::GetPKPropNr() const
{
    if (m_PKPropNr >= 0)
    {
        return m_PKPropNr;
    }
    for (int i = 0; i < m_PropTable.GetCount() && GetPropLoc(i)->Depth == 1; ++i)
    {
        if ((GetPropLoc(i)->Flags & PLF_BELOW_CONTAINER) == 0 && GetPropDesc(i)->HasFlag(PF_PRIMARYKEY))
        {
            m_PKPropNr = i;
            return i;
        }
    }
    VCL_ASSERT(false, ClassName() + ".GetPKPropNr: no Primary key in " + m_ObjClassName);
    return -1;
}

void TAppObjDesc::GetPKPropRef(TPropRef& a_PropRef) const
{
    PropRefInit(GetPKPropNr(), a_PropRef);
    PropRefSetBaseObjType(a_PropRef, m_ObjClass);
}

void TAppObjDesc::CheckPropRef(const TPropRef& a_PropRef, const std::string& a_Method) const
{
    VCL_ASSERT(a_PropRef.Depth > 0, ClassName() + "." + a_Method + ": PropRef can not be empty");
    VCL_ASSERT(PropRefIsOfType(a_PropRef, m_ObjClass),
               ClassName() + "." + a_Method +
                   ": PropRef has incompatible base type: " + a_PropRef.BaseObjType->ClassName());
}

const TGenericContainerPropDesc* TAppObjDesc::ContainerDesc(int a_Nr, const char* a_Method) const
{
    const auto* container = dynamic_cast<const TGenericContainerPropDesc*>(GetPropDesc(a_Nr));
    VCL_ASSERT(container != nullptr, ClassName() + "." + a_Method + ": Container property expected");
    return container;
}

const TAppObjDesc* TAppObjDesc::ContainedDesc(int a_Nr, const char* a_Method) const
{
    const TAppObjDesc* description = GetAppObjDescByClass(ContainerDesc(a_Nr, a_Method)->GetContainedClass());
    VCL_ASSERT(description != nullptr, ClassName() + "." + a_Method + ": AppObjDesc not found");
    return description;
}

// Each number counts in the description reached so far, not in this one. For the numbers 2, 0
// property 2 of this class must be a container, and the result is entry 0 of the contained class's
// table.
const TAppPropLoc* TAppObjDesc::GetPropLocPtrByPropRef(const TPropRef& a_PropRef) const
{
    CheckPropRef(a_PropRef, "GetPropLocPtrByPropRef");
    const TAppObjDesc* description = this;
    for (int i = 0; i + 1 < a_PropRef.Depth; ++i)
    {
        description = description->ContainedDesc(a_PropRef.PropNrs[i], "GetPropLocPtrByPropRef");
    }
    return description->GetPropLoc(PropRefTop(a_PropRef));
}

const TAppPropDesc* TAppObjDesc::GetPropDescByPropRef(const TPropRef& a_PropRef) const
{
    CheckPropRef(a_PropRef, "GetPropDescByPropRef");
    return GetPropLocPtrByPropRef(a_PropRef)->PropDesc;
}

// The last number is not examined, so a reference to a foreign key itself is not through it; one
// to a property behind that key is.
bool TAppObjDesc::IsPropRefThroughFK(const TPropRef& a_PropRef) const
{
    const TAppObjDesc* description = this;
    for (int i = 0; i + 1 < a_PropRef.Depth; ++i)
    {
        if (description->ContainerDesc(a_PropRef.PropNrs[i], "IsPropRefThroughFK")->IsForeignKey())
        {
            return true;
        }
        description = description->ContainedDesc(a_PropRef.PropNrs[i], "IsPropRefThroughFK");
    }
    return false;
}

// There are two ways to name an embedded property: a path of several numbers, contained if no
// foreign key lies on it, or a single number of the flattened table, contained if its entry is
// flagged as below a container.
bool TAppObjDesc::IsPropRefContained(const TPropRef& a_PropRef) const
{
    if (a_PropRef.Depth > 1)
    {
        return !IsPropRefThroughFK(a_PropRef);
    }
    return a_PropRef.Depth == 1 && (GetPropLoc(a_PropRef.PropNrs[0])->Flags & PLF_BELOW_CONTAINER) != 0;
}

// True only for a class with a table of its own. Properties below a separate container belong to
// the other class's table, and volatile ones have no column.
bool TAppObjDesc::IsStoredPropNr(int a_Nr) const
{
    return (GetPropLoc(a_Nr)->Flags & PLF_SEPARATE) == 0 && !GetPropDesc(a_Nr)->HasFlag(PF_VOLATILE) &&
           IsTable();
}

// Unlike IsStoredPropNr this accepts views as well, and it rules out paths through a foreign key
// instead of testing the entry's separate flag.
bool TAppObjDesc::IsPropRefStored(const TPropRef& a_PropRef) const
{
    return !IsPropRefThroughFK(a_PropRef) && !GetPropDescByPropRef(a_PropRef)->HasFlag(PF_VOLATILE) &&
           (IsTable() || IsView());
}

// Before registration each call replaces the list, so a reference from an earlier call must not be
// kept.
const TAppPropNrList& TAppObjDesc::GetNativePropNrs() const
{
    // Not kept before registration: the table still grows while properties are declared.
    if (!m_NativePropNrs || !m_Registered)
    {
        m_NativePropNrs = CreateNativePropNrList();
    }
    return *m_NativePropNrs;
}

// Native and embedded properties, without those below a separate container. The list is built once
// and kept, so a first call before ResolveContainers would fix it without the embedded ones. The
// same holds for GetAllPropRefs.
const TAppPropNrList& TAppObjDesc::GetOwnedPropNrs() const
{
    if (!m_OwnedPropNrs)
    {
        m_OwnedPropNrs = CreateOwnedPropNrList();
    }
    return *m_OwnedPropNrs;
}

const TAppPropRefList& TAppObjDesc::GetAllPropRefs() const
{
    if (!m_AllPropRefs)
    {
        m_AllPropRefs = CreateAllPropRefs();
    }
    return *m_AllPropRefs;
}

std::unique_ptr<TAppPropNrList> TAppObjDesc::CreateNativePropNrList() const
{
    auto list = std::make_unique<TAppPropNrList>();
    for (int i = 0; i < m_PropTable.GetCount() && m_PropTable.GetLoc(i)->Depth == 1; ++i)
    {
        list->Add(static_cast<int16_t>(i));
    }
    return list;
}

std::unique_ptr<TAppPropNrList> TAppObjDesc::CreateOwnedPropNrList() const
{
    auto list = std::make_unique<TAppPropNrList>();
    for (int i = 0; i < m_PropTable.GetCount(); ++i)
    {
        if ((m_PropTable.GetLoc(i)->Flags & PLF_SEPARATE) == 0)
        {
            list->Add(static_cast<int16_t>(i));
        }
    }
    return list;
}

std::unique_ptr<TAppPropRefList> TAppObjDesc::CreateAllPropRefs() const
{
    auto list = std::make_unique<TAppPropRefList>(true);
    for (int i = 0; i < m_PropTable.GetCount(); ++i)
    {
        if ((m_PropTable.GetLoc(i)->Flags & PLF_SEPARATE) == 0)
        {
            TPropRef propRef;
            PropRefInit(i, propRef);
            PropRefSetBaseObjType(propRef, m_ObjClass);
            list->Add(propRef);
        }
    }
    return list;
}

// Sets a_PropRef to number 0 even when it returns false, so the caller must look at the result
// before using it.
bool TAppObjDesc::GetFirstPropRef(TPropRef& a_PropRef) const
{
    PropRefInit(0, a_PropRef);
    PropRefSetBaseObjType(a_PropRef, m_ObjClass);
    return GetAllPropRefs().GetCount() > 0;
}

// At the end it returns false and leaves a_PropRef on the last property.
bool TAppObjDesc::GetNextPropRef(TPropRef& a_PropRef) const
{
    const int next = PropRefTop(a_PropRef) + 1;
    if (next >= GetAllPropRefs().GetCount())
    {
        return false;
    }
    PropRefInit(next, a_PropRef);
    PropRefSetBaseObjType(a_PropRef, m_ObjClass);
    return true;
}

// Embedded properties pass as well, because the test is against GetAllPropRefs and not against the
// depth 1 list. An empty list gives true.
bool TAppObjDesc::IsOnlyNativeProps(const TAppPropRefList* a_List) const
{
    VCL_ASSERT(a_List != nullptr, ClassName() + ".IsOnlyNativeProps:  Parameter cannot be nil");
    for (int i = 0; i < a_List->GetCount(); ++i)
    {
        if (!GetAllPropRefs().Contains(a_List->GetPropRef(i)))
        {
            return false;
        }
    }
    return true;
}

// The list is not created as a sorted one, so index 0 is the order defined first; the sequence of
// calls in DefineSortOrders therefore matters.
TAppSortOrder* TAppObjDesc::GetDefaultSortOrder() const
{
    VCL_ASSERT(m_SortOrders->Count() > 0, ClassName() + ".GetDefaultSortOrder: No sortorder defined");
    return static_cast<TAppSortOrder*>(m_SortOrders->Objects(0));
}

TAppSortOrder* TAppObjDesc::GetSortOrder(int a_Index) const
{
    if (a_Index < 0 || a_Index >= m_SortOrders->Count())
    {
        throw EHarlowe(ClassName(), "GetSortOrder", "Index out of range",
                       vcl::Format("SortOrder met index '%d' niet gevonden", a_Index));
    }
    return static_cast<TAppSortOrder*>(m_SortOrders->Objects(a_Index));
}

// The first display property of the default order, or its first select property if it displays
// none. For TAgentBlnItem this gives ID, since its SortByID displays only ID.
void TAppObjDesc::GetDescribingPropRef(TPropRef& a_PropRef) const
{
    const TAppSortOrder* sortOrder = GetDefaultSortOrder();
    if (sortOrder->GetDisplayPropRefs().GetCount() > 0)
    {
        sortOrder->GetDisplayPropRefs().GetPropRef(0, a_PropRef);
        return;
    }
    VCL_ASSERT(sortOrder->GetSelectPropRefs().GetCount() > 0,
               ClassName() + ".GetDescribingPropRef: A sortorder must define a field");
    sortOrder->GetSelectPropRefs().GetPropRef(0, a_PropRef);
}

// Starts with this class's table and switches at each separate container to the table of the class
// inside it. An embedded container leaves the name as it is, since its columns are in the
// surrounding table.
void TAppObjDesc::GetPropRefSQLTableName(const TPropRef& a_PropRef, std::string& a_Text) const
{
    CheckPropRef(a_PropRef, "GetPropRefSQLTableName");
    a_Text = m_TableName;
    const TAppObjDesc* description = this;
    for (int i = 0; i + 1 < a_PropRef.Depth; ++i)
    {
        const bool separate =
            description->ContainerDesc(a_PropRef.PropNrs[i], "GetPropRefSQLTableName")->IsSeparate();
        description = description->ContainedDesc(a_PropRef.PropNrs[i], "GetPropRefSQLTableName");
        if (separate)
        {
            a_Text = description->GetTableName();
        }
    }
}

// Appends the number of every separate container on the path, so that two references to the same
// table get different aliases. Reaching AgentBln through separate containers 1 and 3 of one class
// gives tblAgentBlnAlias_1 and tblAgentBlnAlias_3; without a separate container there is no
// suffix.
void TAppObjDesc::GetPropRefSQLTableAlias(const TPropRef& a_PropRef, std::string& a_Text) const
{
    CheckPropRef(a_PropRef, "GetPropRefSQLTableAlias");
    std::string tableName;
    GetPropRefSQLTableName(a_PropRef, tableName);
    std::string suffix;
    const TAppObjDesc* description = this;
    for (int i = 0; i + 1 < a_PropRef.Depth; ++i)
    {
        if (description->ContainerDesc(a_PropRef.PropNrs[i], "GetPropRefSQLTableAlias")->IsSeparate())
        {
            suffix += "_" + std::to_string(a_PropRef.PropNrs[i]);
        }
        description = description->ContainedDesc(a_PropRef.PropNrs[i], "GetPropRefSQLTableAlias");
    }
    a_Text = "tbl" + tableName + "Alias" + suffix;
}

// Joins the field prefixes of the embedded containers above entry a_Nr. A separate container
// empties the prefix, because column names start afresh in its table: prefixes A_ and B_ give A_B_
// when both containers are embedded, and nothing when the second is separate. The path's numbers
// count in this table, so no other description is needed.
std::string TAppObjDesc::PathFieldPrefix(int a_Nr) const
{
    const TAppPropLoc* loc = GetPropLoc(a_Nr);
    std::string prefix;
    for (int level = 0; level + 1 < loc->Depth; ++level)
    {
        const TGenericContainerPropDesc* container =
            ContainerDesc(loc->PropNrs[level], "GetPropSQLFieldName");
        prefix = container->IsSeparate() ? std::string() : prefix + container->GetFieldPrefix();
    }
    return prefix;
}

std::string TAppObjDesc::GetPropSQLFieldName(int a_Nr) const
{
    return PathFieldPrefix(a_Nr) + GetPropDesc(a_Nr)->GetName();
}

// Collects prefixes as PathFieldPrefix does, but follows the reference through the descriptions.
// The last number may itself be an embedded entry of the final description, so GetPropSQLFieldName
// adds the prefix that belongs there.
void TAppObjDesc::GetPropRefSQLFieldName(const TPropRef& a_PropRef, std::string& a_Text) const
{
    CheckPropRef(a_PropRef, "GetPropRefSQLFieldName");
    std::string prefix;
    const TAppObjDesc* description = this;
    for (int i = 0; i + 1 < a_PropRef.Depth; ++i)
    {
        const TGenericContainerPropDesc* container =
            description->ContainerDesc(a_PropRef.PropNrs[i], "GetPropRefSQLFieldName");
        prefix = container->IsSeparate() ? std::string() : prefix + container->GetFieldPrefix();
        description = description->ContainedDesc(a_PropRef.PropNrs[i], "GetPropRefSQLFieldName");
    }
    a_Text = prefix + description->GetPropSQLFieldName(PropRefTop(a_PropRef));
}

// Made from the reference's numbers alone; table and column names play no part in it.
std::string TAppObjDesc::GetPropRefSQLParamName(const TPropRef& a_PropRef) const
{
    CheckPropRef(a_PropRef, "GetPropRefSQLParamName");
    return "P" + PropRefToNumberString(a_PropRef);
}
