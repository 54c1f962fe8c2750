// SPDX-License-Identifier: MIT
#include "platform/application.h"

#include "platform/accessibility.h"
#include "platform/appwindow.h"
#include "platform/events.h"
#include "platform/modal.h"

#include <QMessageBox>
#include <QWidget>

#include <exception>

TApplication* Application = nullptr;

TApplication::TApplication(int& Argc, char** Argv)
    : QApplication(Argc, Argv)
{
    Application = this;
    InstallAccessibleInterfaces();
    SetEventErrorHandler([this](const QString& Message) { ShowException(Message); });
    // The loop ends when the main window closes (notify), and only then:
    // Qt's own rule would end it when a dialog's close box closes the last
    // window it counts, which a Qt::Tool main window is not.
    setQuitOnLastWindowClosed(false);
    FApplicationWindow = TApplicationWindow::Make([this] {
        if (FMainForm != nullptr && FMainForm->isEnabled())
            FMainForm->close();
    });
}

TApplication::~TApplication()
{
    DestroyForms();
    FApplicationWindow.reset();
    SetEventErrorHandler(nullptr);
    Application = nullptr;
}

void TApplication::AddForm(QWidget* Form)
{
    FForms.emplace_back(Form);
    if (FMainForm == nullptr)
        FMainForm = Form;
}

void TApplication::DestroyForms()
{
    while (!FForms.empty()) {
        QWidget* Form = FForms.back().data();
        FForms.pop_back();
        delete Form;
    }
}

int TApplication::Run()
{
    if (FMainForm == nullptr)
        return 0;
    FMainForm->show();
    // A tool window is shown without the activation on Qt's windows
    // platform; the main window takes it as any program's first window.
    if (FMainForm->windowType() == Qt::Tool)
        ActivateForm(FMainForm);
    const int Code = exec();
    for (const QPointer<QWidget>& Form : FForms)
        if (Form)
            Form->hide();
    DestroyForms();
    return Code;
}

void TApplication::SetIcon([[maybe_unused]] const QIcon& Icon)
{
#ifndef Q_OS_WIN
    setWindowIcon(Icon);
#endif
}

void TApplication::Terminate()
{
    exit(0);
}

void TApplication::ShowException(const QString& Message)
{
    // One box at a time: an exception raised while the box itself runs is
    // not shown again in a second box.
    if (FShowingException)
        return;
    FShowingException = true;
    const TModalReturn Previous;
    {
        QMessageBox Box(QMessageBox::Critical, applicationDisplayName(), Message, QMessageBox::Ok);
        Box.setObjectName(QStringLiteral("ExceptionBox"));
        const TModalBlock Block(&Box);
        Box.exec();
    }
    Previous.Restore();
    FShowingException = false;
}

bool TApplication::notify(QObject* Receiver, QEvent* Event)
{
    // The handlers' exceptions stop at the platform's boundary
    // (platform/events.h). This catch is the last resort for one from
    // anywhere else, as Qt asks of a program that cannot rule them out.
    std::exception_ptr Error;
    try {
        const bool Result = QApplication::notify(Receiver, Event);
        if (Event->type() == QEvent::Close && FMainForm != nullptr && Receiver == FMainForm.data()
            && Event->isAccepted())
            Terminate();
        return Result;
    } catch (...) {
        Error = std::current_exception();
    }
    HandleException(Error);
    return false;
}
