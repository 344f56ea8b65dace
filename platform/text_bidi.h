// SPDX-License-Identifier: MIT
#pragma once
// A reduced bidirectional reordering for one line: characters are strong left-to-right, strong
// right-to-left (Hebrew and Arabic blocks) or neutral; neutrals between two strong characters of
// the same direction take it, other neutrals the paragraph's; runs are then reversed by level
// and mirrored brackets swapped. Enough for Latin and Chinese lines drawn with right-to-left
// reading and for Hebrew or Arabic words in either paragraph direction; numbers count as
// left-to-right.
#include "platform/text_layout.h"

#include <vector>

void ReorderLine(std::vector<TLayoutChar>& chars, bool rightToLeft);
