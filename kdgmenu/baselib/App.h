#pragma once
// The one application object: every application model by name, and the object
// description that belongs to a class or to a table.

#include "AppObjClass.h"
#include "UniqueStringList.h"
#include "WexObj.h"

#include <string>

class TAppModel;
class TAppObjDesc;

class TApp : public TWexObject
{
public:
    TApp();
    // Frees the models still registered, last first; each removes its own entry.
    ~TApp() override;

    // Called by the model's constructor; a duplicate name raises.
    void AddModel(TAppModel* a_Model);
    // Called by the model's destructor; the model is not freed. An unknown model raises EHarlowe.
    void RemoveModel(TAppModel* a_Model);
    int GetModelCount() const { return m_Models->Count(); }
    TAppModel* GetModelByNum(int a_Index) const;

    // The first description any model has for a_Class, or null.
    TAppObjDesc* GetObjDescByType(const TAppObjClass* a_Class) const;
    // The first description whose table name equals a_TableName without regard to
    // ASCII letter case, models in list order; or null.
    TAppObjDesc* GetObjDescByTableName(const std::string& a_TableName) const;

    bool SingleUser() const { return m_SingleUser; }

private:
    TUniqueStringList* m_Models; // owned
    bool m_SingleUser = true;
};

// The global instance, created on first use.
TApp* GetApp();
// Creates the global instance; it must not exist yet.
void CreateApp();
// Frees the global instance and clears it; the finalization registry calls it.
void GlobalAppDestroy();
