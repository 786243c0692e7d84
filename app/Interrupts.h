#pragma once

#include <stdexcept>

namespace korvane::cli
{

/** Turns SIGINT and SIGTERM into a request to stop: from then on the signals
    only set a flag that long-running work polls, so it can remove its
    temporary files and end with the conventional exit status. */
void catchInterrupts();

/** The signal that asked to stop, or 0. */
int interruptingSignal();

/** The exit status after an interrupt: 128 + the signal (130 for SIGINT, 143 for SIGTERM). */
int interruptedExitCode();

/** Thrown by work that stopped because of an interrupt. */
struct Interrupted : std::runtime_error
{
    Interrupted() : std::runtime_error ("interrupted") {}
};

/** Throws Interrupted once an interrupt has arrived. */
void stopIfInterrupted();

} // namespace korvane::cli
