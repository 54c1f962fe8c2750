// SPDX-License-Identifier: MIT
// The dialog's geometry at the density the test is started for
// (TINTBOX_TEST_DENSITY, in device pixels per inch): at 120 exactly the
// design, at any other density every place and size scaled by it over 120,
// the screen place not scaled. The density comes either from the logical
// density alone (QT_FONT_DPI, high-DPI scaling off) or from a logical 96
// and a device-pixel ratio (QT_SCALE_FACTOR 1.25, Windows' 125 %); sizes
// are then checked in device pixels to within a pixel. The scripts' layout
// table is checked against both forms at each of these densities.
#include "common/forms.h"
#include "common/modal.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <QFile>
#include <QtTest>

namespace {

int Density()
{
    return qEnvironmentVariableIntValue("TINTBOX_TEST_DENSITY");
}

int LogicalDpi()
{
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

qreal Ratio()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// The design value in the forms' own (device-independent) pixels, rounded
// to nearest.
int S(int Design)
{
    return qRound(Design * LogicalDpi() / 120.0);
}

// Whether Logical, in device-independent pixels, is Device in device
// pixels: exactly at a ratio of 1, else to within the pixel that the
// rounding of each may cost.
bool IsInDevicePixels(int Logical, int Device)
{
    const int Slack = Ratio() == 1.0 ? 0 : 1;
    return qAbs(qRound(Logical * Ratio()) - Device) <= Slack;
}

bool PlacedAt(QPoint Logical, QPoint Device)
{
    return IsInDevicePixels(Logical.x(), Device.x()) && IsInDevicePixels(Logical.y(), Device.y());
}

} // namespace

class TestGetColorGeometry : public QObject {
    Q_OBJECT

    testing::ProgramForms FForms;

private slots:
    void initTestCase()
    {
        QVERIFY2(Density() > 0, "start the test with TINTBOX_TEST_DENSITY set");
        QCOMPARE(qRound(LogicalDpi() * Ratio()), Density());
        FForms.Create();
    }
    void cleanupTestCase() { FForms.Destroy(); }
    void cleanup() { testing::VerifyNoLeakedWindows(); }

    void ClientAreaFontAndScreenPlace()
    {
        QCOMPARE(GetColorForm->PixelsPerInch(), LogicalDpi());
        QCOMPARE(GetColorForm->centralWidget()->size(), QSize(S(448), S(381)));
        QCOMPARE(GetColorForm->size(), QSize(S(448), S(381)));
        QCOMPARE(GetColorForm->font().pixelSize(), S(13));
        QCOMPARE(GetColorForm->BitBtn2->font().pixelSize(), S(13));
        QVERIFY2(PlacedAt(GetColorForm->pos(), QPoint(185, 117)),
            qPrintable(QString("at %1,%2").arg(GetColorForm->pos().x()).arg(GetColorForm->pos().y())));
        if (Density() == 120) {
            QVERIFY(IsInDevicePixels(GetColorForm->centralWidget()->width(), 448));
            QVERIFY(IsInDevicePixels(GetColorForm->centralWidget()->height(), 381));
        }
    }

    void ControlsSitAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QRect>("Design");
        QTest::newRow("Panel1") << "Panel1" << QRect(0, 336, 448, 45);
        QTest::newRow("BitBtn2") << "BitBtn2" << QRect(252, 8, 89, 29);
        QTest::newRow("BitBtn1") << "BitBtn1" << QRect(348, 8, 89, 29);
        QTest::newRow("BitBtn3") << "BitBtn3" << QRect(8, 8, 117, 29);
        QTest::newRow("Panel2") << "Panel2" << QRect(0, 0, 153, 336);
        QTest::newRow("Bevel1") << "Bevel1" << QRect(4, 184, 145, 9);
        QTest::newRow("tRed") << "tRed" << QRect(8, 32, 45, 150);
        QTest::newRow("tGreen") << "tGreen" << QRect(56, 32, 45, 150);
        QTest::newRow("tBlue") << "tBlue" << QRect(104, 32, 45, 150);
        QTest::newRow("Panel3") << "Panel3" << QRect(12, 8, 33, 25);
        QTest::newRow("Panel4") << "Panel4" << QRect(60, 8, 33, 25);
        QTest::newRow("Panel5") << "Panel5" << QRect(108, 8, 33, 25);
        QTest::newRow("ColorPanel") << "ColorPanel" << QRect(153, 0, 295, 336);
        const int Columns[] = { 8, 44, 80, 116 };
        const int Rows[] = { 192, 228, 264, 300 };
        for (int I = 0; I < 16; ++I) {
            const QString Name = QString("Panel%1").arg(6 + I);
            QTest::newRow(qPrintable(Name)) << Name << QRect(Columns[I % 4], Rows[I / 4], 29, 29);
        }
    }
    void ControlsSitAtTheirPlaces()
    {
        QFETCH(QString, Name);
        QFETCH(QRect, Design);
        auto* Control = GetColorForm->findChild<QWidget*>(Name);
        QVERIFY(Control);
        QCOMPARE(
            Control->geometry(), QRect(S(Design.x()), S(Design.y()), S(Design.width()), S(Design.height())));
    }

    // The table that the scripts click by (tintbox_form_layout's, made at
    // this density) gives the density, the screen place and client area of
    // both forms and the place and size of each of their named controls, in
    // device pixels where the forms have them, and nothing else.
    void ScriptsLayoutTableMatchesTheForms()
    {
        QFile Table(QStringLiteral(TINTBOX_FORM_LAYOUT));
        QVERIFY2(Table.open(QIODevice::ReadOnly | QIODevice::Text), TINTBOX_FORM_LAYOUT);
        const QList<TForm*> Forms { GetColorForm, Form1 };
        const auto FormNamed = [&Forms](const QString& Name) -> TForm* {
            for (TForm* Form : Forms)
                if (Form->objectName() == Name)
                    return Form;
            return nullptr;
        };
        int TableDensity = 0;
        QSet<QString> Listed;
        while (!Table.atEnd()) {
            const QString Line = QString::fromUtf8(Table.readLine()).simplified();
            const QStringList Field = Line.split(QLatin1Char(' '));
            if (Field.size() == 2 && Field[0] == QLatin1String("density")) {
                TableDensity = Field[1].toInt();
                continue;
            }
            const bool IsForm = Field.size() == 6 && Field[0] == QLatin1String("form");
            const bool IsControl = Field.size() == 7 && Field[0] == QLatin1String("control");
            QVERIFY2(IsForm || IsControl, qPrintable("not a line of the table: " + Line));
            TForm* Form = FormNamed(Field[1]);
            QVERIFY2(Form, qPrintable(Line));
            // A form's line: the window's screen place and its client size.
            QRect Logical(Form->pos(), Form->centralWidget()->size());
            QRect Device(Field[4].toInt(), Field[5].toInt(), Field[2].toInt(), Field[3].toInt());
            if (IsControl) {
                auto* Control = Form->findChild<QWidget*>(Field[2]);
                QVERIFY2(Control, qPrintable(Line));
                Logical = QRect(Control->mapTo(Form->centralWidget(), QPoint(0, 0)), Control->size());
                Device = QRect(Field[3].toInt(), Field[4].toInt(), Field[5].toInt(), Field[6].toInt());
            }
            QVERIFY2(PlacedAt(Logical.topLeft(), Device.topLeft())
                    && IsInDevicePixels(Logical.width(), Device.width())
                    && IsInDevicePixels(Logical.height(), Device.height()),
                qPrintable(QString("%1: the form has %2,%3 %4x%5 at a ratio of %6")
                               .arg(Line)
                               .arg(Logical.x())
                               .arg(Logical.y())
                               .arg(Logical.width())
                               .arg(Logical.height())
                               .arg(Ratio())));
            Listed << Field.mid(0, IsForm ? 2 : 3).join(QLatin1Char(' '));
        }
        QCOMPARE(TableDensity, Density());
        QSet<QString> Placed;
        for (TForm* Form : Forms) {
            Placed << "form " + Form->objectName();
            for (const QWidget* Control : Form->centralWidget()->findChildren<QWidget*>())
                if (Control->isVisibleTo(Form) && !Control->objectName().isEmpty())
                    Placed << "control " + Form->objectName() + QLatin1Char(' ') + Control->objectName();
        }
        QCOMPARE(Listed, Placed);
    }

    void ShownAtItsPlaceWithThatClientArea()
    {
        QSize Client;
        QPoint Place;
        QString S = "";
        testing::RunModal([&] { GetLightColor(S, false); }, GetColorForm,
            [&](QWidget*) {
                Client = GetColorForm->centralWidget()->size();
                Place = GetColorForm->pos();
                GetColorForm->close();
            });
        QCOMPARE(Client, QSize(::S(448), ::S(381)));
        QVERIFY2(
            PlacedAt(Place, QPoint(185, 117)), qPrintable(QString("at %1,%2").arg(Place.x()).arg(Place.y())));
    }
};

TINTBOX_TEST_MAIN(TestGetColorGeometry)
#include "tst_getcolor_geometry.moc"
