// The two Bancolombia files that pay the whole net into the account on the employee's own row.
#include "ach_test.h"

namespace qvbc::test {
namespace {

// The window of RXBC0:ACHSANT@F. Its runs end without a letter, so transfer() gets no steps to
// play after go.
class BancolombiaEarlier : public AchTest {
protected:
    BancolombiaEarlier() : AchTest("RXBC0:ACHSANT@F") {}
};

// E3's own row is of bank 51, so the run for 51 pays him the whole 1,000,000.40 and sends nothing
// to his account at 07. The header's 1800000 is that plus E4's 800,000, rounded. The NIT goes out
// with its punctuation, filled to ten characters, and SUCURSAL_G and FECHA stay empty in the
// ledger.
TEST_F(BancolombiaEarlier, PaysOnlyEmployeesOfItsBankWithoutSplitting) {
    setParameter("BctAch:Nit", "900.555-1");

    EXPECT_THAT(transfer("lookup GLO:BCO\npick 51\n").messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("a/Ach.txt"), crlf({
        "1" "900.555-1 " "Compañía Andina " "225" "NOMINA    " "20260315" "A" "20260315" "000002" "000000000000" "000001800000" "600987654  " "D",
        "6" "000001020304050" "Pérez Ríos Ana    " "5101     " "00000000000055501" "0" "37" "0001000000" "NOMINA   " "Compañía And" "     ",
        "6" "000000008300400" "Quintero Luis     " "5101     " "00000000000066601" "0" "37" "0000800000" "NOMINA   " "Compañía And" "     "}));
    // clang-format on
    EXPECT_THAT(
        ledger("EMPLEADO, SUCURSAL_G, CUENTA_G, CTA_BCO, IDTERCERO, FORMAPAGO, FECHA, VALOR"),
        ElementsAre("E3||600987654|55501|1020304050|M||1000000.4", "E4||600987654|66601|8300400|T||800000"));

    // Bank 07 now pays E1 and E2 only: E3 has an account there, but his own row names bank 51.
    transfer();
    EXPECT_THAT(query("SELECT EMPLEADO FROM CHQT WHERE BANCO_G = '07' ORDER BY 1"), ElementsAre("E1", "E2"));
}

TEST_F(BancolombiaEarlier, TakesOnlyACapitalSForATransfer) {
    // With a small s, no form of payment counts as a transfer, so nobody is left to pay.
    sql("UPDATE FPF SET REQ_BANCO = 's'");
    EXPECT_THAT(transfer().messages(), ElementsAre("Revise\tEnlace de ACH no generado"));
}

class BancolombiaSettlements : public AchTest {
protected:
    // Settlements are in LQE and their lines in LQD, matched by number, employee and retirement
    // date. Of settlement 1 only 100.40 counts: the lines of 9 fail by their ESTADO 2, their date
    // 20260101 or their concept 9999. Settlement 2 comes to 250.40 - 50 = 200.40. Settlement 3 is
    // in state 1, which is not paid by default, and settlement 4 belongs to an employee of bank
    // 51.
    BancolombiaSettlements() : AchTest("QVBC0:QVLDGENTRANSF@F") {
        sql(R"(INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, F_LIQ, TIPO_NOM, CLASE_NOM, PERIODO) VALUES
                ('E1', 1, '2', 'T', '20260316', '20260318', '01', '01', '20260302'),
                ('E1', 2, '2', 'T', '20260316', '20260317', '01', '01', '20260302'),
                ('E2', 3, '1', 'T', '20260316', '20260317', '01', '01', '20260302'),
                ('E3', 4, '2', 'T', '20260316', '20260317', '01', '01', '20260301');
            INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, VALOR, ESTADO) VALUES
                (1, 'E1', '20260316', '1000', 100.40, ''), (1, 'E1', '20260316', '1000', 9, '2'),
                (1, 'E1', '20260101', '1000', 9, ''), (1, 'E1', '20260316', '9999', 9, ''),
                (2, 'E1', '20260316', '1000', 250.40, ''), (2, 'E1', '20260316', '2000', 50, ''),
                (3, 'E2', '20260316', '1000', 77, ''), (4, 'E3', '20260316', '1000', 900000, ''))");
    }

    // The first window takes the employees and the form of payment, and its ACH button leads to
    // the bank and the dates. The extra fields come last before go, so they can add to what was
    // set or change it.
    Seen settle(const std::string& fields = "") {
        return drive(start + "set GLO:FORMAPAGO T\nset GLO:E_D E1\nset GLO:E_H E3\npress ACH\n" + chooseBank +
                     "set LOC:FECHA 19.03.2026\nset LOC:F_APLICA 20.03.2026\n" + fields + go);
    }
};

TEST_F(BancolombiaSettlements, PaysEachApprovedSettlementWholeAndKeepsARowForEach) {
    // Run twice, because the second run must replace the rows and the file of the first. E1's
    // settlements go by F_LIQ, so number 2, of the 17th, precedes number 1, of the 18th. The
    // header's 900300 agrees with the whole amounts of the lines, 200 + 100 + 900,000; the exact
    // sum, 900,300.80, would round to 900,301.
    settle();
    EXPECT_THAT(settle().messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("a/Ach.txt"), crlf({
        "1" "8901234567" "Compañía Andina " "225" "LIQUIDACIO" "260319" "A" "260320" "000003" "000000000000" "000000900300" "400123456  " "D",
        "6" "000000071234567" "Muñoz Peña José Án" "0701     " "00000012345678901" "S" "37" "0000000200" "LIQUIDACI" "Compañía And" " ",
        "6" "000000071234567" "Muñoz Peña José Án" "0701     " "00000012345678901" "S" "37" "0000000100" "LIQUIDACI" "Compañía And" " ",
        "6" "000001020304050" "Pérez Ríos Ana    " "5101     " "00000000000055501" "S" "37" "0000900000" "LIQUIDACI" "Compañía And" " "}));
    // clang-format on
    EXPECT_THAT(ledger("EMPLEADO, PERIODO, BANCO_G, SUCURSAL_G, CUENTA_G, FECHA, VALOR"),
                ElementsAre("E1|02|07|01|400123456|20260320|100.4", "E1|02|07|01|400123456|20260320|200.4",
                            "E3|01|07|01|400123456|20260320|900000"));
}

TEST_F(BancolombiaSettlements, CanTakeEveryStateAndOnlyTheBanksEmployees) {
    // An empty parameter lifts the condition on the state, so E2's settlement in state 1 is paid
    // too. LOC:CTLBCOEMP 1 drops E3, whose bank is 51.
    setParameter("ACH_LQEEstGen", "");
    settle("set LOC:CTLBCOEMP 1\n");
    EXPECT_THAT(ledger(), ElementsAre("E1|07|100.4", "E1|07|200.4", "E2|07|77"));
}

// A line that cannot be added stops the run that pays its settlement, whatever its date, and no other run.
TEST_F(BancolombiaSettlements, StopsOnALineBeyondAllUseOnlyWhenItsSettlementIsPaid) {
    setParameter("ACH_LQEEstGen", "");
    sql("UPDATE LQD SET VALOR = 1e300 WHERE EMPLEADO = 'E3'");
    settle("set LOC:CTLBCOEMP 1\n");
    const std::string paid = file("a/Ach.txt");
    EXPECT_THAT(ledger(), ElementsAre("E1|07|100.4", "E1|07|200.4", "E2|07|77"));

    // This line has another date than the settlement and adds nothing to the 100.40, but its
    // amount is still read, and the run ends before it touches the file or the ledger.
    sql("UPDATE LQD SET VALOR = 1e300 WHERE EMPLEADO = 'E1' AND F_RETIRO = '20260101'");
    EXPECT_THAT(settle("set LOC:CTLBCOEMP 1\n").messages(),
                ElementsAre(HasSubstr("de LQD.VALOR del empleado E1 no es un número")));
    EXPECT_EQ(file("a/Ach.txt"), paid);
    EXPECT_THAT(ledger(), ElementsAre("E1|07|100.4", "E1|07|200.4", "E2|07|77"));
}

// A line whose settlement number or retirement date cannot be read might be of any of his settlements: it stops the
// run that pays him, whether it earns or deducts, and no other.
TEST_F(BancolombiaSettlements, ALineWhoseNumberOrDateCannotBeReadStopsOnlyTheRunThatPaysHim) {
    setParameter("ACH_LQEEstGen", "");
    const std::string ofBank = "set LOC:CTLBCOEMP 1\n";
    settle(ofBank);
    const std::string paid = file("a/Ach.txt");
    // SQLite holds a number past the largest whole number that a settlement's can be, as a fraction.
    std::vector<UnreadableValue> values = {{"F_RETIRO", "'notadate'", "notadate", "LQD"},
                                           {"CNS_LQE", "'dos'", "dos", "LQD"},
                                           {"CNS_LQE", "9223372036854775808", "9223372036854775808", "LQD"}};
    // The server's columns take no such text, but they do hold dates past the year 9999 and before
    // our era.
    if (onServer()) {
        values = {{"F_RETIRO", "'10000-01-01'", "10000-01-01", "LQD"},
                  {"F_RETIRO", "'4713-06-15 BC'", "4713-06-15 BC", "LQD"}};
    }
    for (const UnreadableValue& value : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        // A deduction of 0.25 from that settlement of his.
        const auto deduction = [&](const std::string& number, const std::string& employee) {
            // Only the column under test gets the bad value; the other gets a sound one, so that
            // the message can have just one cause.
            const bool isNumber = value.column == "CNS_LQE";
            return cat("INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, VALOR, ESTADO) VALUES (",
                       isNumber ? value.literal : number, ", '", employee, "', ",
                       isNumber ? "'20260316'" : value.literal, ", '2000', 0.25, '')");
        };
        sql(deduction("4", "E3"));  // of bank 51
        settle(ofBank);
        EXPECT_EQ(file("a/Ach.txt"), paid);
        EXPECT_THAT(ledger(), ElementsAre("E1|07|100.4", "E1|07|200.4", "E2|07|77"));

        sql(deduction("2", "E1"));
        EXPECT_THAT(settle(ofBank).messages(), ElementsAre("Revise\t" + value.refusalFor("E1")));
        // Both trial deductions, E3's and E1's, are known by their 0.25 and go, leaving E2's line
        // as the one that cannot be read.
        sql("DELETE FROM LQD WHERE VALOR = 0.25;" + value.storedFor("E2"));  // his only line, which earns
        EXPECT_THAT(settle(ofBank).messages(), ElementsAre("Revise\t" + value.refusalFor("E2")));
        EXPECT_EQ(file("a/Ach.txt"), paid);
        EXPECT_THAT(ledger(), ElementsAre("E1|07|100.4", "E1|07|200.4", "E2|07|77"));
        // Mends E2's line, or the next value's first run, which must pay him, would already stop.
        sql("UPDATE LQD SET CNS_LQE = 3, F_RETIRO = '20260316' WHERE EMPLEADO = 'E2'");
    }
}

// The employees of the settlements are read in one statement, and their settlements in another: a row that
// cannot be read stops only the run that pays its employee, and the message says whose row it is.
TEST_F(BancolombiaSettlements, AnEmployeeWhoseRowCannotBeReadStopsOnlyTheRunThatPaysHim) {
    setParameter("ACH_LQEEstGen", "");
    // Undoes what the value before left in these columns, so that the only rows that cannot be
    // read are those spoiled in this pass.
    const std::string usual = "UPDATE EMP SET F_ANTIGUEDAD = NULL, PORC_RFTE = 0";
    for (const UnreadableValue& value : unreadableValues()) {
        SCOPED_TRACE(testing::PrintToString(value));
        sql(usual + ";" + value.storedFor("E3"));  // of bank 51
        settle("set LOC:CTLBCOEMP 1\n");
        const std::string paid = file("a/Ach.txt");
        EXPECT_THAT(ledger(), ElementsAre("E1|07|100.4", "E1|07|200.4", "E2|07|77"));

        // E3's row is still bad here, and the message must name E2, whom this run pays.
        sql(value.storedFor("E2"));
        EXPECT_THAT(settle("set LOC:CTLBCOEMP 1\n").messages(), ElementsAre("Revise\t" + value.refusalFor("E2")));
        EXPECT_EQ(file("a/Ach.txt"), paid);
        EXPECT_THAT(ledger(), ElementsAre("E1|07|100.4", "E1|07|200.4", "E2|07|77"));
    }

    // A settlement whose own row cannot be read stops the run of its employee's bank.
    const std::string past9999 = onServer() ? "10000-01-01" : "notadate";
    sql(usual + cat(";UPDATE LQE SET FECHACTABLE = '", past9999, "' WHERE EMPLEADO = 'E3'"));
    settle("set LOC:CTLBCOEMP 1\n");
    EXPECT_THAT(ledger(), ElementsAre("E1|07|100.4", "E1|07|200.4", "E2|07|77"));
    EXPECT_THAT(settle().messages(), ElementsAre(cat("Revise\tEl valor \"", past9999,
                                                     "\" de LQE.FECHACTABLE del empleado E3 no es una fecha.")));
}

TEST_F(BancolombiaSettlements, ShowsTheStatementThatTheDatabaseRefused) {
    // The ORDER BY names F_LIQ, so renaming the column makes the database refuse the SELECT. The
    // ESTADO 2 in it is the state asked for when ACH_LQEEstGen is not set.
    sql("ALTER TABLE LQE RENAME COLUMN F_LIQ TO OTRA");
    EXPECT_THAT(
        settle().lines("stop"),
        ElementsAre(testing::EndsWith(
            "  SELECT * FROM LQE  WHERE  LQE.EMPLEADO  >= 'E1' AND  LQE.EMPLEADO <= 'E3' AND  LQE.F_RETIRO  BETWEEN"
            " '20260316' AND '20260316' AND  LQE.FORMAPAGO = 'T' AND  LQE.ESTADO     = '2'"
            " ORDER BY LQE.EMPLEADO,LQE.F_LIQ")));
    EXPECT_EQ(file("a/Ach.txt"), "<missing>");
}

}  // namespace
}  // namespace qvbc::test
