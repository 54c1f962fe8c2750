// SPDX-License-Identifier: MIT
#pragma once

#include <QAction>
#include <QMenuBar>

// A menu item is Qt's action: its text is the caption ("&" marks the access
// key), `checkable` lets it show a check mark, `triggered` is its click.
// Within a TMainMenu three rules of the menu model hold:
// - the item's click handler is named by its OnClick property (a dynamic
//   property: `<property name="OnClick" stdset="0"><cstring>...` in a form
//   definition): a slot of the menu's form taking the item as Sender,
//   `Name(QObject*)`, or else one without arguments, `Name()`. The menu
//   raises it through the platform's exception boundary (platform/events.h),
//   which a handler connected to `triggered` directly would bypass;
// - the check mark belongs to the program: choosing an item does not toggle
//   it; the item's click handler sets it (setChecked) and reads it
//   (isChecked) as it needs. A mark that the handler changed is reported to
//   assistive technology: the item's checked state changes, and a screen
//   reader is told the item's name and "checked" or "not checked"
//   (Announce, platform/announcements.h), since the menu has closed and the
//   focus left the item by then;
// - an item captioned "-" becomes a separator: a line only, its caption
//   cleared;
// - while the menu is disabled (with its form, while another window of the
//   program runs modally: TModalBlock, platform/modal.h), choosing an item
//   by any route (QAction::trigger from code, a queued call, assistive
//   technology) raises nothing and leaves its mark as it was.
// A menu (File1 in a form definition) is a QMenu; its item in the bar is
// its menuAction().
using TMenuItem = QAction;

// The main menu of a form: a menu bar that applies the rules above to every
// item of its menus, at any depth, whether added before or after the menu
// joined the bar. Use it in a form definition as a QMenuBar promoted to
// TMainMenu. The menu restores the check mark before it raises the
// handler, and before any other slot connected to `triggered` after the
// item was added (as uic connects them) runs.
class TMainMenu : public QMenuBar {
    Q_OBJECT

public:
    explicit TMainMenu(QWidget* Parent = nullptr);

protected:
    void actionEvent(QActionEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void AdoptItem(QAction* Item);
    void WatchMenu(QMenu* Menu);
    void ItemTriggered(bool Checked);
    void ReportMark(QAction* Item);
    void RaiseClick(QAction* Item);
};
