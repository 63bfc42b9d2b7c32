#pragma once
// A small assembler for compiled scripts, in a listing format of its own: test and
// content tooling, not a compiler of the script language.
//
//   time 0                                  # compilation time (optional)
//   class Door                              # a script class
//       member int Open                     # members of the program class
//       programmethod void Lock(int code)   # a program method
//       method int OnOpen(int how)          # an event handler; gets "self" last
//           local int n
//           JPNZ done, how
//           MOV n, 1
//       done:
//           RET
//           override Door1                  # runs instead for the object Door1
//               RET
//           end
//       end
//   end
//   object Door Door1                       # a constant object
//   global int Score                        # globals; arrays as  global int A[1 TO 10]
//   external double Speed                   # program data
//   program void Print(string text)         # a program function
//   builtin double rand()                   # a built-in function
//   function int Main()                     # a script function; R0 is its result
//       PUSH "hello"
//       MOV SINK, CALL Print
//       MOV R0, 1
//       RET
//   end
//
// Instructions: RET; JP label; JPNZ/JPZ label, cond; RETNZ/RETZ cond (cond is one
// operand, or "left operator right" for the compare-jump); PUSH src; MOV dst, src;
// BINOP dst = left operator right; UNOP dst = NAME src; UPDATE dst operator src.
// Operands: numbers (with a "." or exponent: doubles), "texts", NIL (the null
// object), STACK type, SINK, R0, CALL name or CALL ::name (direct), and names of
// data items: arguments and locals first, then globals, externals and constant
// objects; Class.member for members. Calls name functions, Class.method or
// Class.method.Object for an override. Operators: + * - / >= <= > < == <> OR AND
// MOD DIV ^; unary NEG NOT ITOD ITOS DTOS DTOI STOI STOD ROUND SIN COS TAN SINH TANH
// COSH ASIN ACOS ATAN LOG10 EXP LOG STRLEN STRLWR STRUPR ASCII CHR.

#include "WSAsmTokens.h"
#include "WSObjectBuilder.h"

#include <string>
#include <vector>

// Assembles the listing into the builder; throws CWSAsmError naming the line.
void CWSAssemble(const std::string& a_Source, CWSObjectBuilder& a_Builder);
// The object file of a listing.
std::vector<uint8_t> CWSAssembleBytes(const std::string& a_Source);
