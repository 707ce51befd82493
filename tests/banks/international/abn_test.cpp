/*
 * Checks a comma-separated payment file: its fields, its quoting, and the lookup and log around
 * it. Each script joins the filled-in window, any changes and transfer, which in these
 * international tests is a piece of script to append and not a function to call. Drive then runs
 * the whole and returns what was seen.
 */
#include "international_test.h"

namespace qvbc::test {
namespace {

class Abn : public InternationalTest {
protected:
    const std::string filledIn = opened("ABNBANK") + lookUpBank() + "set GLO:OUPUT abn.csv\n";
};

TEST_F(Abn, WritesFourteenFieldsWithTheBranchsCode) {
    const Seen seen = drive(filledIn + "set LOC:FECHA_PAG 20.03.2026\n" + transfer);

    const std::string end = ",LW,COPLW01R,958,COP,,,,Pago-Nomin 20260316";
    // E1's savings account gets an A before its number and the others a C. E2's branch has no
    // code, so its sixth field is empty. The employees come by surname, and Álvarez stands last
    // because its accented capital sorts after the plain letters.
    EXPECT_EQ(file("abn.csv"), crlf({"Pago-Nomin,001000400123456,71234567,A12345678901,1500000.5,0701" + end,
                                     "Pago-Nomin,001000400123456,1020304050,C77702,700000.4,0701" + end,
                                     "Pago-Nomin,001000400123456,43111222,C00987654321,2000000.25," + end}));
    EXPECT_THAT(seen.messages(), ElementsAre("Proceso Terminado\tEnlace de Banco ABN generado con 3 Registros"));
    // Nothing is opened here, whereas a run that pays nobody opens its log.
    EXPECT_THAT(seen.lines("open"), IsEmpty());
    EXPECT_EQ(ledger(), exactLedger);
    EXPECT_THAT(ledger("SUCURSAL_G, CUENTA_G"), testing::Each("01|400123456"));
}

TEST_F(Abn, QuotesOnlyWhatNeedsItAndCanTakeTheBanksCode) {
    const std::string payment = ",001000400123456,71234567,A12345678901,1500000.5,2007,LW,COPLW01R,958,COP,,,,";
    // An empty description leaves the last field starting with a blank, which is enough to have it
    // quoted. Commas and quotes also call for quoting, and inner quotes are doubled. The first
    // field takes only 16 characters, so the third description is cut there but stands whole at
    // the end.
    for (const auto& [description, line] : std::vector<std::pair<std::string, std::string>>{
             {"", payment + "\" 20260316\""},
             {"Año, \"1\"", R"("Año, ""1""")" + payment + R"("Año, ""1"" 20260316")"},
             {"Pago de salario marzo", "Pago de salario " + payment + "Pago de salario marzo 20260316"}}) {
        drive(cat(filledIn, "set LOC:ACH 0\nset LOC:DESCRIPCION ", description, "\n", transfer));
        EXPECT_THAT(file("abn.csv"), testing::StartsWith(line + "\r\n"));
    }
}

TEST_F(Abn, AnUnknownCompanyAccountOpensTheLookup) {
    // Account 1 is not known, so the lookup opens, and the account picked there also changes the
    // bank to 51.
    const Seen seen = drive(filledIn + "set LOC:CTAPPAL 1\npick 51 01 600987654\nset LOC:CTAPPAL 600987654\ndump");
    EXPECT_EQ(seen.value("?GLO:BCO"), "51");
}

TEST_F(Abn, ShowsItsLogWhenNobodyHasANet) {
    const Seen seen = drive(filledIn + "set GLO:MES 04\n" + transfer);

    EXPECT_THAT(seen.messages(), ElementsAre("revise\tEnlace de Banco ABN no generado"));
    EXPECT_EQ(seen.lines("open").size(), 1);
    EXPECT_THAT(runLog(), ElementsAre("Para la Transferencia ABN BANK - El proceso Qvbc0:ABNBANK 16.03.2026",
                                      HasSubstr("El Usuario ANA"), " No Hay Registro para QEMPT "));
}

}  // namespace
}  // namespace qvbc::test
