/*
 * Covers two exports for the same bank. The first writes its file and ledger in a single press,
 * and its tests turn on where the bank code and the company account come from. The second collects
 * the records of one or more runs in the window and writes them only when the process is finished,
 * so its scripts must end with that step for a file to appear.
 */
#include "bank_test.h"

namespace qvbc::test {
namespace {

class Credito : public Colombia2Test {
protected:
    Credito() : Colombia2Test("RXBC0:WINCREDITO@F") {}

    // The date is typed as day, month, year and written as month, day, year: 07.04.2026 becomes
    // "040726".
    const std::string fields = "lookup GLO:BCO\npick 07 01\nset GLO:OUPUT c.txt\nset LOC:FECHA_PAG 07.04.2026\n";

    // `branchOne` is the bank code expected for E1 and E3, `branchTwo` the one for E2, whose
    // account is at branch 02. `type` fills the two columns after the company account and is blank
    // when no type was set.
    static std::string expected(const std::string& branchOne, const std::string& branchTwo,
                                const std::string& type) {
        const std::string tail =
            padded("Pago-Nomin", 65) + "01" + "000000890123456" + "400123456        " + type + "DB";
        // clang-format off
        return crlf({
            "00001" "00001" "040726" "000000071234567" "Muñoz Peña José Ángel " + branchOne +
                "CA" "12345678901      " "CR" "0001500001" + tail,
            "00002" "00001" "040726" "000001020304050" "Pérez Ríos Ana        " + branchOne +
                "CC" "77702            " "CR" "0000700000" + tail,
            "00003" "00001" "040726" "000000043111222" "Álvarez Gómez María   " + branchTwo +
                "CC" "00987654321      " "CR" "0002000000" + tail});
        // clang-format on
    }
};

// Without LOC:BCOSUC both branches get the bank's own code, 17. The ledger takes the typed payment
// date, not the day of the run.
TEST_F(Credito, NamesTheEmployeeAsPayeeAndDatesTheLedger) {
    EXPECT_THAT(transfer(fields + "set LOC:TIPO CC\n").messages(),
                ElementsAre("Proceso Terminado\tEnlace de Banco de Crédito generado con 3 Registros"));

    EXPECT_EQ(file("c.txt"), expected("17", "17", "CC"));
    EXPECT_EQ(ledger(), exactAmounts);
    EXPECT_THAT(query("SELECT DISTINCT SUCURSAL_G, CUENTA_G, FECHA FROM CHQT"),
                ElementsAre("01|400123456|20260407"));
}

TEST_F(Credito, TakesTheBankCodeFromTheBranchOfTheAccountPaid) {
    // With no row for branch 02 the code falls back to the bank's 17, while branch 01 gives its
    // own 07.
    sql("DELETE FROM BCU WHERE SUCURSAL = '02'");

    transfer(fields + "set LOC:BCOSUC 1\n");

    EXPECT_EQ(file("c.txt"), expected("07", "17", "  "));
}

// Branch 02 is on file without an entity code: it gives none, rather than the bank's.
TEST_F(Credito, ABranchOnFileWithoutAnEntityCodeGivesNoBankCode) {
    transfer(fields + "set LOC:BCOSUC 1\n");

    EXPECT_EQ(file("c.txt"), expected("07", "00", "  "));
}

TEST_F(Credito, ReadsTheBankThatAnEarlierWindowLeft) {
    // The four digits hold bank and branch together: 0702 is read as bank 07, branch 02. That
    // leaves E2 as the only one paid. The 9 typed as account does not reach the ledger.
    drive("global GLO:TOMA_SUC 1\nglobal GLO:BCO 0702\nglobal GLO:OUPUT c.txt\n" + open + "set LOC:CTAPPAL 9\n" +
          press);

    EXPECT_THAT(file("c.txt"), HasSubstr("Álvarez Gómez María   17CC"));
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, SUCURSAL_G, CUENTA_G"), ElementsAre("E2|07|02|"));
}

TEST_F(Credito, ACancelledLookupKeepsTheAccountAndAnotherBanksIsNone) {
    // Closing without a choice leaves the account picked earlier, even though 99 was typed as the
    // bank.
    const Seen seen = drive(open + "lookup GLO:BCO\npick 07 01\nset GLO:BCO 99\nclose\ndump\n");
    EXPECT_EQ(seen.value("?LOC:CTAPPAL"), "400123456");

    // Bank 51 has an account of the company, but the lookup did not choose it.
    EXPECT_THAT(transfer(fields + "set GLO:BCO 51\n").messages(), ElementsAre(incomplete));
}

TEST_F(Credito, NeverDebitsTheCutNumberOfALongCompanyAccount) {
    // The column takes seventeen characters and this account has eighteen. A cut number could be
    // somebody else's account, so the run must stop before it writes anything.
    sql("UPDATE BCT SET CUENTA = '123456789012345678'");

    expectRefused(transfer(fields), "DET:NROCTACLIE", "c.txt");
}

// The company's data come from stored parameters, so the scripts set little more than the remark,
// the date and the period.
class CreditoOld : public Colombia2Test {
protected:
    CreditoOld() : Colombia2Test("RXBC0:WINCREDITO_OLD@F") {
        for (const auto& [id, value] : {std::pair{"Cred:NroCta", "400-123"},
                                        {"Cred:Banco", "07"},
                                        {"Cred:Responsable", "Inés Muñoz"},
                                        {"Cred:CargoRes", "Tesorera"},
                                        {"Cred:DireccionEmp", "Calle 1"},
                                        {"Cred:TelefonoEmp", "555 1234"},
                                        {"Cred:CiudadEmp", "Medellín"},
                                        {"Cred:SiglaDep", "ANT"},
                                        {"Cred:FaxEmp", "(4) 555-99"},
                                        {"Cred:archivo", "c.txt"}}) {
            setParameter(id, value);
        }
    }

    const std::string firstRun = open + "set LOC:OBSERVACION Sueldo\nset LOC:FECHA_MVTO 31.12.2025\n" + press;
    // Both presses happen in one window, so the second run adds to what the first collected.
    const std::string twoRuns = firstRun + "set GLO:PRD 02\nset LOC:FECHA_MVTO 02.01.2026\n" + press;
    const std::string finish = "press Terminar Proceso\n";
};

// Lines are ordered by the date as written, so "010226" precedes "123125" although it is the later
// day. Within a date they follow the document number, here 43111222, 52999888, 71234567. The whole
// script is driven twice to show that a repeated run replaces its ledger rows and does not double
// them. This export enters whole units, such as 1500001.
TEST_F(CreditoOld, WritesSeveralRunsInOrderAndFilesEachUnderItsPeriod) {
    drive(twoRuns + finish);
    const Seen seen = drive(twoRuns + finish);

    EXPECT_THAT(seen.messages(), ElementsAre("Banco de Credito\tSe han procesado 3 registros",
                                             "Banco de Credito\tSe han procesado 1 registros",
                                             "Banco de Credito\tTermino Satisfactoriamente la Transferencia"));
    const std::string remark = padded("Sueldo", 65) + "00";
    const std::string tail = "DB" + blanks(31);
    // clang-format off
    const std::string company = "000000890123456" "Compañía Andina S.A.  " "07" "CC" "400-123          " "CR";
    EXPECT_EQ(file("c.txt"), crlf({
        "00001" "00001" "010226" + company + "0000100000" + remark + "000000071234567" "00000012345678901" "CA" + tail,
        "00002" "00002" "123125" + company + "0002000000" + remark + "000000043111222" "00000000987654321" "CC" + tail,
        "00003" "00003" "123125" + company + "0000700000" + remark + "000000052999888" "00000000000077702" "CC" + tail,
        "00004" "00004" "123125" + company + "0001500001" + remark + "000000071234567" "00000012345678901" "CA" + tail
    }));
    // clang-format on
    EXPECT_THAT(
        ledger("EMPLEADO, PERIODO, BANCO_G, VALOR, DPTO"),
        ElementsAre("E1|01|07|1500001|D1", "E1|02|07|100000|D1", "E2|01|07|2000000|D2", "E3|01|07|700000|D3"));
}

TEST_F(CreditoOld, TheRegistrationLeavesTheLedgerAlone) {
    drive(firstRun + finish);
    // The value 1 would be overwritten if the registration entered payments. The absence of a row
    // for period 02 shows the same for the second run.
    sql("UPDATE CHQT SET VALOR = 1");

    drive(twoRuns + "set LOC:REGAINI 1\n" + finish);

    // clang-format off
    const std::string account = "400-123          " "07" "CC";
    // Only the digits of the fax number are kept, padded to twelve: "(4) 555-99" becomes
    // 000000455599.
    const std::string tail = "000000455599" "CR" "000000890123456";
    EXPECT_EQ(file("c.txt"), crlf({
        "000000890123456" "Compañía Andina S.A.  " + account + padded("Inés Muñoz", 30) + padded("Tesorera", 30) +
            padded("Calle 1", 40) + "Medellín       " "555 1234       " "ANT" + tail,
        "000000890123456" + std::string(22, '.') + account + std::string(133, '.') + tail}));
    // clang-format on
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1", "E2|07|1", "E3|07|1"));
}

TEST_F(CreditoOld, KeepsWhatItCollectedUntilTheFileCanBeWritten) {
    // Finishing fails first for want of a file name and then for a folder that does not exist. The
    // third attempt writes without another transfer, so the three records must have survived both
    // failures.
    const Seen seen = drive(firstRun + "set GLO:OUPUT\n" + finish + "set GLO:OUPUT no/hay.txt\n" + finish +
                            "set GLO:OUPUT c.txt\n" + finish);

    EXPECT_THAT(seen.messages(), ElementsAre(HasSubstr("3 registros"), incomplete, HasSubstr("hay.txt"),
                                             HasSubstr("Satisfactoriamente")));
    // Each employee appears once, so the failed attempts left no extra rows.
    EXPECT_THAT(ledger("EMPLEADO"), ElementsAre("E1", "E2", "E3"));
}

TEST_F(CreditoOld, ARefusedRunCollectsNothing) {
    // A dash in one account refuses the whole run. E1 and E3 are not collected either, which is
    // why finishing finds no records.
    sql("UPDATE EMP SET CTA_BCO = '98-7' WHERE EMPLEADO = 'E2'");

    EXPECT_THAT(
        drive(firstRun + finish).messages(),
        ElementsAre(HasSubstr("Empleado E2"), "Advertencia\tNo existen registros de Movimiento para procesar"));
    EXPECT_EQ(file("c.txt"), "<missing>");
}

}  // namespace
}  // namespace qvbc::test
