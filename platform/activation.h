// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The form's OnActivate as the program's windows see it: Handler runs once,
// when Form first becomes the active window (for a main window, normally at
// its first showing), raised through the platform's exception boundary
// (platform/events.h). Qt reports every activation, also on returning from
// a modal dialog or from another application; those later ones do not run
// Handler again. The watcher is a child of Form and goes with it (or after
// it has run).
void OnFirstActivate(QWidget* Form, std::function<void()> Handler);
