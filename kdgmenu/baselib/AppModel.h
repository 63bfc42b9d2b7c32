#pragma once
// Application models and object descriptions: a model is a named set of descriptions,
// one per application object class, each with the table and captions of its type.

#include "AppObjClass.h"
#include "AppPropTable.h"
#include "PropRef.h"
#include "UniqueStringList.h"
#include "WexLocale.h"
#include "WexObj.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class TAppModel;
class TAppObj;
class TAppObjDesc;
class TAppPropDesc;
class TAppPropRefList;
class TAppSortOrder;
class TAppProp;
class TGenericContainerPropDesc;

// A description class: declares the description of its object type in a_Model (the
// class function that defines the properties) and returns it.
using TAppObjDescClass = TAppObjDesc* (*)(TAppModel* a_Model);

// Description flags: empty, or exactly one of the two.
constexpr uint8_t AF_CREATE_TABLE = 0x01; // the type has a table of its own
constexpr uint8_t AF_CREATE_VIEW = 0x02;  // the type is a view over its sub-classes' tables

// Property flags.
constexpr uint16_t PF_UNIQUE = 0x0001;       // the value is unique; a unique index is built for it
constexpr uint16_t PF_KEY_MARK = 0x0002;     // kept and copied with the description
constexpr uint16_t PF_PRIMARYKEY = 0x0004;   // the primary key; implies PF_UNIQUE and PF_REQUIRED
constexpr uint16_t PF_AUTOINC = 0x0008;      // the database assigns the value
constexpr uint16_t PF_PREPARE_AUTO = 0x0010; // an auto value is prepared before an insert
constexpr uint16_t PF_REQUIRED = 0x0020;     // a value must be present
constexpr uint16_t PF_VOLATILE = 0x0040;     // not stored
constexpr uint16_t PF_EMPTYISNULL = 0x0080;  // an empty text stores NULL
constexpr uint16_t PF_UPDATE_LAST = 0x0100;  // set last in an UPDATE
constexpr uint16_t PF_UPPERCASE = 0x0400;    // texts are stored in upper case
constexpr uint16_t PF_READONLY = 0x0800;     // controls do not write the value back
constexpr uint16_t PF_NO_SORT = 0x1000;      // lists cannot sort on the property
constexpr uint16_t PF_CALCULATED = 0x2000;   // computed; implies PF_READONLY

// Sort-order flags.
constexpr uint8_t SO_DESCENDING = 0x02;
constexpr uint8_t SO_ASCENDING = 0x04; // added whenever SO_DESCENDING is absent
constexpr uint8_t SO_UNIQUE = 0x08;    // the index built for the order is unique
constexpr uint8_t SO_NO_INDEX = 0x10;  // no index is built; volatile properties may be ordered on

class TAppModel : public TWexObject
{
public:
    // Registers the model with the application object under a_Name.
    explicit TAppModel(std::string a_Name);
    // Frees the descriptions and unregisters the model.
    ~TAppModel() override;

    const std::string& GetName() const { return m_Name; }
    // Declares the types, registers them, resolves their containers and defines their
    // sort orders; a model is registered once.
    void AddObjDescTypes(std::initializer_list<TAppObjDescClass> a_DescClasses);
    void AddObjDescTypesFromList(const std::vector<TAppObjDescClass>& a_DescClasses);
    bool IsRegistered() const { return m_RegistrationCount != 0; }
    // Called by the description's constructor; a second description of one object
    // class fails an assertion.
    void AddObjDesc(TAppObjDesc* a_ObjDesc);
    // The description of a_Class, else of its ancestor directly below the root class; or null.
    TAppObjDesc* GetObjDescByType(const TAppObjClass* a_Class) const;
    // The descriptions ordered by object class name.
    int GetObjDescCount() const { return m_ObjDescs->Count(); }
    TAppObjDesc* GetObjDescByIndex(int a_Index) const;

private:
    TAppObjDesc* FindObjDesc(const std::string& a_ClassName) const;

    std::unique_ptr<TUniqueStringList> m_ObjDescs;
    std::string m_Name;
    int32_t m_RegistrationCount = 0;
};

class TAppObjDesc : public TWexObject
{
public:
    // Created with new; the model owns the description from then on.
    TAppObjDesc(const TAppObjClass* a_AppObjClass, std::string a_Caption, std::string a_PluralCaption,
                TAppModel* a_Model, std::string a_TableName, TWexGender a_Gender, uint8_t a_Flags);
    ~TAppObjDesc() override;

    TAppModel* GetModel() const { return m_Model; }
    const TAppObjClass* GetObjClass() const { return m_ObjClass; }
    const std::string& GetObjClassName() const { return m_ObjClassName; }
    const std::string& GetTableName() const { return m_TableName; }
    virtual std::string GetCaption() const { return m_Caption; }
    virtual std::string GetPluralCaption() const { return m_PluralCaption; }
    virtual TWexGender GetGender() const { return m_Gender; }
    // The first display reference of the default sort order, else its first select one.
    virtual void GetDescribingPropRef(TPropRef& a_PropRef) const;
    bool IsTable() const { return (m_Flags & AF_CREATE_TABLE) != 0; }
    bool IsView() const { return (m_Flags & AF_CREATE_VIEW) != 0; }
    bool IsRegistered() const { return m_Registered; }
    void SetRegistered() { m_Registered = true; }
    // The descriptions of a view's sub-classes.
    std::vector<TAppObjDesc*> GetSubClassAppObjDescs() const;

    // Declaration.
    void AddPropDesc(std::unique_ptr<TAppPropDesc> a_PropDesc);
    // The declared description of that name, for declarations that adjust it; null when none.
    TAppPropDesc* FindDeclaredPropDesc(const std::string& a_Name) const;
    TAppSortOrder* DefineSortOrder(const std::string& a_Name,
                                   std::initializer_list<const TAppProp*> a_SortProps,
                                   std::initializer_list<const TAppProp*> a_DisplayProps,
                                   std::initializer_list<const TAppProp*> a_SelectProps, uint8_t a_Flags);
    TAppSortOrder* DefineSimpleSortOrder(const std::string& a_Name,
                                         std::initializer_list<const TAppProp*> a_Props, bool a_Unique);
    void AddSortOrder(std::unique_ptr<TAppSortOrder> a_SortOrder);
    // Run once the model's descriptions are registered and resolved.
    virtual void DefineSortOrders() {}

    // Objects.
    std::unique_ptr<TAppObj> CreateAppObj() const;
    void CreateProps(TAppObj* a_AppObj) const;
    // Extends the table through the owned containers of the type (model registration).
    void ResolveContainers();

    // The property table.
    int GetPropCount() const { return m_PropTable.GetCount(); }
    const TAppPropLoc* GetPropLoc(int a_Nr) const;
    const TAppPropDesc* GetPropDesc(int a_Nr) const { return GetPropLoc(a_Nr)->PropDesc; }
    int GetPKPropNr() const;
    void GetPKPropRef(TPropRef& a_PropRef) const;
    const TAppPropDesc* GetPropDescByPropRef(const TPropRef& a_PropRef) const;
    const TAppPropLoc* GetPropLocPtrByPropRef(const TPropRef& a_PropRef) const;
    bool IsPropRefThroughFK(const TPropRef& a_PropRef) const;
    bool IsPropRefContained(const TPropRef& a_PropRef) const;
    bool IsStoredPropNr(int a_Nr) const;
    bool IsPropRefStored(const TPropRef& a_PropRef) const;

    // Lists kept by the description.
    const TAppPropNrList& GetNativePropNrs() const;
    const TAppPropNrList& GetOwnedPropNrs() const;
    const TAppPropRefList& GetAllPropRefs() const;
    std::unique_ptr<TAppPropNrList> CreateNativePropNrList() const;
    std::unique_ptr<TAppPropNrList> CreateOwnedPropNrList() const;
    std::unique_ptr<TAppPropRefList> CreateAllPropRefs() const;
    bool GetFirstPropRef(TPropRef& a_PropRef) const;
    bool GetNextPropRef(TPropRef& a_PropRef) const;
    bool IsOnlyNativeProps(const TAppPropRefList* a_List) const;

    // Sort orders; the first is the default.
    TAppSortOrder* GetDefaultSortOrder() const;
    TAppSortOrder* GetSortOrder(int a_Index) const;
    int GetSortOrderCount() const { return m_SortOrders->Count(); }

    // SQL names.
    void GetPropRefSQLTableName(const TPropRef& a_PropRef, std::string& a_Text) const;
    void GetPropRefSQLTableAlias(const TPropRef& a_PropRef, std::string& a_Text) const;
    void GetPropRefSQLFieldName(const TPropRef& a_PropRef, std::string& a_Text) const;
    std::string GetPropRefSQLParamName(const TPropRef& a_PropRef) const;
    std::string GetPropSQLFieldName(int a_Nr) const;

protected:
    virtual std::vector<TAppObjDesc*> DoGetSubClassAppObjDescs() const;

private:
    // The description of the type held by the container at a_Nr; asserts a container.
    const TAppObjDesc* ContainedDesc(int a_Nr, const char* a_Method) const;
    const TGenericContainerPropDesc* ContainerDesc(int a_Nr, const char* a_Method) const;
    // Checks a reference against the type for a_Method.
    void CheckPropRef(const TPropRef& a_PropRef, const std::string& a_Method) const;
    // The prefix of the containers on entry a_Nr's path.
    std::string PathFieldPrefix(int a_Nr) const;
    void ResolveObject(TAppObj* a_Object, const std::vector<int16_t>& a_NativeNrs, bool a_Separate,
                       class TAppObjTypeStack& a_Stack);
    void ComputeSkipIndexes();

    bool m_Registered = false;
    TAppModel* m_Model;
    mutable std::unique_ptr<TAppPropRefList> m_AllPropRefs;
    mutable std::unique_ptr<TAppPropNrList> m_NativePropNrs;
    mutable std::unique_ptr<TAppPropNrList> m_OwnedPropNrs;
    std::string m_Caption;
    std::string m_PluralCaption;
    mutable int m_PKPropNr = -1;
    std::unique_ptr<TUniqueStringList> m_PropDescs;
    TAppPropLocArray m_PropTable;
    std::vector<std::unique_ptr<TAppPropDesc>> m_PropCopies; // held by entries below owned containers
    std::string m_ObjClassName;
    const TAppObjClass* m_ObjClass;
    std::unique_ptr<TUniqueStringList> m_SortOrders;
    std::string m_TableName;
    TWexGender m_Gender;
    uint8_t m_Flags;
};
