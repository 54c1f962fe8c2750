// SPDX-License-Identifier: MIT
// The design's rules: its numbers at each density, the screen's density, and
// the face chosen for the forms' text.
#include "platform/design.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class TestDesign : public QObject {
    Q_OBJECT

private slots:
    // Value * density / 120, rounded to nearest with halves away from zero,
    // at Windows' densities (100 % to 200 %) and at the design's own.
    void ScalesEachValueToTheDensity_data()
    {
        QTest::addColumn<int>("Value");
        QTest::addColumn<int>("PixelsPerInch");
        QTest::addColumn<int>("Scaled");
        QTest::newRow("font at 96") << 13 << 96 << 10;
        QTest::newRow("font at 120") << 13 << 120 << 13;
        QTest::newRow("font at 144") << 13 << 144 << 16;
        QTest::newRow("font at 168") << 13 << 168 << 18;
        QTest::newRow("font at 180") << 13 << 180 << 20;
        QTest::newRow("font at 192") << 13 << 192 << 21;
        QTest::newRow("font at 240") << 13 << 240 << 26;
        QTest::newRow("button width at 96") << 101 << 96 << 81;
        QTest::newRow("button width at 144") << 101 << 144 << 121;
        QTest::newRow("zero") << 0 << 144 << 0;
        QTest::newRow("a half goes up") << 3 << 180 << 5;
        QTest::newRow("one and a half goes up") << 1 << 180 << 2;
        QTest::newRow("a negative half goes down") << -3 << 180 << -5;
        QTest::newRow("negative, below the half") << -13 << 96 << -10;
        QTest::newRow("negative, above the half") << -13 << 144 << -16;
        QTest::newRow("a product beyond 32 bits") << 20000000 << 240 << 40000000;
    }
    void ScalesEachValueToTheDensity()
    {
        QFETCH(int, Value);
        QFETCH(int, PixelsPerInch);
        QFETCH(int, Scaled);
        QCOMPARE(DesignScaled(Value, PixelsPerInch), Scaled);
    }

    // The design's font is 13 pixels at 120, scaled by the same rule.
    void FontHeightFollowsTheDensity_data()
    {
        QTest::addColumn<int>("PixelsPerInch");
        QTest::addColumn<int>("Pixels");
        QTest::newRow("96") << 96 << 10;
        QTest::newRow("120") << 120 << 13;
        QTest::newRow("144") << 144 << 16;
        QTest::newRow("180") << 180 << 20;
        QTest::newRow("192") << 192 << 21;
    }
    void FontHeightFollowsTheDensity()
    {
        QFETCH(int, PixelsPerInch);
        QFETCH(int, Pixels);
        const QFont Font = DesignFont(PixelsPerInch);
        QCOMPARE(Font.pixelSize(), Pixels);
        QCOMPARE(Font.family(), DesignFontFamily());
    }

    // The offscreen platform's screen is 96 dpi; without a screen the
    // design is taken as it is.
    void ReadsTheScreensDensity()
    {
        QCOMPARE(ScreenPixelsPerInch(QGuiApplication::primaryScreen()), 96);
        QCOMPARE(ScreenPixelsPerInch(nullptr), 120);
    }

    void ChoosesASansSerifFaceTheFontDatabaseHas_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("scalable");
        QTest::addColumn<QString>("systemFace");
        QTest::addColumn<QString>("face");

        const QString Design = "MS Sans Serif";
        // clang-format off
        QTest::newRow("linux: fontconfig resolves the design's face")
            << "xcb" << QStringList() << "DejaVu Sans" << Design;
        QTest::newRow("offscreen") << "offscreen" << QStringList() << "DejaVu Sans" << Design;
        QTest::newRow("a scalable design face") << "windows" << QStringList { Design, "Tahoma" } << "Tahoma"
                                                << Design;
        // Wine's "MS Sans Serif" is bitmap strikes alone, its Tahoma has
        // strikes for small sizes: neither is drawn from outlines.
        QTest::newRow("wine with its own fonts")
            << "windows" << QStringList { "C059", "DejaVu Sans", "Liberation Sans" } << "Tahoma"
            << "Liberation Sans";
        QTest::newRow("windows: the design's face is a bitmap one")
            << "windows" << QStringList { "Segoe UI", "Arial" } << "Segoe UI" << "Segoe UI";
        QTest::newRow("wine without its own fonts")
            << "windows" << QStringList { "C059", "DejaVu Sans", "Liberation Sans" } << "MS Shell Dlg"
            << "Liberation Sans";
        QTest::newRow("no sans-serif face at all")
            << "windows" << QStringList { "C059" } << "MS Shell Dlg" << "MS Shell Dlg";
        // clang-format on
    }

    void ChoosesASansSerifFaceTheFontDatabaseHas()
    {
        QFETCH(QString, platform);
        QFETCH(QStringList, scalable);
        QFETCH(QString, systemFace);
        QFETCH(QString, face);
        const auto Scalable = [&](const QString& Family) { return scalable.contains(Family); };
        QCOMPARE(ChooseDesignFace(platform, Scalable, systemFace), face);
    }
};

QTEST_MAIN(TestDesign)

#include "tst_design.moc"
