/*
 * Checks the fixed-width payment file, in which each order takes the next number from a counter
 * stored as a date. The helper types the fields of the window and runs it; stored then shows what
 * the run left in the link row. File, ledger and counter belong together: a run that does not end
 * well must leave the counter as it was. The file name typed for a run is not stored either.
 */
#include "link_test.h"

namespace qvbc::test {
namespace {

// The stored order number is 57: that many days after 28 December 1800.
class CitibankLink : public LinkTest {
protected:
    CitibankLink() { sql("INSERT INTO ENL (ARH_CITI, ORD_PAG) VALUES ('stored.txt', '18010223')"); }

    Seen run(const std::string& more = "") {
        return transfer("QVBC0:NEN086@F",
                        "set ENL:ARH_CITI citi.txt\nset ENL:BCO_CITI 07\nset ENL:CTA_CITI 400123456\n"
                        "set ENL:FCH_PAG 07.03.2026\nset ENL:FCH_APL 09.03.2026\nset ENL:PGO_CITI 02\n" +
                            more);
    }
    Lines stored() { return query("SELECT ARH_CITI, FCH_PAG, FCH_APL, ORD_PAG FROM ENL ORDER BY ARH_CITI"); }
};

TEST_F(CitibankLink, NumbersItsOrdersFromTheStoredOneAndPaysEachShareToItsOwnAccount) {
    // City and department share 15 characters, so Medellín Antioquia is cut to Medellín Antioq.
    // Department 11 has no row, which leaves Bogotá by itself, and E2 has no city and gets blanks.
    sql("INSERT INTO DEP (DEPARTAMENTO, DESCRIPCION) VALUES ('05', 'Antioquia');"
        "INSERT INTO CIU (CIUDAD, DESCRIPCION, DEPARTAMENTO) VALUES ('05001', 'Medellín', '05'), ('11001', 'Bogotá', '11');"
        "UPDATE EMP SET CIUDAD = '05001' WHERE EMPLEADO = 'E1'; UPDATE EMP SET CIUDAD = '11001' WHERE EMPLEADO = 'E3'");

    EXPECT_THAT(run().messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("citi.txt"), crlf({
        "1" "00003" "0000004200001" "00" "260307" "    " "400123456  " "001" "009" "02" + blanks(110),
        "2" "2" "Calle 10 # 5-20               " "Medellín Antioq" "0309" "12345678901     " "0000" "00001500001" "00"
            "71234567       " "Muñoz Peña José Ángel         " "000000057" "009" + blanks(19),
        "2" "1" "Avenida 3 # 8-40              " "Bogotá         " "0309" "77702           " "0000" "00000700000" "00"
            "52999888       " "Pérez Ríos Ana                " "000000058" "009" + blanks(19),
        "2" "1" "Carrera 7 # 1-15              " "               " "0309" "00987654321     " "0000" "00002000000" "00"
            "43111222       " "Álvarez Gómez María           " "000000059" "009" + blanks(19)}));
    // clang-format on
    EXPECT_THAT(ledger("EMPLEADO, CUENTA_G, VALOR"),
                ElementsAre("E1|400123456|1500000.5", "E2|400123456|2000000.25", "E3|400123456|700000.4"));
    // Orders 57, 58 and 59 are used, so 60 is stored as the next one: three days after 23 February
    // 1801.
    EXPECT_THAT(stored(), ElementsAre("stored.txt|20260307|20260309|18010226"));
}

TEST_F(CitibankLink, ATypedOrderNumberWinsAndASecondLinkRowIsLeftAlone) {
    // An extra link row, which the update must not touch. The typed 1 gives orders 1 to 3, and the
    // next number, 4, is stored as 1 January 1801.
    sql("INSERT INTO ENL (ARH_CITI) VALUES ('surplus.txt')");

    run("set ENL:ORD_PAG 1");

    EXPECT_THAT(file("citi.txt"), HasSubstr("000000003009"));
    EXPECT_THAT(stored(), ElementsAre("stored.txt|20260307|20260309|18010101", "surplus.txt|||"));
}

TEST_F(CitibankLink, NoOrderNumberIsUsedUpUnlessTheRunEndsWell) {
    // Three orders from 99999990 make the next number 99999993, which cannot be stored, so the run
    // is refused before the counter changes.
    expectRefusal(run("set ENL:ORD_PAG 99999990"), "99999993", "ENL:ORD_PAG", "citi.txt");
    EXPECT_THAT(run("set GLO:MES 04").messages(), ElementsAre("revise\tEnlace del CitiBank no generado"));
    EXPECT_THAT(stored(), ElementsAre("stored.txt|||18010223"));

    // The counter's update fails although there are payments to make, and with it both the file
    // and the ledger rows have to go.
    refuse("UPDATE", "ENL");
    EXPECT_THAT(run().lines("stop"), ElementsAre(HasSubstr(" ENL ")));
    EXPECT_EQ(file("citi.txt"), "");
    EXPECT_THAT(ledger(), IsEmpty());
}

TEST_F(CitibankLink, TheWindowClosesAfterARunThatFails) {
    // The first run has no file name and fails. Its window must be closed before the second start,
    // which the output shows as two adjoining lines.
    const Seen seen = run("set ENL:ARH_CITI\npress ?Button1\nstart QVBC0:NEN086@F\nset ENL:ARH_CITI citi.txt");

    EXPECT_THAT(seen.output, HasSubstr("closed\ttransferencia CITIBANK\nwindow\ttransferencia CITIBANK"));
}

}  // namespace
}  // namespace qvbc::test
