/*
 * Checks five transfers that share one setup: each opens its procedure, sets bank 07, adds its own
 * fields and presses. They differ mainly in how amounts are written, with implied cents, with two
 * decimals or without cents, and in what happens to an account that is too long. The ledger is
 * compared as well, since it keeps the exact amounts whatever the file shows.
 */
#include "international_test.h"

namespace qvbc::test {
namespace {

// These banks list the employees by their own bank, so E3, whose own is 51, comes last.
class CentralAmerica : public InternationalTest {};

TEST_F(CentralAmerica, HondurasTakesTenCharactersOfTheAccountAndImpliedCents) {
    // The lower-case type a must still count as a savings account, which gives 0 1 instead of 0 6.
    // 1999999.995 rounds up to 2000000.00 and is written as 0000200000000, while the ledger keeps
    // all three decimals.
    sql("UPDATE EMP SET TIPO_CTA = 'a' WHERE EMPLEADO = 'E1';"
        "UPDATE MLQ SET VALOR = 1999999.995 WHERE EMPLEADO = 'E2'");

    EXPECT_THAT(drive(opened("BANCOHONDURAS") + bank07 + transfer).messages(), IsEmpty());

    EXPECT_EQ(
        file("c/HONDURAS.txt"),
        crlf({record(255, {{1, "1234567890"}, {11, "0 1"}, {14, "0000150000050"}, {28, "Muñoz Peña José Ángel"}}),
              record(255, {{1, "0098765432"}, {11, "0 6"}, {14, "0000200000000"}, {28, "Álvarez Gómez María"}}),
              record(255, {{1, "77702"}, {11, "0 6"}, {14, "0000070000040"}, {28, "Pérez Ríos Ana"}})}));
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|1999999.995", "E3|07|700000.4"));
}

TEST_F(CentralAmerica, AHiddenTickChoosesNobodyAndAClassifiedRunReplacesOnlyItsOwnRows) {
    sql("INSERT INTO DTS (CRITERIO, CODIGO) VALUES ('Depto', 'D2')");
    const std::string filledIn = opened("BANCOHONDURAS") + bank07;
    // The tick for a single employee is set and then hidden by choosing No Aplica. It must not
    // limit the run, so all three are paid.
    drive(filledIn + "set GLO:TPSELECCION Empleado\nset GLO:SLCEMP 1\nset GLO:TPSELECCION No Aplica\n" + transfer);
    EXPECT_EQ(ledger(), exactLedger);

    // Pressing transfer opens the window for the classification first, so the choice of department
    // D2 follows in the script.
    drive(filledIn + "set GLO:TPSELECCION Clasificado\n" + transfer +
          "pick Depto\nset QCL:CNS 1\nset QCL:DESDE D2\npress Aceptar\n"
          "press Continuar con Informe");
    EXPECT_EQ(file("c/HONDURAS.txt").substr(0, 10), "0098765432");
    // One record of 255 characters and its line end: only E2 is written, yet the ledger still has
    // the rows of all three.
    EXPECT_EQ(length(file("c/HONDURAS.txt")), 257);
    EXPECT_EQ(ledger(), exactLedger);
}

TEST_F(CentralAmerica, EachNamesItselfWhenNobodyIsPaid) {
    for (const auto& [procedure, bank] : {std::pair{"BANCOHONDURAS", "HONDURAS"},
                                          {"BANCOREPUBLICAD", "REPUBLICA DOMINICANA"},
                                          {"BANISTMO", "BANISTMO"},
                                          {"HSBC", "HSBC"},
                                          {"BACNIC", "NICARAGUA"}}) {
        EXPECT_THAT(drive(opened(procedure) + bank07 + "set GLO:MES 04\n" + transfer).messages(),
                    ElementsAre(cat("Revise\tEnlace de BANCO ", bank, " no generado")));
    }
    // The last procedure still leaves its file, with nothing in it.
    EXPECT_EQ(file("c/BACNIC.txt"), "");
}

TEST_F(CentralAmerica, DominicanRepublicSeparatesFiveFieldsWhichNoNameCanBreak) {
    // A semicolon in the name would add a sixth field, so it becomes a blank. The missing document
    // leaves its field empty, and the separators around it remain.
    sql("UPDATE EMP SET NOMBRE = 'Ana;Luz', DOCTO_IDENT = '' WHERE EMPLEADO = 'E3'");

    drive(opened("BANCOREPUBLICAD") + bank07 + transfer);

    EXPECT_EQ(file("c/Republica.txt"),
              crlf({padded("12345678901;Muñoz Peña José Ángel;71234567;1500000.50;Pago Nómina", 255),
                    padded("00987654321;Álvarez Gómez María;43111222;2000000.25;Pago Nómina", 255),
                    padded("77702;Pérez Ríos Ana Luz;;700000.40;Pago Nómina", 255)}));
    EXPECT_EQ(ledger(), exactLedger);
}

TEST_F(CentralAmerica, BanIstmoGivesEachAccountItsOwnTypeAlsoWhenDocumentsRepeat) {
    // E1 and E2 now share a document but not a type of account. Looking the type up by document
    // would give both the same one; the file must show 04 for E1 and 03 for E2.
    sql("UPDATE EMP SET DOCTO_IDENT = '71234567' WHERE EMPLEADO = 'E2'");
    setParameter("BctBANISTMO:Servicio", "PLANILLA");

    drive(opened("BANISTMO") + bank07 + "set LOC:CODIGO_BANCO 000000026\n" + transfer);

    // The record itself ends in a line feed and a return, and crlf adds the usual pair after them.
    const std::string end = "Nomina del mes de 20260301;" + blanks(10) + "\n\r";
    EXPECT_EQ(file("c/Panama.txt"),
              crlf({"71234567;José Ángel Muñoz Peña;PLANILLA;1500000.50;000000026;12345678901;C;04;" + end,
                    "71234567;María Álvarez Gómez;PLANILLA;2000000.25;000000026;00987654321;C;03;" + end,
                    "1020304050;Ana Pérez Ríos;PLANILLA;700000.40;000000026;77702;C;03;" + end}));
    EXPECT_EQ(ledger(), exactLedger);
}

TEST_F(CentralAmerica, HsbcPaysEverybodysOwnAccountsAndDropsTheCents) {
    // E3's second account moves to branch 1299, of which the file takes 12. The lower-case class c
    // leaves E4's document type blank.
    sql("UPDATE EMPT SET SUCURSAL = '1299' WHERE CNSEMPT = 2;"
        "UPDATE EMP SET CLASE_DOCTO = 'c' WHERE EMPLEADO = 'E4'");
    // `types` are the branch's first two characters and the account's type.
    const auto line = [](const char* account, const char* name, const char* types, const char* identity,
                         const char* documentType, const char* value) {
        return record(126, {{1, account},
                            {20, name},
                            {42, "0"},
                            {43, types},
                            {47, identity},
                            {58, documentType},
                            {59, padLeft(value, 16)},
                            {75, "000"},
                            {87, "3"},
                            {97, "NOMINA"},
                            {103, "010120260301"},
                            {126, "\r"}});
    };

    drive(opened("HSBC") + bank07 + transfer);

    EXPECT_EQ(file("c/HSBC.txt"),
              crlf({line("12345678901", "José Ángel Muñoz Peña", "012", "71234567", "1", "1500000"),
                    line("88801", "Marta Rojas", "012", "32500600", "1", "900000"),
                    line("00987654321", "María Álvarez Gómez", "021", "43111222", "1", "2000000"),
                    line("55501", "Ana Pérez Ríos", "012", "1020304050", "2", "300000"),
                    line("77702", "Ana Pérez Ríos", "121", "1020304050", "2", "700000"),
                    line("66601", "Luis Quintero", "012", "8300400", " ", "800000")}));
    // Bank 07 is set, but accounts at other banks are paid too, and all of them are booked under
    // 07. The file says 1500000 for E1 where the ledger has 1500000.5.
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|2000000.25", "E3|07|300000", "E3|07|700000.4",
                                      "E4|07|800000", "E5|07|900000"));

    setParameter("HSBC:InfAdicional", "Primera quincena de marzo");
    EXPECT_THAT(drive(opened("HSBC") + transfer).messages(), IsEmpty()) << "the bank is not required";
    // The text is cut to 23 characters, columns 103 to 125. The record's own return follows in
    // column 126, then the line end.
    EXPECT_EQ(slice(file("c/HSBC.txt"), 103, 128), "Primera quincena de mar\r\r\n");
}

TEST_F(CentralAmerica, BacPutsItsTotalsBeforeNumberedDetails) {
    const auto detail = [](const char* employee, const char* number, const char* value, const char* name) {
        return record(255, {{1, "T036000001"},
                            {11, cat("00CC", employee)},
                            {31, number},
                            {36, "20260305"},
                            {44, value},
                            {62, "Año nuevo"},
                            {93, name}});
    };

    // The first press is turned away because the numbering is 0. The same window then gets a
    // number, a description and a date from the calendar button, and the second press writes the
    // file.
    const Seen seen = drive(opened("BACNIC") + bank07 + "set LOC:NUMERACION 0\n" + transfer +
                            "set LOC:NUMERACION 1\nset LOC:DESCRIPCION Año nuevo\n"
                            "press ?Button6\nchoose 05.03.2026\n" +
                            transfer);

    EXPECT_THAT(seen.messages(), ElementsAre("Revise\tDiligencie Campos de la Pantalla"));
    EXPECT_EQ(
        file("c/BACNIC.txt"),
        crlf({record(255,
                     {{1, "B036000001"}, {31, "00000"}, {36, "20260305"}, {44, "0000420000115"}, {57, "00003"}}),
              detail("E1", "00001", "0000150000050", "José Ángel Muñoz Peña"),
              detail("E2", "00002", "0000200000025", "María Álvarez Gómez"),
              detail("E3", "00003", "0000070000040", "Ana Pérez Ríos")}));
    EXPECT_EQ(ledger(), exactLedger);
}

TEST_F(CentralAmerica, AnAccountIsRefusedRatherThanCut) {
    // This account has 21 characters. The Honduras transfer would cut it to ten, whereas these
    // three must stop and name the employee.
    sql("UPDATE EMP SET CTA_BCO = '123456789012345678901' WHERE EMPLEADO = 'E2'");
    for (const char* procedure : {"BANCOREPUBLICAD", "BANISTMO", "HSBC"}) {
        EXPECT_THAT(drive(opened(procedure) + bank07 + transfer).messages(), refusal("E2", "CUENTA")) << procedure;
    }
    // E1 comes before E2 and has a proper account, but a refused run must not book it either.
    EXPECT_THAT(ledger(), IsEmpty());
}

}  // namespace
}  // namespace qvbc::test
