// SPDX-License-Identifier: MIT
#include "platform/verify.h"

#include <cstdio>
#include <cstdlib>

void VerifyFailed(const char* expression, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: QX5_VERIFY(%s) failed\n", file, line, expression);
    // The flush puts the message out before abort, which need not flush streams.
    std::fflush(stderr);
    std::abort();
}
