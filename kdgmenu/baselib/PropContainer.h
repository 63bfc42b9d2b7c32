#pragma once
// Container properties: a property that holds another application object, either as an
// owned part of its owner or as the object a foreign key refers to.

#include "AppObj.h"

#include <cstdint>
#include <memory>
#include <string>

class TGenericContainerPropDesc : public TAppPropDesc
{
public:
    TGenericContainerPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                              TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags,
                              vcl::Variant a_Default, std::string a_FieldPrefix,
                              const TAppObjClass* a_ContainedClass, bool a_Separate);

    const TAppObjClass* GetContainedClass() const { return m_ContainedClass; }
    const std::string& GetFieldPrefix() const { return m_FieldPrefix; }
    // The contained object is stored in a table of its own.
    bool IsSeparate() const { return m_Separate; }
    bool HasDefault() const override { return true; }
    // Called while the model resolves its containers.
    virtual void ResolveReferencedDesc() {}
    virtual bool IsForeignKey() const { return false; }

protected:
    TGenericContainerPropDesc(const TGenericContainerPropDesc&) = default;

private:
    const TAppObjClass* m_ContainedClass;
    std::string m_FieldPrefix;
    bool m_Separate;
};

// An owned aggregate: the contained object is part of its owner.
class TContainerPropDesc : public TGenericContainerPropDesc
{
public:
    using TGenericContainerPropDesc::TGenericContainerPropDesc;
    APP_PROP_DESC_COPY(TContainerPropDesc)

    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    const TAppPropClass& GetPropClass() const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TContainerPropDesc(const TContainerPropDesc&) = default;
};

// Delete rules of a foreign key: what deleting the object it refers to does to the
// referring objects. None of the first three forbids the delete.
constexpr uint8_t pfkfCascadingDelete = 0x01; // they are deleted too
constexpr uint8_t pfkfNullify = 0x02;         // their key becomes NULL
constexpr uint8_t pfkfChange = 0x04;          // the user gives their key another value
constexpr uint8_t pfkfNoConfirm = 0x08;       // no question about them

class TGenericFKPropDesc : public TGenericContainerPropDesc
{
public:
    TGenericFKPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                       TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default,
                       std::string a_FieldPrefix, const TAppObjClass* a_RefClass, uint8_t a_DeleteFlags);

    uint8_t GetDeleteFlags() const { return m_DeleteFlags; }
    bool IsForeignKey() const override { return true; }
    // a_PropDesc may serve as the primary key that the foreign key refers to.
    virtual bool IsValidPKDesc(const TAppPropDesc* a_PropDesc) const = 0;

protected:
    TGenericFKPropDesc(const TGenericFKPropDesc&) = default;

private:
    uint8_t m_DeleteFlags;
};

class TGenericContainerProp : public TAppProp
{
public:
    using TAppProp::TAppProp;
    ~TGenericContainerProp() override;

    bool HasObject() const { return m_Object != nullptr; }
    // Allocates the object on first use; the owner's type must be registered.
    TAppObj* GetContainedObj();
    const TGenericContainerPropDesc* GetContainerPropDesc() const;
    bool GetDefaultsPending() const { return (GetState() & PS_DEFAULTS_PENDING) != 0; }
    void SetDefaultsPending(bool a_Pending) { SetDefaultsPendingBit(a_Pending); }

    void SetNull() override;
    void SetDefault() override;
    bool Clear() override;

private:
    std::unique_ptr<TAppObj> m_Object;
};

class TContainerProp : public TGenericContainerProp
{
public:
    TContainerProp(TAppObj* a_Owner, const TAppPropDesc* a_PropDesc);

    void DoAnsiSQLDataStr(int a_Arg, std::string& a_Text) const override;
    void SetEmptyValue() override {}
    // The contained objects compared; the containers' own states do not count.
    int Compare(const TAppProp& a_Other, uint8_t a_Options) const override;

    // Describes an owned aggregate of class a_ContainedClass.
    static void Describe(TAppObj* a_AppObj, TPropSlot<TContainerProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, const std::string& a_FieldPrefix,
                         const TAppObjClass* a_ContainedClass, bool a_Separate);

protected:
    void DoGetAsString(std::string& a_Text) const override { a_Text.clear(); }
    bool DoAssign(const TAppProp& a_Other) override;
    int DoCompare(const TAppProp& a_Other, uint8_t a_Options) const override;
    void DoGetAsVariant(vcl::Variant& a_Value) const override;
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
    bool IsAssignableFrom(const TAppProp& a_Other) const override;
};

// The foreign-key value classes derive from it; the typed key lives in them.
class TGenericFKProp : public TGenericContainerProp
{
public:
    using TGenericContainerProp::TGenericContainerProp;
};

// Option of the comparisons: the contained objects are compared.
constexpr uint8_t CMP_CONTAINED = 0x08;
