/*
 * Builds records field by field and compares the finished line with the exact text expected, both
 * for fixed widths and for delimited values. Values that do not fit go through forEmployee, which
 * puts the employee in front of the refusal unless the field was marked as the company's. A
 * field's calls chain on one record, and line() comes last.
 */
#include "common/record.h"

#include <gmock/gmock.h>

#include <functional>

namespace qvbc {
namespace {

// Half a cent above 1234.50, so each way of writing it has to round: 1235 in pesos, 123451 in
// cents, 1234.51 as a decimal.
const Amount pay = Amount::parse("1234.505").value();

// The widths add up to the 42 that the record declares. Only the text is cut, by characters;
// digits drop their leading zeros before they are measured, so " 0000012" fits in 4.
TEST(Record, FillsEachFieldToItsWidth) {
    const Record record = Record("DET", 42)
                              .text("NOMBRE", 4, "Muñoz")
                              .code("CUENTA", 5, "007 ")
                              .digits("CEDULA", 4, " 0000012")
                              .digits("VACIO", 2, "")
                              .amount("PESOS", 6, pay)
                              .cents("CENTAVOS", 8, pay, Align::Right)
                              .decimal("VALOR", 9, pay)
                              .count("N", 4, 3, Align::Left);
    EXPECT_EQ(record.line(),
              "Muño"
              "007  "
              "0012"
              "00"
              "001235"
              "  123451"
              "001234.51"
              "3   ");
}

TEST(Record, RefusesWhatDoesNotFitByTheNameOfItsField) {
    // The amount is measured after rounding: 999.5 becomes 1000, four digits for three positions.
    // As a decimal, pay needs seven positions for "1234.51".
    const std::vector<std::function<void(Record&)>> unfit = {
        [](Record& r) { r.code("X", 3, "1234"); },
        [](Record& r) { r.digits("X", 3, "1234"); },
        [](Record& r) { r.digits("X", 9, "12-4"); },
        [](Record& r) { r.amount("X", 3, Amount::parse("999.5").value()); },
        [](Record& r) { r.cents("X", 9, -1); },
        [](Record& r) { r.decimal("X", 6, pay); },
        [](Record& r) { r.count("X", 2, 100); },
    };
    for (const auto& add : unfit) {
        Record record("DET", Record::anyWidth);
        EXPECT_THAT([&] { forEmployee("E7", [&] { add(record); }); },
                    testing::ThrowsMessage<Failure>(testing::ContainsRegex("Empleado E7: .* campo DET:X ")));
    }
}

TEST(Record, DataCannotBreakIt) {
    // A separator, a carriage return and a line feed each become one blank, hence two before the
    // c. Between quotes the separator may stay, and the inner quotes become blanks.
    EXPECT_EQ(Record("D", Delimiter{';', true}).text("A", 9, "a;b\r\nc").quoted("B", 9, "x;\"y\"").line(),
              "a b  c;\"x; y \";");
    // A separator, a quote or a leading blank calls for quotes, and an inner quote is doubled; the
    // plain d stays bare.
    EXPECT_EQ(Record("D", Delimiter{.quotesWhenNeeded = true})
                  .text("A", 9, "a,\"b")
                  .text("B", 9, " c")
                  .text("C", 9, "d")
                  .line(),
              "\"a,\"\"b\",\" c\",d");
    // Two halves of a character, in neighbouring fields.
    EXPECT_EQ(Record("D", 2).text("A", 1, "\xC3").text("B", 1, "\xB1").line(), "??");
    // Two positions filled out of three is a mistake in the program, so it is a logic_error and no
    // Failure for the clerk.
    EXPECT_THROW(static_cast<void>(Record("D", 3).zeros(2).line()), std::logic_error);
}

// The tab becomes a blank first, and then goes with the trailing blanks.
TEST(Record, TrimsAControlCharacterAtTheEndOfAValueAsABlank) {
    const struct {
        Record record;
        std::string line;
    } cases[] = {
        {Record("D", Delimiter{'|'}).text("A", 9, "Peña\t").code("B", 9, "007\r\n").text("C", 9, "x"),
         "Peña|007|x"},
        {Record("D", 8).text("A", 8, "Peña\t", Align::Right), "    Peña"},
        {Record("D", 3).code("A", 3, "007\t"), "007"},
        {Record("D", 4).digits("A", 4, "12\t"), "0012"},
    };
    for (const auto& [record, line] : cases) EXPECT_EQ(record.line(), line);
}

TEST(Record, RefusesAValueOfTheCompanysWithoutBlamingTheEmployee) {
    const auto refusal = [](const std::function<void(Record&)>& add) {
        Record record("DET", Record::anyWidth);
        try {
            forEmployee("E7", [&] { add(record); });
        } catch (const Failure& failure) {
            return std::string(failure.what());
        }
        // No real message reads like this, so a value wrongly accepted shows up in the comparison.
        return std::string("fits");
    };
    // The label loses its closing blank and colon before it goes between parentheses.
    EXPECT_EQ(refusal([](Record& r) { r.ofCompany("Cuenta a Debitar :").code("B3", 3, "1234"); }),
              "El valor \"1234\" del campo DET:B3 (Cuenta a Debitar) no cabe en sus 3 posiciones.|No se generó el "
              "archivo.");
    EXPECT_EQ(refusal([](Record& r) { r.ofCompany().digits("NIT", 9, "890-1"); }),
              "El valor \"890-1\" del campo DET:NIT no es un número.|No se generó el archivo.");
    // Only the next field is the company's.
    EXPECT_THAT(refusal([](Record& r) { r.ofCompany().code("A", 1, "1").code("B", 1, "12"); }),
                testing::StartsWith("Empleado E7: "));
    // A literal uses up the mark too, so B is the employee's again.
    EXPECT_THAT(refusal([](Record& r) { r.ofCompany().literal("x").code("B", 1, "12"); }),
                testing::StartsWith("Empleado E7: "));
}

}  // namespace
}  // namespace qvbc
