// SPDX-License-Identifier: MIT
// The Windows colour dialog behind TColorDialog on Windows, and the seam
// through which a test stands in for it.
#pragma once

// Windows' headers without the parts no one here uses, whose macros would
// rename the platform's own names (winspool.h's AddForm, for one).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <commdlg.h>

#include <functional>

// What TColorDialog::Execute calls to run the Windows colour dialog:
// ChooseColorW, or the stand-in a test has put in its place (an empty
// function puts ChooseColorW back). The call gets the request as the dialog
// would: hwndOwner the form that runs it, rgbResult the start colour,
// lpCustColors the component's 16 colours, and Flags CC_RGBINIT,
// CC_ENABLEHOOK and the component's options, with the hook that centres the
// dialog on the screen in lpfnHook. It answers as the dialog does: TRUE when
// confirmed, the chosen colour then in rgbResult and the custom colours as
// the user left them; FALSE when cancelled.
using TChooseColorCall = std::function<BOOL(CHOOSECOLORW& Request)>;
void SetChooseColorCall(TChooseColorCall Call);
