#pragma once
// The common part of every property description: name, captions, flags, default value
// and the field of the declaring object that holds the property object.

#include "AppPropClass.h"
#include "WexObj.h"

#include "vcl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

class TAppObj;
class TAppObjDesc;
class TAppProp;
class TPropSlotBase;

// Receives the column of a property from the database classes' point of view.
class TDbFieldDefiner
{
public:
    virtual ~TDbFieldDefiner() = default;
    virtual void DefineField(int a_Kind, int a_Size, int a_Arg, int a_Extra) = 0;
};

// Column kinds passed to the field definer.
constexpr int DBF_INTEGER = 0;
constexpr int DBF_BOOLEAN = 1;
constexpr int DBF_STRING = 2;
constexpr int DBF_DATE = 4;
constexpr int DBF_CURRENCY = 5;
constexpr int DBF_FLOAT = 6;

class TAppPropDesc : public TWexObject
{
public:
    // Stores the arguments; the checks and the link to the property object follow in
    // AfterConstruction, once the most derived description exists.
    TAppPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption, TAppObj* a_AppObj,
                 TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default);

    // Checks the declaration and links the description to the property object.
    void AfterConstruction();
    // Appends the description to a_ObjDesc's properties.
    void AddToObjDesc(TAppObjDesc* a_ObjDesc);

    const std::string& GetName() const { return m_Name; }
    const std::string& GetCaption() const { return m_Caption; }
    // The caption with its accelerator marks resolved; used in every message.
    const std::string& GetDisplayName() const { return m_DisplayName; }
    const std::string& GetSecondCaption() const { return m_SecondCaption; }
    uint16_t GetFlags() const { return m_Flags; }
    bool HasFlag(uint16_t a_Flag) const { return (m_Flags & a_Flag) != 0; }
    // Replaces a_Remove by a_Add (for the copies held by a property table).
    void ReplaceFlag(uint16_t a_Remove, uint16_t a_Add);
    int16_t GetFieldSlot() const { return m_FieldSlot; }
    const vcl::Variant& GetDefault() const { return m_Default; }
    bool IsDefaultNull() const { return m_Default.IsNull(); }
    // The weight of the property's grid column, in units of 10 pixels.
    int32_t GetDisplayWidth() const { return m_DisplayWidth; }
    void SetDisplayWidth(int32_t a_Value) { m_DisplayWidth = a_Value; }

    // Raises EWexValidate for a NULL required value, else runs DoValidate.
    void Validate(TAppProp& a_Prop) const;

    virtual void DoValidate(TAppProp& a_Prop) const;
    // Unassigned, NULL and texts here.
    virtual bool IsValidDefaultType(vcl::TVarType a_Type) const;
    virtual std::unique_ptr<TAppPropDesc> CreateCopy() const = 0;
    virtual void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const = 0;
    // The value class of the type; its objects start unassigned.
    virtual const TAppPropClass& GetPropClass() const = 0;
    virtual vcl::TVarType GetVarType(int& a_Size) const = 0;
    virtual bool HasDefault() const { return !m_Default.IsEmpty(); }
    // The general length of the type's values, where a type has no length of its own.
    virtual int32_t GetLength() const { return 10; }

protected:
    TAppPropDesc(const TAppPropDesc& a_Other);
    // The type's own declaration checks; run before the link is made.
    virtual void CheckDeclaration() {}
    // The numeric variant kinds (codes 2..6 and 17).
    static bool IsNumericVarType(vcl::TVarType a_Type);

private:
    int32_t m_Version = 10;
    vcl::Variant m_Default;
    int32_t m_DisplayWidth = 10;
    uint16_t m_Flags;
    std::string m_Name;
    std::string m_Caption;
    std::string m_DisplayName;
    std::string m_SecondCaption;
    int16_t m_FieldSlot;
    TPropSlotBase* m_Prop; // only during declaration
};

// Creates a description of type D and completes it; freed again when a check fails.
template <class D, class... Args> D* NewPropDesc(Args&&... a_Args)
{
    auto description = std::make_unique<D>(std::forward<Args>(a_Args)...);
    description->AfterConstruction();
    return description.release();
}

// Description classes copy themselves through their copy constructor.
#define APP_PROP_DESC_COPY(Class)                                                                            \
    std::unique_ptr<TAppPropDesc> CreateCopy() const override                                                \
    {                                                                                                        \
        return std::unique_ptr<Class>(new Class(*this));                                                     \
    }
