#pragma once
// Application models and object descriptions: a model is a named set of descriptions,
// one per application object class, each with the table and captions of its type.

#include "AppObjClass.h"
#include "UniqueStringList.h"
#include "WexLocale.h"
#include "WexObj.h"

#include <cstdint>
#include <memory>
#include <string>

class TAppObjDesc;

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
};

class TAppObjDesc : public TWexObject
{
public:
    // Created with new; the model owns the description from then on.
    TAppObjDesc(const TAppObjClass* a_AppObjClass, std::string a_Caption, std::string a_PluralCaption,
                TAppModel* a_Model, std::string a_TableName, TWexGender a_Gender, uint8_t a_Flags);

    TAppModel* GetModel() const { return m_Model; }
    const TAppObjClass* GetObjClass() const { return m_ObjClass; }
    const std::string& GetObjClassName() const { return m_ObjClassName; }
    const std::string& GetTableName() const { return m_TableName; }
    virtual std::string GetCaption() const { return m_Caption; }
    virtual std::string GetPluralCaption() const { return m_PluralCaption; }
    virtual TWexGender GetGender() const { return m_Gender; }
    bool IsTable() const { return (m_Flags & AF_CREATE_TABLE) != 0; }
    bool IsView() const { return (m_Flags & AF_CREATE_VIEW) != 0; }

private:
    TAppModel* m_Model;
    std::string m_Caption;
    std::string m_PluralCaption;
    std::string m_ObjClassName;
    const TAppObjClass* m_ObjClass;
    std::string m_TableName;
    TWexGender m_Gender;
    uint8_t m_Flags;
};
