#include "AppModel.h"

#include "App.h"

TAppModel::TAppModel(std::string a_Name)
    : m_ObjDescs(CreateUniqueStringList(USL_SORTED | USL_OWNS_OBJECTS)), m_Name(std::move(a_Name))
{
    GetApp()->AddModel(this);
}

TAppModel::~TAppModel()
{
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

TAppObjDesc* TAppModel::FindObjDesc(const std::string& a_ClassName) const
{
    int index = 0;
    return m_ObjDescs->Find(a_ClassName, index) ? static_cast<TAppObjDesc*>(m_ObjDescs->Objects(index))
                                                : nullptr;
}

TAppObjDesc* TAppModel::GetObjDescByType(const TAppObjClass* a_Class) const
{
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

TAppObjDesc::TAppObjDesc(const TAppObjClass* a_AppObjClass, std::string a_Caption,
                         std::string a_PluralCaption, TAppModel* a_Model, std::string a_TableName,
                         TWexGender a_Gender, uint8_t a_Flags)
    : m_Model(a_Model), m_Caption(std::move(a_Caption)), m_PluralCaption(std::move(a_PluralCaption)),
      m_ObjClassName(a_AppObjClass->ClassName()), m_ObjClass(a_AppObjClass),
      m_TableName(std::move(a_TableName)), m_Gender(a_Gender), m_Flags(a_Flags)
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
