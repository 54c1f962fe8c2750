// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The text query box: a modal box with a prompt, a one-line edit field and
// "OK" / "Cancel". Built for each call and destroyed before it returns.
//
// The box has a dialog border (fixed size, close box only), is centred on
// the screen, disables the program's other windows while it runs
// (TModalBlock, platform/modal.h) and is owned by no other form: on Windows
// the application window owns it (platform/appwindow.h), elsewhere it is an
// ordinary top-level window, so a main window kept above others stays above
// it. Its text is in
// the design's default font (DesignFont, platform/design.h), as the forms'
// is, at the density of the screen it opens on. The edit field holds
// Value (at most 255 characters) with its whole text selected and the
// keyboard focus, so a copy command takes it at once. OK is the default
// button (Enter), Cancel the cancel button (Esc).
//
// Returns true only when closed with OK; Value then receives the field's
// text. Cancel, Esc and the close box return false and leave Value alone.
bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value);

// The longest text the edit field of the query box accepts.
inline constexpr int InputQueryMaxLength = 255;
