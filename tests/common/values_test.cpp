/*
 * Checks the value types that the rest of the program passes around: text counted in characters,
 * exact decimal amounts, dates, SQL statements with their values, and settings read from an ini
 * file. Each test feeds literal input and compares the exact result, with the edge cases beside
 * the ordinary ones. Input that cannot be held is refused either by an empty result from parse or
 * by a Failure, and the tests tell the two apart.
 */
#include <gtest/gtest.h>

#include "common/amount.h"
#include "common/date.h"
#include "common/ini_file.h"
#include "common/sql.h"
#include "common/tables.h"
#include "common/text.h"

namespace qvbc {
namespace {

// For text known to be an amount; value() throws on anything that parse refuses, which fails the
// test.
Amount amount(std::string_view text) {
    return Amount::parse(text).value();
}

TEST(Text, CountsCharactersNotBytes) {
    EXPECT_EQ(left("Muñoz Peña", 3), "Muñ");
    EXPECT_EQ(right("Muñoz Peña", 2), "ña");
    // Positions count from 1 and both ends are included: ñ is the third character and z the fifth.
    EXPECT_EQ(slice("Muñoz Peña", 3, 5), "ñoz");
    EXPECT_EQ(slice("abc", 5, 9), "");
    EXPECT_EQ(padLeft("Ñ", 3, '0'), "00Ñ");
    // The division sign sits among the small accented letters in Latin-1 but has no capital, so it
    // must stay as it is.
    EXPECT_EQ(upper("muñoz ángel ü ÷"), "MUÑOZ ÁNGEL Ü ÷");
    EXPECT_TRUE(sameCode("peña  ", "PEÑA"));
    // Blanks at the end do not count in a code, but one at the beginning does.
    EXPECT_FALSE(sameCode(" s", "S"));
}

TEST(Text, TakesOneByteACharacterInAFile) {
    EXPECT_EQ(toWindows1252("Ñá€"), "\xD1\xE1\x80");
    EXPECT_EQ(fromWindows1252("\xD1\xE1\x80"), "Ñá€");
    EXPECT_EQ(toWindows1252("Ł😀"), "??");
    // A lone lead byte, a lone continuation, and a line feed in disguise.
    const std::string broken =
        "a\xC3"
        "b\xB1\xE0\x80\x8A";
    // Each byte that belongs to no character gives its own question mark, so the last three bytes
    // give three and never a line feed.
    EXPECT_EQ(toWindows1252(broken), "a?b????");
    EXPECT_EQ(length(broken), 7);
    // The emoji takes two UTF-16 units, so this also covers surrogate pairs in both directions.
    EXPECT_EQ(toUtf16("Ñ€😀"), u"Ñ€😀");
    EXPECT_EQ(fromUtf16(u"Ñ€😀"), "Ñ€😀");
}

TEST(Text, TakesEachByteThatIsNoPartOfACharacterForAReplacementCharacter) {
    const std::string replaced = "\uFFFD";
    const std::pair<std::string, std::string> cases[] = {
        {"\xED\xA0\x80"
         "A",
         replaced + replaced + replaced + "A"},                                          // half of a UTF-16 pair
        {"Pe\xC3", "Pe" + replaced},                                                     // cut short at the end
        {"\xE2\x82 x", replaced + replaced + " x"},                                      // cut short in the middle
        {"\xC0\xAF\xE0\x80\xAF", replaced + replaced + replaced + replaced + replaced},  // "/" spelt too long
        {"\xF4\x90\x80\x80", replaced + replaced + replaced + replaced},                 // past the last character
        {"Ñ€😀\uFFFD", "Ñ€😀\uFFFD"},
    };
    // Length and both conversions must treat the raw bytes just as they treat the repaired text,
    // so it makes no difference whether a caller repairs first. The repair works in place, hence
    // the copy.
    for (const auto& [text, valid] : cases) {
        std::string made = text;
        makeValidUtf8(made);
        EXPECT_EQ(made, valid) << text;
        EXPECT_EQ(length(text), length(valid)) << text;
        EXPECT_EQ(toWindows1252(text), toWindows1252(valid)) << text;
        EXPECT_EQ(toUtf16(text), toUtf16(valid)) << text;
    }
}

// A name keyed with a tab at its end joins its other half with one blank, as any other name does.
TEST(Text, JoinsAnEmployeesNamesWithOneBlank) {
    EMP emp;
    emp.APELLIDO = "Muñoz\t";
    emp.NOMBRE = "José\r";
    EXPECT_EQ(fullName(emp), "Muñoz José");
    EXPECT_EQ(givenNamesFirst(emp), "José Muñoz");
}

TEST(Amount, IsExact) {
    Amount sum;
    for (int i = 0; i < 10; ++i) sum += amount("0.1");
    EXPECT_EQ(sum, Amount(1));
    // Twenty-two significant digits, more than a double or a 64-bit integer can carry.
    EXPECT_EQ((amount("99999999999999999999.99") + amount("0.02")).text(), "100000000000000000000.01");
    EXPECT_EQ((amount("1000000.40") * amount("33.5") / 100).text(), "335000.134");
    // The 4 in the seventeenth decimal place is dropped, which clears the noise that a double
    // leaves behind.
    EXPECT_EQ(amount("0.30000000000000004").text(), "0.3");
    EXPECT_EQ(amount("1.5e+06").text(), "1500000");
}

TEST(Amount, RoundsHalfAwayFromZero) {
    struct Case {
        const char* value;
        int places;
        const char* written;
    };
    // 1.005 has no exact double and would come out as 1.00 there. 2.499999 is rounded once, not
    // digit by digit, and -0.004 loses its sign along with its value.
    for (const Case& c : {Case{"2.5", 0, "3"},
                          {"-2.5", 0, "-3"},
                          {"2.499999", 0, "2"},
                          {"1.005", 2, "1.01"},
                          {"9.995", 2, "10.00"},
                          {"0.04", 2, "0.04"},
                          {"-0.004", 2, "0.00"}}) {
        EXPECT_EQ(amount(c.value).fixed(c.places), c.written);
        EXPECT_EQ(amount(c.value).rounded(c.places), amount(c.written));
    }
    // Truncation goes towards zero, not down to -8.
    EXPECT_EQ(amount("-7.99").truncated(), Amount(-7));
    EXPECT_EQ(amount("-123456.5").grouped(2), "-123,456.50");
}

TEST(Amount, RefusesWhatItCannotHold) {
    for (const char* text : {"abc", "1,5", "1.2.3", "-", ".", "1e", "1e27", "Inf"})
        EXPECT_FALSE(Amount::parse(text)) << text;
    // 1e25 itself can be held, so it is the product, 1e50, that is refused.
    EXPECT_THROW(amount("1e25") * amount("1e25"), Failure);
    EXPECT_THROW(Amount(1) / 0, Failure);
}

TEST(Date, ReadsAndWritesTheSuitesForms) {
    const Date day = Date::of(2026, 3, 6).value();
    for (const char* text : {"06.03.2026", "6/3/2026", "20260306", "2026-03-06"})
        EXPECT_EQ(Date::parse(text), day) << text;
    // 2026 is no leap year, and a year of two digits is not guessed at.
    for (const char* text : {"29.02.2026", "06.03.26", "2026", "hoy"}) EXPECT_FALSE(Date::parse(text)) << text;
    EXPECT_EQ(day.format("DDMMYY"), "060326");
    EXPECT_EQ(day.picture("@D10"), "2026/03/06");
    EXPECT_EQ(day.shown(), "06.03.2026");
    // An empty date is written as zeros in the same layout, so the width stays the same.
    EXPECT_EQ(Date().format("YYYY-MM-DD"), "0000-00-00");
    // Day 4 is the first of January 1801, which puts day 0 on 28 December 1800.
    EXPECT_EQ(Date::ofDayNumber(4), Date::of(1801, 1, 1));
}

TEST(Sql, KeepsValuesApartFromTheStatement) {
    Sql sql("SELECT * FROM EMP WHERE AREA = ?", "O'Neil?");
    sql.addVerbatim(" AND DPTO = '?'").add(Sql(" AND CNS > ?", 7)).readingOnly("NOMBRE");

    // text() writes the values in, with the quote doubled, and still shows the star; pattern()
    // keeps the placeholders and names the column read. A question mark inside a value or a quoted
    // literal is no placeholder.
    EXPECT_EQ(sql.text(), "SELECT * FROM EMP WHERE AREA = 'O''Neil?' AND DPTO = '?' AND CNS > 7");
    EXPECT_EQ(sql.pattern(), "SELECT NOMBRE FROM EMP WHERE AREA = ? AND DPTO = '?' AND CNS > ?");
}

TEST(IniFile, ReadsEitherEncodingAndNamesALineThatItCannot) {
    // The encoding is settled line by line: Nombre is in UTF-8 and Viejo in Windows-1252 within
    // the same file. The literal is split after \xED because the a that follows would be read as
    // another hexadecimal digit.
    const IniFile ini("a.ini",
                      "; comment\r\n[Cia]\r\nNombre = Compañía?\r\nViejo=Compa\xF1\xED"
                      "a\nUsuario=\tBOB\t\n");
    EXPECT_EQ(ini.get("CIA", "nombre"), "Compañía?");
    EXPECT_EQ(ini.get("CIA", "usuario"), "BOB");
    EXPECT_EQ(ini.get("CIA", "viejo"), "Compañía");
    // A line that is neither a section, a comment nor a pair with an equals sign refuses the file.
    EXPECT_THROW(IniFile("a.ini", "[Cia]\nsin igual"), Failure);
}

}  // namespace
}  // namespace qvbc
