// For a test's forked child: the terminal backend on a pseudo-terminal.
#pragma once
#include "platform/os/clock.h"
#include "platform/terminal/terminal.h"

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

// Makes the pseudo-terminal `slaveName` standard input and output (the
// child's controlling terminal unless `controlling` is false), TERM xterm,
// and the terminal backend take it, the mouse reported. Exits the child with
// status 3 where the backend cannot be had.
inline std::unique_ptr<TerminalBackend> takeTerminalInChild(const std::string& slaveName, Clock& clock,
                                                            bool controlling = true)
{
    const int tty = ::open(slaveName.c_str(), O_RDWR | (controlling ? 0 : O_NOCTTY));
    dup2(tty, STDIN_FILENO);
    dup2(tty, STDOUT_FILENO);
    setenv("TERM", "xterm", 1);
    std::string why;
    auto backend = TerminalBackend::open(clock, why, true);
    if (!backend) _exit(3);
    backend->start();
    return backend;
}
