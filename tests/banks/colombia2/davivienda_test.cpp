/*
 * Checks the Davivienda payment file, made of one control record with the total and the count,
 * followed by a record for each payment. An employee with several accounts can have several
 * payments. The fixture stores a bank, a subservice and a default company account, so a run needs
 * no window steps. The options then limit the run to that bank or put branch codes in the records,
 * and the run log shows how each payment was chosen.
 */
#include "bank_test.h"

namespace qvbc::test {
namespace {

class DaviviendaPayments : public Colombia2Test {
protected:
    DaviviendaPayments() : Colombia2Test("RXBC0:WINTRANSDAV@F") {
        sql("INSERT INTO ENL (BCO_DVV_PLT) VALUES ('07')");
        setParameter("Davi:subservicio", "AÑO");
        setParameter("Davi:CtaDefecto", "123456789012");
    }

    // `total` is the sum of the rounded detail amounts and `count` the number of detail records,
    // not of employees. Both arrive already padded. The account is the fixture's default one,
    // filled with zeros to sixteen digits.
    static std::string control(const std::string& total, const std::string& count) {
        // clang-format off
        return "RC" "0000008901234567" "NOMI" "AÑO " "0000123456789012" "CC" "000051" + total + "00" + count +
               "20260316" "000000" "0000" "9999" "00000000" "000000" "00" "01" + zeros(56);
        // clang-format on
    }

    // `typeAndBank` joins the two letters of the account type to six digits of bank code. `units`
    // is the rounded amount, and the two zeros after it stand where the cents would be.
    static std::string detail(const std::string& identity, const std::string& account,
                              const std::string& typeAndBank, const std::string& units) {
        return "TR" + identity + zeros(16) + account + typeAndBank + units + "00" + "000000" + "02" + "1" + "9999" +
               zeros(81);
    }
};

// E3 is paid in two parts, so four employees give five records: 1500001 + 300000 + 700000 + 800000
// + 2000000 = 5300001. The ledger files them all under bank 07, even those paid into accounts
// elsewhere. E5's row at bank 51 must remain, although the global bank left by an earlier window
// is 51.
TEST_F(DaviviendaPayments, PaysEveryBanksAccountsAndClearsOnlyItsOwnRows) {
    sql("UPDATE EMP SET TIPO_CTA = 'O' WHERE EMPLEADO = 'E4';"
        "INSERT INTO CHQT (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, BANCO_G, VALOR)"
        " VALUES ('01', '01', '2026', '03', '01', 'E5', '51', 1)");
    setParameter("Davi:Debug", "0");

    const Seen seen = drive("global GLO:BCO 51\n" + open + "lookup ENL:BCO_DVV_PLT\nclose\n" + press);

    EXPECT_THAT(seen.messages(), IsEmpty());
    // With Davi:Debug at 0 no log is opened.
    EXPECT_THAT(seen.lines("open"), IsEmpty());
    EXPECT_EQ(file("Davi.txt"),
              crlf({control("0000000005300001", "000005"),
                    detail("0000000071234567", "0000012345678901", "CA000051", "0000000001500001"),
                    detail("0000001020304050", "0000000000055501", "CA000051", "0000000000300000"),
                    detail("0000000052999888", "0000000000077702", "CC000051", "0000000000700000"),
                    detail("0000000008300400", "0000000000066601", "DP000051", "0000000000800000"),
                    detail("0000000043111222", "0000000987654321", "CC000051", "0000000002000000")}));
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|2000000.25", "E3|07|300000", "E3|07|700000.4",
                                      "E4|07|800000", "E5|51|1"));
}

TEST_F(DaviviendaPayments, CanKeepToItsBankAndCarryTheBranchesCodes) {
    // The first option drops the payments to other banks, so 5300001 falls to 4200001. The second
    // replaces the common 000051 with the branch's code, which is 000701 for branch 01 and zeros
    // for E2's branch.
    transfer("set LOC:CTLBCOEMP 1\nset LOC:SUC_ACH 1\n");

    EXPECT_EQ(file("Davi.txt"),
              crlf({control("0000000004200001", "000003"),
                    detail("0000000071234567", "0000012345678901", "CA000701", "0000000001500001"),
                    detail("0000000052999888", "0000000000077702", "CC000701", "0000000000700000"),
                    detail("0000000043111222", "0000000987654321", "CC000000", "0000000002000000")}));
}

TEST_F(DaviviendaPayments, TracesItsRunByDefault) {
    // Two employees keep the log short and still cover both cases. E4 has a single account at bank
    // 51 and is dropped while the payments are gathered. E3 has several, so his parts of 300000
    // and 700000.4 are both gathered, and only the one at bank 07 is entered.
    sql("DELETE FROM EMP WHERE EMPLEADO NOT IN ('E3', 'E4')");

    const Seen seen = transfer("set LOC:CTLBCOEMP 1\nlookup ENL:BCO_DVV_PLT\npick 07 01\n");

    EXPECT_EQ(seen.lines("open").size(), 1U);
    // Picking the bank replaces the default account with the company's own at that branch.
    EXPECT_THAT(ledger("CUENTA_G"), ElementsAre("400123456"));
    EXPECT_THAT(
        runLog(),
        ElementsAre(
            "Para la Transferencia DAVIVIENDA - El proceso Rxbc0:WinTransDav 16.03.2026 multiples nominas 0",
            "        El Usuario ANA De la Empresa Compañía Andina S.A.",
            "FILTRO EMP SELECT * FROM EMP  WHERE  EMP.TIPO_NOM = '01' AND  EMP.CLASE_NOM = '01'"
            " ORDER BY EMP.APELLIDO,EMP.EMPLEADO",
            "EMPLEADO E3 FORMAPAGO M BANCO 51 ENL:bco_dvv_plt 07",
            "EMPLEADO E3 FORMAPAGO M FPF:Req_Banco S FPF:MULTIPLESCTAS 1",
            "EMPLEADO E3 glo:slcEmp 0 RECORDS(QBCE) 0", "EMPLEADO E3 NETO 1000000.4",
            "EMPLEADO E4 FORMAPAGO T BANCO 51 ENL:bco_dvv_plt 07",
            "EMPLEADO E4 FORMAPAGO T FPF:Req_Banco S FPF:MULTIPLESCTAS 0",
            "EMPLEADO E4 LOC:CTLBCOEMP 1 BANCO 51 ENL:bco_dvv_plt 07", std::string(52, '-'), "RECORDS(QEMPT) 2",
            "EMPLEADO E3 LOC:CTLBCOEMP 1 QEMPT:Banco 51 ENL:bco_dvv_plt 07 QEMPT:NETO 300000",
            "EMPLEADO E3 LOC:CTLBCOEMP 1 QEMPT:Banco 07 ENL:bco_dvv_plt 07 QEMPT:NETO 700000.4",
            "GRABAR CHQT EMPLEADO E3 LOC:CTLBCOEMP 1 QEMPT:Banco 07 ENL:bco_dvv_plt 07 QEMPT:NETO 700000.4"));
}

// The process date's calendar button reads "...", and its bank's "..." still looks up the bank.
TEST_F(DaviviendaPayments, ItsCalendarReadsDotsAndItsBankIsLookedUpBesideIt) {
    // The button is pressed by its identifier because its caption does not tell it apart from the
    // bank's.
    const Seen seen = drive(
        "start RXBC0:WINTRANSDAV@F\npress ?Button6\nchoose 20.03.2026\n"
        "lookup ENL:BCO_DVV_PLT\npick 51 01\ndump");
    EXPECT_THAT(seen.lines("control"), Contains("?Button6\t...\t\t"));
    EXPECT_EQ(seen.value("?LOC:FECHA"), "20.03.2026");
    EXPECT_EQ(seen.value("?ENL:BCO_DVV_PLT") + " " + seen.value("?LOC:CTAEMP"), "51 600987654");
}

TEST_F(DaviviendaPayments, AsksForItsSubserviceAndItsBank) {
    // The fixture has filled both fields, so each must be emptied to be missed.
    for (const char* cleared : {"set LOC:SUBSERVICIO\n", "set ENL:BCO_DVV_PLT\n"}) {
        EXPECT_THAT(transfer(cleared).messages(), ElementsAre(incomplete)) << cleared;
    }
    EXPECT_EQ(file("Davi.txt"), "<missing>");
    EXPECT_THAT(ledger(), IsEmpty());
}

TEST_F(DaviviendaPayments, RefusesAWideBankCodeOrCompanyAccountAndSaysWhenNobodyIsPaid) {
    sql("UPDATE BCU SET COD_ENT = '5600078'");
    // Seven digits do not fit the six of the bank code. The code is read only with LOC:SUC_ACH, so
    // the next run omits that option and reaches the account check, where seventeen digits exceed
    // sixteen.
    expectRefused(transfer("set LOC:SUC_ACH 1\n"), "TEMP:CODBCO", "Davi.txt");
    sql("UPDATE BCT SET CUENTA = '12345678901234567'");
    expectRefused(transfer("lookup ENL:BCO_DVV_PLT\npick 07 01\n"), "RC:CTAEMP", "Davi.txt");

    // The default account is used again, so the long one does not matter. This run comes last
    // because it leaves an empty file, and the refusals above expect none.
    EXPECT_THAT(transfer(emptyMonth).messages(), ElementsAre("\tEnlace del Davivienda no generado"));
    EXPECT_EQ(file("Davi.txt"), "");
}

}  // namespace
}  // namespace qvbc::test
