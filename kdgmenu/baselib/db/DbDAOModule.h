#pragma once
// The start and end of the DAO wrappers' module: COM for the program's main thread in
// the apartment model. The program starts the module before anything reaches DAO and
// ends it once the engine is gone.

// A start that COM refuses raises "DAO35: OLE (COM) initialization failed".
void StartDAOModule();
// Undoes a start that succeeded; nothing otherwise.
void EndDAOModule();
