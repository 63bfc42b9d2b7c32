#include "WSHandlers.h"

#include "WSArithmetic.h"
#include "WSDispatch.h"
#include "WSFunctionItems.h"
#include "WSOperators.h"
#include "WSRuntimeState.h"

#include <charconv>
#include <type_traits>

namespace
{
template <typename T> constexpr int TypeCode = std::is_same_v<T, double> ? VT_DOUBLE : VT_INT;

// The operator on ints or doubles; a double relation or "DIV" gives an int.
template <typename T, int Code> auto Operation(T a_Left, T a_Right)
{
    if constexpr (std::is_same_v<T, double>)
        return CWSDoubleOperation<Code>(a_Left, a_Right);
    else
        return CWSIntOperation<Code>(a_Left, a_Right);
}

template <typename T, int Code>
constexpr bool IsDefined = std::is_same_v<T, int32_t> || CWSIsDoubleOperator<Code>;

// The value type of the operator's result; void for an operator not defined on T.
template <typename T, int Code> constexpr int ResultType()
{
    if constexpr (IsDefined<T, Code>)
        return TypeCode<decltype(Operation<T, Code>(T(), T()))>;
    else
        return VT_VOID;
}

// Slot tests of the handler choice.

// A left operand or source of the type; a right operand or condition may also be the
// register, whose int or double field is read as the general operator reads it.
bool Reads(const CWSSlot& a_Slot, int a_Type)
{
    return a_Slot.Holds(a_Type);
}

bool ReadsField(const CWSSlot& a_Slot, int a_Type)
{
    return a_Slot.Holds(a_Type) || a_Slot.m_Kind == SLOT_REGISTER;
}

// A destination that takes a value of the type as the general path stores it.
bool Stores(const CWSSlot& a_Slot, int a_Type)
{
    return a_Slot.IsVariable(a_Type) || a_Slot.m_Kind == SLOT_STACK || a_Slot.m_Kind == SLOT_REGISTER ||
           a_Slot.m_Kind == SLOT_SINK;
}

bool IsText(const CWSSlot& a_Slot)
{
    return a_Slot.IsVariableOrConstant(VT_STRING);
}

const std::string& TextOf(const CWSSlot& a_Slot, CWSFrame& a_Frame)
{
    if (a_Slot.m_Kind == SLOT_CONSTANT)
        return static_cast<const CWSConstOperand&>(*a_Slot.m_Operand).GetConstant().GetStrRef();
    return a_Frame.m_Stack.TextAt(a_Slot.Address(a_Frame));
}

const CWSJumpIf& AsJump(const CWSInstruction& a_Instruction)
{
    return static_cast<const CWSJumpIf&>(a_Instruction);
}

// UPDATE of an int variable by an int constant with "+"; gives the counter's new value.
int32_t Step(const CWSInstruction& a_Instruction, uint8_t* a_Bytes, int a_Base)
{
    const CWSSlot& counter = a_Instruction.Slot(2);
    const int32_t value = CWSIntOperation<BINOP_ADD>(CWSFetch<int32_t, false>(counter, a_Bytes, a_Base),
                                                     a_Instruction.Slot(1).Constant<int32_t>());
    CWSStore(counter, a_Bytes, a_Base, value);
    return value;
}

const CWSUpdate& AsStep(const CWSInstruction& a_Instruction)
{
    return static_cast<const CWSUpdate&>(a_Instruction);
}

// Handlers on variables and constants only: the operands are read and written in
// place, with no test of their kind.
template <typename T, int Code> struct CWSFast
{
    template <bool LeftConstant, bool RightConstant>
    static int BinOp(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
    {
        uint8_t* bytes = a_Frame.m_Stack.Bytes();
        const int base = a_Frame.m_Base;
        const T right = CWSFetch<T, RightConstant>(a_Instruction.Slot(1), bytes, base);
        const T left = CWSFetch<T, LeftConstant>(a_Instruction.Slot(3), bytes, base);
        CWSStore(a_Instruction.Slot(2), bytes, base, Operation<T, Code>(left, right));
        CWS_GO_ON(a_Frame, a_Next);
    }

    // Into register R0: the result of a function; with Returns, the return after it too.
    template <bool LeftConstant, bool RightConstant, bool Returns = false>
    static int BinOpToRegister(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
    {
        const uint8_t* bytes = a_Frame.m_Stack.Bytes();
        const int base = a_Frame.m_Base;
        const T right = CWSFetch<T, RightConstant>(a_Instruction.Slot(1), bytes, base);
        const T left = CWSFetch<T, LeftConstant>(a_Instruction.Slot(3), bytes, base);
        const auto result = Operation<T, Code>(left, right);
        if constexpr (std::is_same_v<decltype(result), const double>)
            a_Frame.m_Register.SetDbl(result);
        else
            a_Frame.m_Register.SetInt(result);
        CWS_GO_ON(a_Frame, Returns ? PC_RETURN : a_Next);
    }

    // The index that the compare-jump goes on with.
    template <bool LeftConstant, bool RightConstant>
    static int Compare(const CWSInstruction& a_Instruction, const CWSFrame& a_Frame, int a_Next)
    {
        const uint8_t* bytes = a_Frame.m_Stack.Bytes();
        const int base = a_Frame.m_Base;
        const T right = CWSFetch<T, RightConstant>(a_Instruction.Slot(1), bytes, base);
        const T left = CWSFetch<T, LeftConstant>(a_Instruction.Slot(3), bytes, base);
        return AsJump(a_Instruction).NextOn(Operation<T, Code>(left, right), a_Next);
    }

    template <bool LeftConstant, bool RightConstant>
    static int JumpCompare(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
    {
        CWS_GO_ON(a_Frame, (Compare<LeftConstant, RightConstant>(a_Instruction, a_Frame, a_Next)));
    }

    // A jump to the compare-jump at its target: the compare goes on past the target.
    template <bool LeftConstant, bool RightConstant>
    static int JumpThrough(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int)
    {
        const auto& jump = static_cast<const CWSJump&>(a_Instruction);
        CWS_GO_ON(a_Frame, CWSCallBudget::ChargeBefore(
                               jump.GetBackCost(), Compare<LeftConstant, RightConstant>(
                                                       *jump.GetThrough(), a_Frame, jump.GetTarget() + 1)));
    }

    // An int counter's constant step, then the jump that follows it to a compare-jump.
    template <bool LeftConstant, bool RightConstant>
    static int StepThrough(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int)
    {
        const CWSUpdate& step = AsStep(a_Instruction);
        Step(step, a_Frame.m_Stack.Bytes(), a_Frame.m_Base);
        CWS_GO_ON(a_Frame, CWSCallBudget::ChargeBefore(
                               step.GetLoopCost(), Compare<LeftConstant, RightConstant>(
                                                       *step.GetLoopCompare(), a_Frame, step.GetLoopBody())));
    }

    // The same when the compare's left operand is the counter: its new value is compared.
    template <bool RightConstant>
    static int StepCounterThrough(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int)
    {
        const CWSUpdate& step = AsStep(a_Instruction);
        uint8_t* bytes = a_Frame.m_Stack.Bytes();
        const int base = a_Frame.m_Base;
        const int32_t counter = Step(step, bytes, base);
        const CWSJumpCompare& compare = *step.GetLoopCompare();
        const T right = CWSFetch<T, RightConstant>(compare.Slot(1), bytes, base);
        CWS_GO_ON(a_Frame, CWSCallBudget::ChargeBefore(
                               step.GetLoopCost(), AsJump(compare).NextOn(Operation<T, Code>(counter, right),
                                                                          step.GetLoopBody())));
    }

    // With Returns, the return after it too.
    template <bool SourceConstant, bool Returns = false>
    static int Update(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
    {
        uint8_t* bytes = a_Frame.m_Stack.Bytes();
        const int base = a_Frame.m_Base;
        const T value = CWSFetch<T, SourceConstant>(a_Instruction.Slot(1), bytes, base);
        const CWSSlot& destination = a_Instruction.Slot(2);
        CWSStore(destination, bytes, base,
                 Operation<T, Code>(CWSFetch<T, false>(destination, bytes, base), value));
        CWS_GO_ON(a_Frame, Returns ? PC_RETURN : a_Next);
    }
};

// PUSH of a variable or constant.
template <typename T, bool SourceConstant>
int FastPush(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    CWSStack& stack = a_Frame.m_Stack;
    const T value = CWSFetch<T, SourceConstant>(a_Instruction.Slot(1), stack.Bytes(), a_Frame.m_Base);
    if constexpr (std::is_same_v<T, double>)
        stack.PushDouble(value);
    else
        stack.PushInt(value);
    CWS_GO_ON(a_Frame, a_Next);
}

template <typename T, bool SourceConstant>
int FastMove(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    uint8_t* bytes = a_Frame.m_Stack.Bytes();
    const int base = a_Frame.m_Base;
    CWSStore(a_Instruction.Slot(2), bytes, base,
             CWSFetch<T, SourceConstant>(a_Instruction.Slot(1), bytes, base));
    CWS_GO_ON(a_Frame, a_Next);
}

// Handlers for any typed slots (the register and stack operands among them).
template <typename T, int Code> struct CWSTyped
{
    static int BinOp(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
    {
        const T right = CWSRead<T>(a_Instruction.Slot(1), a_Frame);
        const T left = CWSRead<T>(a_Instruction.Slot(3), a_Frame);
        CWSWrite(a_Instruction.Slot(2), a_Frame, Operation<T, Code>(left, right));
        CWS_GO_ON(a_Frame, a_Next);
    }

    static int JumpCompare(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
    {
        const T right = CWSRead<T>(a_Instruction.Slot(1), a_Frame);
        const T left = CWSRead<T>(a_Instruction.Slot(3), a_Frame);
        CWS_GO_ON(a_Frame, AsJump(a_Instruction).NextOn(Operation<T, Code>(left, right), a_Next));
    }

    static int Update(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
    {
        const T value = CWSRead<T>(a_Instruction.Slot(1), a_Frame);
        const CWSSlot& destination = a_Instruction.Slot(2);
        CWSWrite(destination, a_Frame, Operation<T, Code>(CWSRead<T>(destination, a_Frame), value));
        CWS_GO_ON(a_Frame, a_Next);
    }
};

template <typename T> int TypedMove(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    CWSWrite(a_Instruction.Slot(2), a_Frame, CWSRead<T>(a_Instruction.Slot(1), a_Frame));
    CWS_GO_ON(a_Frame, a_Next);
}

bool IsConstant(const CWSSlot& a_Slot)
{
    return a_Slot.m_Kind == SLOT_CONSTANT;
}

// The left and right operands of BINOP or the compare-jump, of the type.
bool ReadsOperands(const CWSInstruction& a_Instruction, int a_Type)
{
    return Reads(a_Instruction.Slot(3), a_Type) && ReadsField(a_Instruction.Slot(1), a_Type);
}

bool OnVariablesOrConstants(const CWSInstruction& a_Instruction, int a_Type)
{
    return a_Instruction.Slot(3).IsVariableOrConstant(a_Type) &&
           a_Instruction.Slot(1).IsVariableOrConstant(a_Type);
}

// The fast handler for which of the left and right operands are constants.
template <template <bool, bool> class Pick> CWSHandler ByConstants(const CWSInstruction& a_Instruction)
{
    const bool right = IsConstant(a_Instruction.Slot(1));
    if (IsConstant(a_Instruction.Slot(3)))
        return right ? Pick<true, true>::m_Handler : Pick<true, false>::m_Handler;
    return right ? Pick<false, true>::m_Handler : Pick<false, false>::m_Handler;
}

template <typename T, int Code> struct CWSFastBinOp
{
    template <bool L, bool R> struct Pick
    {
        static constexpr CWSHandler m_Handler = &CWSFast<T, Code>::template BinOp<L, R>;
    };
};

template <typename T, int Code> struct CWSFastBinOpToRegister
{
    template <bool L, bool R> struct Pick
    {
        static constexpr CWSHandler m_Handler = &CWSFast<T, Code>::template BinOpToRegister<L, R>;
    };
};

template <typename T, int Code> struct CWSFastBinOpReturning
{
    template <bool L, bool R> struct Pick
    {
        static constexpr CWSHandler m_Handler = &CWSFast<T, Code>::template BinOpToRegister<L, R, true>;
    };
};

template <typename T, int Code> struct CWSFastJump
{
    template <bool L, bool R> struct Pick
    {
        static constexpr CWSHandler m_Handler = &CWSFast<T, Code>::template JumpCompare<L, R>;
    };
};

template <typename T, int Code> struct CWSFastJumpThrough
{
    template <bool L, bool R> struct Pick
    {
        static constexpr CWSHandler m_Handler = &CWSFast<T, Code>::template JumpThrough<L, R>;
    };
};

template <typename T, int Code> struct CWSFastStepThrough
{
    template <bool L, bool R> struct Pick
    {
        static constexpr CWSHandler m_Handler = &CWSFast<T, Code>::template StepThrough<L, R>;
    };
};

// The handler that a_Pick gives for the operator code as a compile-time constant;
// null for a code that is no binary operator.
template <typename Pick> CWSHandler ForOperator(int a_Code, Pick&& a_Pick)
{
    return CWSVisitBinaryOperator(a_Code, a_Pick, []() -> CWSHandler { return nullptr; });
}

// BINOP and the compare-jump of ints or doubles: the fast form on variables and
// constants, else the typed one. With a_Returns, only the fast form into the register
// that also returns.
template <typename T> CWSHandler ForBinOp(int a_Code, const CWSInstruction& a_Instruction, bool a_Returns)
{
    const int type = TypeCode<T>;
    if (!ReadsOperands(a_Instruction, type))
        return nullptr;
    const CWSSlot& destination = a_Instruction.Slot(2);
    const bool fast = OnVariablesOrConstants(a_Instruction, type);
    return ForOperator(
        a_Code,
        [&](auto a_Operator) -> CWSHandler
        {
            constexpr int code = a_Operator();
            constexpr int result = ResultType<T, code>();
            if constexpr (result == VT_VOID)
                return nullptr;
            else if (a_Returns)
                return fast && destination.m_Kind == SLOT_REGISTER
                           ? ByConstants<CWSFastBinOpReturning<T, code>::template Pick>(a_Instruction)
                           : nullptr;
            else if (fast && result == TypeCode<T> && destination.IsVariable(result) &&
                     destination.IsSame(a_Instruction.Slot(3)))
                // "x = x <operator> y" runs as the update of x.
                return IsConstant(a_Instruction.Slot(1)) ? &CWSFast<T, code>::template Update<true>
                                                         : &CWSFast<T, code>::template Update<false>;
            else if (fast && destination.IsVariable(result))
                return ByConstants<CWSFastBinOp<T, code>::template Pick>(a_Instruction);
            else if (fast && destination.m_Kind == SLOT_REGISTER)
                return ByConstants<CWSFastBinOpToRegister<T, code>::template Pick>(a_Instruction);
            else
                return Stores(destination, result) ? &CWSTyped<T, code>::BinOp : nullptr;
        });
}

// Which instruction runs a compare: the compare-jump itself, a jump to it, or the
// counter step that such a jump follows; only the fast form runs in the latter two.
enum CWSCompareRunner
{
    COMPARE_OWN,
    COMPARE_THROUGH,
    COMPARE_AFTER_STEP,
};

template <typename T>
CWSHandler ForJumpCompare(int a_Code, const CWSInstruction& a_Instruction, CWSCompareRunner a_Runner)
{
    const int type = TypeCode<T>;
    if (!ReadsOperands(a_Instruction, type))
        return nullptr;
    const bool fast = OnVariablesOrConstants(a_Instruction, type);
    return ForOperator(a_Code,
                       [&](auto a_Operator) -> CWSHandler
                       {
                           constexpr int code = a_Operator();
                           // Only int results: the jump reads the int field of a double result, 0.
                           if constexpr (ResultType<T, code>() != VT_INT)
                               return nullptr;
                           else if (a_Runner != COMPARE_OWN && !fast)
                               return nullptr;
                           else if (a_Runner == COMPARE_THROUGH)
                               return ByConstants<CWSFastJumpThrough<T, code>::template Pick>(a_Instruction);
                           else if (a_Runner == COMPARE_AFTER_STEP)
                               return ByConstants<CWSFastStepThrough<T, code>::template Pick>(a_Instruction);
                           else if (fast)
                               return ByConstants<CWSFastJump<T, code>::template Pick>(a_Instruction);
                           else
                               return &CWSTyped<T, code>::JumpCompare;
                       });
}

// With a_Returns, only a fast form that also runs the return after it.
template <typename T> CWSHandler ForUpdate(int a_Code, const CWSInstruction& a_Instruction, bool a_Returns)
{
    const int type = TypeCode<T>;
    const CWSSlot& source = a_Instruction.Slot(1);
    if (!a_Instruction.Slot(2).IsVariable(type) || !ReadsField(source, type))
        return nullptr;
    return ForOperator(a_Code,
                       [&](auto a_Operator) -> CWSHandler
                       {
                           constexpr int code = a_Operator();
                           if constexpr (ResultType<T, code>() != TypeCode<T>)
                               return nullptr;
                           else if (!source.IsVariableOrConstant(type))
                               return a_Returns ? nullptr : &CWSTyped<T, code>::Update;
                           else if (a_Returns)
                               return IsConstant(source) ? &CWSFast<T, code>::template Update<true, true>
                                                         : &CWSFast<T, code>::template Update<false, true>;
                           else
                               return IsConstant(source) ? &CWSFast<T, code>::template Update<true>
                                                         : &CWSFast<T, code>::template Update<false>;
                       });
}

template <typename T> CWSHandler ForTypedMove(const CWSInstruction& a_Instruction)
{
    const int type = TypeCode<T>;
    const CWSSlot& source = a_Instruction.Slot(1);
    const CWSSlot& destination = a_Instruction.Slot(2);
    if (!Reads(source, type) || !Stores(destination, type))
        return nullptr;
    if (destination.IsVariable(type) && source.IsVariableOrConstant(type))
        return IsConstant(source) ? &FastMove<T, true> : &FastMove<T, false>;
    if (destination.m_Kind == SLOT_STACK && source.IsVariableOrConstant(type))
        return IsConstant(source) ? &FastPush<T, true> : &FastPush<T, false>;
    return &TypedMove<T>;
}

// Strings and values through their operands

int Jump(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int)
{
    const auto& jump = static_cast<const CWSJump&>(a_Instruction);
    CWS_GO_ON(a_Frame, CWSCallBudget::ChargeBefore(jump.GetBackCost(), jump.GetTarget()));
}

int Return(const CWSInstruction&, CWSFrame& a_Frame, int)
{
    CWS_GO_ON(a_Frame, PC_RETURN);
}

int JumpIf(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    CWS_GO_ON(a_Frame,
              AsJump(a_Instruction).NextOn(CWSRead<int32_t>(a_Instruction.Slot(1), a_Frame), a_Next));
}

int MoveText(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    // The destination first: giving it a text may move the others.
    std::string& destination = a_Frame.m_Stack.MutableTextAt(a_Instruction.Slot(2).Address(a_Frame));
    const std::string& source = TextOf(a_Instruction.Slot(1), a_Frame);
    CWSCallBudget::Charge(CWSCallBudget::TextCost(source.size()), a_Frame.m_Function);
    destination = source;
    CWS_GO_ON(a_Frame, a_Next);
}

// A source read through its operand (a call, for instance) into a typed variable.
int MoveIntoVariable(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    {
        // The value ends before the next instruction's handler starts.
        const CWSSlot& destination = a_Instruction.Slot(2);
        CWSVnt value;
        a_Instruction.Slot(1).m_Operand->GetValue(value, a_Frame);
        if (value.GetType() == VT_INT && destination.m_Type == VT_INT)
            CWSWrite<int32_t>(destination, a_Frame, value.IntField());
        else if (value.GetType() == VT_DOUBLE && destination.m_Type == VT_DOUBLE)
            CWSWrite<double>(destination, a_Frame, value.DblField());
        else
            destination.m_Operand->SetValue(a_Frame, value);
    }
    CWS_GO_ON(a_Frame, a_Next);
}

// The script function that a call operand calls, when it is one (no method, no
// program function); null otherwise.
CWSFunction* ScriptFunctionCalled(const CWSSlot& a_Source)
{
    if (a_Source.m_Kind != SLOT_OPERAND || a_Source.m_Operand->GetKind() != OPND_CALL)
        return nullptr;
    CWSItem* function = static_cast<const CWSCallOperand&>(*a_Source.m_Operand).GetFunction();
    return function && function->GetKind() == ITEM_FUNCTION ? static_cast<CWSFunction*>(function) : nullptr;
}

CWSFunction& ScriptFunctionOf(const CWSInstruction& a_Call)
{
    return static_cast<CWSFunction&>(
        *static_cast<const CWSCallOperand&>(*a_Call.Slot(1).m_Operand).GetFunction());
}

// The result of a script function into the int or double variable of the call, read in
// place from the callee's register.
template <typename T>
void StoreResult(const CWSInstruction& a_Call, CWSFrame& a_Frame, const CWSVnt& a_Result)
{
    const CWSSlot& destination = a_Call.Slot(2);
    if (a_Result.GetType() != TypeCode<T>) [[unlikely]]
        destination.m_Operand->SetValue(a_Frame, a_Result);
    else if constexpr (std::is_same_v<T, double>)
        CWSStore(destination, a_Frame.m_Stack.Bytes(), a_Frame.m_Base, a_Result.DblField());
    else
        CWSStore(destination, a_Frame.m_Stack.Bytes(), a_Frame.m_Base, a_Result.IntField());
}

// A script function's result moved into an int or double variable: the callee's frame
// is built here. The handler is chosen only for a call of a script function, which the
// loaded unit never changes.
template <typename T>
[[gnu::always_inline]] inline void CallInto(const CWSInstruction& a_Call, CWSFrame& a_Frame)
{
    CWSFunction& callee = ScriptFunctionOf(a_Call);
    CWSFrame frame(a_Frame.m_Stack, a_Frame.m_Stack.GetTop(), &callee);
    if (callee.MayRunPlainly(a_Frame.m_Stack, 0, false)) [[likely]]
        callee.RunPlainly(frame, [](uint8_t*) {});
    else
        callee.RunIn(frame);
    StoreResult<T>(a_Call, a_Frame, frame.m_Register);
}

template <typename T> int CallIntoVariable(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    // The callee's frame ends before the next instruction's handler starts.
    CallInto<T>(a_Instruction, a_Frame);
    CWS_GO_ON(a_Frame, a_Next);
}

// A fast PUSH's value, as FastPush pushes it.
void PushOperand(const CWSSlot& a_Source, CWSFrame& a_Frame)
{
    CWSStack& stack = a_Frame.m_Stack;
    if (a_Source.m_Type == VT_DOUBLE)
        stack.PushDouble(a_Source.m_Kind == SLOT_CONSTANT
                             ? a_Source.m_Dbl
                             : CWSFetch<double, false>(a_Source, stack.Bytes(), a_Frame.m_Base));
    else
        stack.PushInt(a_Source.m_Kind == SLOT_CONSTANT
                          ? a_Source.m_Int
                          : CWSFetch<int32_t, false>(a_Source, stack.Bytes(), a_Frame.m_Base));
}

// The words of int variables pushed, written from a_Top up, where the stack has room.
void WriteIntVariables(const std::unique_ptr<CWSInstruction>* a_Pushes, int a_Count, uint8_t* a_Bytes,
                       int a_Base, int a_Top)
{
    for (int i = 0; i < a_Count; ++i)
    {
        const int32_t word = CWSFetch<int32_t, false>(a_Pushes[i]->Slot(1), a_Bytes, a_Base);
        std::memcpy(a_Bytes + a_Top + 4 * i, &word, 4);
    }
}

// Int variables pushed: room for all of them first, then one word each.
void PushIntVariables(const std::unique_ptr<CWSInstruction>* a_Pushes, int a_Count, CWSFrame& a_Frame)
{
    CWSStack& stack = a_Frame.m_Stack;
    if (stack.GetTop() + 4 * a_Count > stack.GetSize()) [[unlikely]]
        stack.Reserve(4 * a_Count);
    WriteIntVariables(a_Pushes, a_Count, stack.Bytes(), a_Frame.m_Base, stack.GetTop());
    stack.Raise(4 * a_Count);
}

// The pushes from this one on, then the call after them; IntVariables when every push
// is of an int variable.
template <typename T, bool IntVariables>
int PushesThenCall(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    const int pushes = static_cast<const CWSMove&>(a_Instruction).GetPushesBeforeCall();
    const std::unique_ptr<CWSInstruction>* run = a_Frame.m_Code + (a_Next - 1);
    if constexpr (IntVariables)
        PushIntVariables(run, pushes, a_Frame);
    else
        for (int i = 0; i < pushes; ++i)
            PushOperand(run[i]->Slot(1), a_Frame);
    CallInto<T>(*run[pushes], a_Frame);
    CWS_GO_ON(a_Frame, a_Next + pushes);
}

// Whether the a_Pushes int words before a_Call, a script function's call, are all of
// its arguments, each an int.
bool PushesAllArguments(const CWSInstruction& a_Call, int a_Pushes)
{
    const CWSItemList& arguments = ScriptFunctionOf(a_Call).GetArguments();
    if (static_cast<int>(arguments.GetCount()) != a_Pushes)
        return false;
    for (const auto& argument : arguments)
        if (argument->GetType().m_Code != VT_INT)
            return false;
    return true;
}

// The callee of the call after a_Pushes pushes of int variables, run by a_RunCallee
// (its RunInPlace or RunPlainly) in a frame based above those words, which are written
// straight into it; then its result is stored.
template <typename T, typename RunCallee>
void CallOnIntWords(const std::unique_ptr<CWSInstruction>* a_Run, int a_Pushes, CWSFrame& a_Frame,
                    RunCallee&& a_RunCallee)
{
    const CWSInstruction& call = *a_Run[a_Pushes];
    CWSStack& stack = a_Frame.m_Stack;
    const int top = stack.GetTop();
    const int callerBase = a_Frame.m_Base;
    CWSFrame frame(stack, top + 4 * a_Pushes, &ScriptFunctionOf(call));
    a_RunCallee(frame,
                [&](uint8_t* a_Bytes) { WriteIntVariables(a_Run, a_Pushes, a_Bytes, callerBase, top); });
    StoreResult<T>(call, a_Frame, frame.m_Register);
}

// The same for a callee that may not run in place: plainly, the words written straight
// into its frame, or through the general entry. Kept out of the handler, which keeps
// fewer registers so.
template <typename T>
[[gnu::noinline]] void IntPushesThenCallAside(const std::unique_ptr<CWSInstruction>* a_Run, int a_Pushes,
                                              CWSFrame& a_Frame)
{
    CWSFunction& callee = ScriptFunctionOf(*a_Run[a_Pushes]);
    if (callee.MayRunPlainly(a_Frame.m_Stack, 4 * a_Pushes, true))
        CallOnIntWords<T>(a_Run, a_Pushes, a_Frame,
                          [&](CWSFrame& a_Callee, auto&& a_Words) { callee.RunPlainly(a_Callee, a_Words); });
    else
    {
        PushIntVariables(a_Run, a_Pushes, a_Frame);
        CallInto<T>(*a_Run[a_Pushes], a_Frame);
    }
}

// The pushes of int variables that are all of the callee's arguments, then the call
// after them: the words are written straight into the callee's frame when it may run
// in place or plainly. Count is the number of pushes when it is known, else 0.
template <typename T, int Count>
int IntPushesThenCall(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    const int pushes = Count > 0 ? Count : static_cast<const CWSMove&>(a_Instruction).GetPushesBeforeCall();
    const std::unique_ptr<CWSInstruction>* run = a_Frame.m_Code + (a_Next - 1);
    CWSFunction& callee = ScriptFunctionOf(*run[pushes]);
    // The callee's frame ends before the next instruction's handler starts.
    if (callee.MayRunInPlace(a_Frame.m_Stack, 4 * pushes)) [[likely]]
        CallOnIntWords<T>(run, pushes, a_Frame,
                          [&](CWSFrame& a_Callee, auto&& a_Words) { callee.RunInPlace(a_Callee, a_Words); });
    else
        IntPushesThenCallAside<T>(run, pushes, a_Frame);
    CWS_GO_ON(a_Frame, a_Next + pushes);
}

// destination = left + right; appended in place when the destination is the left operand.
int Concatenate(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    const CWSSlot& right = a_Instruction.Slot(1);
    const CWSSlot& left = a_Instruction.Slot(3);
    const CWSSlot& target = a_Instruction.Slot(2);
    std::string& destination = a_Frame.m_Stack.MutableTextAt(target.Address(a_Frame));
    const std::string& leftText = target.IsSame(left) ? destination : TextOf(left, a_Frame);
    const std::string& rightText = target.IsSame(right) ? destination : TextOf(right, a_Frame);
    const size_t length = leftText.size() + rightText.size();
    CWSCheckTextLength(length);
    CWSCallBudget::Charge(CWSCallBudget::TextCost(length), a_Frame.m_Function);
    if (target.IsSame(left))
        destination.append(rightText);
    else if (target.IsSame(right))
        destination.insert(0, leftText);
    else
    {
        destination.reserve(length);
        destination.assign(leftText);
        destination.append(rightText);
    }
    CWS_GO_ON(a_Frame, a_Next);
}

int Append(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    std::string& destination = a_Frame.m_Stack.MutableTextAt(a_Instruction.Slot(2).Address(a_Frame));
    const std::string& source = TextOf(a_Instruction.Slot(1), a_Frame);
    CWSCheckTextLength(destination.size() + source.size());
    CWSCallBudget::Charge(CWSCallBudget::TextCost(source.size()), a_Frame.m_Function);
    destination.append(source);
    CWS_GO_ON(a_Frame, a_Next);
}

int IntToDouble(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    CWSWrite<double>(a_Instruction.Slot(2), a_Frame,
                     double(CWSRead<int32_t>(a_Instruction.Slot(1), a_Frame)));
    CWS_GO_ON(a_Frame, a_Next);
}

int DoubleToInt(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    CWSWrite<int32_t>(a_Instruction.Slot(2), a_Frame,
                      CWSTruncateToInt(CWSRead<double>(a_Instruction.Slot(1), a_Frame)));
    CWS_GO_ON(a_Frame, a_Next);
}

int NegateInt(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    const uint32_t value = static_cast<uint32_t>(CWSRead<int32_t>(a_Instruction.Slot(1), a_Frame));
    CWSWrite<int32_t>(a_Instruction.Slot(2), a_Frame, static_cast<int32_t>(0u - value));
    CWS_GO_ON(a_Frame, a_Next);
}

int NegateDbl(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    CWSWrite<double>(a_Instruction.Slot(2), a_Frame, -CWSRead<double>(a_Instruction.Slot(1), a_Frame));
    CWS_GO_ON(a_Frame, a_Next);
}

int Not(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    CWSWrite<int32_t>(a_Instruction.Slot(2), a_Frame, CWSRead<int32_t>(a_Instruction.Slot(1), a_Frame) == 0);
    CWS_GO_ON(a_Frame, a_Next);
}

int IntToText(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next)
{
    // As "%d" writes it.
    char text[16];
    const char* end =
        std::to_chars(text, text + sizeof(text), CWSRead<int32_t>(a_Instruction.Slot(1), a_Frame)).ptr;
    std::string& destination = a_Frame.m_Stack.MutableTextAt(a_Instruction.Slot(2).Address(a_Frame));
    destination.assign(text, static_cast<size_t>(end - text));
    CWS_GO_ON(a_Frame, a_Next);
}

CWSHandler ForMove(const CWSInstruction& a_Instruction)
{
    const CWSSlot& source = a_Instruction.Slot(1);
    const CWSSlot& destination = a_Instruction.Slot(2);
    if (const CWSHandler handler = ForTypedMove<int32_t>(a_Instruction))
        return handler;
    if (const CWSHandler handler = ForTypedMove<double>(a_Instruction))
        return handler;
    if (IsText(source) && destination.IsVariable(VT_STRING))
        return &MoveText;
    if (ScriptFunctionCalled(source) != nullptr && destination.IsVariable(VT_INT))
        return &CallIntoVariable<int32_t>;
    if (ScriptFunctionCalled(source) != nullptr && destination.IsVariable(VT_DOUBLE))
        return &CallIntoVariable<double>;
    if (source.m_Kind == SLOT_OPERAND &&
        (destination.IsVariable(VT_INT) || destination.IsVariable(VT_DOUBLE)))
        return &MoveIntoVariable;
    return nullptr;
}

CWSHandler ForBinOp(const CWSInstruction& a_Instruction)
{
    const int code = static_cast<const CWSBinOp&>(a_Instruction).GetOperator();
    if (const CWSHandler handler = ForBinOp<int32_t>(code, a_Instruction, false))
        return handler;
    if (const CWSHandler handler = ForBinOp<double>(code, a_Instruction, false))
        return handler;
    if (code == BINOP_ADD && IsText(a_Instruction.Slot(3)) && IsText(a_Instruction.Slot(1)) &&
        a_Instruction.Slot(2).IsVariable(VT_STRING))
        return &Concatenate;
    return nullptr;
}

CWSHandler ForJumpCompare(const CWSJumpCompare& a_Instruction, CWSCompareRunner a_Runner)
{
    const int code = a_Instruction.GetOperator();
    if (const CWSHandler handler = ForJumpCompare<int32_t>(code, a_Instruction, a_Runner))
        return handler;
    return ForJumpCompare<double>(code, a_Instruction, a_Runner);
}

CWSHandler ForUpdate(const CWSInstruction& a_Instruction)
{
    const int code = static_cast<const CWSUpdate&>(a_Instruction).GetOperator();
    if (const CWSHandler handler = ForUpdate<int32_t>(code, a_Instruction, false))
        return handler;
    if (const CWSHandler handler = ForUpdate<double>(code, a_Instruction, false))
        return handler;
    if (code == BINOP_ADD && a_Instruction.Slot(2).IsVariable(VT_STRING) && IsText(a_Instruction.Slot(1)))
        return &Append;
    return nullptr;
}

CWSHandler ForUnOp(const CWSInstruction& a_Instruction)
{
    const CWSSlot& source = a_Instruction.Slot(1);
    const CWSSlot& destination = a_Instruction.Slot(2);
    switch (static_cast<const CWSUnOp&>(a_Instruction).GetOperator())
    {
    case UNOP_NEG:
        if (Reads(source, VT_INT) && Stores(destination, VT_INT))
            return &NegateInt;
        return Reads(source, VT_DOUBLE) && Stores(destination, VT_DOUBLE) ? &NegateDbl : nullptr;
    case UNOP_NOT:
        return Reads(source, VT_INT) && Stores(destination, VT_INT) ? &Not : nullptr;
    case UNOP_ITOD:
        return Reads(source, VT_INT) && Stores(destination, VT_DOUBLE) ? &IntToDouble : nullptr;
    case UNOP_DTOI:
        return Reads(source, VT_DOUBLE) && Stores(destination, VT_INT) ? &DoubleToInt : nullptr;
    case UNOP_ITOS:
        return Reads(source, VT_INT) && destination.IsVariable(VT_STRING) ? &IntToText : nullptr;
    default:
        return nullptr;
    }
}
} // namespace

CWSHandler CWSChooseHandler(const CWSInstruction& a_Instruction)
{
    // A conditional jump back runs through Execute, which charges the call budget.
    const bool jumpsBack = a_Instruction.GetKind() <= INSTR_JPCMP &&
                           static_cast<const CWSJump&>(a_Instruction).GetBackCost() != 0;
    switch (a_Instruction.GetKind())
    {
    case INSTR_JP:
        return static_cast<const CWSJump&>(a_Instruction).GetTarget() == PC_RETURN ? &Return : &Jump;
    case INSTR_JPIF:
        return !jumpsBack && ReadsField(a_Instruction.Slot(1), VT_INT) ? &JumpIf : nullptr;
    case INSTR_JPCMP:
        return jumpsBack ? nullptr
                         : ForJumpCompare(static_cast<const CWSJumpCompare&>(a_Instruction), COMPARE_OWN);
    case INSTR_MOV:
        return ForMove(a_Instruction);
    case INSTR_BINOP:
        return ForBinOp(a_Instruction);
    case INSTR_UNOP:
        return ForUnOp(a_Instruction);
    case INSTR_UPDATE:
        return ForUpdate(a_Instruction);
    default:
        return nullptr;
    }
}

CWSHandler CWSChooseJumpThrough(const CWSJumpCompare& a_Compare)
{
    return ForJumpCompare(a_Compare, COMPARE_THROUGH);
}

CWSHandler CWSChooseStepThrough(const CWSUpdate& a_Step, const CWSJumpCompare& a_Compare)
{
    const bool step = a_Step.GetOperator() == BINOP_ADD && a_Step.Slot(2).IsVariable(VT_INT) &&
                      IsConstant(a_Step.Slot(1)) && a_Step.Slot(1).m_Type == VT_INT;
    if (!step)
        return nullptr;
    const CWSHandler handler = ForJumpCompare(a_Compare, COMPARE_AFTER_STEP);
    if (handler == nullptr || !a_Compare.Slot(3).IsSame(a_Step.Slot(2)) ||
        !OnVariablesOrConstants(a_Compare, VT_INT))
        return handler;
    const bool rightConstant = IsConstant(a_Compare.Slot(1));
    return ForOperator(a_Compare.GetOperator(),
                       [&](auto a_Operator) -> CWSHandler
                       {
                           constexpr int code = a_Operator();
                           if constexpr (ResultType<int32_t, code>() != VT_INT)
                               return nullptr;
                           else
                               return rightConstant
                                          ? &CWSFast<int32_t, code>::template StepCounterThrough<true>
                                          : &CWSFast<int32_t, code>::template StepCounterThrough<false>;
                       });
}

CWSHandler CWSChooseReturnThrough(const CWSInstruction& a_Instruction)
{
    if (a_Instruction.GetKind() == INSTR_UPDATE)
    {
        const int code = static_cast<const CWSUpdate&>(a_Instruction).GetOperator();
        if (const CWSHandler handler = ForUpdate<int32_t>(code, a_Instruction, true))
            return handler;
        return ForUpdate<double>(code, a_Instruction, true);
    }
    if (a_Instruction.GetKind() != INSTR_BINOP)
        return nullptr;
    const int code = static_cast<const CWSBinOp&>(a_Instruction).GetOperator();
    if (const CWSHandler handler = ForBinOp<int32_t>(code, a_Instruction, true))
        return handler;
    return ForBinOp<double>(code, a_Instruction, true);
}

bool CWSIsFastPush(const CWSInstruction& a_Instruction)
{
    const CWSHandler handler = a_Instruction.GetHandler();
    return handler == &FastPush<int32_t, false> || handler == &FastPush<int32_t, true> ||
           handler == &FastPush<double, false> || handler == &FastPush<double, true>;
}

CWSHandler CWSChoosePushesThroughCall(const CWSInstruction& a_Call, int a_Pushes, bool a_IntVariables)
{
    const CWSHandler handler = a_Call.GetHandler();
    if (handler != &CallIntoVariable<int32_t> && handler != &CallIntoVariable<double>)
        return nullptr;
    const bool intResult = handler == &CallIntoVariable<int32_t>;
    if (a_IntVariables && PushesAllArguments(a_Call, a_Pushes))
    {
        if (a_Pushes == 1)
            return intResult ? &IntPushesThenCall<int32_t, 1> : &IntPushesThenCall<double, 1>;
        if (a_Pushes == 2)
            return intResult ? &IntPushesThenCall<int32_t, 2> : &IntPushesThenCall<double, 2>;
        return intResult ? &IntPushesThenCall<int32_t, 0> : &IntPushesThenCall<double, 0>;
    }
    if (a_IntVariables)
        return intResult ? &PushesThenCall<int32_t, true> : &PushesThenCall<double, true>;
    return intResult ? &PushesThenCall<int32_t, false> : &PushesThenCall<double, false>;
}

bool CWSPushesIntVariable(const CWSInstruction& a_Push)
{
    return a_Push.GetHandler() == &FastPush<int32_t, false>;
}
