/*
 * Turns SIGINT and SIGTERM into a signal number held in a lock-free atomic, since a handler may
 * only touch such state. Work polls it through stopIfInterrupted(), which throws Interrupted, and
 * the exit status is derived from the same value; catchInterrupts() must run before any of this
 * sees a signal.
 */
#include "app/Interrupts.h"

#include <atomic>
#include <csignal>

namespace korvane::cli
{

namespace
{
    std::atomic<int> receivedSignal { 0 };
    static_assert (std::atomic<int>::is_always_lock_free, "set from a signal handler");

    extern "C" void onInterrupt (int signal)
    {
        int none = 0;
        // Exchanging only from 0 keeps the first signal, so a second one never changes the exit
        // code.
        receivedSignal.compare_exchange_strong (none, signal);
    }
}

void catchInterrupts()
{
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset (&action.sa_mask);
    // SA_RESTART resumes system calls the signal interrupted instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : { SIGINT, SIGTERM })
        sigaction (signal, &action, nullptr);
}

int interruptingSignal()
{
    return receivedSignal.load();
}

int interruptedExitCode()
{
    return 128 + interruptingSignal();
}

void stopIfInterrupted()
{
    if (interruptingSignal() != 0)
        throw Interrupted();
}

} // namespace korvane::cli
