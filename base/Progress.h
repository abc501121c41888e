// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Progress reports of a long operation, and the way a receiver stops it.

#include <functional>
#include <stdexcept>
#include <string>

enum class ProgressStage {
    Starting,
    Running,
    Ending,
};

// Receives the stage, a whole percentage and, at the end of a failed
// operation, the error's message. It may stop the operation by throwing
// Aborted.
using ProgressSink = std::function<void(ProgressStage stage, int percent, const std::string& message)>;

// A deliberate stop. The application's error handler shows nothing for it.
class Aborted : public std::runtime_error
{
public:
    Aborted()
        : std::runtime_error("Operation aborted")
    { }
};
