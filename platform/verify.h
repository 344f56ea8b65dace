// SPDX-License-Identifier: MIT
#pragma once
// Checks of invariants: what only a bug in this program can break, such as a feature object the
// code itself created or an index it computed itself. A failed check stops the program at once,
// in every build, naming the file, the line and the expression, instead of going on into a null
// dereference or a read past the end that would show up far away, or not at all.
//
// Never for input: bytes from files, streams and the handset, and the arguments of a caller,
// are refused with the error their layer gives (false, null, an exception), as before.
//
//     QX5_VERIFY(index < places.size());

// Writes "file:line: QX5_VERIFY(expression) failed" to standard error and aborts.
[[noreturn]] void VerifyFailed(const char* expression, const char* file, int line);

#define QX5_VERIFY(expression) \
    (static_cast<bool>(expression) ? static_cast<void>(0) : VerifyFailed(#expression, __FILE__, __LINE__))
