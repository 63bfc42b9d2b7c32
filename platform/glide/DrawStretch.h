#pragma once
// A stretch of the default threads' drawing, from its first primitive to the next
// finish, with about the pixels it draws. It is drawn on the calling thread until it
// lasts kAloneTime, then on its workers (with none, on the calling thread throughout):
// waking workers for a stretch shorter than a wake-up or two gains nothing. Only a
// stretch that lasted is timed, whichever way it drew: a shorter one draws alone
// either way, and timed on one side only it would make that side look cheaper.

#include <chrono>
#include <optional>

namespace glide
{

class DrawStretch
{
public:
    static constexpr std::chrono::microseconds kAloneTime{50};

    struct Timing
    {
        bool m_Threaded = false;
        double m_Seconds = 0.0;
        double m_Work = 0.0;
    };

    // A stretch that hands what follows to a_Workers workers once it lasts, polling
    // before they sleep with a_Polling.
    explicit DrawStretch(int a_Workers = 0, bool a_Polling = false)
        : m_Workers(a_Workers), m_Polling(a_Polling)
    {
    }

    // A primitive of a_Work comes; true when the workers draw from it on (once).
    bool Add(double a_Work);
    // The stretch ends now: its timing, if it lasted.
    std::optional<Timing> End() const;

    int Workers() const { return m_Workers; }
    bool Polling() const { return m_Polling; }

private:
    std::chrono::steady_clock::time_point m_Start;
    double m_Work = 0.0;
    bool m_Open = false;
    bool m_Lasted = false; // A primitive came kAloneTime or more after the first.
    int m_Workers = 0;
    bool m_Polling = false;
};

} // namespace glide
