// SPDX-License-Identifier: MIT
#pragma once
// The zlib body of a ".theme" stream, inflated whole and strictly: the data must end with its
// checksum, and may not grow past a limit, so a cut or a bomb is refused before it is parsed.
#include <cstdint>

class TStream;
class TMemoryStream;

// Inflates from Source's position to the end of the zlib data into Out; false for damaged,
// truncated or oversized data.
bool msuxInflateBody(TStream& Source, TMemoryStream& Out, int64_t Limit);
