#pragma once
// Whether the board's drawing threads pay on this machine now. Stretches of drawing,
// from one finish of the drawing to the next, are timed for their work (about their
// pixels), drawn on the workers and on the calling thread alone; the way that took less
// a unit of work draws. Now and then a few stretches go the other way, so that its time
// follows the machine's load too: the seldomer the more that way cost when last drawn.

namespace glide
{

class ThreadPayoff
{
public:
    // A stretch of a_Work took a_Seconds, drawn on the workers or on the calling thread.
    void Add(bool a_Threaded, double a_Seconds, double a_Work);
    // Whether the next stretch draws on the workers.
    bool Threaded() const { return m_Threaded; }

private:
    // The recent stretches count the more the later: each new one keeps this much of
    // what came before.
    static constexpr double kKeep = 0.75;
    // A stretch that stalls, a thread waiting long for a core, counts as this many times
    // the usual time at most, so that one stall does not keep a way out for long.
    static constexpr double kStallLimit = 4.0;
    // Stretches the other way goes each time it is tried, after kFirstTry stretches of
    // the best way when it was never tried or just gave way, else after kTryEvery
    // times as many as it cost more than the best (at most kMaxCostRatio times):
    // trying costs about a hundredth of the time. A try times that way afresh.
    static constexpr int kTries = 4;
    static constexpr int kFirstTry = 8;
    static constexpr int kTryEvery = 256;
    static constexpr double kMaxCostRatio = 16.0;

    // The time a unit of work took that way; 0 while it was never timed.
    double Cost(bool a_Threaded) const;

    struct Time
    {
        double m_Seconds = 0.0;
        double m_Work = 0.0;
    };
    Time m_Times[2]; // On the calling thread, on the workers.
    bool m_Best = true;
    bool m_Threaded = true;
    int m_Since = 0;  // Stretches of the best way since the other was tried.
    int m_Trying = 0; // Stretches of the other way still to go.
    bool m_TrySoon = false;
};

} // namespace glide
