// SPDX-License-Identifier: MIT
// What the main menu tells assistive technology (the factory:
// platform/accessibility.h; where the Qt versions differ:
// platform/accessibleversions.h). The menus of a TMainMenu,
// at any depth, their items and the items of its bar take the place of Qt's
// own: an item that can be checked says so and whether it is
// (CheckableItemRole), and has the press action like every other item (a
// bar's item the show-menu action); while its menu or bar is disabled (its
// form, during another window's modal run, TModalBlock in platform/modal.h)
// an item is disabled and offers no action, as Qt's own controls do.
// Otherwise they say what Qt's do: a menu is a popup menu named by its
// title; an item has the caption without its "&", the access key or
// shortcut, its place on the screen, the focus while the menu's keyboard is
// on it and its submenu as its child. Qt's menu would find among its
// children only the roles it gives itself, hence the menus' own interfaces.
#pragma once

#include <QAccessible>

// The interface of a main menu's menu or item, or null for any other object.
QAccessibleInterface* MenuInterface(QObject* Object);
