// SPDX-License-Identifier: MIT
// TColor: its three kinds, the byte order against Qt's, and the names the
// form definitions use.
#include "platform/tcolor.h"

#include <QtTest>

class TestTColor : public QObject {
    Q_OBJECT

private slots:
    void PaintsEachKindAsItsRedGreenBlue_data()
    {
        QTest::addColumn<uint>("Color");
        QTest::addColumn<QColor>("Painted");
        QPalette Palette;
        QTest::newRow("plain dark red with red in the low byte") << uint(0x0000C0) << QColor(192, 0, 0);
        QTest::newRow("plain dark blue") << uint(0xC00000) << QColor(0, 0, 192);
        QTest::newRow("plain 0xC89664") << uint(0xC89664) << QColor(100, 150, 200);
        QTest::newRow("palette-relative as its plain colour") << uint(0x020C3FBF) << QColor(191, 63, 12);
        QTest::newRow("palette-relative white") << uint(0x02FFFFFF) << QColor(255, 255, 255);
        QTest::newRow("system colour index without a role") << uint(0x80000001) << QColor(0, 0, 0);
    }
    void PaintsEachKindAsItsRedGreenBlue()
    {
        QFETCH(uint, Color);
        QFETCH(QColor, Painted);
        QCOMPARE(ToQColor(Color), Painted);
    }

    void SystemColoursFollowThePalette_data()
    {
        QTest::addColumn<uint>("Color");
        QTest::addColumn<int>("Role");
        QTest::newRow("clWindowText") << uint(clWindowText) << int(QPalette::WindowText);
        QTest::newRow("clBtnFace") << uint(clBtnFace) << int(QPalette::Button);
        QTest::newRow("clBtnShadow") << uint(clBtnShadow) << int(QPalette::Dark);
        QTest::newRow("clBtnHighlight") << uint(clBtnHighlight) << int(QPalette::Light);
        QTest::newRow("clWindow") << uint(clWindow) << int(QPalette::Base);
        QTest::newRow("clBtnText") << uint(clBtnText) << int(QPalette::ButtonText);
    }
    void SystemColoursFollowThePalette()
    {
        QFETCH(uint, Color);
        QFETCH(int, Role);
        QPalette Palette;
        Palette.setColor(QPalette::Active, static_cast<QPalette::ColorRole>(Role), QColor(1, 2, 3));
        QCOMPARE(ToQColor(Color, Palette), QColor(1, 2, 3));
        QCOMPARE(ColorToRGB(Color, Palette), TColor(0x030201));
    }

    void SystemColourValuesAreThePlatforms()
    {
        QCOMPARE(clWindowText, TColor(0x80000008));
        QCOMPARE(clBtnFace, TColor(0x8000000F));
    }

    void QColorComesBackPlainWithRedLow()
    {
        QCOMPARE(FromQColor(QColor(100, 150, 200)), TColor(0xC89664));
        QCOMPARE(FromQColor(QColor(100, 150, 200, 7)), TColor(0xC89664));
        QCOMPARE(ColorToRGB(0x027FCCF2), TColor(0x7FCCF2));
    }

    void NamesOfTheDefinitions_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<bool>("Known");
        QTest::addColumn<uint>("Color");
        QTest::newRow("clRed") << "clRed" << true << uint(0x0000FF);
        QTest::newRow("clLime") << "clLime" << true << uint(0x00FF00);
        QTest::newRow("clBlue") << "clBlue" << true << uint(0xFF0000);
        QTest::newRow("clTeal") << "clTeal" << true << uint(0x808000);
        QTest::newRow("clMaroon") << "clMaroon" << true << uint(0x000080);
        QTest::newRow("clBtnFace") << "clBtnFace" << true << uint(0x8000000F);
        QTest::newRow("hex plain") << "$0000C0" << true << uint(0x0000C0);
        QTest::newRow("hex with kind") << "$02FFFFFF" << true << uint(0x02FFFFFF);
        QTest::newRow("unknown name") << "clNone" << false << uint(0);
        QTest::newRow("dollar only") << "$" << false << uint(0);
        QTest::newRow("nine digits") << "$123456789" << false << uint(0);
        QTest::newRow("not hex") << "$12G" << false << uint(0);
    }
    void NamesOfTheDefinitions()
    {
        QFETCH(QString, Name);
        QFETCH(bool, Known);
        QFETCH(uint, Color);
        const std::optional<TColor> Parsed = ColorFromName(Name);
        QCOMPARE(Parsed.has_value(), Known);
        if (Known) {
            QCOMPARE(*Parsed, Color);
            QCOMPARE(ColorFromName(ColorName(Color)), std::optional<TColor>(Color));
        }
    }

    // The words a screen reader speaks for a colour.
    void DisplayNameSpeaksTheColour_data()
    {
        QTest::addColumn<uint>("Color");
        QTest::addColumn<QString>("Words");
        QTest::newRow("named plain") << uint(clTeal) << "Teal";
        QTest::newRow("palette-relative") << uint(0x02C0C0C0) << "Silver";
        QTest::newRow("black") << uint(0x000000) << "Black";
        QTest::newRow("red alone below full") << uint(0x0000C0) << "Dark red";
        QTest::newRow("green alone and faint") << uint(0x000100) << "Dark green";
        QTest::newRow("blue alone below full") << uint(0x020C0000) << "Dark blue";
        QTest::newRow("mixed with red first") << uint(0x027FCCF2) << "Red 242, green 204, blue 127";
    }
    // A colour without a name has no words of its own (ColorWords), and is
    // spoken by its channels.
    void DisplayNameSpeaksTheColour()
    {
        QFETCH(uint, Color);
        QFETCH(QString, Words);
        QCOMPARE(ColorDisplayName(Color), Words);
        QCOMPARE(ColorWords(Color, QPalette()), Words.contains(',') ? QString() : Words);
    }

    void DisplayNameOfASystemColourIsItsPaletteColour()
    {
        QPalette Palette;
        Palette.setColor(QPalette::Active, QPalette::Button, QColor(0, 0, 128));
        QCOMPARE(ColorDisplayName(clBtnFace, Palette), QString("Navy"));
    }
};

QTEST_MAIN(TestTColor)
#include "tst_tcolor.moc"
