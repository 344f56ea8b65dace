// SPDX-License-Identifier: MIT
// The scope guards that replace catch-and-rethrow: each releases once whether its scope ends
// normally or by an exception, and an exception already on its way is the one the caller sees.
#include "framework/Classes.h"
#include "framework/ScopeExit.h"
#include "framework/SwapScope.h"
#include "framework/UpdateScope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Two separate exception types let each test tell whether the caller received the work's error or
// the release's error.
struct TWorkFailed : std::runtime_error {
    TWorkFailed() : std::runtime_error("work failed") {}
};
struct TReleaseFailed : std::runtime_error {
    TReleaseFailed() : std::runtime_error("release failed") {}
};

TEST(ScopeExit, ReleasesOnceOnNormalExitAndOnThrow)
{
    // Counts calls of the guard's callable. It must go from 0 to 1 after the block that ends
    // normally and from 1 to 2 after the throwing block, so each scope releases exactly once.
    int releases = 0;
    {
        const TScopeExit release([&] { ++releases; });
        EXPECT_EQ(releases, 0);
    }
    EXPECT_EQ(releases, 1);
    EXPECT_THROW(
        {
            const TScopeExit release([&] { ++releases; });
            throw TWorkFailed();
        },
        TWorkFailed);
    EXPECT_EQ(releases, 2);
}

TEST(ScopeExit, AFailingReleaseReachesTheCallerUnlessAnErrorIsAlreadyOnItsWay)
{
    // No exception is in flight here, so an exception thrown by the release leaves the guard's
    // destructor and reaches the caller.
    EXPECT_THROW({ const TScopeExit release([] { throw TReleaseFailed(); }); }, TReleaseFailed);
    // The scope is already unwinding from TWorkFailed. A second exception escaping a destructor
    // during unwinding would end the program, so the release's error must stay inside the guard
    // and the work's error arrives.
    EXPECT_THROW(
        {
            const TScopeExit release([] { throw TReleaseFailed(); });
            throw TWorkFailed();
        },
        TWorkFailed);
    // Begun inside a handler, the scope still ends normally: its release's error is not dropped.
    try {
        throw TWorkFailed();
    } catch (const TWorkFailed&) {
        // Running inside a catch handler is not the same as unwinding. The guard must still pass
        // the release's error on here.
        EXPECT_THROW({ const TScopeExit release([] { throw TReleaseFailed(); }); }, TReleaseFailed);
    }
}

TEST(UpdateScope, AListAnnouncesItsChangesOnceWhenTheScopeEndsHoweverItEnds)
{
    TStringList list;
    int changes = 0;
    list.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    {
        const TUpdateScope update(list);
        list.Add("a");
        list.Add("b");
        // The update scope holds back both Adds, so no change is announced yet.
        EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(changes, 1);

    // Two scopes are nested on one list. When the inner one ends, it only lowers the update level.
    // The outer end, reached while TWorkFailed unwinds, announces the single change for "c".
    EXPECT_THROW(
        {
            const TUpdateScope outer(list);
            const TUpdateScope inner(list);
            list.Add("c");
            throw TWorkFailed();
        },
        TWorkFailed);
    EXPECT_EQ(changes, 2) << "only the outer scope's end announces";
    list.Add("d");
    EXPECT_EQ(changes, 3) << "the list is no longer updating";
}

TEST(UpdateScope, AFailingChangeHandlerGivesWayToTheErrorThatEndedTheScope)
{
    TStringList list;
    // Every change notification throws here, so each scope's end fails in its release.
    list.OnChange = TNotifyEvent([](TObject*) { throw TReleaseFailed(); });
    // The scope ends normally, so the handler's TReleaseFailed reaches the caller.
    EXPECT_THROW(
        {
            const TUpdateScope update(list);
            list.Add("a");
        },
        TReleaseFailed);
    // The scope ends by TWorkFailed, so that error is the one seen and the handler's error gives
    // way.
    EXPECT_THROW(
        {
            const TUpdateScope update(list);
            list.Add("b");
            throw TWorkFailed();
        },
        TWorkFailed);

    // TUpdateScope works on a collection as well. UpdateCount rises to 1 inside the scope and is
    // back at 0 after the throw, so the end-update ran during unwinding.
    TCollection collection(TCollectionItem::StaticClass());
    EXPECT_THROW(
        {
            const TUpdateScope update(collection);
            EXPECT_EQ(collection.UpdateCount(), 1);
            throw TWorkFailed();
        },
        TWorkFailed);
    EXPECT_EQ(collection.UpdateCount(), 0);
}

TEST(SwapScope, PutsTheEarlierValueBackOnNormalExitAndOnThrow)
{
    bool busy = false;
    std::string mode = "idle";
    {
        const TSwapScope inside(busy, true);
        EXPECT_TRUE(busy);
    }
    EXPECT_FALSE(busy);
    // Restores happen in reverse order. The inner swap puts "outer" back when its block closes,
    // and the throw then makes the outer swap restore "idle" and the inside swap restore busy to
    // false.
    EXPECT_THROW(
        {
            const TSwapScope outer(mode, std::string("outer"));
            {
                const TSwapScope inner(mode, std::string("inner"));
                EXPECT_EQ(mode, "inner");
            }
            EXPECT_EQ(mode, "outer");
            const TSwapScope inside(busy, true);
            throw TWorkFailed();
        },
        TWorkFailed);
    EXPECT_EQ(mode, "idle");
    EXPECT_FALSE(busy);
}

}  // namespace
