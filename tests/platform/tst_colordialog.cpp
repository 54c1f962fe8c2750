// SPDX-License-Identifier: MIT
// TColorDialog: the run of Qt's chooser, the chosen colour, the 16 custom
// colours owned by the component, and no settings file (no registry entry
// on Windows).
#include "common/chooser.h"
#include "common/modal.h"
#include "platform/bitbtn.h"
#include "platform/colordialog.h"

#include <QDirIterator>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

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

// Runs Dialog with the user's actions InChooser; what Execute returned.
bool ExecuteWith(TColorDialog* Dialog, const std::function<void(QWidget*)>& InChooser)
{
    bool Confirmed = false;
    testing::RunModal([&] { Confirmed = Dialog->Execute(); }, ColourChooser, InChooser);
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
        QTest::addColumn<QColor>("Shown");
        QTest::newRow("plain") << uint(0xC89664) << QColor(100, 150, 200);
        QTest::newRow("palette-relative") << uint(0x027FCCF2) << QColor(242, 204, 127);
        QTest::newRow("system") << uint(clBtnFace)
                                << QApplication::palette().color(QPalette::Active, QPalette::Button);
    }
    void StartsOnItsColour()
    {
        QFETCH(uint, Color);
        QFETCH(QColor, Shown);
        ChooserForm Form;
        Form.Dialog->SetColor(Color);
        QColor Start;
        bool Native = true;
        const bool Confirmed = ExecuteWith(Form.Dialog, [&](QWidget* Chooser) {
            Start = AsChooser(Chooser)->currentColor();
            Native = !AsChooser(Chooser)->testOption(QColorDialog::DontUseNativeDialog);
            CancelChooser(Chooser);
        });
        QVERIFY(!Confirmed);
        QCOMPARE(Start.rgb(), Shown.rgb());
        QVERIFY(!Native);
        QCOMPARE(Form.Dialog->Color(), Color);
    }

    void ConfirmGivesThePlainChosenColour()
    {
        ChooserForm Form;
        Form.Dialog->SetColor(0x027FCCF2);
        const bool Confirmed = ExecuteWith(Form.Dialog, [&](QWidget* Chooser) {
            AsChooser(Chooser)->setCurrentColor(QColor(100, 150, 200));
            ConfirmChooser(Chooser);
        });
        QVERIFY(Confirmed);
        QCOMPARE(Form.Dialog->Color(), TColor(0xC89664));
    }

    void CancelChangesNothing()
    {
        ChooserForm Form;
        Form.Dialog->SetColor(0x027FCCF2);
        const bool Confirmed = ExecuteWith(Form.Dialog, [&](QWidget* Chooser) {
            AsChooser(Chooser)->setCurrentColor(QColor(100, 150, 200));
            CancelChooser(Chooser);
        });
        QVERIFY(!Confirmed);
        QCOMPARE(Form.Dialog->Color(), TColor(0x027FCCF2));
    }

    void ModalOverItsFormAndCentredOnTheScreen()
    {
        ChooserForm Form;
        Form.show();
        QVERIFY(testing::WaitActive(&Form));
        QWidget* Owner = nullptr;
        Qt::WindowModality Modality = Qt::NonModal;
        QPoint Centre;
        testing::RunModal([&] { QTest::keyClick(Form.Button, Qt::Key_Space); }, ColourChooser,
            [&](QWidget* Chooser) {
                Owner = Chooser->parentWidget();
                Modality = Chooser->windowModality();
                Centre = Chooser->geometry().center();
                CancelChooser(Chooser);
            });
        QCOMPARE(Owner, &Form);
        QCOMPARE(Modality, Qt::ApplicationModal);
        const QPoint ScreenCentre = Form.screen()->availableGeometry().center();
        QVERIFY2((Centre - ScreenCentre).manhattanLength() <= 4,
            qPrintable(QString("%1,%2").arg(Centre.x()).arg(Centre.y())));
        Form.close();
    }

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
        testing::RunModal([&] { QTest::keyClick(Form.Button, Qt::Key_Space); }, ColourChooser,
            [&](QWidget* Chooser) {
                if (Confirm)
                    ConfirmChooser(Chooser);
                else
                    CancelChooser(Chooser);
            });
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
        QList<QRgb> Offered;
        const bool Kept = ExecuteWith(Form.Dialog, [&](QWidget* Chooser) {
            for (int I = 0; I < 16; ++I)
                Offered << QColorDialog::customColor(I).rgb();
            AddCustomColor(Chooser, QColor(10, 20, 30));
            ConfirmChooser(Chooser);
        });
        QVERIFY(Kept);
        QCOMPARE(Offered, QList<QRgb>(16, qRgb(255, 255, 255)));
        QCOMPARE(Form.Dialog->CustomColor(0), TColor(0x1E140A));

        // Qt's store changed behind the component's back: the run still
        // offers the component's colours. Added and cancelled: not kept, and
        // Qt's store is put back.
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        QRgb OfferedFirst = 0;
        QRgb AfterAdding = 0;
        const bool Dropped = ExecuteWith(Form.Dialog, [&](QWidget* Chooser) {
            OfferedFirst = QColorDialog::customColor(0).rgb();
            AddCustomColor(Chooser, QColor(40, 50, 60));
            AfterAdding = QColorDialog::customColor(0).rgb();
            CancelChooser(Chooser);
        });
        QVERIFY(!Dropped);
        QCOMPARE(OfferedFirst, qRgb(10, 20, 30));
        QCOMPARE(AfterAdding, qRgb(40, 50, 60));
        QCOMPARE(Form.Dialog->CustomColor(0), TColor(0x1E140A));
        QCOMPARE(QColorDialog::customColor(0).rgb(), qRgb(1, 2, 3));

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
            const bool Confirmed = ExecuteWith(Form.Dialog, [&](QWidget* Chooser) {
                AddCustomColor(Chooser, QColor(70, 80, 90));
                ConfirmChooser(Chooser);
            });
            QVERIFY(Confirmed);
            const bool Cancelled = !ExecuteWith(Form.Dialog, [&](QWidget* Chooser) {
                AddCustomColor(Chooser, QColor(90, 80, 70));
                CancelChooser(Chooser);
            });
            QVERIFY(Cancelled);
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
