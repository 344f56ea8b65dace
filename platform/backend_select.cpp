#include "platform/backend.h"
#include "platform/headless_backend.h"

// The x11 backend joins here once it exists: it is tried first and gives way to headless when
// no display opens.
std::unique_ptr<TBackend> CreateDefaultBackend()
{
    return std::make_unique<THeadlessBackend>();
}
