/*
 * Keeps the process's one host and chooses its kind. GetHost makes it on first use from the
 * environment, and an SDL host that cannot start gives way to a headless one. The remaining
 * functions drop, replace or adjust that same host, so a reference taken from GetHost ends with
 * the next reset or replacement.
 */
#include "host/Host.h"

#include "host/HeadlessHost.h"
#include "host/SdlHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace host
{
namespace
{
std::unique_ptr<Host> MODULE_Host;
bool MODULE_PlaysHeadlessAudioOut = false;

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

bool WantsSdlHost()
{
    const char* choice = std::getenv("KADRO_HOST");
    if (choice != nullptr && std::strcmp(choice, "headless") == 0)
    {
        return false;
    }
    if (choice != nullptr && std::strcmp(choice, "sdl") == 0)
    {
        return true;
    }
    if (choice != nullptr && *choice != '\0')
    {
        std::fprintf(stderr, "KADRO_HOST: unknown host, choosing by display\n");
    }
    return HasDisplay();
}

std::unique_ptr<Host> MakeHost()
{
    if (WantsSdlHost())
    {
        std::unique_ptr<Host> sdl = SdlHost::Create();
        if (sdl)
        {
            return sdl;
        }
        std::fprintf(stderr, "SDL host unavailable, running headless\n");
    }
    auto headless = std::make_unique<HeadlessHost>();
    headless->SetAudioPlayedOut(MODULE_PlaysHeadlessAudioOut);
    return headless;
}
} // namespace

Host& GetHost()
{
    if (!MODULE_Host)
    {
        MODULE_Host = MakeHost();
    }
    return *MODULE_Host;
}

void ResetHost()
{
    MODULE_Host.reset();
}

void PlayHeadlessAudioOut()
{
    // The flag outlives the host: MakeHost passes it to a headless host made later, and the cast
    // below reaches one that exists already. With an SDL host or none the cast gives null.
    MODULE_PlaysHeadlessAudioOut = true;
    if (auto* headless = dynamic_cast<HeadlessHost*>(MODULE_Host.get()))
    {
        headless->SetAudioPlayedOut(true);
    }
}

HeadlessHost& UseFreshHeadlessHost()
{
    MODULE_Host.reset();
    auto headless = std::make_unique<HeadlessHost>();
    HeadlessHost& result = *headless;
    MODULE_Host = std::move(headless);
    return result;
}

} // namespace host
