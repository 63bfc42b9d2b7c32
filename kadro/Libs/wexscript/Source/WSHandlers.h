#pragma once
// The typed handlers of the VM: instructions whose operand types are known when the
// unit is loaded run on int32 and double values read straight from the stack's bytes,
// and strings are changed in place; everything else runs through Execute.

#include "WSInstruction.h"

// The handler for a prepared instruction's slots; null when none fits its types.
CWSHandler CWSChooseHandler(const CWSInstruction& a_Instruction);

// The handler of a jump to a_Compare that runs the compare as part of the jump; null
// when the compare has no fast handler.
CWSHandler CWSChooseJumpThrough(const CWSJumpCompare& a_Compare);

// The handler of a_Step, an int variable's UPDATE by an int constant with "+", that
// also runs the jump after it to a_Compare; null when that does not fit.
CWSHandler CWSChooseStepThrough(const CWSUpdate& a_Step, const CWSJumpCompare& a_Compare);

// The handler of a_Instruction that also runs the return after it, for a result
// computed into the register or a variable's update; null when that does not fit.
CWSHandler CWSChooseReturnThrough(const CWSInstruction& a_Instruction);

// Whether a_Instruction is a PUSH of an int or double variable or constant with its
// fast handler.
bool CWSIsFastPush(const CWSInstruction& a_Instruction);

// Whether a_Push is a fast PUSH of an int variable.
bool CWSPushesIntVariable(const CWSInstruction& a_Push);

// The handler of the first of the a_Pushes fast PUSHes before a_Call, a script
// function's result moved into a variable, that runs those pushes and the call as one;
// a_IntVariables when all of them push int variables. Null when a_Call does not fit.
CWSHandler CWSChoosePushesThroughCall(const CWSInstruction& a_Call, int a_Pushes, bool a_IntVariables);
