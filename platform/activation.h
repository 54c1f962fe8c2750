// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The form's OnActivate as the program's windows see it: Handler runs once,
// when Form first becomes the active window (which for a main window is its
// first showing, before any command can arrive). Qt reports every
// activation, also on returning from a modal dialog or from another
// application; those later ones do not run Handler again. The watcher is a
// child of Form and goes with it (or after it has run).
void OnFirstActivate(QWidget* Form, std::function<void()> Handler);
