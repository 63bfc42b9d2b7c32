#pragma once
// The program side that the object-file fuzz target's seed listings link against:
// a function, a method, a member, an array member and two objects, all doing nothing.

class CWSLinkTable;

const CWSLinkTable& CWSSeedLinkTable();
