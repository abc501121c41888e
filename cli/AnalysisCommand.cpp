#include "Commands.h"

#include <cstdio>

int RunAnalysisCommand(const QStringList&)
{
    std::fputs("not built yet\n", stderr);
    return 1;
}
