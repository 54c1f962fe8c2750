// SPDX-License-Identifier: MIT
// TBitBtn: the kinds, the glyph (two images, transparent colour, place
// beside the caption) and the click that sets the form's result.
#include "common/modal.h"
#include "platform/bitbtn.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A bitmap of Count images, Width x Height each, image I filled with
// Colors[I]; the bottom-left pixel of the whole bitmap is olive.
QImage Bitmap(int Count, int Width, int Height, const QList<QColor>& Colors)
{
    QImage Image(Width * Count, Height, QImage::Format_RGB32);
    for (int I = 0; I < Count; ++I)
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                Image.setPixelColor(I * Width + X, Y, Colors[I]);
    Image.setPixelColor(0, Height - 1, QColor(128, 128, 0));
    return Image;
}

bool HasColor(const QImage& Image, bool (*Test)(QRgb))
{
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (qAlpha(Image.pixel(X, Y)) == 255 && Test(Image.pixel(X, Y)))
                return true;
    return false;
}

} // namespace

class TestBitBtn : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testing::VerifyNoLeakedWindows(); }

    void KindSetsCaptionResultAndRole_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Caption");
        QTest::addColumn<int>("Result");
        QTest::addColumn<bool>("Default");
        QTest::addColumn<bool>("Cancel");
        QTest::newRow("bkOK") << int(TBitBtn::bkOK) << "OK" << mrOk << true << false;
        QTest::newRow("bkCancel") << int(TBitBtn::bkCancel) << "Cancel" << mrCancel << false << true;
        QTest::newRow("bkCustom") << int(TBitBtn::bkCustom) << "" << mrNone << false << false;
    }
    void KindSetsCaptionResultAndRole()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Caption);
        QFETCH(int, Result);
        QFETCH(bool, Default);
        QFETCH(bool, Cancel);
        TBitBtn Button;
        QVERIFY(Button.setProperty("Kind", QVariant::fromValue(static_cast<TBitBtn::TBitBtnKind>(Kind))));
        QCOMPARE(Button.Caption(), Caption);
        QCOMPARE(Button.ModalResult(), Result);
        QCOMPARE(Button.Default(), Default);
        QCOMPARE(Button.Cancel(), Cancel);
    }

    void KindGlyphsAreACheckAndACross()
    {
        TBitBtn Ok;
        Ok.SetKind(TBitBtn::bkOK);
        const QImage Check = Ok.ShownGlyph();
        QCOMPARE(Check.size(), QSize(16, 16));
        QCOMPARE(qAlpha(Check.pixel(0, 15)), 0);
        QVERIFY(HasColor(Check, [](QRgb C) { return qGreen(C) > 100 && qRed(C) < 60 && qBlue(C) < 60; }));

        TBitBtn Cancel;
        Cancel.SetKind(TBitBtn::bkCancel);
        const QImage Cross = Cancel.ShownGlyph();
        QCOMPARE(Cross.size(), QSize(16, 16));
        QVERIFY(HasColor(Cross, [](QRgb C) { return qRed(C) > 100 && qGreen(C) < 60 && qBlue(C) < 60; }));
        Cancel.setEnabled(false);
        QVERIFY(!HasColor(
            Cancel.ShownGlyph(), [](QRgb C) { return qRed(C) > 100 && qGreen(C) < 60 && qBlue(C) < 60; }));
    }

    void SecondImageWhileDisabledBottomLeftColourTransparent()
    {
        TBitBtn Button;
        Button.SetGlyph(Bitmap(2, 16, 16, { Qt::red, Qt::blue }));
        Button.SetNumGlyphs(2);
        QImage Image = Button.ShownGlyph();
        QCOMPARE(Image.size(), QSize(16, 16));
        QCOMPARE(Image.pixel(5, 5), qRgb(255, 0, 0));
        QCOMPARE(qAlpha(Image.pixel(0, 15)), 0);
        Button.setEnabled(false);
        Image = Button.ShownGlyph();
        QCOMPARE(Image.pixel(5, 5), qRgb(0, 0, 255));
        // The transparent colour is the bitmap's bottom-left pixel's, also
        // where it appears in the second image.
        QImage Olive = Bitmap(2, 16, 16, { Qt::red, QColor(128, 128, 0) });
        Button.SetGlyph(Olive);
        QCOMPARE(qAlpha(Button.ShownGlyph().pixel(5, 5)), 0);
    }

    void OneImageMakesItsOwnDisabledLook()
    {
        TBitBtn Button;
        Button.SetGlyph(Bitmap(1, 16, 16, { Qt::red }));
        const QImage Enabled = Button.ShownGlyph();
        Button.setEnabled(false);
        const QImage Disabled = Button.ShownGlyph();
        QCOMPARE(Disabled.size(), QSize(16, 16));
        QVERIFY(Disabled.pixel(5, 5) != Enabled.pixel(5, 5));
    }

    void GlyphSitsLeftOfTheCaptionAndThePairIsCentred()
    {
        TBitBtn Button;
        Button.resize(117, 29);
        Button.SetCaption("Color Dialog");
        Button.SetGlyph(Bitmap(2, 16, 16, { Qt::red, Qt::blue }));
        Button.SetNumGlyphs(2);
        const QRect Glyph = Button.GlyphRect();
        const QRect Caption = Button.CaptionRect();
        QCOMPARE(Glyph.size(), QSize(16, 16));
        QCOMPARE(Caption.left() - (Glyph.right() + 1), 4);
        QVERIFY(qAbs(Glyph.left() - (116 - Caption.right())) <= 1);
        QVERIFY(qAbs(Glyph.top() - (28 - Glyph.bottom())) <= 1);
        // And it is drawn there.
        const QImage Image = Button.grab().toImage();
        QCOMPARE(Image.pixel(Glyph.left() + 5, Glyph.top() + 5), qRgb(255, 0, 0));
    }

    // The main window's button: no caption, a two-image glyph.
    void GlyphWithoutCaptionIsCentred()
    {
        TBitBtn Button;
        Button.resize(101, 29);
        Button.SetGlyph(Bitmap(2, 16, 16, { Qt::red, Qt::blue }));
        Button.SetNumGlyphs(2);
        const QRect Glyph = Button.GlyphRect();
        QCOMPARE(Button.CaptionRect(), QRect());
        QVERIFY(qAbs(Glyph.left() - (100 - Glyph.right())) <= 1);
        QVERIFY(qAbs(Glyph.top() - (28 - Glyph.bottom())) <= 1);
        QImage Image = Button.grab().toImage();
        QCOMPARE(Image.pixel(Glyph.center()), qRgb(255, 0, 0));
        const QRgb Transparent = Image.pixel(Glyph.left(), Glyph.bottom());
        QVERIFY(Transparent != qRgb(128, 128, 0));
        Button.setEnabled(false);
        Image = Button.grab().toImage();
        QCOMPARE(Image.pixel(Glyph.center()), qRgb(0, 0, 255));
    }

    void ClickSetsTheFormsResultThenRaisesOnClick_data()
    {
        QTest::addColumn<int>("Result");
        QTest::newRow("result 0 also") << 0;
        QTest::newRow("result 1") << 1;
        QTest::newRow("result 4") << 4;
    }
    void ClickSetsTheFormsResultThenRaisesOnClick()
    {
        QFETCH(int, Result);
        TForm Form;
        Form.SetModalResult(9);
        auto* Button = new TBitBtn(&Form);
        Form.setCentralWidget(Button);
        Button->SetModalResult(Result);
        int Seen = -1;
        QObject* Sender = nullptr;
        connect(Button, &TBitBtn::OnClick, &Form, [&](QObject* From) {
            Seen = Form.ModalResult();
            Sender = From;
        });
        Button->click();
        QCOMPARE(Seen, Result);
        QCOMPARE(Sender, Button);
    }
};

QTEST_MAIN(TestBitBtn)
#include "tst_bitbtn.moc"
