/*
 * Tests the fixed-width file and the ledger rows of the fiduciary transfer, first for a payroll
 * and then for final settlements started from the launcher. Both fixtures put the `company` fields
 * in front of a test's own lines, so a test only gives what is special to it and can still
 * override a common value. Expected records are assembled from pieces, with `detailEnd` supplying
 * the part that all details share. Payroll runs put rounded amounts in the ledger, while
 * settlement runs round only in the file.
 */
#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

// These lines fill what the window requires apart from the debit account, which each test supplies
// in its own way. LOC:SIGLA, LOC:NROCBTE and LOC:COMENTARIO reappear in `detailEnd`, so the two
// must change together.
const std::string company =
    "set LOC:DETALLE Compañía Andina\nset LOC:NIT 890123456\nset LOC:DIGVERIFICACION 7\nset LOC:CIUDAD 11\n"
    "set LOC:F_DISPERSION 18.03.2026\nset LOC:SIGLA CA\nset LOC:NROCBTE 15\nset LOC:COMENTARIO Nómina\n";
const std::string output = "a/Fiduciaria.TXT";

// Positions 102 to 250 of every detail.
std::string detailEnd() {
    // The pieces must add up to 149 places, 102 to 250: 9 + 1 + 64 + 6 + 1 + 10 + 1 + 48 + 1 + 8.
    // A longer comment text would need fewer blanks before it.
    return padded("CA", 9) + " " + blanks(64) + "Nómina" + "0" + padded("15", 10) + "N" + blanks(48) + "N" +
           blanks(8);
}

// Positions 95 to 101 of every detail: the bank's code and the branch's entity code.
Lines bankCodes(const std::string& content) {
    Lines codes;
    for (const std::string& line : split(content, '\n')) {
        // Details start with '2', so the header and the empty piece after the last line break are
        // skipped. Each result has 3 places for the bank and 4 for the branch; "888    " is a bank
        // code with no entity code.
        if (line.starts_with('2')) codes.push_back(slice(line, 95, 101));
    }
    return codes;
}

class Fiduciaria : public Colombia1Test {
protected:
    // Hides the base method of the same name, which is why the call below it is qualified.
    Seen transfer(const std::string& fields) { return Colombia1Test::transfer("FIDUCIARIA", company + fields); }
};

// The first run only leaves rows behind. The second must replace them, giving three rows and not
// six. Here the ledger takes the rounded amount, 1500001 for 1500000.5.
TEST_F(Fiduciaria, WritesWholeUnitsAndARerunReplacesItsLedgerRows) {
    transfer(pickAccount("LOC:BCO"));
    EXPECT_THAT(transfer(pickAccount("LOC:BCO")).messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file(output), crlf({
        "1" "20260316" + zeros(24) + "2" "000000" "00400123456" + padded("Compañía Andina", 40) + "0890123456" "7"
            "001" "11  " "20260318" "400" "N" + blanks(129),
        "2" "C" "00071234567" + padded("Muñoz Peña José Ángel", 40) + "0" "2" "12345678901      "
            "0000000001500001" "00" "A" "000" "560" "0701" + detailEnd(),
        "2" "C" "00043111222" + padded("Álvarez Gómez María", 40) + "0" "1" "00987654321      "
            "0000000002000000" "00" "A" "000" "560" "    " + detailEnd(),
        "2" "E" "00052999888" + padded("Pérez Ríos Ana", 40) + "0" "1" "77702            "
            "0000000000700000" "00" "A" "000" "560" "0701" + detailEnd()}));
    // clang-format on
    EXPECT_THAT(payingSide(),
                ElementsAre("E1|07|01|400123456|1500001|20260316", "E2|07|01|400123456|2000000|20260316",
                            "E3|07|01|400123456|700000|20260316"));
}

// With the bank control off, E3 is paid at both his banks and E4 at bank 51. No bank is chosen, so
// the ledger's bank is the first three digits of the typed account: 123456 gives 123.
TEST_F(Fiduciaria, WithoutBankControlPaysEveryBankUnderTheAccountsOffice) {
    transfer("set LOC:CTLBCOEMP 0\nset LOC:CTA_DB 123456\n");
    EXPECT_THAT(ledger(),
                ElementsAre("E1|123|1500001", "E2|123|2000000", "E3|123|300000", "E3|123|700000", "E4|123|800000"));
}

TEST_F(Fiduciaria, TheBranchFilterPaysAndClearsOneBranch) {
    setParameter("FDU:Debug", "1");
    // Two old ledger rows, one for the filtered branch 01 and one for branch 02. The run must
    // replace the first, from 1 to 1500001, and leave E2's 2 alone, because his account is at
    // branch 02.
    sql("INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, SUCURSAL_G, VALOR) VALUES"
        " ('01', '01', '2026', '03', '01', 'E1', '07', '01', 1), ('01', '01', '2026', '03', '01', 'E2', '07', '02', 2)");
    transfer("set LOC:FILTSUC 1\npress ?CallLookup:4\npick 07 01\n");

    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500001", "E2|07|2", "E3|07|700000"));
    // With the filter the detail carries bank code 711, where a run without it writes 560.
    EXPECT_THAT(file(output), HasSubstr("00A0007110701"));
    EXPECT_THAT(
        traced(),
        testing::IsSupersetOf(
            {"*****EMPLEADO E2 EMP:FORMAPAGO T FPF:MULTIPLESCTAS 0 LOC:CTLBCOEMP 1 LOC:FILTSUC 1 EMP:BANCO 07 BANCO 07 EMP:SUCURSAL 02 SUCURSAL 01 EMP:CTA_BCO 00987654321 CUENTA 400123456 LOC:ACHSUC 0",
             "*****EMPLEADO E3 VlrNet$ 1000000.4",
             "*****EMPLEADO E3 LOC:FILTSUC 1 QEMPt:BANCO 07 BANCO 07 QEMPt:SUCURSAL 01 SUCURSAL 01 QEMPt:CTA_BCO 77702 CUENTA 400123456",
             " GRABANDO CHQT EMPLEADO E3 LOC:ACHSUC 0 LOC:BANCO_G 07 loc:bco 07 LOC:SUCURSAL 01 LOC:SUCURSAL_G 01 LOC:VALOR 700000"}));
}

TEST_F(Fiduciaria, AddsAnExtraPeriodToTheMainOnesPayment) {
    transfer(pickAccount("LOC:BCO") + "set LOC:CHQPRD 1\nlookup GLO:ANO_H\npick 2026 03 02\n");
    EXPECT_THAT(ledger("EMPLEADO, PERIODO, VALOR"), ElementsAre("E1|01|1600001", "E2|01|2000000", "E3|01|700000"));
}

// Unticking must clear the payment type, not restore the former one, so the window then asks for
// its fields again.
TEST_F(Fiduciaria, RevolvingCreditIsTypeFiveAndLeavesNoTypeBehind) {
    const std::string ticked = pickAccount("LOC:BCO") + "set LOC:CREDITOROT 1\n";
    EXPECT_THAT(transfer(ticked + "set LOC:CREDITOROT 0\n").messages(),
                ElementsAre("Revise\tDiligencie Campos de la Pantalla"));
    transfer(ticked);
    // Index 33 follows the record type, 8 places of date and 24 zeros: 1 + 8 + 24 = 33.
    EXPECT_EQ(file(output).at(33), '5');
}

// After picking an account at bank 07, typing bank 51 must empty the account field, or the money
// would leave from a bank other than the one shown.
TEST_F(Fiduciaria, ATypedBankNeverTakesAnotherBanksAccount) {
    const std::string start = "start QVBC0:FIDUCIARIA@F\n" + pickAccount("LOC:BCO");
    EXPECT_EQ(drive(start + "set LOC:BCO 51\ndump").value("?LOC:CTA_DB"), "");
    // The filter's lookup, opened for bank 51 and cancelled, leaves nothing for the other field to take.
    EXPECT_EQ(drive(start + "set LOC:FILTSUC 1\nset LOC:BCO 51\nclose\nset LOC:FILTSUC 0\nset LOC:BCO 51\ndump")
                  .value("?LOC:CTA_DB"),
              "");
}

class FiduciariaSettlements : public Colombia1SettlementsTest {
protected:
    Seen settle(const std::string& fields) {
        return Colombia1SettlementsTest::settle("Banco Bogota", company + fields);
    }
};

// Each settlement is its own detail: E1's first nets 1100.50 - 100 = 1000.50, written as 1001 but
// kept exact in the ledger. The money goes to 12345678901 from his employee record, not to the
// accounts 9001 and 9002 of the settlements. E2's is not approved and is left out.
TEST_F(FiduciariaSettlements, PaysEachSettlementItsOwnLinesToTheEmployeesAccount) {
    EXPECT_THAT(settle("set LOC:CTA_DB 4001234\nset LOC:TP_AHORRO 1\nset LOC:TPOPGO 995\n").messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file(output), crlf({
        "1" "20260316" + zeros(24) + "1" "00000000" "4001234  " + padded("Compañía Andina", 40) + "890123456 " "7"
            "995" "11  " "20260318" "400" "N" + blanks(129),
        "2" "C" "00071234567" + padded("Muñoz Peña José Ángel", 40) + "0" "2" "12345678901      "
            "0000000000001001" "00" "A" "000" "560" "0701" + detailEnd(),
        "2" "C" "00071234567" + padded("Muñoz Peña José Ángel", 40) + "0" "2" "12345678901      "
            "0000000000000200" "00" "A" "000" "560" "0701" + detailEnd(),
        "2" "C" "00008300400" + padded("Quintero Luis", 40) + "0" "2" "66601            "
            "0000000000000300" "00" "A" "000" "589" "5101" + detailEnd()}));
    // clang-format on
    EXPECT_THAT(payingSide(), ElementsAre("E1|400||4001234|200|20260318", "E1|400||4001234|1000.5|20260318",
                                          "E4|400||4001234|300.4|20260318"));
}

// The debit account comes from the parameter and survives typing bank 51, hence 777 in the ledger.
// The bank control then leaves only E4, whose own bank is 51. With LOC:ACHSUC on, his branch 01 is
// looked up as a bank, and the row added here gives it code 999.
TEST_F(FiduciariaSettlements, ATypedBankKeepsTheAccountAndABranchCanNameTheBank) {
    setParameter("FDU:CUENTAEMP", "777888");
    sql("INSERT INTO BCO (BANCO, CDGACH) VALUES ('01', '999')");
    settle("set LOC:ACHSUC 1\nset LOC:CTLBCOEMP 1\nset LOC:BCO 51\n");
    EXPECT_THAT(ledger(), ElementsAre("E4|777|300.4"));
    EXPECT_THAT(file(output), HasSubstr("00A0009995101"));
}

// E1's and E4's branch 01 names no bank, E2's branch 02 names bank 02. The branch's entity code after it is that of
// the employee's own bank and branch.
TEST_F(FiduciariaSettlements, EachSettlementTakesTheCodeOfTheBankThatItsBranchNames) {
    // Approving all settlements brings in E2's, so four details are expected. No bank 01 exists
    // here, which leaves blanks for E1 and E4.
    sql("INSERT INTO BCO (BANCO, CDGACH) VALUES ('02', '888'); UPDATE LQE SET ESTADO = '2'");
    settle("set LOC:ACHSUC 1\nset LOC:CTA_DB 4001234\n");
    EXPECT_THAT(bankCodes(file(output)), ElementsAre("   0701", "   0701", "888    ", "   5101"));
}

// E3 has accounts at two banks, but a settlement goes whole to the account of his record.
TEST_F(FiduciariaSettlements, PaysTheEmployeesOwnAccountWholeAndSaysSoWhenNobodyIsPaid) {
    sql("INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, TIPO_NOM, CLASE_NOM, PERIODO) VALUES"
        " ('E3', 5, '2', 'T', '20260316', '01', '01', '20260302');"
        "INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, VALOR) VALUES (5, 'E3', '20260316', '1000', 500.60)");
    settle("set LOC:CTA_DB 4001234\n");
    // clang-format off
    EXPECT_THAT(file(output), HasSubstr("\r\n" "2" "E" "01020304050" + padded("Pérez Ríos Ana", 40) + "0" "2"
                                        "55501            " "0000000000000501" "00" "A" "000" "589" "5101" +
                                        detailEnd() + "\r\n"));
    // clang-format on
    const Lines paid = ledger("EMPLEADO, BANCO, SUCURSAL, CTA_BCO, VALOR");
    EXPECT_THAT(paid, ElementsAre("E1|07|01|12345678901|200", "E1|07|01|12345678901|1000.5", "E3|51|01|55501|500.6",
                                  "E4|51|01|66601|300.4"));

    sql("UPDATE LQE SET ESTADO = '1'");
    EXPECT_THAT(settle("set LOC:CTA_DB 4001234\n").messages(),
                ElementsAre("Revise \tEnlace FIDUCIARIA  no generado"));
    // A run that pays nobody still empties the file of the run before, but the ledger keeps its
    // earlier rows.
    EXPECT_EQ(file(output), "");
    EXPECT_EQ(ledger("EMPLEADO, BANCO, SUCURSAL, CTA_BCO, VALOR"), paid);
}

TEST_F(FiduciariaSettlements, RefusesALongDebitAccountAndAnEmptyTableOfLines) {
    // Ten digits do not fit the 9 places of the header's account.
    setParameter("FDU:CUENTAEMP", "1234567890");
    EXPECT_THAT(settle("").messages(), ElementsAre(HasSubstr("NROCTA")));
    // The long account is still set, so the second message also shows that missing settlement
    // lines are detected before the account is checked.
    sql("DELETE FROM LQD");
    EXPECT_THAT(settle("").messages(), ElementsAre("Revise\tNO EXISTE LIQUIDAciones definitivas"));
    EXPECT_EQ(file(output), "<missing>");
}

}  // namespace
}  // namespace qvbc::test
