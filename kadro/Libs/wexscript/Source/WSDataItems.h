#pragma once
// Data items: the items that stand for a value the VM reads and writes (variables,
// arrays, formal arguments, constant objects, external data and class members).

#include "WSArrayDims.h"
#include "WSFrame.h"
#include "WSItem.h"

class CWSStack;

class CWSDataItem : public CWSItem
{
public:
    using CWSItem::CWSItem;
    bool IsData() const override { return true; }

    virtual void GetValue(CWSVnt& a_Out, CWSFrame& a_Frame) = 0;
    virtual void SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value) = 0;
    // Applies a binary operator with the value, taking indices and object off the
    // stack only once.
    virtual void Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator);
    virtual int GetDimensionCount() const { return 0; }
    // True for the arguments and the locals of a function, addressed from the frame base.
    virtual bool IsFrameRelative() const { return false; }

protected:
    // The item's own name for entry points that want it, else null.
    const char* NameFor(bool a_PassName) const { return a_PassName ? GetName().c_str() : nullptr; }
};

// '7': a value at a stack offset, absolute for globals, from the frame base for
// the locals of a function.
class CWSVariable : public CWSDataItem
{
public:
    CWSVariable() : CWSDataItem(ITEM_VARIABLE) {}
    CWSVariable(std::string a_Name, CWSType a_Type, int32_t a_Offset)
        : CWSDataItem(ITEM_VARIABLE, std::move(a_Name), a_Type), m_Offset(a_Offset)
    {
    }
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSVariable>(*this); }
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index) override;
    void Dump(std::string& a_Out) const override;
    void GetValue(CWSVnt& a_Out, CWSFrame& a_Frame) override;
    void SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value) override;

    // A local's owner is its function, a global's the unit.
    bool IsFrameRelative() const override { return GetOwner() && GetOwner()->GetKind() != ITEM_UNIT; }

    // Puts the initial value on the stack (globals when loaded, locals at a call).
    virtual void Push(CWSStack& a_Stack) const;
    int32_t GetOffset() const { return m_Offset; }
    // The bytes of its stack slot (an array's slot holds a handle).
    int SlotSize() const;

protected:
    CWSVariable(int a_Kind, std::string a_Name, CWSType a_Type, int32_t a_Offset)
        : CWSDataItem(a_Kind, std::move(a_Name), a_Type), m_Offset(a_Offset)
    {
    }
    int Slot(const CWSFrame& a_Frame) const { return m_Offset + (IsFrameRelative() ? a_Frame.m_Base : 0); }

private:
    int32_t m_Offset = 0;
};

// '8': a variable whose slot holds the handle of its element block.
class CWSArray final : public CWSVariable
{
public:
    CWSArray() : CWSVariable(ITEM_ARRAY, "@none", {}, 0) {}
    CWSArray(std::string a_Name, CWSType a_Type, int32_t a_Offset, CWSArrayDims a_Dims)
        : CWSVariable(ITEM_ARRAY, std::move(a_Name), a_Type, a_Offset), m_Dimensions(std::move(a_Dims))
    {
    }
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSArray>(*this); }
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index) override;
    void Dump(std::string& a_Out) const override;
    void GetValue(CWSVnt& a_Out, CWSFrame& a_Frame) override;
    void SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value) override;
    void Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator) override;
    int GetDimensionCount() const override { return static_cast<int>(m_Dimensions.GetCount()); }
    // Runtime error 3001 when the elements cannot be allocated.
    void Push(CWSStack& a_Stack) const override;

private:
    // Pops and checks the indices: the element's position in the block.
    int64_t PopElement(CWSFrame& a_Frame) const;

    CWSArrayDims m_Dimensions;
};

// '5': a formal argument, below the frame base.
class CWSArgument final : public CWSDataItem
{
public:
    CWSArgument() : CWSDataItem(ITEM_ARGUMENT) {}
    CWSArgument(std::string a_Name, CWSType a_Type, int32_t a_Offset)
        : CWSDataItem(ITEM_ARGUMENT, std::move(a_Name), a_Type), m_Offset(a_Offset)
    {
    }
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSArgument>(*this); }
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index) override;
    // "type name", without a line break (inside an argument list).
    void Dump(std::string& a_Out) const override;
    void GetValue(CWSVnt& a_Out, CWSFrame& a_Frame) override;
    void SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value) override;
    bool IsFrameRelative() const override { return true; }

    // Below the frame base: negative.
    int32_t GetOffset() const { return m_Offset; }

private:
    int32_t m_Offset = 0;
};

// '6': a program object named in the link table.
class CWSConstObject final : public CWSDataItem
{
public:
    CWSConstObject() : CWSDataItem(ITEM_CONST_OBJECT) {}
    CWSConstObject(std::string a_Name, CWSType a_Type)
        : CWSDataItem(ITEM_CONST_OBJECT, std::move(a_Name), a_Type)
    {
    }
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSConstObject>(*this); }
    void Link(const CWSLinkTable& a_Table) override;
    void Dump(std::string& a_Out) const override;
    void GetValue(CWSVnt& a_Out, CWSFrame& a_Frame) override;
    // Never generated by a compiler: runtime error 3013.
    void SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value) override;

    int32_t GetObject() const { return m_Object; }

private:
    int32_t m_Object = 0;
};

// The entry points of a program data item, taken from its link-table entry.
template <typename Getter, typename Setter> struct CWSProgramAccess
{
    // An entry that was not found leaves the item unbound.
    void Bind(const CWSLinkItem* a_Entry)
    {
        if (!a_Entry)
            return;
        const auto* entry = static_cast<const CWSLinkEntry<Getter, Setter>*>(a_Entry);
        m_Getter = entry->GetPointer();
        m_Setter = entry->GetSecondPointer();
        m_PassName = entry->GetPassName();
    }

    Getter m_Getter = nullptr;
    Setter m_Setter = nullptr;
    bool m_PassName = false;
};

// A program data item with array dimensions after its head.
class CWSDimensionedItem : public CWSDataItem
{
public:
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index) override;
    int GetDimensionCount() const override { return static_cast<int>(m_Dimensions.GetCount()); }

protected:
    explicit CWSDimensionedItem(int a_Kind) : CWSDataItem(a_Kind) {}
    CWSDimensionedItem(int a_Kind, std::string a_Name, CWSType a_Type, CWSArrayDims a_Dims)
        : CWSDataItem(a_Kind, std::move(a_Name), a_Type), m_Dimensions(std::move(a_Dims))
    {
    }
    // Pops one index per dimension and checks them against the bounds.
    CWSIndices PopIndices(CWSFrame& a_Frame) const;
    void DumpWith(std::string& a_Out, const char* a_Prefix) const;

private:
    CWSArrayDims m_Dimensions;
};

// '9': a program variable reached through a getter and a setter.
class CWSExternal final : public CWSDataItem
{
public:
    CWSExternal() : CWSDataItem(ITEM_EXTERNAL) {}
    CWSExternal(std::string a_Name, CWSType a_Type) : CWSDataItem(ITEM_EXTERNAL, std::move(a_Name), a_Type) {}
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSExternal>(*this); }
    void Link(const CWSLinkTable& a_Table) override;
    void Dump(std::string& a_Out) const override;
    void GetValue(CWSVnt& a_Out, CWSFrame& a_Frame) override;
    void SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value) override;

private:
    CWSProgramAccess<CWSGetterPtr, CWSSetterPtr> m_Access;
};

// ':': a program array reached with the popped indices.
class CWSExternalArray final : public CWSDimensionedItem
{
public:
    CWSExternalArray() : CWSDimensionedItem(ITEM_EXTERNAL_ARRAY) {}
    CWSExternalArray(std::string a_Name, CWSType a_Type, CWSArrayDims a_Dims)
        : CWSDimensionedItem(ITEM_EXTERNAL_ARRAY, std::move(a_Name), a_Type, std::move(a_Dims))
    {
    }
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSExternalArray>(*this); }
    void Link(const CWSLinkTable& a_Table) override;
    void Dump(std::string& a_Out) const override { DumpWith(a_Out, "External "); }
    void GetValue(CWSVnt& a_Out, CWSFrame& a_Frame) override;
    void SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value) override;
    void Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator) override;

private:
    CWSProgramAccess<CWSArrayGetterPtr, CWSArraySetterPtr> m_Access;
};

// '2': a member of a program class, read and written for the popped object.
class CWSMember final : public CWSDataItem
{
public:
    CWSMember() : CWSDataItem(ITEM_MEMBER) {}
    CWSMember(std::string a_Name, CWSType a_Type) : CWSDataItem(ITEM_MEMBER, std::move(a_Name), a_Type) {}
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSMember>(*this); }
    void Link(const CWSLinkTable& a_Table) override;
    void Dump(std::string& a_Out) const override;
    void GetValue(CWSVnt& a_Out, CWSFrame& a_Frame) override;
    void SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value) override;
    void Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator) override;

private:
    CWSProgramAccess<CWSMemberGetterPtr, CWSMemberSetterPtr> m_Access;
};

// '3': an array member: the object is popped first, then the indices.
class CWSMemberArray final : public CWSDimensionedItem
{
public:
    CWSMemberArray() : CWSDimensionedItem(ITEM_MEMBER_ARRAY) {}
    CWSMemberArray(std::string a_Name, CWSType a_Type, CWSArrayDims a_Dims)
        : CWSDimensionedItem(ITEM_MEMBER_ARRAY, std::move(a_Name), a_Type, std::move(a_Dims))
    {
    }
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSMemberArray>(*this); }
    void Link(const CWSLinkTable& a_Table) override;
    void Dump(std::string& a_Out) const override { DumpWith(a_Out, "Member "); }
    void GetValue(CWSVnt& a_Out, CWSFrame& a_Frame) override;
    void SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value) override;
    void Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator) override;

private:
    CWSProgramAccess<CWSMemberArrayGetterPtr, CWSMemberArraySetterPtr> m_Access;
};
