// SPDX-License-Identifier: MIT
#pragma once
// The main window's form resource: the binary object stream of TForm1, converted at build time
// by qx5-make-form from resources/Unit1_form.txt with the stored Aqua theme put into the theme
// list's item (the complete text form is left beside it in the build tree).
#include <string_view>

std::string_view Unit1FormResource();
