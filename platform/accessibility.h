// SPDX-License-Identifier: MIT
// The platform's accessibility layer, kept as Qt keeps its own (qtbase
// src/widgets/accessible): one factory of interfaces, installed once by the
// application object (TApplication; a test on a plain QApplication calls
// InstallAccessibleInterfaces in its initTestCase), and the interfaces
// grouped by kind, each reading its object through the object's public API:
//  - windows and controls (forms, dialogs, panels, tracks, and how a track
//    reads): platform/accessiblecontrols.h;
//  - the main menu's menus and items: platform/accessiblemenus.h;
//  - announcements: platform/announcements.h.
// Below the kinds, shared by them, is the one place that knows how the Qt
// versions differ in what reaches assistive technology:
// platform/accessibleversions.h. The factory is the only file that knows
// every kind; no kind includes this header.
#pragma once

// Installs the platform's factory of accessible interfaces, once; every
// later call does nothing. TApplication's constructor calls it.
void InstallAccessibleInterfaces();
