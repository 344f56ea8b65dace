// SPDX-License-Identifier: MIT
#include "updater/download_format.h"

#include <new>

// calloc gives the whole capacity zeroed; a null result is turned into std::bad_alloc.
download_format::download_format() : Data(static_cast<std::uint8_t*>(std::calloc(DownloadCapacity, 1)))
{
    if (!Data) throw std::bad_alloc();
}
