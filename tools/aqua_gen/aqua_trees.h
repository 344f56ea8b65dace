// SPDX-License-Identifier: MIT
#pragma once
// The 23 top-level skin-object trees of the Aqua theme, in stored order, with the names each
// element family looks up.
#include <memory>
#include <vector>

class TFcSkinObject;

namespace Aqua {

// Every tree, laid out at its stored size. The links name bitmaps of BitmapEntries() and are
// bound when the trees join a skin source.
std::vector<std::unique_ptr<TFcSkinObject>> BuildTrees();

// The window frames ("Form" and "ToolWindow"): aqua_trees_frame.cpp.
std::unique_ptr<TFcSkinObject> BuildFormTree(const char* Name, bool AllButtons);

}  // namespace Aqua
