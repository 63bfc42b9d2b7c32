#pragma once
// The engine's Errors collection and the one place where a failing operation becomes
// a failure result: engine refusals and SQLite errors are recorded by their number.

#include "dao/DaoResult.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dao
{
struct Error
{
    int32_t Number = 0;
    std::string Description;
};

// A refusal of the engine itself, raised inside an operation and recorded by Guard.
class EngineError : public std::runtime_error
{
public:
    EngineError(int32_t a_Number, const std::string& a_Description)
        : std::runtime_error(a_Description), m_Number(a_Number)
    {
    }
    int32_t Number() const { return m_Number; }

private:
    int32_t m_Number;
};

// The errors of the last failed call; a successful call leaves them as they were.
class Errors
{
public:
    int16_t Count() const { return static_cast<int16_t>(m_Items.size()); }
    // Null past the end.
    const Error* Item(int a_Index) const;
    HRESULT Record(int32_t a_Number, const std::string& a_Description);

private:
    std::vector<Error> m_Items;
};

using ErrorsPtr = std::shared_ptr<Errors>;

// What a failing command was doing, to tell a missing parent from remaining children.
enum class Writing
{
    Adding,
    Removing,
};

// Descriptions that several calls share.
inline constexpr const char* NO_CURRENT_ROW = "There is no current row.";
inline constexpr const char* NOT_ADDING_OR_EDITING = "No row is being added or edited.";
std::string NoSuchItem(const std::string& a_Name);

// The engine number of a failed SQLite command.
int32_t EngineNumber(int a_SqliteCode, Writing a_Writing);

// Runs the action; S_OK, or the failure recorded in the errors.
template <class Action>
HRESULT Guard(Errors& a_Errors, Action&& a_Action, Writing a_Writing = Writing::Adding);
} // namespace dao

#include "dao/DaoGuard.h"
