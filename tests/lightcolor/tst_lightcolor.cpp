// SPDX-License-Identifier: MIT
// The light colour model against its own published figures: the scale of a
// 20-step track, the preview colours and texts of known track settings, the
// positions of known colours, other track lengths, and what the model does
// with input outside its domain.
#include "lightcolor/lightcolor.h"

#include <QtTest>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>

using namespace lightcolor;

// Checks the light colour functions against fixed figures, mostly on tracks of 20 steps, where
// position 0 is full intensity and position 20 is none. Slots whose names end in _data fill a
// table, and Qt Test then runs the slot of the same name once for each row. The figures cover both
// directions: position to intensity text and byte, and byte or colour back to position. Both
// directions truncate, so much of the suite pins the byte borders at which a position shifts by
// one. The clamping slot has no figures for its results: it compares calls outside the domain with
// calls inside it.
class TestLightColor : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs slots in declaration order and the locale set here is not restored, so unless
    // this slot is skipped the later ones run under that locale too. Keep it first.
    void DecimalCommaLocaleIsInEffectWhenAsked();

    void ScaleOfTwentyStepTrack_data();
    void ScaleOfTwentyStepTrack();

    void PreviewAndTextOfTracks_data();
    void PreviewAndTextOfTracks();

    void PositionsOfColor_data();
    void PositionsOfColor();

    void RoundTripTruncatesBothWays_data();
    void RoundTripTruncatesBothWays();

    void EveryTwentyStepStringIs26Characters();

    void OtherTrackLengths_data();
    void OtherTrackLengths();

    void ClampsOutsideDomain_data();
    void ClampsOutsideDomain();
};

void TestLightColor::DecimalCommaLocaleIsInEffectWhenAsked()
{
    // The second run of this suite asks for a decimal-comma locale; make sure
    // it really got one, or that run would prove nothing.
    if (qEnvironmentVariableIsEmpty("TINTBOX_EXPECT_DECIMAL_COMMA"))
        QSKIP("this run uses the environment's own locale");
    // Qt puts the C library in the environment's locale on Unix; on Windows
    // a program starts in the "C" locale until it asks for the user's (Wine
    // takes the user's from LC_ALL).
    std::setlocale(LC_ALL, "");
    // If the requested locale is not installed, setlocale fails and leaves the old one in place,
    // so the separator in effect is read back here.
    QCOMPARE(std::string(std::localeconv()->decimal_point), std::string(","));
    QCOMPARE(IntensityText(10, 20), std::string("0.500000"));
}

void TestLightColor::ScaleOfTwentyStepTrack_data()
{
    // Column names and types must match the QFETCH lines of the test slot; Qt checks this only at
    // run time.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("firstByte");
    QTest::addColumn<int>("lastByte");
    QTest::addColumn<int>("positionOfOwnByte");

    // The bytes first to last all map back to the position; back is where the row's own byte
    // lands.
    struct Row {
        int position;
        const char* text;
        int byte, first, last, back;
    };
    // Down the rows the byte ranges meet without gap or overlap from 255 to 0. Position 0 has byte
    // 255 alone, because 254 / 255 * 20 = 19.92 is cut to 19, which is position 1.
    static const Row rows[] = {
        { 0, "1.000000", 255, 255, 255, 0 },
        { 1, "0.950000", 242, 243, 254, 2 },
        { 2, "0.900000", 229, 230, 242, 3 },
        { 3, "0.850000", 216, 217, 229, 4 },
        { 4, "0.800000", 204, 204, 216, 4 },
        { 5, "0.750000", 191, 192, 203, 6 },
        { 6, "0.700000", 178, 179, 191, 7 },
        { 7, "0.650000", 165, 166, 178, 8 },
        { 8, "0.600000", 153, 153, 165, 8 },
        { 9, "0.550000", 140, 141, 152, 10 },
        { 10, "0.500000", 127, 128, 140, 11 },
        { 11, "0.450000", 114, 115, 127, 12 },
        { 12, "0.400000", 102, 102, 114, 12 },
        { 13, "0.350000", 89, 90, 101, 14 },
        { 14, "0.300000", 76, 77, 89, 15 },
        { 15, "0.250000", 63, 64, 76, 16 },
        { 16, "0.200000", 51, 51, 63, 16 },
        { 17, "0.150000", 38, 39, 50, 18 },
        { 18, "0.100000", 25, 26, 38, 19 },
        { 19, "0.050000", 12, 13, 25, 20 },
        { 20, "0.000000", 0, 0, 12, 20 },
    };
    for (const Row& r : rows)
        QTest::addRow("position %d", r.position)
            << r.position << QString::fromLatin1(r.text) << r.byte << r.first << r.last << r.back;
}

void TestLightColor::ScaleOfTwentyStepTrack()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(int, byte);
    QFETCH(int, firstByte);
    QFETCH(int, lastByte);
    QFETCH(int, positionOfOwnByte);

    QCOMPARE(QString::fromStdString(IntensityText(position, 20)), text);
    QCOMPARE(ChannelByte(position, 20), byte);
    // For position 1, 0.95 * 255 = 242.25 is cut to 242. On the way back 242 / 255 * 20 = 18.98 is
    // cut to 18, so the result is 20 - 18 = 2.
    QCOMPARE(ByteToPosition(byte, 20), positionOfOwnByte);
    // Exactly the bytes of the range give this position: the neighbours
    // outside it give another one.
    for (int b = firstByte; b <= lastByte; ++b)
        QCOMPARE(ByteToPosition(b, 20), position);
    // At the ends there is no neighbour to test: byte -1 counts as 0 and would give position 20
    // again.
    if (firstByte > 0)
        QVERIFY(ByteToPosition(firstByte - 1, 20) != position);
    // Likewise byte 256 counts as 255 and would give position 0 again.
    if (lastByte < 255)
        QVERIFY(ByteToPosition(lastByte + 1, 20) != position);
}

void TestLightColor::PreviewAndTextOfTracks_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // The values streamed into this column need the u suffix, since Qt Test wants the exact column
    // type.
    QTest::addColumn<uint>("preview");
    QTest::addColumn<QString>("text");

    QTest::newRow("all full") << 0 << 0 << 0 << 0x02FFFFFFu << "1.000000 1.000000 1.000000";
    QTest::newRow("all none") << 20 << 20 << 20 << 0x02000000u << "0.000000 0.000000 0.000000";
    QTest::newRow("half red truncates 127.5") << 10 << 0 << 20 << 0x0200FF7Fu << "0.500000 1.000000 0.000000";
    // Red is the low byte: position 5 gives 191 (BF), 15 gives 63 (3F) and 19 gives 12 (0C), hence
    // 0C3FBF below the top byte.
    QTest::newRow("mixed") << 5 << 15 << 19 << 0x020C3FBFu << "0.750000 0.250000 0.050000";
    QTest::newRow("channels in order") << 1 << 4 << 10 << 0x027FCCF2u << "0.950000 0.800000 0.500000";
}

void TestLightColor::PreviewAndTextOfTracks()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(uint, preview);
    QFETCH(QString, text);

    const Track r { red, 20 }, g { green, 20 }, b { blue, 20 };
    QCOMPARE(GetColorValue(r, g, b), TColor { preview });
    QCOMPARE(QString::fromStdString(QuakeColorString(r, g, b)), text);
}

void TestLightColor::PositionsOfColor_data()
{
    QTest::addColumn<uint>("color");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");

    QTest::newRow("pure red") << 0x000000FFu << 0 << 20 << 20;
    // 128 / 255 * 20 = 10.04 is cut to 10, position 10; in the next row 127 gives 9.96, cut to 9,
    // position 11.
    QTest::newRow("0x808080") << 0x00808080u << 10 << 10 << 10;
    QTest::newRow("0x7F7F7F") << 0x007F7F7Fu << 11 << 11 << 11;
    QTest::newRow("white") << 0x00FFFFFFu << 0 << 0 << 0;
    // Values from GetColorValue carry this top byte, and the round trip test passes them back
    // unchanged.
    QTest::newRow("top byte ignored") << 0x02FFFFFFu << 0 << 0 << 0;
    // Only the low byte counts for red: 15 / 255 * 20 = 1.18 is cut to 1, so position 19.
    QTest::newRow("system colour not resolved") << 0x8000000Fu << 19 << 20 << 20;
    QTest::newRow("channels in order") << 0x00C89664u << 13 << 9 << 5;
    // Byte 12 gives 0.94, cut to 0, and byte 13 gives 1.02, cut to 1: the border between positions
    // 20 and 19.
    QTest::newRow("byte borders") << 0x000D0C00u << 20 << 20 << 19;
    QTest::newRow("byte borders high") << 0x00FEFF00u << 20 << 0 << 1;
}

void TestLightColor::PositionsOfColor()
{
    QFETCH(uint, color);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);

    // The parentheses keep the macro from splitting its argument at the commas inside the braces.
    QCOMPARE(ColorToPositions(color, 20, 20, 20), (Positions { red, green, blue }));
}

void TestLightColor::RoundTripTruncatesBothWays_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("back");

    // Only where 255 * intensity is whole does a position come back itself.
    for (int p = 0; p <= 20; ++p)
        QTest::addRow("position %d", p) << p << (p % 4 == 0 ? p : p + 1);
}

void TestLightColor::RoundTripTruncatesBothWays()
{
    QFETCH(int, position);
    QFETCH(int, back);

    const TColor c = GetColorValue({ position, 20 }, { position, 20 }, { position, 20 });
    QCOMPARE(ColorToPositions(c, 20, 20, 20), (Positions { back, back, back }));
}

void TestLightColor::EveryTwentyStepStringIs26Characters()
{
    for (int r = 0; r <= 20; ++r)
        for (int g = 0; g <= 20; ++g)
            for (int b = 0; b <= 20; ++b) {
                const std::string s = QuakeColorString({ r, 20 }, { g, 20 }, { b, 20 });
                const std::string expected
                    = IntensityText(r, 20) + ' ' + IntensityText(g, 20) + ' ' + IntensityText(b, 20);
                // Three texts of 8 characters and two spaces make 26. A failure returns here,
                // before the string is indexed below.
                QCOMPARE(s.size(), std::size_t { 26 });
                QCOMPARE(s, expected);
                // Each text and its space take 9 characters, so the fields start at 0, 9 and 18.
                for (std::size_t field : { 0u, 9u, 18u }) {
                    QVERIFY(s[field] == '0' || s[field] == '1');
                    QCOMPARE(s[field + 1], '.');
                }
            }
}

void TestLightColor::OtherTrackLengths_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("byte");

    QTest::newRow("max 1 full") << 0 << 1 << "1.000000" << 255;
    QTest::newRow("max 1 none") << 1 << 1 << "0.000000" << 0;
    // 0.0078125 exactly: the seventh decimal is a 5, and a half rounds up.
    QTest::newRow("rounds half up") << 127 << 128 << "0.007813" << 1;
    // 27/29 narrowed to single precision is 0.931034505..., not 0.931034482...
    QTest::newRow("narrows to single first") << 2 << 29 << "0.931035" << 237;
    // 0.699999988079... in single precision: the cut carries through the nines.
    QTest::newRow("carries") << 3 << 10 << "0.700000" << 178;
    // A third of 255 is exactly 85, so a product even slightly too small would be cut to 84.
    QTest::newRow("third") << 2 << 3 << "0.333333" << 85;
    QTest::newRow("longest track full") << 0 << INT_MAX << "1.000000" << 255;
    QTest::newRow("longest track one step") << INT_MAX - 1 << INT_MAX << "0.000000" << 0;
}

void TestLightColor::OtherTrackLengths()
{
    QFETCH(int, position);
    QFETCH(int, max);
    QFETCH(QString, text);
    QFETCH(int, byte);

    QCOMPARE(QString::fromStdString(IntensityText(position, max)), text);
    QCOMPARE(ChannelByte(position, max), byte);
}

void TestLightColor::ClampsOutsideDomain_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("asPosition");
    QTest::addColumn<int>("asMax");

    QTest::newRow("position below 0") << -1 << 20 << 0 << 20;
    // Clamping has to come before the subtraction: 20 - INT_MIN does not fit in an int.
    QTest::newRow("position INT_MIN") << INT_MIN << 20 << 0 << 20;
    QTest::newRow("position above max") << 21 << 20 << 20 << 20;
    QTest::newRow("position INT_MAX") << INT_MAX << 20 << 20 << 20;
    QTest::newRow("max 0") << 0 << 0 << 0 << 1;
    // Max is raised to 1 before the position is limited to it; in the other order position 1 would
    // become 0.
    QTest::newRow("max 0 position 1") << 1 << 0 << 1 << 1;
    QTest::newRow("max negative") << 5 << -7 << 1 << 1;
    QTest::newRow("both INT_MIN") << INT_MIN << INT_MIN << 0 << 1;
}

void TestLightColor::ClampsOutsideDomain()
{
    QFETCH(int, position);
    QFETCH(int, max);
    QFETCH(int, asPosition);
    QFETCH(int, asMax);

    QCOMPARE(ChannelIntensity(position, max), ChannelIntensity(asPosition, asMax));
    QCOMPARE(ChannelByte(position, max), ChannelByte(asPosition, asMax));
    QCOMPARE(IntensityText(position, max), IntensityText(asPosition, asMax));
    // Only red is outside its domain; green stays full and blue none, so a clamp that spilled into
    // them would show.
    QCOMPARE(GetColorValue({ position, max }, { 0, 20 }, { 20, 20 }),
        GetColorValue({ asPosition, asMax }, { 0, 20 }, { 20, 20 }));
    QCOMPARE(
        QuakeColorString({ position, max }, { position, max }, { position, max }).size(), std::size_t { 26 });

    // A byte outside 0..255 counts as the nearest end; a position always lies
    // within the (clamped) track.
    for (int byte : { INT_MIN, -1, 0, 128, 255, 256, INT_MAX }) {
        const int p = ByteToPosition(byte, max);
        QVERIFY2(p >= 0 && p <= asMax, qPrintable(QString("byte %1 gave %2").arg(byte).arg(p)));
        QCOMPARE(p, ByteToPosition(qBound(0, byte, 255), asMax));
    }
    // Byte 255 is full intensity, so it gives position 0 on a track of whatever length, a clamped
    // one included.
    const Positions ps = ColorToPositions(0xFFFFFFFFu, max, max, max);
    QCOMPARE(ps, (Positions { 0, 0, 0 }));
}

QTEST_GUILESS_MAIN(TestLightColor)
#include "tst_lightcolor.moc"
