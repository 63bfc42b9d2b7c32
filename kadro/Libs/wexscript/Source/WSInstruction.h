#pragma once
// Instructions of a function's code: jumps, the compare-jump, moves and the
// operator instructions.

#include "WSOperand.h"
#include "WSSlot.h"

enum CWSInstructionKind : int
{
    INSTR_JP = 0,
    INSTR_JPIF = 1,
    INSTR_JPCMP = 2,
    INSTR_MOV = 3,
    INSTR_BINOP = 4,
    INSTR_UNOP = 5,
    INSTR_UPDATE = 6,
};

class CWSInstruction;
class CWSFrameLayout;
class CWSJumpCompare;

// How the code loop runs one instruction: given the index of the next instruction,
// it gives the index to go on with.
using CWSHandler = int (*)(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next);

class CWSInstruction
{
public:
    explicit CWSInstruction(int a_Kind) : m_Kind(a_Kind) {}
    // A copy runs through Execute until it is prepared again.
    CWSInstruction(const CWSInstruction& a_Other) : m_Kind(a_Other.m_Kind) {}
    CWSInstruction& operator=(const CWSInstruction&) = delete;
    virtual ~CWSInstruction() = default;

    // Which operands the instruction reads and stores. Operand 1 is the condition or
    // right operand of the jumps and the source of the moves, operand 2 the
    // destination of the moves, operand 3 the left operand of BINOP and the
    // compare-jump; an operand the kind does not have is null.
    virtual bool ReadsOperand1() const { return false; }
    virtual bool StoresOperand2() const { return false; }
    virtual bool ReadsOperand3() const { return false; }
    virtual CWSOperand* GetOperand1() const { return nullptr; }
    virtual CWSOperand* GetOperand2() const { return nullptr; }
    virtual CWSOperand* GetOperand3() const { return nullptr; }
    // A setter deletes the operand it replaces; the kind must have that operand.
    virtual void SetOperand3(std::unique_ptr<CWSOperand> a_Operand);
    virtual void SetOperand1(std::unique_ptr<CWSOperand> a_Operand);
    virtual void SetOperand2(std::unique_ptr<CWSOperand> a_Operand);
    virtual std::unique_ptr<CWSInstruction> Clone() const = 0;
    virtual void Execute(CWSFrame& a_Frame) const = 0;
    virtual void Dump(std::string& a_Mnemonic, std::string& a_Operands) const = 0;
    // The kind byte, then the kind's fields in reading order.
    virtual void Write(CWSWriter& a_Writer) const;
    virtual void Read(CWSLoadContext& a_Context);

    int GetKind() const { return m_Kind; }

    // Describes the operands against the function's frame and chooses the handler for
    // their types; an operand that does not fit the frame makes the file damaged (3013).
    void Prepare(const CWSFrameLayout& a_Layout);
    // Runs the return that follows as part of this instruction when its handler can:
    // a function's last result or update and its return cost one dispatch.
    void ReturnThrough();
    // Runs the instruction as the code loop does: through its handler once prepared,
    // else through Execute. Gives the index of the instruction to run next.
    int Run(CWSFrame& a_Frame, int a_Next) const { return m_Handler(*this, a_Frame, a_Next); }
    CWSHandler GetHandler() const { return m_Handler; }
    // Whether its handler reads and writes only int and double variables, constants
    // and the register: it pushes, pops and calls nothing.
    bool KeepsToVariables() const;
    // Operand 1, 2 or 3 as the handler reads it.
    const CWSSlot& Slot(int a_Operand) const { return m_Slots[a_Operand - 1]; }

protected:
    void SetHandler(CWSHandler a_Handler) { m_Handler = a_Handler; }

private:
    int m_Kind;
    CWSHandler m_Handler = &ExecuteHandler;
    CWSSlot m_Slots[3];

    static int ExecuteHandler(const CWSInstruction& a_Instruction, CWSFrame& a_Frame, int a_Next);
};

// Creates the instruction of the kind byte ahead and lets it read itself.
std::unique_ptr<CWSInstruction> CWSReadInstruction(CWSLoadContext& a_Context);

// JP: jumps to the target; PC_RETURN returns.
class CWSJump : public CWSInstruction
{
public:
    CWSJump() : CWSInstruction(INSTR_JP) {}
    explicit CWSJump(int32_t a_Target) : CWSInstruction(INSTR_JP), m_Target(a_Target) {}
    // A copy jumps on its own until its code is prepared again.
    CWSJump(const CWSJump& a_Other) : CWSInstruction(a_Other), m_Target(a_Other.m_Target) {}
    std::unique_ptr<CWSInstruction> Clone() const override { return std::make_unique<CWSJump>(*this); }
    void Execute(CWSFrame& a_Frame) const override { a_Frame.m_PC = m_Target; }
    void Dump(std::string& a_Mnemonic, std::string& a_Operands) const override;
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context) override;

    int32_t GetTarget() const { return m_Target; }
    // For a jump back, the instructions from the target to the jump: what one pass of
    // the loop it closes is charged to the call budget; 0 for a jump forward.
    int32_t GetBackCost() const { return m_BackCost; }
    // Notes the jump's own index in its code.
    void SetIndex(int a_Index)
    {
        m_BackCost = m_Target >= 0 && m_Target <= a_Index ? a_Index - m_Target + 1 : 0;
    }
    // The compare-jump at the target, which this jump runs as part of itself; null
    // when it does not.
    const CWSJumpCompare* GetThrough() const { return m_Through; }
    // Runs a_Compare, the instruction at the target, as part of the jump when the
    // compare jumps forward and has a fast handler: a loop's jump back and its test
    // cost one dispatch.
    void JumpThrough(const CWSJumpCompare& a_Compare);

protected:
    CWSJump(int a_Kind, int32_t a_Target) : CWSInstruction(a_Kind), m_Target(a_Target) {}
    // "JP<cond> <target>", or "RET <cond>" for PC_RETURN.
    std::string ConditionalMnemonic(bool a_NonZero) const;

private:
    int32_t m_Target = 0;
    int32_t m_BackCost = 0;
    const CWSJumpCompare* m_Through = nullptr;
};

// JPIF: jumps when the condition's int is non-zero (flag NZ) or zero (flag Z).
class CWSJumpIf : public CWSJump
{
public:
    CWSJumpIf() : CWSJump(INSTR_JPIF, 0) {}
    CWSJumpIf(int32_t a_Target, bool a_NonZero, std::unique_ptr<CWSOperand> a_Condition)
        : CWSJump(INSTR_JPIF, a_Target), m_NonZero(a_NonZero), m_Condition(std::move(a_Condition))
    {
    }
    bool ReadsOperand1() const override { return true; }
    CWSOperand* GetOperand1() const override { return m_Condition.Get(); }
    void SetOperand1(std::unique_ptr<CWSOperand> a_Operand) override { m_Condition = std::move(a_Operand); }
    std::unique_ptr<CWSInstruction> Clone() const override { return std::make_unique<CWSJumpIf>(*this); }
    void Execute(CWSFrame& a_Frame) const override;
    void Dump(std::string& a_Mnemonic, std::string& a_Operands) const override;
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context) override;

    bool IsNonZero() const { return m_NonZero; }
    // The target when the int answers the flag, else a_Next.
    int NextOn(int32_t a_Condition, int a_Next) const
    {
        return (a_Condition != 0) == m_NonZero ? GetTarget() : a_Next;
    }
    void JumpOn(CWSFrame& a_Frame, int32_t a_Condition) const
    {
        a_Frame.m_PC = NextOn(a_Condition, a_Frame.m_PC);
    }

protected:
    CWSJumpIf(int a_Kind, int32_t a_Target, bool a_NonZero, std::unique_ptr<CWSOperand> a_Condition)
        : CWSJump(a_Kind, a_Target), m_NonZero(a_NonZero), m_Condition(std::move(a_Condition))
    {
    }

private:
    bool m_NonZero = true;
    CWSOperandSlot m_Condition;
};

// JPCMP: compares left with right by a binary operator and jumps as JPIF does.
class CWSJumpCompare final : public CWSJumpIf
{
public:
    CWSJumpCompare() : CWSJumpIf(INSTR_JPCMP, 0, true, nullptr) {}
    CWSJumpCompare(int32_t a_Target, bool a_NonZero, std::unique_ptr<CWSOperand> a_Left, int a_Operator,
                   std::unique_ptr<CWSOperand> a_Right)
        : CWSJumpIf(INSTR_JPCMP, a_Target, a_NonZero, std::move(a_Right)), m_Left(std::move(a_Left)),
          m_Operator(a_Operator)
    {
    }
    bool ReadsOperand3() const override { return true; }
    CWSOperand* GetOperand3() const override { return m_Left.Get(); }
    void SetOperand3(std::unique_ptr<CWSOperand> a_Operand) override { m_Left = std::move(a_Operand); }
    std::unique_ptr<CWSInstruction> Clone() const override { return std::make_unique<CWSJumpCompare>(*this); }
    void Execute(CWSFrame& a_Frame) const override;
    void Dump(std::string& a_Mnemonic, std::string& a_Operands) const override;
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context) override;

    int GetOperator() const { return m_Operator; }

private:
    CWSOperandSlot m_Left;
    int m_Operator = 0;
};

// MOV: copies the source to the destination; to a stack operand it is a push.
class CWSMove : public CWSInstruction
{
public:
    CWSMove() : CWSInstruction(INSTR_MOV) {}
    CWSMove(std::unique_ptr<CWSOperand> a_Destination, std::unique_ptr<CWSOperand> a_Source)
        : CWSInstruction(INSTR_MOV), m_Source(std::move(a_Source)), m_Destination(std::move(a_Destination))
    {
    }
    bool ReadsOperand1() const override { return true; }
    bool StoresOperand2() const override { return true; }
    CWSOperand* GetOperand1() const override { return m_Source.Get(); }
    CWSOperand* GetOperand2() const override { return m_Destination.Get(); }
    void SetOperand1(std::unique_ptr<CWSOperand> a_Operand) override { m_Source = std::move(a_Operand); }
    void SetOperand2(std::unique_ptr<CWSOperand> a_Operand) override { m_Destination = std::move(a_Operand); }
    std::unique_ptr<CWSInstruction> Clone() const override { return std::make_unique<CWSMove>(*this); }
    void Execute(CWSFrame& a_Frame) const override;
    void Dump(std::string& a_Mnemonic, std::string& a_Operands) const override;
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context) override;

    // Runs this PUSH, the a_Pushes - 1 PUSHes after it and the call after those through
    // a_Handler: a call's arguments and the call cost one dispatch.
    void PushThroughCall(int a_Pushes, CWSHandler a_Handler)
    {
        m_PushesBeforeCall = a_Pushes;
        SetHandler(a_Handler);
    }
    int GetPushesBeforeCall() const { return m_PushesBeforeCall; }

protected:
    CWSMove(int a_Kind, std::unique_ptr<CWSOperand> a_Destination, std::unique_ptr<CWSOperand> a_Source)
        : CWSInstruction(a_Kind), m_Source(std::move(a_Source)), m_Destination(std::move(a_Destination))
    {
    }

private:
    CWSOperandSlot m_Source;
    CWSOperandSlot m_Destination;
    int m_PushesBeforeCall = 0;
};

// The move-based instructions with an operator byte after their operands.
class CWSOperatorMove : public CWSMove
{
public:
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context) override;

    int GetOperator() const { return m_Operator; }

protected:
    CWSOperatorMove(int a_Kind, std::unique_ptr<CWSOperand> a_Destination,
                    std::unique_ptr<CWSOperand> a_Source, int a_Operator)
        : CWSMove(a_Kind, std::move(a_Destination), std::move(a_Source)), m_Operator(a_Operator)
    {
    }

private:
    int m_Operator;
};

// BINOP: destination = left <operator> right; the source is the right operand.
class CWSBinOp final : public CWSOperatorMove
{
public:
    CWSBinOp() : CWSOperatorMove(INSTR_BINOP, nullptr, nullptr, 0) {}
    CWSBinOp(std::unique_ptr<CWSOperand> a_Destination, std::unique_ptr<CWSOperand> a_Left, int a_Operator,
             std::unique_ptr<CWSOperand> a_Right)
        : CWSOperatorMove(INSTR_BINOP, std::move(a_Destination), std::move(a_Right), a_Operator),
          m_Left(std::move(a_Left))
    {
    }
    bool ReadsOperand3() const override { return true; }
    CWSOperand* GetOperand3() const override { return m_Left.Get(); }
    void SetOperand3(std::unique_ptr<CWSOperand> a_Operand) override { m_Left = std::move(a_Operand); }
    std::unique_ptr<CWSInstruction> Clone() const override { return std::make_unique<CWSBinOp>(*this); }
    void Execute(CWSFrame& a_Frame) const override;
    void Dump(std::string& a_Mnemonic, std::string& a_Operands) const override;
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context) override;

private:
    CWSOperandSlot m_Left;
};

// UNOP: destination = <unary operator> source.
class CWSUnOp final : public CWSOperatorMove
{
public:
    CWSUnOp() : CWSOperatorMove(INSTR_UNOP, nullptr, nullptr, 0) {}
    CWSUnOp(std::unique_ptr<CWSOperand> a_Destination, int a_Operator, std::unique_ptr<CWSOperand> a_Source)
        : CWSOperatorMove(INSTR_UNOP, std::move(a_Destination), std::move(a_Source), a_Operator)
    {
    }
    std::unique_ptr<CWSInstruction> Clone() const override { return std::make_unique<CWSUnOp>(*this); }
    void Execute(CWSFrame& a_Frame) const override;
    void Dump(std::string& a_Mnemonic, std::string& a_Operands) const override;
    void Read(CWSLoadContext& a_Context) override;
};

// UPDATE: destination <operator>= source; the destination is read, not only stored.
class CWSUpdate final : public CWSOperatorMove
{
public:
    CWSUpdate() : CWSOperatorMove(INSTR_UPDATE, nullptr, nullptr, 0) {}
    CWSUpdate(std::unique_ptr<CWSOperand> a_Destination, int a_Operator, std::unique_ptr<CWSOperand> a_Source)
        : CWSOperatorMove(INSTR_UPDATE, std::move(a_Destination), std::move(a_Source), a_Operator)
    {
    }
    // A copy steps on its own until its code is prepared again.
    CWSUpdate(const CWSUpdate& a_Other) : CWSOperatorMove(a_Other) {}
    bool StoresOperand2() const override { return false; }
    std::unique_ptr<CWSInstruction> Clone() const override { return std::make_unique<CWSUpdate>(*this); }
    void Execute(CWSFrame& a_Frame) const override;
    void Dump(std::string& a_Mnemonic, std::string& a_Operands) const override;
    void Read(CWSLoadContext& a_Context) override;

    // Runs a_Jump, the instruction after this one, as part of this one when both have
    // fast handlers: a loop's counter step, jump back and test cost one dispatch.
    void StepThrough(const CWSJump& a_Jump);
    // Of the jump run as part of the step: the compare-jump at its target, what a pass
    // is charged, and the index after the compare; null and 0 when there is none.
    const CWSJumpCompare* GetLoopCompare() const { return m_LoopCompare; }
    int32_t GetLoopCost() const { return m_LoopCost; }
    int32_t GetLoopBody() const { return m_LoopBody; }

private:
    const CWSJumpCompare* m_LoopCompare = nullptr;
    int32_t m_LoopCost = 0;
    int32_t m_LoopBody = 0;
};
