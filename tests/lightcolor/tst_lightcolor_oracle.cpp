// SPDX-License-Identifier: MIT
// The light colour model against an independent oracle: every step redone
// in GNU MPFR at precision 64 (extended) and 24 (single), with its own
// rounding, and the digit cut redone in integer arithmetic. On x86-64 the
// native 80-bit long double is a second oracle that checks the first.
//
// The sweep is exhaustive for short tracks and sampled for long ones. The
// samples are seeded: a run prints its seed, and TINTBOX_SEED=<n> repeats it.
#include "lightcolor/lightcolor.h"
#include "lightcolor/softfloat.h"

#include "oracle.h"

#include <QtTest>

#include <mpfr.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

using namespace lightcolor;
using lightcolor_oracle::Oracle;
using lightcolor_oracle::Real;

namespace {

// Exhaustive for every Max up to this, every Position and every byte.
constexpr int ExhaustiveMax = 2500;
constexpr int RandomSamples = 400000;

QString Input(int position, int max)
{
    return QStringLiteral("Position %1, Max %2").arg(position).arg(max);
}

std::uint64_t SeedOfRun()
{
    bool ok = false;
    const qulonglong fromEnv = qEnvironmentVariable("TINTBOX_SEED").toULongLong(&ok);
    const std::uint64_t seed = ok ? fromEnv : std::random_device {}();
    std::printf("seed %llu (repeat with TINTBOX_SEED=%llu)\n", static_cast<unsigned long long>(seed),
        static_cast<unsigned long long>(seed));
    return seed;
}

} // namespace

class TestLightColorOracle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { seed = SeedOfRun(); }

    void ReciprocalConstantIsNearestToOne255th();
    void MatchesOracleForEveryShortTrack();
    void MatchesOracleForSampledLongTracks();
    void RoundingCoreMatchesOracle_data();
    void RoundingCoreMatchesOracle();
    void OracleAgreesWithNativeExtended();

private:
    // Compares every operation at one reading; false with a message on the
    // first mismatch.
    bool CheckReading(int position, int max, QString* failure);
    bool CheckByte(int byte, int max, QString* failure);

    Oracle oracle;
    std::uint64_t seed = 0;
};

void TestLightColorOracle::ReciprocalConstantIsNearestToOne255th()
{
    Real nearest(64);
    mpfr_set_ui(nearest, 1, MPFR_RNDN);
    mpfr_div_ui(nearest, nearest, 255, MPFR_RNDN);
    QVERIFY(mpfr_equal_p(nearest, oracle.oneOver255) != 0);
    // and it lies above 1/255: 255 times it exceeds 1
    Real product(128);
    mpfr_mul_ui(product, oracle.oneOver255, 255, MPFR_RNDN);
    QVERIFY(mpfr_cmp_ui(product, 1) > 0);
}

bool TestLightColorOracle::CheckReading(int position, int max, QString* failure)
{
    oracle.Intensity(oracle.q, position, max);
    if (!oracle.Equals(oracle.q, ChannelIntensity(position, max))) {
        *failure = "ChannelIntensity at " + Input(position, max);
        return false;
    }
    const long byte = oracle.Byte(position, max);
    if (ChannelByte(position, max) != byte) {
        *failure = QStringLiteral("ChannelByte at %1: model %2, oracle %3")
                       .arg(Input(position, max))
                       .arg(ChannelByte(position, max))
                       .arg(byte);
        return false;
    }
    const std::string text = oracle.Text(position, max);
    if (IntensityText(position, max) != text) {
        *failure = QStringLiteral("IntensityText at %1: model %2, oracle %3")
                       .arg(Input(position, max), QString::fromStdString(IntensityText(position, max)),
                           QString::fromStdString(text));
        return false;
    }
    return true;
}

bool TestLightColorOracle::CheckByte(int byte, int max, QString* failure)
{
    const long position = oracle.Position(byte, max);
    if (ByteToPosition(byte, max) != position) {
        *failure = QStringLiteral("ByteToPosition at byte %1, Max %2: model %3, oracle %4")
                       .arg(byte)
                       .arg(max)
                       .arg(ByteToPosition(byte, max))
                       .arg(position);
        return false;
    }
    return true;
}

void TestLightColorOracle::MatchesOracleForEveryShortTrack()
{
    QString failure;
    for (int max = 1; max <= ExhaustiveMax; ++max) {
        for (int position = 0; position <= max; ++position)
            QVERIFY2(CheckReading(position, max, &failure), qPrintable(failure));
        for (int byte = 0; byte <= 255; ++byte)
            QVERIFY2(CheckByte(byte, max, &failure), qPrintable(failure));
    }
}

void TestLightColorOracle::MatchesOracleForSampledLongTracks()
{
    std::mt19937_64 random(seed);
    // Half the samples uniform over all Max, half log-uniform so that every
    // order of magnitude gets its share; positions near both ends included.
    std::uniform_int_distribution<int> anyMax(1, INT_MAX);
    std::uniform_int_distribution<int> bits(1, 31);
    std::uniform_int_distribution<int> anyByte(0, 255);
    QString failure;
    for (int i = 0; i < RandomSamples; ++i) {
        int max = anyMax(random);
        if (i % 2 == 1)
            max = std::max(1, static_cast<int>(random() >> (64 - bits(random))) & INT_MAX);
        std::uniform_int_distribution<int> anyPosition(0, max);
        int position = anyPosition(random);
        if (i % 8 == 0)
            position = std::min(max, static_cast<int>(random() % 3));
        else if (i % 8 == 1)
            position = max - std::min(max, static_cast<int>(random() % 3));
        const bool ok = CheckReading(position, max, &failure) && CheckByte(anyByte(random), max, &failure);
        QVERIFY2(ok, qPrintable(QStringLiteral("%1 (seed %2, sample %3)").arg(failure).arg(seed).arg(i)));
    }
}

void TestLightColorOracle::RoundingCoreMatchesOracle_data()
{
    QTest::addColumn<int>("width");
    for (int width : { 1, 2, 23, 24, 25, 53, 63, 64 })
        QTest::addRow("width %d", width) << width;
}

void TestLightColorOracle::RoundingCoreMatchesOracle()
{
    // Random 128-bit magnitudes of every length, with and without a sticky
    // remainder, rounded by the core and by MPFR. A sticky remainder is
    // modelled exactly as one extra low bit below the magnitude.
    QFETCH(int, width);
    std::mt19937_64 random(seed + static_cast<std::uint64_t>(width));
    Real exact(130), rounded(width), ours(64);
    for (int i = 0; i < 20000; ++i) {
        const int length = 1 + static_cast<int>(random() % 128);
        soft::U128 m { random(), random() };
        if (length <= 64) {
            m.Hi = 0;
            m.Lo = length == 64 ? m.Lo | (1ull << 63)
                                : (m.Lo & ((1ull << length) - 1)) | (1ull << (length - 1));
        } else {
            m.Hi = length == 128 ? m.Hi | (1ull << 63)
                                 : (m.Hi & ((1ull << (length - 64)) - 1)) | (1ull << (length - 65));
        }
        // Ties are the interesting case: clear the bits below the guard now and then.
        if (i % 4 == 0 && length > width + 1) {
            const int below = length - width - 1;
            if (below >= 64) {
                m.Lo = 0;
                m.Hi &= ~((1ull << (below - 64)) - 1);
            } else
                m.Lo &= ~((1ull << below) - 1);
        }
        const bool sticky = length > width && i % 3 == 0;
        const int exponent = -200 + static_cast<int>(random() % 400);

        mpfr_set_ui(exact, m.Hi, MPFR_RNDN);
        mpfr_mul_2ui(exact, exact, 64, MPFR_RNDN);
        mpfr_add_ui(exact, exact, m.Lo, MPFR_RNDN);
        mpfr_mul_2ui(exact, exact, 1, MPFR_RNDN);
        if (sticky)
            mpfr_add_ui(exact, exact, 1, MPFR_RNDN);
        mpfr_mul_2si(exact, exact, exponent - 1, MPFR_RNDN);
        mpfr_set(rounded, exact, MPFR_RNDN);

        const soft::Float f = soft::RoundToWidth(soft::Exact { m, exponent, sticky }, width);
        mpfr_set_ui_2exp(ours, f.Significand, f.Exponent, MPFR_RNDN);
        const bool normalised = (f.Significand >> (width - 1)) == 1;
        const QString failure = QStringLiteral("magnitude %1:%2 * 2^%3, sticky %4 (seed %5)")
                                    .arg(m.Hi, 16, 16, QChar('0'))
                                    .arg(m.Lo, 16, 16, QChar('0'))
                                    .arg(exponent)
                                    .arg(sticky)
                                    .arg(seed);
        QVERIFY2(mpfr_equal_p(ours, rounded) != 0 && normalised, qPrintable(failure));
    }
}

void TestLightColorOracle::OracleAgreesWithNativeExtended()
{
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
    // The x87 unit rounds each operation to 64 bits under the default
    // precision control; a cast to float narrows with ties to even.
    std::mt19937_64 random(seed ^ 0x5bd1e995u);
    std::uniform_int_distribution<int> anyMax(1, INT_MAX);
    const long double oneOver255 = 0x8080808080808081p-71L;
    for (int i = 0; i < 200000; ++i) {
        const int max = i < 100000 ? 1 + i % 3000 : anyMax(random);
        std::uniform_int_distribution<int> anyPosition(0, max);
        const int position = anyPosition(random);
        const int byte = static_cast<int>(random() % 256);

        const long double q = static_cast<long double>(max - position) / static_cast<long double>(max);
        const long double scaled255 = q * 255.0L;
        const auto nativeByte = static_cast<long>(scaled255);
        const long double scaled = static_cast<long double>(static_cast<float>(q)) * 1e17L;
        const auto n = static_cast<unsigned long>(std::nearbyintl(scaled));
        const unsigned long kept = n / 100000000000ul + ((n / 10000000000ul) % 10 >= 5 ? 1 : 0);
        char nativeText[32];
        std::snprintf(nativeText, sizeof nativeText, "%lu.%06lu", kept / 1000000, kept % 1000000);
        const float f = static_cast<float>(static_cast<long double>(byte) * oneOver255);
        const long nativePosition
            = max - static_cast<long>(static_cast<long double>(max) * static_cast<long double>(f));

        const QString at = Input(position, max) + QStringLiteral(", byte %1 (seed %2)").arg(byte).arg(seed);
        QCOMPARE_EQ(oracle.Byte(position, max), nativeByte);
        QVERIFY2(oracle.Text(position, max) == nativeText, qPrintable(at));
        QVERIFY2(oracle.Position(byte, max) == nativePosition, qPrintable(at));
    }
#else
    QSKIP("no native 80-bit extended type on this compiler and processor");
#endif
}

QTEST_GUILESS_MAIN(TestLightColorOracle)
#include "tst_lightcolor_oracle.moc"
