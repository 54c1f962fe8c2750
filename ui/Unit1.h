// SPDX-License-Identifier: MIT
// The main tool window "Tintbox 1.1": one picture button that runs a colour
// selection, and the menu "&Edit" with "&Get Color" and the two options
// "Retain color setting" and "&Always on top". Its layout, captions and
// bindings are in Unit1.ui.
#pragma once

#include "platform/form.h"
#include "platform/menu.h"

#include <QMenu>

class TBitBtn;

namespace Ui {
class TForm1;
}

class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The components of the form definition, owned by the form.
    TBitBtn* GetColorBtn = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    TMenuItem* GetColor1 = nullptr;
    TMenuItem* Stayontop1 = nullptr;
    TMenuItem* Retaincolorsetting1 = nullptr;
    TMenuItem* N1 = nullptr;

public slots:
    // Get Color: runs one selection; when it is confirmed, shows the Quake
    // color string in the result box for copying.
    void GetColorBtnClick(QObject* Sender);
    // Toggles "Retain color setting"; ResetColor is the opposite of its mark.
    void Retaincolorsetting1Click(QObject* Sender);
    // Toggles "Always on top", the stacking style of this window.
    void Stayontop1Click(QObject* Sender);
    // The first activation: from then on the next selection resets.
    void FormActivate(QObject* Sender);

private:
    // The tests read ResetColor; nothing else does.
    friend class TestMainWindow;

    Ui::TForm1* FUi;
    bool ResetColor = false;
};

extern TForm1* Form1;
