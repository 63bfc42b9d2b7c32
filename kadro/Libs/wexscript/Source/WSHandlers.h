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
