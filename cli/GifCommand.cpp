#include "Commands.h"

#include <cstdio>

int RunGifCommand(const QStringList&)
{
    std::fputs("tarpen-cli gif: not built yet\n", stderr);
    return 1;
}
