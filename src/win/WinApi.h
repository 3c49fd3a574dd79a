// The Windows API as the window's files use it: windows.h and the common controls, with the
// Unicode functions called by their own names (MessageBoxW), so that no macro of the API renames
// a name of the program (IDialogs::MessageBox).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The common controls need windows.h before them.
#include <commctrl.h>

#undef MessageBox
