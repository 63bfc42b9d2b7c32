/*
 * Runs an action and turns a thrown EngineError or sqlite::Error into a recorded error and its
 * failure result; exceptions of other types pass through.
 */
#pragma once
// Guard's body: included by DaoErrors.h.

#include "sqlite/SqlError.h"

namespace dao
{
template <class Action> HRESULT Guard(Errors& a_Errors, Action&& a_Action, Writing a_Writing)
{
    try
    {
        a_Action();
        return S_OK;
    }
    catch (const EngineError& error)
    {
        return a_Errors.Record(error.Number(), error.what());
    }
    catch (const sqlite::Error& error)
    {
        return a_Errors.Record(EngineNumber(error.Code(), a_Writing), error.what());
    }
}
} // namespace dao
