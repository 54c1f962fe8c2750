// SPDX-License-Identifier: MIT
// The main tool window "Tintbox 1.1": one picture button that runs a colour
// selection, and the menu "&Edit" with "&Get Color" and the two options
// "Retain color setting" and "&Always on top". Its layout, captions and
// bindings are in Unit1.ui.
#pragma once

#include "platform/form.h"
#include "ui_Unit1.h"

// The components of the form definition (GetColorBtn, MainMenu1, File1,
// GetColor1, Stayontop1, Retaincolorsetting1, N1) are fields inherited from
// the generated Ui::TForm1, owned by the form.
class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    // Builds the window from its definition, scaled to the screen, hidden,
    // both options unchecked, so that the next selection resets the tracks.
    explicit TForm1(QWidget* Parent = nullptr);
    // Clears Form1 when it names this window.
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

public slots:
    // Get Color: runs one selection; when it is confirmed, shows the Quake
    // color string in the result box for copying.
    void GetColorBtnClick(QObject* Sender);
    // Toggles "Retain color setting".
    void Retaincolorsetting1Click(QObject* Sender);
    // Toggles "Always on top", the stacking style of this window.
    void Stayontop1Click(QObject* Sender);

private:
    // The tests give FitStayOnTop other platforms; nothing else does.
    friend class TestMainWindow;

    // Where the window system of the platform named Platform cannot keep a
    // window above the others (KeepsWindowsOnTop, platform/display.h: Qt's
    // native Wayland plugin), "Always on top" could only toggle a mark that
    // changes nothing. There it is shown disabled, and its tool tip says
    // why and where the desktop offers the same: its own window menu.
    void FitStayOnTop(QStringView Platform);

    // Whether the next selection puts the tracks back to full intensity: the
    // opposite of the check mark of "Retain color setting". The window's
    // first activation, which would set it, comes before any command can;
    // from the construction on it is this.
    bool ResetColor() const;
};

// The main window, while it exists (the application creates it and owns
// it); null before and after.
extern TForm1* Form1;
