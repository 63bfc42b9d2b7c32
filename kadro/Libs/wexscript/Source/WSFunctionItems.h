#pragma once
// Function items: script functions, methods and their per-object overrides, and the
// items bound to program functions, program methods and built-in functions.

#include "WSCode.h"
#include "WSItemList.h"
#include "WSRuntimeState.h"
#include "WSStack.h"

#include <cstring>

class CWSStack;

class CWSFunctionItem : public CWSItem
{
public:
    using CWSItem::CWSItem;
    bool IsFunction() const override { return true; }
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index) override;
    CWSItemList* ListFor(int a_Kind) override;

    // The name, or "Class.Name" for methods, "Object.Name" for overrides.
    virtual std::string GetFullName() const { return GetName(); }
    virtual bool HasCode() const { return false; }
    // Runs the function on the stack that holds its arguments; leaves the stack as it
    // was before they were pushed.
    virtual void Execute(CWSVnt& a_Out, CWSStack& a_Stack) = 0;
    // Methods and overrides may be run without override choice.
    virtual bool MayBeCalledDirectly() const { return false; }

    // Works out what running it needs once the whole file has been read.
    virtual void Prepare() {}

    CWSItemList& GetArguments() { return m_Arguments; }
    const CWSItemList& GetArguments() const { return m_Arguments; }

protected:
    // "<full name>(<type name>, ...)" and a line break.
    void DumpSignature(std::string& a_Out) const;
    // Pops the arguments, last first, into a list in declared order.
    CWSArgs PopArguments(CWSStack& a_Stack) const;

private:
    CWSItemList m_Arguments;
};

// 'A': a function that the program registered in its link table.
class CWSProgramFunction : public CWSFunctionItem
{
public:
    CWSProgramFunction() : CWSFunctionItem(ITEM_PROGRAM_FUNCTION) {}
    CWSProgramFunction(std::string a_Name, CWSType a_Type)
        : CWSFunctionItem(ITEM_PROGRAM_FUNCTION, std::move(a_Name), a_Type)
    {
    }
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSProgramFunction>(*this); }
    void Link(const CWSLinkTable& a_Table) override { Bind(a_Table); }
    void Dump(std::string& a_Out) const override { DumpSignature(a_Out); }
    // Pops the arguments and calls the entry point with them.
    void Execute(CWSVnt& a_Out, CWSStack& a_Stack) override;

protected:
    CWSProgramFunction(int a_Kind, std::string a_Name, CWSType a_Type)
        : CWSFunctionItem(a_Kind, std::move(a_Name), a_Type)
    {
    }
    void Bind(const CWSLinkTable& a_Table);

private:
    CWSFunctionPtr m_Function = nullptr;
};

// '?': a function of the runtime's built-in table, called like a program function.
class CWSBuiltin final : public CWSProgramFunction
{
public:
    CWSBuiltin() : CWSProgramFunction(ITEM_BUILTIN, "@none", {}) {}
    CWSBuiltin(std::string a_Name, CWSType a_Type)
        : CWSProgramFunction(ITEM_BUILTIN, std::move(a_Name), a_Type)
    {
    }
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSBuiltin>(*this); }
    void Link(const CWSLinkTable& a_Table) override;
};

// '<': a method of a program class, called on the object pushed after the arguments.
class CWSProgramMethod final : public CWSFunctionItem
{
public:
    CWSProgramMethod() : CWSFunctionItem(ITEM_PROGRAM_METHOD) {}
    CWSProgramMethod(std::string a_Name, CWSType a_Type)
        : CWSFunctionItem(ITEM_PROGRAM_METHOD, std::move(a_Name), a_Type)
    {
    }
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSProgramMethod>(*this); }
    void Link(const CWSLinkTable& a_Table) override;
    void Dump(std::string& a_Out) const override;
    std::string GetFullName() const override;
    // Runtime error 3008 for the NIL object.
    void Execute(CWSVnt& a_Out, CWSStack& a_Stack) override;

private:
    CWSMethodPtr m_Method = nullptr;
};

// ';': a script function with its locals and code; its result is register R0.
class CWSFunction : public CWSFunctionItem
{
public:
    CWSFunction() : CWSFunctionItem(ITEM_FUNCTION) {}
    CWSFunction(std::string a_Name, CWSType a_Type)
        : CWSFunctionItem(ITEM_FUNCTION, std::move(a_Name), a_Type)
    {
    }
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSFunction>(*this); }
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index) override;
    CWSItemList* ListFor(int a_Kind) override;
    void Dump(std::string& a_Out) const override;
    bool HasCode() const override { return !m_Code.IsEmpty(); }
    void Execute(CWSVnt& a_Out, CWSStack& a_Stack) override;
    // Checks the frame layout, prepares the code and notes the argument and local sizes.
    void Prepare() override;
    // Runs the code on the arguments the caller pushed, in a frame of this function
    // based at the stack's top, leaving the result in the frame's register; then, also
    // when an error ends the run, drops the locals and the arguments with what they own.
    void RunIn(CWSFrame& a_Frame);
    // Whether a call from script code, once its caller has pushed a_ArgumentBytes
    // more of plain words, needs nothing that RunIn checks or calls out for: no stack
    // growth, no locals that own something, no missing arguments (none can be when
    // a_AllPushed, the caller's words being all of them), neither the depth limit nor
    // the budget's end, no empty code. Then RunPlainly does what RunIn does.
    bool MayRunPlainly(const CWSStack& a_Stack, int a_ArgumentBytes, bool a_AllPushed) const
    {
        const int base = a_Stack.GetTop() + a_ArgumentBytes;
        return m_RunsPlainly && base + m_LocalSize <= a_Stack.GetSize() &&
               (a_AllPushed || base - m_ArgumentSize >= a_Stack.GetFloor()) &&
               CWSCallDepth::GetDepth() < CWSCallDepth::MAX_CALL_DEPTH && CWSCallBudget::Covers(m_CodeCost);
    }
    // a_WriteWords (the stack's bytes) writes the caller's words; the frame is based
    // above them.
    template <typename Words> void RunPlainly(CWSFrame& a_Frame, Words&& a_WriteWords);
    // Whether a call from script code whose a_ArgumentBytes of plain words, all of its
    // arguments, are still to be written above the stack's top may run in place: it may
    // run plainly, and its code keeps to its variables and the register, so that the
    // top, the floor and the call depth need not move while it runs.
    bool MayRunInPlace(const CWSStack& a_Stack, int a_ArgumentBytes) const
    {
        return a_Stack.GetTop() + a_ArgumentBytes + m_InPlaceLocalSize <= a_Stack.GetSize() &&
               CWSCallDepth::GetDepth() < CWSCallDepth::MAX_CALL_DEPTH && CWSCallBudget::Covers(m_CodeCost);
    }
    // Runs it so, in a frame based above the words that a_WriteWords writes.
    template <typename Words> void RunInPlace(CWSFrame& a_Frame, Words&& a_WriteWords);

    CWSItemList& GetLocals() { return m_Locals; }
    const CWSItemList& GetLocals() const { return m_Locals; }
    CWSCode& GetCode() { return m_Code; }

protected:
    CWSFunction(int a_Kind, std::string a_Name, CWSType a_Type)
        : CWSFunctionItem(a_Kind, std::move(a_Name), a_Type)
    {
    }
    // RunIn with a frame of its own; the register is moved to a_Register.
    void RunCode(CWSVnt& a_Register, CWSStack& a_Stack);
    // The same when the result is not wanted.
    void RunCodeForEffect(CWSStack& a_Stack);
    // The stack top before the arguments were pushed; arguments missing above the
    // caller's frame are runtime error 3013.
    int EntryTop(const CWSStack& a_Stack) const
    {
        const int top = a_Stack.GetTop() - m_ArgumentSize;
        if (top < a_Stack.GetFloor()) [[unlikely]]
            RaiseMissingArguments();
        return top;
    }

private:
    // What RunPlainly and RunInPlace end with: zeroes the a_LocalSize bytes of plain
    // locals at a_Base and runs the code from its first instruction. An error is not
    // caught here: the RunIn that it leaves puts everything back.
    void RunBody(CWSFrame& a_Frame, uint8_t* a_Bytes, int a_Base, int32_t a_LocalSize);
    [[noreturn]] void RaiseMissingArguments() const;
    void PushLocals(CWSStack& a_Stack) const
    {
        // Plain locals start as zero bytes: int 0, double 0.0, the null object.
        if (m_LocalsOwnSlots)
            PushOwnedLocals(a_Stack);
        else if (m_LocalSize > 0)
            a_Stack.PushZeros(m_LocalSize);
    }
    void PushOwnedLocals(CWSStack& a_Stack) const;

    CWSItemList m_Locals;
    CWSCode m_Code;
    int32_t m_ArgumentSize = 0;
    int32_t m_LocalSize = 0;
    int32_t m_CodeCost = 0;       // the code's length, what a start is charged to the call budget
    bool m_LocalsOwnSlots = true; // a local owns a string or an array
    bool m_RunsPlainly = false;   // no local owns anything, and there is code
    // Larger than any stack, so that MayRunInPlace fails on its size test alone.
    static constexpr int32_t NOT_IN_PLACE = CWSStack::MAX_STACK_SIZE + 1;
    int32_t m_InPlaceLocalSize = NOT_IN_PLACE; // the local size when it may run in place
};

inline void CWSFunction::RunIn(CWSFrame& a_Frame)
{
    CWSStack& stack = a_Frame.m_Stack;
    const int entryTop = EntryTop(stack);
    const CWSCallDepth depth;
    CWSCallBudget::Charge(m_CodeCost, this);
    const int callerFloor = stack.GetFloor();
    const int entryDepth = CWSCallDepth::GetDepth();
    try
    {
        PushLocals(stack);
        stack.SetFloor(stack.GetTop());
        m_Code.Run(a_Frame);
    }
    catch (...)
    {
        // The calls run plainly inside this one left their depth, floor and slots.
        CWSCallDepth::Restore(entryDepth);
        stack.SetFloor(callerFloor);
        stack.Truncate(entryTop);
        throw;
    }
    stack.SetFloor(callerFloor);
    stack.Truncate(entryTop);
}

// '=': an event handler of a script class; runs the override of the object it is
// called for, if it has one. Its result is 1 when code ran.
class CWSMethod : public CWSFunction
{
public:
    CWSMethod() : CWSFunction(ITEM_METHOD, "@none", {}) {}
    CWSMethod(std::string a_Name, CWSType a_Type) : CWSFunction(ITEM_METHOD, std::move(a_Name), a_Type) {}
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSMethod>(*this); }
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index) override;
    CWSItemList* ListFor(int a_Kind) override;
    std::string GetFullName() const override;
    bool MayBeCalledDirectly() const override { return true; }
    // Runtime error 3008 for the NIL object.
    void Execute(CWSVnt& a_Out, CWSStack& a_Stack) override;

    // The own code, without override choice: an empty code only pops the arguments
    // and gives 0.
    void RunOwnCode(CWSVnt& a_Out, CWSStack& a_Stack);
    // The method and its overrides.
    void Prepare() override;
    CWSItemList& GetOverrides() { return m_Overrides; }

protected:
    CWSMethod(int a_Kind, std::string a_Name, CWSType a_Type) : CWSFunction(a_Kind, std::move(a_Name), a_Type)
    {
    }

private:
    CWSItemList m_Overrides;
};

// '>': the code a method runs instead for one constant object.
class CWSOverride final : public CWSMethod
{
public:
    CWSOverride() : CWSMethod(ITEM_OVERRIDE, "@none", {}) {}
    CWSOverride(std::string a_Name, CWSType a_Type, CWSItem* a_ConstObject)
        : CWSMethod(ITEM_OVERRIDE, std::move(a_Name), a_Type), m_ConstObject(a_ConstObject)
    {
    }
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSOverride>(*this); }
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index) override;
    std::string GetFullName() const override;
    void Execute(CWSVnt& a_Out, CWSStack& a_Stack) override;

    // The object value of the constant object it serves.
    int32_t GetServedObject() const;
    void SetConstObject(CWSItem* a_ConstObject) { m_ConstObject = a_ConstObject; }

private:
    CWSItem* m_ConstObject = nullptr; // a constant object once the fix-ups are resolved
};

[[gnu::always_inline]] inline void CWSFunction::RunBody(CWSFrame& a_Frame, uint8_t* a_Bytes, int a_Base,
                                                        int32_t a_LocalSize)
{
    for (int32_t offset = 0; offset < a_LocalSize; offset += 4)
        std::memset(a_Bytes + a_Base + offset, 0, 4);
    const int next = a_Frame.m_Code[0]->Run(a_Frame, 1);
    if (next != PC_RETURN) [[unlikely]]
        m_Code.RunFrom(a_Frame, next);
}

template <typename Words> void CWSFunction::RunInPlace(CWSFrame& a_Frame, Words&& a_WriteWords)
{
    uint8_t* bytes = a_Frame.m_Stack.Bytes();
    const int base = a_Frame.m_Base;
    const int32_t localSize = m_InPlaceLocalSize;
    CWSCallBudget::Take(m_CodeCost);
    a_Frame.m_Code = m_Code.GetInstructions();
    a_Frame.m_CodeSize = static_cast<unsigned>(m_CodeCost);
    a_WriteWords(bytes);
    RunBody(a_Frame, bytes, base, localSize);
}

template <typename Words> void CWSFunction::RunPlainly(CWSFrame& a_Frame, Words&& a_WriteWords)
{
    // Everything is read before the first byte of the stack is written.
    CWSStack& stack = a_Frame.m_Stack;
    const int base = a_Frame.m_Base;
    const int32_t localSize = m_LocalSize;
    const int32_t length = m_CodeCost;
    const int callerFloor = stack.GetFloor();
    const int entryTop = base - m_ArgumentSize;
    uint8_t* bytes = stack.Bytes();
    CWSCallDepth::EnterNested();
    CWSCallBudget::Take(length);
    a_Frame.m_Code = m_Code.GetInstructions();
    a_Frame.m_CodeSize = static_cast<unsigned>(length);
    stack.SetPlainTop(base + localSize);
    stack.SetFloor(base + localSize);
    a_WriteWords(bytes);
    RunBody(a_Frame, bytes, base, localSize);
    stack.SetFloor(callerFloor);
    stack.DropPlainTo(entryTop);
    CWSCallDepth::LeaveNested();
}
