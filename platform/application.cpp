// SPDX-License-Identifier: MIT
#include "platform/application.h"

#include "platform/events.h"

#include <QMessageBox>
#include <QWidget>

#include <cstring>
#include <exception>

TApplication* Application = nullptr;

TApplication::TApplication(int& Argc, char** Argv)
    : QApplication(SelectPlatform(Argc, Argv), Argv)
{
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    Application = nullptr;
}

QByteArray TApplication::PreferredPlatform()
{
#ifdef Q_OS_WIN
    // Windows has one platform (the offscreen one only by QT_QPA_PLATFORM);
    // a Wayland session's variables, seen under Wine, say nothing here.
    return {};
#else
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return {};
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    return QByteArrayLiteral("xcb");
#endif
}

int& TApplication::SelectPlatform(int& Argc, char** Argv)
{
    // A -platform argument is an explicit choice too; Qt honours it itself.
    for (int I = 1; I < Argc; ++I)
        if (std::strcmp(Argv[I], "-platform") == 0 || std::strcmp(Argv[I], "--platform") == 0)
            return Argc;
    const QByteArray Platform = PreferredPlatform();
    if (!Platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", Platform);
    return Argc;
}

void TApplication::AddForm(QWidget* Form, std::function<void()> ClearReference)
{
    FForms.push_back({ Form, std::move(ClearReference) });
    if (FMainForm == nullptr)
        FMainForm = Form;
}

void TApplication::DestroyForms()
{
    while (!FForms.empty()) {
        FormEntry Entry = std::move(FForms.back());
        FForms.pop_back();
        if (Entry.Form == FMainForm)
            FMainForm = nullptr;
        delete Entry.Form;
        Entry.ClearReference();
    }
}

int TApplication::Run()
{
    if (FMainForm == nullptr)
        return 0;
    FMainForm->show();
    const int Code = exec();
    for (const FormEntry& Entry : FForms)
        Entry.Form->hide();
    DestroyForms();
    return Code;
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
    QMessageBox Box(QMessageBox::Critical, applicationDisplayName(), Message, QMessageBox::Ok);
    Box.setObjectName(QStringLiteral("ExceptionBox"));
    Box.exec();
    FShowingException = false;
}

bool TApplication::notify(QObject* Receiver, QEvent* Event)
{
    // The handlers' exceptions stop at the platform's boundary (RaiseEvent).
    // This catch is the last resort for one from anywhere else, as Qt asks
    // of a program that cannot rule them out; by the time it arrives here
    // it has passed through Qt's event delivery, which does not clean up
    // after itself.
    std::exception_ptr Error;
    try {
        const bool Result = QApplication::notify(Receiver, Event);
        if (Event->type() == QEvent::Close && Receiver == FMainForm && FMainForm != nullptr
            && Event->isAccepted())
            Terminate();
        return Result;
    } catch (...) {
        Error = std::current_exception();
    }
    HandleException(Error);
    return false;
}

void HandleException(std::exception_ptr Error) noexcept
{
    try {
        QString Message = QStringLiteral("Unknown error");
        try {
            std::rethrow_exception(Error);
        } catch (const std::exception& Known) {
            Message = QString::fromLocal8Bit(Known.what());
        } catch (...) {
        }
        if (Application != nullptr)
            Application->ShowException(Message);
        else
            qWarning("Exception in an event handler: %s", qUtf8Printable(Message));
    } catch (...) {
        // Not even the message could be made (out of memory): the event
        // ends without it.
    }
}
