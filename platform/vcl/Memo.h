#pragma once
// The memo: a windowed control showing lines of text in a sunken white box. This one
// is read-only: the program sets its lines, the user reads them.

#include "vcl/CustomControl.h"

#include <string>
#include <vector>

namespace vcl
{
class TMemo : public TCustomControl
{
public:
    explicit TMemo(TComponent* a_Owner);

    bool ReadOnly() const { return true; }
    const std::vector<std::string>& Lines() const { return m_Lines; }
    // Appends a line; "\n" inside it starts further lines.
    void AddLine(const std::string& a_Line);
    void Clear();
    // The lines joined by CR LF, each one ended by it.
    std::string Text() const;

protected:
    // The window colour inside a sunken frame, then the lines from the top.
    void Paint() override;

private:
    std::vector<std::string> m_Lines;
};
} // namespace vcl
