#include "platform/application.h"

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
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return {};
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    return QByteArrayLiteral("xcb");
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
    FForms.push_back({Form, std::move(ClearReference)});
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
    try {
        const bool Result = QApplication::notify(Receiver, Event);
        if (Event->type() == QEvent::Close && Receiver == FMainForm && FMainForm != nullptr
            && Event->isAccepted())
            Terminate();
        return Result;
    } catch (const std::exception& Error) {
        ShowException(QString::fromLocal8Bit(Error.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
    return false;
}
