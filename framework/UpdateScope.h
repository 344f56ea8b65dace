// SPDX-License-Identifier: MIT
#pragma once
// Holds an object's change notices (BeginUpdate) for the length of a scope and lets them go
// (EndUpdate) on leaving, however the scope is left, so that an error half way through a batch
// of changes cannot leave the object updating for good. Fits TStrings and TCollection.
#include "framework/ScopeExit.h"

template <class TUpdatable>
class TUpdateScope {
public:
    explicit TUpdateScope(TUpdatable& Object) : FEnd(Begin(Object)) {}
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    struct TEndUpdate {
        TUpdatable& Object;
        void operator()() const { Object.EndUpdate(); }
    };
    static TEndUpdate Begin(TUpdatable& Object)
    {
        Object.BeginUpdate();
        return {Object};
    }

    TScopeExit<TEndUpdate> FEnd;
};
