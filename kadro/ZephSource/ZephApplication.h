#pragma once
// The application object: the program's singleton that carries the quit flag ending
// the main loop and counts the data problems reported during the run.

#include "WexObject.h"

#include <string>

class CZephApplication : public CWexObject
{
public:
    explicit CZephApplication(const std::string& a_Name);
    ~CZephApplication() override;

    // The application object, or null when there is none.
    static CZephApplication* FindInstance() { return m_Instance; }

    void SetQuit(bool a_Quit);
    bool GetQuit() const { return m_Quit; }

    // Logs a problem in the data (a setting out of range, a bad number) and goes on;
    // counted while the application object exists.
    static void ReportDataError(const char* a_File, int a_Line, const std::string& a_Message);
    int GetDataErrorCount() const { return m_DataErrorCount; }

    const std::string& GetName() const { return m_Name; }

private:
    static CZephApplication* m_Instance;

    std::string m_Name;
    bool m_Quit = false;
    int m_DataErrorCount = 0;
};
