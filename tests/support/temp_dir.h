// SPDX-License-Identifier: MIT
#pragma once
// A fresh directory under $TMPDIR (or /tmp) for a test's files, removed with its contents.
#include <cstdint>
#include <span>
#include <string>

class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return Dir; }
    std::string File(const std::string& Name) const { return Dir + "/" + Name; }
    // Writes Bytes to Name (created or truncated) and answers its full path.
    std::string Write(const std::string& Name, std::span<const std::uint8_t> Bytes) const;

private:
    std::string Dir;
};

// Runs the test from inside a directory and goes back where it was when destroyed.
class TCurrentDirectory {
public:
    explicit TCurrentDirectory(const std::string& Dir);
    ~TCurrentDirectory();
    TCurrentDirectory(const TCurrentDirectory&) = delete;
    TCurrentDirectory& operator=(const TCurrentDirectory&) = delete;

private:
    std::string Previous;
};
