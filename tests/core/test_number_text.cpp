#include "core/text/NumberText.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QtTest>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

quint64 Bits(double x) {
    return std::bit_cast<quint64>(x);
}

constexpr quint64 NegativeZero = 0x8000000000000000ULL;
// Any value the rows never store: "unchanged" means X still holds it afterwards.
constexpr double Sentinel = 777.25;

QByteArray Format(double x) {
    return QByteArray::fromStdString(FormatNumber(x));
}

// Qt's own reader (locale-free, correctly rounded) is the independent judge of what a shown
// text stands for.
double ShownValue(const QByteArray& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) qFatal("unreadable expectation '%s'", text.constData());
    return value;
}

struct FormatCase {
    const char* name;
    double value;
    int blanks;
    const char* characters;
    bool readsBack; // whether the shown text is still a finite double
};

const FormatCase FormatCases[] = {
    // The table of the field format.
    {"9.8", 9.8, 4, "9.8000", true},
    {"0", 0.0, 4, "0.0000", true},
    {"-9.807", -9.807, 3, "-9.8070", true},
    {"14.435", 14.435, 3, "14.4350", true},
    {"25.8271", 25.8271, 3, "25.8271", true},
    {"123456.789 overflows the field", 123456.789, 0, "123456.7890", true},
    {"0.00004", 0.00004, 4, "0.0000", true},
    {"0.00005", 0.00005, 4, "0.0001", true},
    {"0.03125 half away from zero", 0.03125, 4, "0.0313", true},
    {"9.99996 carries into the integer", 9.99996, 3, "10.0000", true},
    {"-0.00001 keeps its sign", -0.00001, 3, "-0.0000", true},
    {"9.99999E+20 past 18 digits", 9.99999E+20, 0, "999999000000000033000.0000", true},
    {"1E+40", 1E+40, 1, "1.0E+0040", true},
    // Signs.
    {"negative zero", -0.0, 3, "-0.0000", true},
    {"-0.03125", -0.03125, 3, "-0.0313", true},
    {"-0.00005", -0.00005, 3, "-0.0001", true},
    {"-1E+40", -1E+40, 0, "-1.0E+0040", true},
    // Rounding goes through 17 decimals first: 0.00015 is stored just below the half, but its
    // 17-decimal text is exactly the half, which then rounds up.
    {"0.00015 double rounding", 0.00015, 4, "0.0002", true},
    {"2.00005 stored below the half", 2.00005, 4, "2.0000", true},
    {"1.00005 stored above the half", 1.00005, 4, "1.0001", true},
    {"99999.99995 below at 18 digits", 99999.99995, 0, "99999.9999", true},
    // Tiny magnitudes.
    {"1.25E-5", 1.25E-5, 4, "0.0000", true},
    {"subnormal", 1E-320, 4, "0.0000", true},
    {"negative subnormal", -1E-320, 3, "-0.0000", true},
    // Large magnitudes in the fixed form: 18 digits from the value, then zeros.
    {"1E+14 + 0.125", 100000000000000.125, 0, "100000000000000.1250", true},
    {"1E+15 + 0.25", 1000000000000000.25, 0, "1000000000000000.2500", true},
    {"1E+36 still fixed", 1E+36, 0, "1000000000000000040000000000000000000.0000", true},
    {"largest below 2^120", std::nextafter(0x1p120, 0.0), 0,
     "1329227995784915730000000000000000000.0000", true},
    {"-largest below 2^120", -std::nextafter(0x1p120, 0.0), 0,
     "-1329227995784915730000000000000000000.0000", true},
    // The exponent form.
    {"2^120", 0x1p120, 1, "1.3E+0036", true},
    {"9.95E+40 carries into the exponent", 9.95E+40, 1, "1.0E+0041", true},
    {"-2.5E+100", -2.5E+100, 0, "-2.5E+0100", true},
    {"1.7E+308", 1.7E+308, 1, "1.7E+0308", true},
    // Two digits cannot hold the largest doubles: their text is past the 64-bit range.
    {"largest double", std::numeric_limits<double>::max(), 1, "1.8E+0308", false},
    // Values the motion can produce.
    {"infinity", std::numeric_limits<double>::infinity(), 7, "INF", false},
    {"-infinity", -std::numeric_limits<double>::infinity(), 6, "-INF", false},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 7, "NAN", false},
};

QByteArray Shown(int blanks, const char* characters) {
    return QByteArray(blanks, ' ') + QByteArray(characters);
}

// An integer count of ten-thousandths as the fixed form shows it.
QByteArray FixedText(bool negative, quint64 units) {
    QByteArray text = (negative ? "-" : "") + QByteArray::number(units / 10000) + '.' +
                      QByteArray::number(units % 10000).rightJustified(4, '0');
    return text.rightJustified(10, ' ');
}

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

  private slots:
    void formatNumber_data();
    void formatNumber();
    void roundTrip_data();
    void roundTrip();
    void isNumber_data();
    void isNumber();
    void readNumber_data();
    void readNumber();
    void independentOfLocale_data();
    void independentOfLocale();
    void storeFieldText_data();
    void storeFieldText();
};

void TestNumberText::formatNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    for (const FormatCase& c : FormatCases)
        QTest::newRow(c.name) << c.value << Shown(c.blanks, c.characters);
}

void TestNumberText::formatNumber() {
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(Format(value), text);
}

// Leaving a field reads back the text that stands in it: every shown text must screen and
// convert to the value it shows.
void TestNumberText::roundTrip_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    for (const FormatCase& c : FormatCases)
        if (c.readsBack) QTest::newRow(c.name) << c.value << Shown(c.blanks, c.characters);

    // A random sample whose shown digits are known in advance: the value is a decimal whose
    // digits after the fourth decimal are clear of the half, so the shown text is those digits
    // cut off, or one unit more.
    QRandomGenerator random(20240611);
    for (int row = 0; row < 300; ++row) {
        const int integerDigits = random.bounded(11);
        quint64 integerPart = 0;
        for (int i = 0; i < integerDigits; ++i)
            integerPart = integerPart * 10 + random.bounded(10);
        const quint64 decimals = random.bounded(10000);
        const bool up = random.bounded(2) == 1;
        const int tail = up ? random.bounded(550, 1000) : random.bounded(0, 450);
        const bool negative = random.bounded(2) == 1;

        const QByteArray typed = (negative ? "-" : "") + QByteArray::number(integerPart) + '.' +
                                 QByteArray::number(decimals).rightJustified(4, '0') +
                                 QByteArray::number(tail).rightJustified(3, '0');
        const quint64 units = integerPart * 10000 + decimals + (up ? 1 : 0);
        QTest::addRow("fixed %s", typed.constData())
            << ShownValue(typed) << FixedText(negative, units);
    }
    for (int row = 0; row < 100; ++row) {
        int mantissa = random.bounded(10, 100);
        int exponent = random.bounded(37, 308);
        const bool up = random.bounded(2) == 1;
        const int tail = up ? random.bounded(550, 1000) : random.bounded(0, 450);
        const bool negative = random.bounded(2) == 1;

        const QByteArray typed = (negative ? "-" : "") + QByteArray::number(mantissa / 10) + '.' +
                                 QByteArray::number(mantissa % 10) +
                                 QByteArray::number(tail).rightJustified(3, '0') + 'E' +
                                 QByteArray::number(exponent);
        if (up && ++mantissa == 100) {
            mantissa = 10;
            ++exponent;
        }
        const QByteArray text = (negative ? "-" : " ") + QByteArray::number(mantissa / 10) + '.' +
                                QByteArray::number(mantissa % 10) + "E+" +
                                QByteArray::number(exponent).rightJustified(4, '0');
        QTest::addRow("exponent %s", typed.constData()) << ShownValue(typed) << text;
    }
}

void TestNumberText::roundTrip() {
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(Format(value), text);

    std::string screened = text.toStdString();
    QVERIFY(IsNumber(screened));
    double x = Sentinel;
    ReadNumber(x, text.toStdString(), false);
    QCOMPARE(Bits(x), Bits(ShownValue(text)));
}

void TestNumberText::isNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("normalised");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("point") << QByteArray("12.5") << QByteArray("12,5") << true;
    QTest::newRow("blanks anywhere") << QByteArray(" 1 000,25 ") << QByteArray("1000,25") << true;
    QTest::newRow("shown value") << QByteArray("    9.8000") << QByteArray("9,8000") << true;
    QTest::newRow("leading minus") << QByteArray("-3") << QByteArray("-3") << true;
    QTest::newRow("lone comma") << QByteArray(",") << QByteArray(",") << true;
    QTest::newRow("lone point") << QByteArray(".") << QByteArray(",") << true;
    QTest::newRow("mark first") << QByteArray("-,5") << QByteArray("-,5") << true;
    QTest::newRow("mark last") << QByteArray("5.") << QByteArray("5,") << true;
    QTest::newRow("exponent form") << QByteArray(" 1.0E+0040") << QByteArray("1,0E+0040") << true;
    QTest::newRow("letters are left to the conversion")
        << QByteArray("abc") << QByteArray("abc") << true;
    QTest::newRow("a lone plus is left to the conversion")
        << QByteArray("+") << QByteArray("+") << true;
    QTest::newRow("other white space stays") << QByteArray("\t5") << QByteArray("\t5") << true;

    QTest::newRow("two points") << QByteArray("1.000.5") << QByteArray("1,000,5") << false;
    QTest::newRow("point and comma") << QByteArray("1,5.5") << QByteArray("1,5,5") << false;
    QTest::newRow("trailing minus") << QByteArray("5-") << QByteArray("5-") << false;
    QTest::newRow("double minus") << QByteArray("--5") << QByteArray("--5") << false;
    QTest::newRow("minus after a blank") << QByteArray(" -5") << QByteArray("-5") << true;
    QTest::newRow("lone minus") << QByteArray("-") << QByteArray("-") << false;
    QTest::newRow("lone minus among blanks") << QByteArray(" - ") << QByteArray("-") << false;
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << false;
    QTest::newRow("blanks only") << QByteArray("   ") << QByteArray("") << false;
    QTest::newRow("negative exponent") << QByteArray("1e-5") << QByteArray("1e-5") << false;
}

void TestNumberText::isNumber() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, normalised);
    QFETCH(bool, accepted);
    std::string s = text.toStdString();
    QCOMPARE(IsNumber(s), accepted);
    QCOMPARE(QByteArray::fromStdString(s), normalised);
}

void TestNumberText::readNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("noNegative");
    QTest::addColumn<quint64>("stored");
    QTest::addColumn<QByteArray>("error");

    const quint64 unchanged = Bits(Sentinel);
    auto row = [](const char* name, const QByteArray& text, bool noNegative, quint64 stored,
                  const QByteArray& error = {}) {
        QTest::addRow("%s, NoNegative %s", name, noNegative ? "true" : "false")
            << text << noNegative << stored << error;
    };
    // Both flags: the value stored without and with NoNegative.
    auto both = [&](const char* name, const QByteArray& text, quint64 free, quint64 guarded) {
        row(name, text, false, free);
        row(name, text, true, guarded);
    };
    auto failing = [&](const char* name, const QByteArray& text, const QByteArray& error) {
        row(name, text, false, unchanged, error);
    };

    // The table of typed texts.
    both("12.5", "12.5", Bits(12.5), Bits(12.5));
    both("blanks in 1000,25", " 1 000,25 ", Bits(1000.25), Bits(1000.25));
    both("shown 9.8", "    9.8000", Bits(9.8), Bits(9.8));
    both("-3", "-3", Bits(-3.0), unchanged);
    both("-0", "-0", NegativeZero, unchanged);
    both("lone comma", ",", 0, 0);
    both("-,5", "-,5", Bits(-0.5), unchanged);
    both("5,", "5,", Bits(5.0), Bits(5.0));
    both("1.000.5", "1.000.5", unchanged, unchanged);
    both("5-", "5-", unchanged, unchanged);
    both("--5", "--5", unchanged, unchanged);
    both("lone minus", "-", unchanged, unchanged);
    both("empty", "", unchanged, unchanged);
    both("blanks only", "   ", unchanged, unchanged);
    const QByteArray abc = "'abc' is not a valid floating point value.";
    row("abc", "abc", false, unchanged, abc);
    row("abc", "abc", true, unchanged, abc);

    // Only a leading "-" is refused for NoNegative, before any conversion.
    both("0", "0", 0, 0);
    both("-,", "-,", NegativeZero, unchanged);
    both("+5", "+5", Bits(5.0), Bits(5.0));
    row("-abc", "-abc", true, unchanged);
    row("-abc", "-abc", false, unchanged, "'-abc' is not a valid floating point value.");

    // The grammar of the conversion.
    row(",5", ",5", false, Bits(0.5));
    row("+,", "+,", false, 0);
    row("exponent", "1E+40", false, Bits(1E+40));
    row("exponent with a mark", "1.5e3", false, Bits(1500.0));
    row("many exponent digits", "1e+0000000000000000000000000040", false, Bits(1E+40));
    row("exponent without digits", "5e", false, Bits(5.0));
    row("exponent sign without digits", "5E+", false, Bits(5.0));
    row("mark and exponent only", ",e5", false, 0);
    row("shown exponent form", " 2.5E+0100", false, Bits(2.5E+100));
    failing("exponent without mantissa", "e5", "'e5' is not a valid floating point value.");
    failing("lone plus", "+", "'+' is not a valid floating point value.");
    failing("two exponents", "1e5e5", "'1e5e5' is not a valid floating point value.");
    failing("plus inside", "1+5", "'1+5' is not a valid floating point value.");
    failing("message shows the normalised text", " 1 2.5x",
            "'12,5x' is not a valid floating point value.");
    failing("tab is not a blank", "\t5", "'\t5' is not a valid floating point value.");

    // Correct rounding to the 64-bit format.
    row("0.1", "0.1", false, Bits(0.1));
    row("2^53 + 1 ties to even", "9007199254740993", false, Bits(9007199254740992.0));
    row("past the tie far out", "9007199254740993," + QByteArray(1000, '0') + '1', false,
        Bits(9007199254740994.0));
    row("hard case near the smallest normal", "0," + QByteArray(307, '0') + "22250738585072011",
        false, Bits(2.2250738585072011e-308));
    row("largest double", "1.7976931348623157e308", false,
        Bits(std::numeric_limits<double>::max()));
    row("rounds down to the largest double", "1.7976931348623158e308", false,
        Bits(std::numeric_limits<double>::max()));
    row("1e308 in digits", '1' + QByteArray(308, '0'), false, Bits(1E+308));
    row("long fraction, large exponent", "0," + QByteArray(399, '0') + "1e400", false, Bits(1.0));

    // Too small is zero or a subnormal, with its sign; too large is an error.
    row("subnormal", "0," + QByteArray(319, '0') + '1', false, Bits(1E-320));
    row("smallest subnormal", "0," + QByteArray(323, '0') + "49406564584124654", false,
        Bits(std::numeric_limits<double>::denorm_min()));
    row("just below half the smallest subnormal", "0," + QByteArray(323, '0') + "24703282292062327",
        false, 0);
    row("far below", "0," + QByteArray(399, '0') + '1', false, 0);
    row("negative far below", "-0," + QByteArray(399, '0') + '1', false, NegativeZero);
    row("zero with a huge exponent", "0e99999999999999999999", false, 0);
    const QByteArray overflow = "Floating point overflow.";
    failing("1e400", "1e400", overflow);
    failing("-1e400", "-1e400", overflow);
    failing("huge exponent", "1e99999999999999999999", overflow);
    failing("many digits", '1' + QByteArray(400, '0'), overflow);
    failing("shown largest double", " 1.8E+0308", overflow);
}

void TestNumberText::readNumber() {
    QFETCH(QByteArray, text);
    QFETCH(bool, noNegative);
    QFETCH(quint64, stored);
    QFETCH(QByteArray, error);

    double x = Sentinel;
    if (error.isEmpty()) {
        ReadNumber(x, text.toStdString(), noNegative);
    } else {
        try {
            ReadNumber(x, text.toStdString(), noNegative);
            QFAIL("no ConversionError");
        } catch (const ConversionError& e) {
            QCOMPARE(QByteArray(e.what()), error);
        }
    }
    QCOMPARE(Bits(x), stored);
}

void TestNumberText::independentOfLocale_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("C") << QByteArray("C");
    QTest::newRow("German") << QByteArray("de_DE.UTF-8");
    QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8");
}

void TestNumberText::independentOfLocale() {
    QFETCH(QByteArray, locale);
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, locale.constData())) QSKIP("locale not installed");
    struct Restore {
        const std::string& locale;
        ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
    } restore{previous};

    QCOMPARE(Format(-1234.5), QByteArray("-1234.5000"));
    QCOMPARE(Format(0.03125), QByteArray("    0.0313"));
    QCOMPARE(Format(1E+40), QByteArray(" 1.0E+0040"));
    for (const char* text : {"1.5", "1,5", " 1 .5 "}) {
        double x = Sentinel;
        ReadNumber(x, text, false);
        QCOMPARE(Bits(x), Bits(1.5));
    }
}

// Leaving a field: the shown text of a value no text can name gives no error and keeps the
// value; everything else is ReadNumber's.
void TestNumberText::storeFieldText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("noNegative");
    QTest::addColumn<quint64>("stored");
    QTest::addColumn<QByteArray>("error");

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double largest = std::numeric_limits<double>::max();
    const QByteArray overflow = "Floating point overflow.";
    auto row = [](const char* name, double value, const QByteArray& text, bool noNegative,
                  quint64 stored, const QByteArray& error = {}) {
        QTest::newRow(name) << value << text << noNegative << stored << error;
    };
    // Tabbing through the field: its text is the one shown for the value.
    row("INF unchanged", inf, "       INF", false, Bits(inf));
    row("-INF unchanged", -inf, "      -INF", false, Bits(-inf));
    row("NAN unchanged", nan, "       NAN", false, Bits(nan));
    row("-INF unchanged in the mass field", -inf, "      -INF", true, Bits(-inf));
    row("largest double unchanged", largest, " 1.8E+0308", false, Bits(largest));
    row("negative largest unchanged", -largest, "-1.8E+0308", false, Bits(-largest));
    row("finite value unchanged is rounded", 0.000001, "    0.0000", false, 0);
    row("exponent form unchanged is rounded", 1.26E+40, " 1.3E+0040", false, Bits(1.3E+40));
    // A new text over such a value is read as ever.
    row("number typed over INF", inf, "12.5", false, Bits(12.5));
    row("number typed over NAN in the mass field", nan, "0", true, 0);
    row("refused text over NAN", nan, "5-", false, Bits(nan));
    row("negative typed over INF in the mass field", inf, "-5", true, Bits(inf));
    row("INF text over a finite value", 5.0, "       INF", false, Bits(5.0),
        "'INF' is not a valid floating point value.");
    row("NAN text over INF", inf, "       NAN", false, Bits(inf),
        "'NAN' is not a valid floating point value.");
    row("edited INF text", inf, "      INF", false, Bits(inf),
        "'INF' is not a valid floating point value.");
    row("largest double's text over a finite value", 5.0, " 1.8E+0308", false, Bits(5.0), overflow);
}

void TestNumberText::storeFieldText() {
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QFETCH(bool, noNegative);
    QFETCH(quint64, stored);
    QFETCH(QByteArray, error);

    double x = value;
    try {
        StoreFieldText(x, text.toStdString(), noNegative);
        QVERIFY2(error.isEmpty(), "no ConversionError");
    } catch (const ConversionError& e) {
        QCOMPARE(QByteArray(e.what()), error);
    }
    QCOMPARE(Bits(x), stored);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "test_number_text.moc"
