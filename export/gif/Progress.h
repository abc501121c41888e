#pragma once

// Progress reports of a long operation, and the way a receiver stops it.

#include <functional>
#include <stdexcept>
#include <string>

enum class TProgressStage
{
    Starting,
    Running,
    Ending,
};

// Receives the stage, a whole percentage and, at the end of a failed
// operation, the error's message. It may stop the operation by throwing
// EAbort.
using TProgressSink = std::function<void(TProgressStage stage, int percent, const std::string& message)>;

// A deliberate stop. The application's error handler shows nothing for it.
class EAbort : public std::runtime_error
{
public:
    EAbort()
        : std::runtime_error("Operation aborted")
    {
    }
};
