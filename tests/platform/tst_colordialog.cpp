// SPDX-License-Identifier: MIT
// TColorDialog: the run of the system's chooser (Qt's, or on Windows the
// Windows colour dialog through its seam), the chosen colour, the 16 custom
// colours owned by the component, and no settings file (no registry entry
// on Windows).
#include "common/chooser.h"
#include "common/input.h"
#include "common/modal.h"
#include "platform/bitbtn.h"
#include "platform/colordialog.h"
#include "platform/form.h"

#include <QColorDialog>
#include <QDirIterator>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

using testing::Hex;

QString ConfigFolder()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

QStringList FilesIn(const QString& Folder)
{
    QStringList Files;
    QDirIterator It(Folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (It.hasNext())
        Files << It.next();
    return Files;
}

// Whether HKEY_CURRENT_USER\Software\QtProject is there, where Qt on
// Windows keeps its settings (the colour chooser's custom colours among
// them). Elsewhere Qt's settings are files, and never there.
bool QtRegistryBranchExists()
{
#ifdef Q_OS_WIN
    HKEY Key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\QtProject", 0, KEY_READ, &Key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(Key);
    return true;
#else
    return false;
#endif
}

// A form whose button runs its colour dialog, as the selection dialog's
// "Color Dialog" does.
class ChooserForm : public TForm {
public:
    ChooserForm()
    {
        auto* Client = new QWidget(this);
        Other = new TBitBtn(Client);
        Other->setGeometry(10, 10, 80, 30);
        Button = new TBitBtn(Client);
        Button->setGeometry(100, 10, 80, 30);
        Dialog = new TColorDialog(Client);
        setCentralWidget(Client);
        ApplyDesign(QSize(200, 60), QPoint(10, 10));
        connect(Button, &TBitBtn::OnClick, this, [this] { Confirmed = Dialog->Execute(); });
    }
    TBitBtn* Other;
    TBitBtn* Button;
    TColorDialog* Dialog;
    bool Confirmed = false;
};

// Runs Dialog with the user's actions Session in the chooser; what Execute
// returned.
bool ExecuteWith(TColorDialog* Dialog, testing::ChooserSession Session)
{
    bool Confirmed = false;
    testing::RunChooser([&] { Confirmed = Dialog->Execute(); }, std::move(Session));
    return Confirmed;
}

} // namespace

class TestColorDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!ConfigFolder().isEmpty());
        QVERIFY(FilesIn(ConfigFolder()).isEmpty());
        // On Windows the test needs a registry without Qt's branch, as in
        // the Wine prefix of the build.
        QVERIFY(!QtRegistryBranchExists());
    }
    void cleanup() { testing::VerifyNoLeakedWindows(); }

    void ComponentIsNeverShown()
    {
        ChooserForm Form;
        Form.show();
        Form.Dialog->show();
        QVERIFY(!Form.Dialog->isVisible());
        QCOMPARE(Form.Dialog->focusPolicy(), Qt::NoFocus);
        Form.close();
    }

    void StartsOnItsColour_data()
    {
        QTest::addColumn<uint>("Color");
        QTest::addColumn<uint>("Shown");
        QTest::newRow("plain") << uint(0xC89664) << uint(0xC89664);
        QTest::newRow("palette-relative") << uint(0x027FCCF2) << uint(0x7FCCF2);
        const QColor ButtonFace = QApplication::palette().color(QPalette::Active, QPalette::Button);
        QTest::newRow("system") << uint(clBtnFace) << uint(FromQColor(ButtonFace));
    }
    void StartsOnItsColour()
    {
        QFETCH(uint, Color);
        QFETCH(uint, Shown);
        ChooserForm Form;
        Form.Dialog->SetColor(Color);
        TColor Start = 0;
        QVERIFY(!ExecuteWith(Form.Dialog, [&](testing::ChooserRun& Chooser) {
            Start = Chooser.Current();
            Chooser.Cancel();
        }));
        QCOMPARE(Hex(Start), Hex(Shown));
        QCOMPARE(Form.Dialog->Color(), Color);
    }

    void ConfirmGivesThePlainChosenColour()
    {
        ChooserForm Form;
        Form.Dialog->SetColor(0x027FCCF2);
        QVERIFY(ExecuteWith(Form.Dialog, [&](testing::ChooserRun& Chooser) {
            Chooser.Pick(0xC89664);
            Chooser.Confirm();
        }));
        QCOMPARE(Form.Dialog->Color(), TColor(0xC89664));
    }

    void CancelChangesNothing()
    {
        ChooserForm Form;
        Form.Dialog->SetColor(0x027FCCF2);
        QVERIFY(!ExecuteWith(Form.Dialog, [&](testing::ChooserRun& Chooser) {
            Chooser.Pick(0xC89664);
            Chooser.Cancel();
        }));
        QCOMPARE(Form.Dialog->Color(), TColor(0x027FCCF2));
    }

#ifdef Q_OS_WIN
    // The Windows colour dialog, owned by the form (which it disables while
    // it runs), opening fully on the start colour with any colour, and the
    // hook that centres it on the screen. The options map one to one onto
    // the dialog's flags (cdShowHelp has no help to show).
    void AsksTheWindowsDialogOwnedByItsForm_data()
    {
        QTest::addColumn<int>("Options");
        QTest::addColumn<uint>("Flags");
        const uint Always = CC_RGBINIT | CC_ENABLEHOOK;
        QTest::newRow("the design's") << int(TColorDialog::cdFullOpen | TColorDialog::cdAnyColor)
                                      << uint(Always | CC_FULLOPEN | CC_ANYCOLOR);
        QTest::newRow("none") << 0 << Always;
        const auto Others
            = TColorDialog::cdPreventFullOpen | TColorDialog::cdSolidColor | TColorDialog::cdShowHelp;
        QTest::newRow("the others") << int(Others) << uint(Always | CC_PREVENTFULLOPEN | CC_SOLIDCOLOR);
    }
    void AsksTheWindowsDialogOwnedByItsForm()
    {
        QFETCH(int, Options);
        QFETCH(uint, Flags);
        ChooserForm Form;
        Form.Dialog->SetOptions(TColorDialog::TColorDialogOptions(Options));
        Form.show();
        QVERIFY(testing::WaitActive(&Form));
        CHOOSECOLORW Asked {};
        testing::RunChooser([&] { QTest::keyClick(Form.Button, Qt::Key_Space); },
            [&](testing::ChooserRun& Chooser) {
                Asked = Chooser.Request;
                Chooser.Cancel();
            });
        QCOMPARE(Asked.lStructSize, DWORD(sizeof(CHOOSECOLORW)));
        QCOMPARE(Asked.hwndOwner, reinterpret_cast<HWND>(Form.winId()));
        QCOMPARE(uint(Asked.Flags), Flags);
        QVERIFY(Asked.lpfnHook != nullptr);
        QVERIFY(Asked.lpCustColors != nullptr);
        Form.close();
    }
#else
    // Qt's own chooser, never a desktop's, application-modal over the form
    // and centred on the screen.
    void ModalOverItsFormAndCentredOnTheScreen()
    {
        ChooserForm Form;
        Form.show();
        QVERIFY(testing::WaitActive(&Form));
        QWidget* Owner = nullptr;
        Qt::WindowModality Modality = Qt::NonModal;
        QPoint Centre;
        bool Native = true;
        testing::RunChooser([&] { QTest::keyClick(Form.Button, Qt::Key_Space); },
            [&](testing::ChooserRun& Chooser) {
                Owner = Chooser.Dialog->parentWidget();
                Modality = Chooser.Dialog->windowModality();
                Centre = Chooser.Dialog->geometry().center();
                Native = !Chooser.Dialog->testOption(QColorDialog::DontUseNativeDialog);
                Chooser.Cancel();
            });
        QVERIFY(!Native);
        QCOMPARE(Owner, &Form);
        QCOMPARE(Modality, Qt::ApplicationModal);
        const QPoint ScreenCentre = Form.screen()->availableGeometry().center();
        QVERIFY2((Centre - ScreenCentre).manhattanLength() <= 4,
            qPrintable(QString("%1,%2").arg(Centre.x()).arg(Centre.y())));
        Form.close();
    }
#endif

    void FormIsActiveAgainWithItsFocusWhereItWas_data()
    {
        QTest::addColumn<bool>("Confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void FormIsActiveAgainWithItsFocusWhereItWas()
    {
        QFETCH(bool, Confirm);
        ChooserForm Form;
        Form.show();
        QVERIFY(testing::WaitActive(&Form));
        Form.Button->setFocus(Qt::TabFocusReason);
        testing::RunChooser([&] { QTest::keyClick(Form.Button, Qt::Key_Space); },
            [&](testing::ChooserRun& Chooser) { Confirm ? Chooser.Confirm() : Chooser.Cancel(); });
        QCOMPARE(Form.Confirmed, Confirm);
        QVERIFY(testing::WaitActive(&Form));
        QCOMPARE(QApplication::focusWidget(), Form.Button);
        Form.close();
    }

    void CustomColoursAreTakenBackOnlyWhenConfirmed()
    {
        ChooserForm Form;
        for (int I = 0; I < TColorDialog::CustomColorCount; ++I)
            QCOMPARE(Form.Dialog->CustomColor(I), clWhite);

        // Added and confirmed: kept, and offered at the next run.
        QList<TColor> Offered;
        QVERIFY(ExecuteWith(Form.Dialog, [&](testing::ChooserRun& Chooser) {
            for (int I = 0; I < 16; ++I)
                Offered << Chooser.CustomColor(I);
            Chooser.AddCustomColor(0x1E140A);
            Chooser.Confirm();
        }));
        QCOMPARE(Offered, QList<TColor>(16, clWhite));
        QCOMPARE(Form.Dialog->CustomColor(0), TColor(0x1E140A));

#ifndef Q_OS_WIN
        // Qt's store changed behind the component's back: the run still
        // offers the component's colours, and a cancelled run puts the store
        // back as it was.
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
#endif
        // Added and cancelled: not kept.
        TColor OfferedFirst = 0;
        TColor AfterAdding = 0;
        QVERIFY(!ExecuteWith(Form.Dialog, [&](testing::ChooserRun& Chooser) {
            OfferedFirst = Chooser.CustomColor(0);
            Chooser.AddCustomColor(0x3C3228);
            AfterAdding = Chooser.CustomColor(0);
            Chooser.Cancel();
        }));
        QCOMPARE(Hex(OfferedFirst), Hex(0x1E140A));
        QCOMPARE(Hex(AfterAdding), Hex(0x3C3228));
        QCOMPARE(Form.Dialog->CustomColor(0), TColor(0x1E140A));
#ifndef Q_OS_WIN
        QCOMPARE(QColorDialog::customColor(0).rgb(), qRgb(1, 2, 3));
#endif

        // The next run offers the kept colours again.
        TColor OfferedLater = 0;
        QVERIFY(!ExecuteWith(Form.Dialog, [&](testing::ChooserRun& Chooser) {
            OfferedLater = Chooser.CustomColor(0);
            Chooser.Cancel();
        }));
        QCOMPARE(Hex(OfferedLater), Hex(0x1E140A));

        // A second component starts with all its colours unset.
        TColorDialog Another;
        QCOMPARE(Another.CustomColor(0), clWhite);
    }

    // Last: a whole session, then nothing in the configuration folder (and
    // nothing in the registry).
    void LeavesNoFileInAFreshConfigFolder()
    {
        {
            ChooserForm Form;
            QVERIFY(ExecuteWith(Form.Dialog, [&](testing::ChooserRun& Chooser) {
                Chooser.AddCustomColor(0x5A5046);
                Chooser.Confirm();
            }));
            QVERIFY(!ExecuteWith(Form.Dialog, [&](testing::ChooserRun& Chooser) {
                Chooser.AddCustomColor(0x46505A);
                Chooser.Cancel();
            }));
        }
        QCOMPARE(FilesIn(ConfigFolder()), QStringList());
        QVERIFY(!QtRegistryBranchExists());
    }
};

// The test runs in a fresh, empty configuration folder of its own, set before
// Qt starts; the folder must still be empty once Qt has shut down.
int main(int argc, char** argv)
{
    QTemporaryDir Config;
    if (!Config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
    int Result = 0;
    {
        QApplication App(argc, argv);
        TestColorDialog Test;
        Result = QTest::qExec(&Test, argc, argv);
    }
    const QStringList Left = FilesIn(Config.path());
    if (!Left.isEmpty()) {
        qCritical("files left in the configuration folder: %s", qPrintable(Left.join(", ")));
        return Result ? Result : 1;
    }
    if (QtRegistryBranchExists()) {
        qCritical("HKEY_CURRENT_USER\\Software\\QtProject left in the registry");
        return Result ? Result : 1;
    }
    return Result;
}

#include "tst_colordialog.moc"
