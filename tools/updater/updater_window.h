// SPDX-License-Identifier: MIT
#pragma once
// The updater's main window as the program starts it: the application initialised with its
// title, the form created, and the window given the program's icon (the picture of the desktop
// entry, so the task bar shows the same). qx5-updater and qx5-demo start it so, and tests start
// it the same way rather than assembling it themselves.
class TForm1;

TForm1* CreateUpdaterWindow();
