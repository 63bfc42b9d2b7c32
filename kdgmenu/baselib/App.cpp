/*
 * Holds the single application object and, through its list of models, finds the description that
 * belongs to a class or a table. GetApp makes the object on first use, and CreateApp hands
 * GlobalAppDestroy to the finalization registry. Models add themselves on construction and remove
 * themselves on destruction, so their destructors call back into this object while it is freeing
 * them.
 */
#include "App.h"

#include "AppModel.h"
#include "Finalize.h"

#include "crt/Compare.h"

namespace
{
TApp* MODULE_App = nullptr;
} // namespace

TApp::TApp() : m_Models(CreateUniqueStringList(USL_SORTED | USL_OWNS_OBJECTS).release())
{
}

TApp::~TApp()
{
    // The models' destructors reach this object through GetApp and remove their
    // entries, so the list stays in place while it frees them.
    GuardedDestroy([this] { delete m_Models; });
}

void TApp::AddModel(TAppModel* a_Model)
{
    // The name is fetched under its own guard so that the second guard can mention it in its
    // message.
    const std::string name = GuardMethod(ClassName(), ".AddModel: ", "invalid pointer",
                                         [&]
                                         {
                                             VCL_ASSERT(a_Model != nullptr, "Assertion failure");
                                             return a_Model->GetName();
                                         });
    GuardMethod(ClassName(), ".AddModel: ", "cannot add " + name,
                [&] { m_Models->AddObject(name, a_Model); });
}

void TApp::RemoveModel(TAppModel* a_Model)
{
    const std::string& name = a_Model->GetName();
    int index = 0;
    if (!m_Models->Find(name, index))
    {
        throw EHarlowe(ClassName(), ".RemoveModel: ", "Not found",
                       vcl::Format("Model '%s' niet gevonden", name.c_str()));
    }
    m_Models->Delete(index);
}

TAppModel* TApp::GetModelByNum(int a_Index) const
{
    VCL_ASSERT(a_Index >= 0 && a_Index < GetModelCount(), ClassName() + ".GetModelByNum: " + "Invalid index");
    return static_cast<TAppModel*>(m_Models->Objects(a_Index));
}

TAppObjDesc* TApp::GetObjDescByType(const TAppObjClass* a_Class) const
{
    // Each model tries the class and then its base class before the next model is asked, so a
    // base-class match in an earlier model wins over an exact match in a later one.
    for (int i = 0; i < GetModelCount(); ++i)
    {
        if (TAppObjDesc* description = GetModelByNum(i)->GetObjDescByType(a_Class))
        {
            return description;
        }
    }
    return nullptr;
}

TAppObjDesc* TApp::GetObjDescByTableName(const std::string& a_TableName) const
{
    for (int i = 0; i < GetModelCount(); ++i)
    {
        const TAppModel* model = GetModelByNum(i);
        for (int j = 0; j < model->GetObjDescCount(); ++j)
        {
            TAppObjDesc* description = model->GetObjDescByIndex(j);
            VCL_ASSERT(description != nullptr, "Assertion failure");
            if (crt::EqualNoCase(description->GetTableName(), a_TableName))
            {
                return description;
            }
        }
    }
    return nullptr;
}

TApp* GetApp()
{
    if (MODULE_App == nullptr)
    {
        CreateApp();
    }
    return MODULE_App;
}

void CreateApp()
{
    VCL_ASSERT(MODULE_App == nullptr, "Assertion failure");
    MODULE_App = new TApp();
    ActivateFinalizeProcedure(GlobalAppDestroy);
}

void GlobalAppDestroy()
{
    GuardMethod("", "GlobalAppDestroy", "Freeing GLOBAL_APP went wrong",
                []
                {
                    // Clears the pointer after the delete, also when the delete raises. While the
                    // models are being freed GetApp must still return this object, or it would
                    // make a new one.
                    struct ClearOnExit
                    {
                        ~ClearOnExit() { MODULE_App = nullptr; }
                    } clear;
                    delete MODULE_App;
                });
}
