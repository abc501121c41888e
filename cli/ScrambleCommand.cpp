#include "Commands.h"

#include <cstdio>

int RunScrambleCommand(const QStringList&)
{
    std::fputs("not built yet\n", stderr);
    return 1;
}
