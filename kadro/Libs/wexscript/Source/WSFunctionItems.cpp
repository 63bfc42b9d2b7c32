/*
 * Loads, links, prepares and runs the callable items of a script. Callers push the arguments, and
 * Execute removes them: calls into the program pop them into a list, while script code reads them
 * in place below its frame base and RunIn truncates the stack afterwards. Reading follows the
 * order of writing, base class part first. Prepare must come after the whole file is read and
 * before a script function runs, because it checks the frame layout and sets the sizes that
 * running relies on.
 */
#include "WSFunctionItems.h"

#include "WSBuiltins.h"
#include "WSDataItems.h"
#include "WSErrors.h"
#include "WSFrameLayout.h"
#include "WSItemRef.h"
#include "WSRuntimeState.h"
#include "WSStack.h"
#include "WSStream.h"

namespace
{
std::string OwnerName(const CWSItem& a_Item)
{
    return a_Item.GetOwner() ? a_Item.GetOwner()->GetName() : std::string();
}

// A call of a program function costs more than an instruction, and its texts their
// length; charged without the check, which the caller's next jump back or call makes.
void ChargeProgramCall(const CWSArgs& a_Arguments)
{
    size_t textBytes = 0;
    // Only texts add to the flat cost; other arguments are covered by it.
    for (const CWSVnt& argument : a_Arguments)
        if (argument.IsStr())
            textBytes += argument.GetStrRef().size();
    CWSCallBudget::Take(WS_NATIVE_CALL_COST + CWSCallBudget::TextCost(textBytes));
}
} // namespace

// Every function item

void CWSFunctionItem::Write(CWSWriter& a_Writer) const
{
    CWSItem::Write(a_Writer);
    m_Arguments.Write(a_Writer);
}

void CWSFunctionItem::Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index)
{
    CWSItem::Read(a_Context, a_Owner, a_Index);
    m_Arguments.Read(a_Context, this, "5");
}

CWSItemList* CWSFunctionItem::ListFor(int a_Kind)
{
    // Null means that this item holds no list for the kind; derived classes test their own kinds
    // first and then fall back to this.
    return a_Kind == ITEM_ARGUMENT ? &m_Arguments : nullptr;
}

void CWSFunctionItem::DumpSignature(std::string& a_Out) const
{
    a_Out += GetFullName() + "(";
    m_Arguments.Dump(a_Out);
    a_Out += ")\n";
}

CWSArgs CWSFunctionItem::PopArguments(CWSStack& a_Stack) const
{
    CWSArgs arguments(m_Arguments.GetCount());
    // The last argument lies on top, so three arguments are popped into places 2, 1 and 0. The
    // test comes before the decrement, so an empty list is skipped and the unsigned index does not
    // wrap inside the loop.
    for (size_t i = arguments.size(); i-- > 0;)
        a_Stack.PopValue(arguments[i], m_Arguments.At(i)->GetType().m_Code);
    return arguments;
}

// Program functions and built-ins

void CWSProgramFunction::Bind(const CWSLinkTable& a_Table)
{
    if (const CWSLinkItem* entry = a_Table.FindGlobal(LINK_FUNCTION, GetName()))
        m_Function = static_cast<const CWSLinkFunction*>(entry)->GetPointer();
}

void CWSProgramFunction::Execute(CWSVnt& a_Out, CWSStack& a_Stack)
{
    // Popped first, because the charge depends on the text lengths; the program function also
    // finds the stack without its arguments.
    const CWSArgs arguments = PopArguments(a_Stack);
    ChargeProgramCall(arguments);
    a_Out = m_Function(arguments);
}

void CWSBuiltin::Link(const CWSLinkTable&)
{
    // The program's table is ignored, so a program entry of the same name does not replace a
    // built-in.
    Bind(CWSGetBuiltinTable());
}

// Program methods

void CWSProgramMethod::Link(const CWSLinkTable& a_Table)
{
    if (const CWSLinkItem* entry = a_Table.FindInClass(LINK_METHOD, OwnerName(*this), GetName()))
        m_Method = static_cast<const CWSLinkMethod*>(entry)->GetPointer();
}

void CWSProgramMethod::Dump(std::string& a_Out) const
{
    a_Out += "Method ";
    DumpSignature(a_Out);
}

std::string CWSProgramMethod::GetFullName() const
{
    return OwnerName(*this) + "." + GetName();
}

void CWSProgramMethod::Execute(CWSVnt& a_Out, CWSStack& a_Stack)
{
    // The object was pushed after the arguments and has to come off before them. For NIL the
    // arguments are still on the stack at the throw; an enclosing RunIn drops them when it
    // truncates.
    const int32_t object = a_Stack.PopInt();
    if (object == CWSGetNilObject())
        CWSRaiseRuntimeError(WSERR_NIL_OBJECT, "Cannot invoke method for NIL object", GetName(),
                             OwnerName(*this));
    const CWSArgs arguments = PopArguments(a_Stack);
    ChargeProgramCall(arguments);
    a_Out = m_Method(object, arguments);
}

// Script functions

void CWSFunction::Write(CWSWriter& a_Writer) const
{
    CWSFunctionItem::Write(a_Writer);
    m_Locals.Write(a_Writer);
    m_Code.Write(a_Writer);
}

void CWSFunction::Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index)
{
    CWSFunctionItem::Read(a_Context, a_Owner, a_Index);
    m_Locals.Read(a_Context, this, "78");
    m_Code.Read(a_Context);
}

CWSItemList* CWSFunction::ListFor(int a_Kind)
{
    // Variables and arrays share one list, and so one run of offsets from the frame base.
    if (a_Kind == ITEM_VARIABLE || a_Kind == ITEM_ARRAY)
        return &m_Locals;
    return CWSFunctionItem::ListFor(a_Kind);
}

void CWSFunction::Dump(std::string& a_Out) const
{
    DumpSignature(a_Out);
    m_Locals.Dump(a_Out);
    m_Code.Dump(a_Out);
}

void CWSFunction::Prepare()
{
    // Throws on a wrong offset before any of the sizes below is set.
    const CWSFrameLayout layout(*this);
    m_ArgumentSize = layout.GetArgumentSize();
    m_LocalSize = layout.GetLocalSize();
    m_LocalsOwnSlots = layout.LocalsOwnSlots();
    // Each start is charged the code's length: 12 instructions take 12 from the call budget,
    // however many of them run.
    m_CodeCost = static_cast<int32_t>(m_Code.GetCount());
    m_RunsPlainly = !m_LocalsOwnSlots && m_CodeCost > 0;
    m_Code.Prepare(layout);
    // MayRunInPlace does not look at m_RunsPlainly, so that condition is folded into the size
    // here: any function that may not run in place gets a size that cannot fit.
    m_InPlaceLocalSize = m_RunsPlainly && m_Code.KeepsToVariables() ? m_LocalSize : NOT_IN_PLACE;
}

void CWSFunction::RaiseMissingArguments() const
{
    CWSRaiseDamaged("%s called without its arguments", GetName().c_str());
}

void CWSFunction::PushOwnedLocals(CWSStack& a_Stack) const
{
    // Pushes every local, plain ones too, in list order, so that each lands at the offset the
    // layout check demanded.
    for (const auto& local : m_Locals)
        static_cast<const CWSVariable&>(*local).Push(a_Stack);
}

void CWSFunction::RunCode(CWSVnt& a_Register, CWSStack& a_Stack)
{
    // The arguments are already pushed, so the base is the top: they lie at negative offsets and
    // the locals start at 0.
    CWSFrame frame(a_Stack, a_Stack.GetTop(), this);
    RunIn(frame);
    // Reached only when the run ends without an error; otherwise a_Register keeps its old value.
    a_Register = std::move(frame.m_Register);
}

void CWSFunction::RunCodeForEffect(CWSStack& a_Stack)
{
    CWSFrame frame(a_Stack, a_Stack.GetTop(), this);
    RunIn(frame);
}

void CWSFunction::Execute(CWSVnt& a_Out, CWSStack& a_Stack)
{
    RunCode(a_Out, a_Stack);
}

// Methods

void CWSMethod::Write(CWSWriter& a_Writer) const
{
    CWSFunction::Write(a_Writer);
    m_Overrides.Write(a_Writer);
}

void CWSMethod::Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index)
{
    CWSFunction::Read(a_Context, a_Owner, a_Index);
    m_Overrides.Read(a_Context, this, ">");
}

CWSItemList* CWSMethod::ListFor(int a_Kind)
{
    return a_Kind == ITEM_OVERRIDE ? &m_Overrides : CWSFunction::ListFor(a_Kind);
}

void CWSMethod::Prepare()
{
    CWSFunction::Prepare();
    // Overrides are kept in the method's own list and have frames and code of their own;
    // unprepared, their sizes would stay 0.
    for (const auto& item : m_Overrides)
        static_cast<CWSOverride&>(*item).Prepare();
}

std::string CWSMethod::GetFullName() const
{
    return OwnerName(*this) + "." + GetName();
}

void CWSMethod::Execute(CWSVnt& a_Out, CWSStack& a_Stack)
{
    // The object is the last argument, in the four bytes below the top. It is read without
    // popping, because the code that runs next addresses it as an argument.
    const int32_t object = a_Stack.IntAt(a_Stack.GetTop() - 4);
    if (object == CWSGetNilObject())
        CWSRaiseRuntimeError(WSERR_NIL_OBJECT, "Cannot fire event for NIL object", GetName(),
                             OwnerName(*this));
    for (const auto& item : m_Overrides)
    {
        auto& candidate = static_cast<CWSOverride&>(*item);
        // The first override in list order that serves the object wins, and the method's own code
        // does not run.
        if (candidate.GetServedObject() == object)
        {
            candidate.Execute(a_Out, a_Stack);
            return;
        }
    }
    RunOwnCode(a_Out, a_Stack);
}

void CWSMethod::RunOwnCode(CWSVnt& a_Out, CWSStack& a_Stack)
{
    if (!HasCode())
    {
        // No frame runs here to clean up, so the arguments are dropped by hand; EntryTop also
        // checks that they are all there.
        a_Stack.Truncate(EntryTop(a_Stack));
        a_Out = CWSVnt(int32_t(0));
        return;
    }
    // The handler's own register is discarded: the caller learns only that code ran.
    RunCodeForEffect(a_Stack);
    a_Out = CWSVnt(int32_t(1));
}

// Per-object overrides

void CWSOverride::Write(CWSWriter& a_Writer) const
{
    CWSMethod::Write(a_Writer);
    CWSWriteItemRef(a_Writer, m_ConstObject);
}

void CWSOverride::Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index)
{
    CWSMethod::Read(a_Context, a_Owner, a_Index);
    // The reference may be filled in later by the fix-ups, so it can still be null after reading.
    a_Context.ReadItemRef(m_ConstObject, CWSRefTarget::ConstObject);
}

std::string CWSOverride::GetFullName() const
{
    // Copes with an unresolved reference by leaving the part before the dot empty.
    return (m_ConstObject ? m_ConstObject->GetName() : std::string()) + "." + GetName();
}

void CWSOverride::Execute(CWSVnt& a_Out, CWSStack& a_Stack)
{
    // Runs the code directly, without the search in CWSMethod::Execute, which has already tested
    // for NIL and matched the object.
    RunCodeForEffect(a_Stack);
    a_Out = CWSVnt(int32_t(1));
}

int32_t CWSOverride::GetServedObject() const
{
    // Call only once the fix-ups are resolved: the cast is unchecked and the pointer is used
    // without a null test.
    return static_cast<const CWSConstObject*>(m_ConstObject)->GetObject();
}
