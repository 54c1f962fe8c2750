// SPDX-License-Identifier: MIT
// TBitBtn: the kinds, the glyph (two images, transparent colour, place
// beside the caption) and the click that sets the form's result; a
// handler's exception at the platform's event boundary, on a plain
// QApplication as every control's suite runs.
#include "common/modal.h"
#include "platform/bitbtn.h"
#include "platform/events.h"
#include "platform/form.h"

#include <QAccessible>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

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

    // A kind chosen after another leaves nothing of the first.
    void KindSetsCaptionResultAndRole_data()
    {
        QTest::addColumn<int>("Before");
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Caption");
        QTest::addColumn<int>("Result");
        QTest::addColumn<bool>("Default");
        QTest::addColumn<bool>("Cancel");
        const int None = int(TBitBtn::bkCustom);
        const int Ok = int(TBitBtn::bkOK);
        const int Cancel = int(TBitBtn::bkCancel);
        QTest::newRow("bkOK") << None << Ok << "OK" << mrOk << true << false;
        QTest::newRow("bkCancel") << None << Cancel << "Cancel" << mrCancel << false << true;
        QTest::newRow("bkCustom") << None << None << "" << mrNone << false << false;
        QTest::newRow("bkCancel after bkOK") << Ok << Cancel << "Cancel" << mrCancel << false << true;
        QTest::newRow("bkOK after bkCancel") << Cancel << Ok << "OK" << mrOk << true << false;
        QTest::newRow("bkCustom after bkOK keeps it") << Ok << None << "OK" << mrOk << true << false;
    }
    void KindSetsCaptionResultAndRole()
    {
        QFETCH(int, Before);
        QFETCH(int, Kind);
        QFETCH(QString, Caption);
        QFETCH(int, Result);
        QFETCH(bool, Default);
        QFETCH(bool, Cancel);
        TBitBtn Button;
        Button.SetKind(static_cast<TBitBtn::TBitBtnKind>(Before));
        QVERIFY(Button.setProperty("Kind", QVariant::fromValue(static_cast<TBitBtn::TBitBtnKind>(Kind))));
        QCOMPARE(Button.Caption(), Caption);
        QCOMPARE(Button.ModalResult(), Result);
        QCOMPARE(Button.Default(), Default);
        QCOMPARE(Button.Cancel(), Cancel);
        QCOMPARE(Button.isDefault(), Default);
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

    // Assistive technology's press clicks a moment later (animateClick): a
    // button disabled in between (another window's modal run begun) raises
    // nothing and sets no result.
    void PressBegunBeforeTheButtonIsDisabledRaisesNothing_data()
    {
        QTest::addColumn<bool>("DisabledMeanwhile");
        QTest::addColumn<int>("Clicks");
        QTest::newRow("enabled throughout") << false << 1;
        QTest::newRow("disabled before the press ends") << true << 0;
    }
    void PressBegunBeforeTheButtonIsDisabledRaisesNothing()
    {
        QFETCH(bool, DisabledMeanwhile);
        QFETCH(int, Clicks);
        TForm Form;
        auto* Button = new TBitBtn(&Form);
        Button->SetModalResult(mrOk);
        Form.setCentralWidget(Button);
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        QSignalSpy QtClicks(Button, &QAbstractButton::clicked);
        QSignalSpy Spy(Button, &TBitBtn::OnClick);
        QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(Button);
        QVERIFY(Accessible && Accessible->actionInterface());
        Accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(Button->isDown());
        if (DisabledMeanwhile)
            Form.setEnabled(false);
        // Qt's own click comes either way.
        QTRY_COMPARE(QtClicks.count(), 1);
        QCOMPARE(Spy.count(), Clicks);
        QCOMPARE(Form.ModalResult(), Clicks ? mrOk : mrNone);
        Form.close();
    }

    // An exception that escapes OnClick stops at the boundary, and the
    // button's next click still arrives: with no handler set (no
    // application object) its text goes to the warnings, with one set the
    // handler alone is given it.
    void HandlersExceptionGoesToTheBoundarysHandler_data()
    {
        QTest::addColumn<bool>("HandlerSet");
        QTest::newRow("none set: the warnings") << false;
        QTest::newRow("one set: the handler") << true;
    }
    void HandlersExceptionGoesToTheBoundarysHandler()
    {
        QFETCH(bool, HandlerSet);
        const QStringList Texts { QStringLiteral("Out of range"), QStringLiteral("Unknown error") };
        QStringList Shown;
        const auto Unset = qScopeGuard([] { SetEventErrorHandler(nullptr); });
        if (HandlerSet)
            SetEventErrorHandler([&](const QString& Message) { Shown << Message; });
        else
            for (const QString& Text : Texts)
                QTest::ignoreMessage(QtWarningMsg, qPrintable("Exception in an event handler: " + Text));
        TBitBtn Button;
        int Clicks = 0;
        connect(&Button, &TBitBtn::OnClick, &Button, [&] {
            if (++Clicks == 1)
                throw std::runtime_error("Out of range");
            throw 42;
        });
        Button.click();
        Button.click();
        QCOMPARE(Clicks, 2);
        QCOMPARE(Shown, HandlerSet ? Texts : QStringList());
    }
};

QTEST_MAIN(TestBitBtn)
#include "tst_bitbtn.moc"
