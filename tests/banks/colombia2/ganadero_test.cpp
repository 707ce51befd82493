/*
 * Runs three transfer procedures for one bank, each through its own fixture, and compares the file
 * written, the messages shown and the rows booked in the ledger. A test feeds script lines to a
 * window: transfer takes the lines that fill it in, while drive takes a whole script in which
 * opening and pressing are spelled out. File and ledger are checked apart because the files hold
 * whole units and the ledger keeps the decimals. The three layouts differ in how they treat a
 * branch and a long account.
 */
#include "bank_test.h"

namespace qvbc::test {
namespace {

const std::string bank = "set GLO:BCO 07\n";
// As an earlier window leaves them for a run that pays branch 02 of bank 07.
const std::string branchLeftBehind = "global GLO:TOMA_SUC 1\nglobal GLO:BCO 0702\n";

class Ganadero : public Colombia2Test {
protected:
    Ganadero() : Colombia2Test("RXBC0:BCOGANADERO@F") {}

    // Both arguments must come at full width, nine characters of account and eleven digits of
    // units, which makes a record of 90 characters.
    static std::string line(const std::string& account, const std::string& units) {
        return "260316" + account + zeros(21) + units + "00" + "0740" + "03" + blanks(35);
    }
};

// With no type chosen the run pays E2 and E3 but not E1, whose account is a savings one. The
// second run replaces both the file and the ledger rows of the first, so E1's row is the only one
// left. Its 1500000.5 becomes 1500001 in the file.
TEST_F(Ganadero, PaysOneTypeOfAccount) {
    shortenAccounts();

    EXPECT_THAT(transfer(bank).messages(), IsEmpty());
    EXPECT_EQ(file("a/6AAFDO7"), crlf({line("000077702", "00000700000"), line("087654321", "00002000000")}));
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, SUCURSAL_G, VALOR"),
                ElementsAre("E2|07||2000000.25", "E3|07||700000.4"));

    transfer(bank + "set LOC:TP_CTA Ahorro\n");
    EXPECT_EQ(file("a/6AAFDO7"), crlf({line("123456789", "00001500001")}));
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5"));
}

TEST_F(Ganadero, ATypedBankAsksForItsBranch) {
    // The first lookup is closed without a choice, so the bank is typed again and branch 01 is
    // picked in the second. E2 drops out because its account is at branch 02.
    const Seen seen = transfer("set GLO:TOMA_SUC 1\n" + bank + "close\n" + bank + "pick 07 01\ndump\n");

    EXPECT_EQ(seen.value("?GLO:BCO"), "0701");
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, SUCURSAL_G"), ElementsAre("E3|07|01"));
}

TEST_F(Ganadero, TakesBankAndBranchFromTheCodeThatAnEarlierWindowLeft) {
    drive(branchLeftBehind + open + press);

    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, SUCURSAL_G"), ElementsAre("E2|07|02"));
}

TEST_F(Ganadero, RefusesALongAccountAndAClearedDate) {
    // The accounts are not shortened in this test, so E1's 12345678901 brings eleven characters to
    // a field of nine.
    expectRefused(transfer(bank + "set LOC:TP_CTA Ahorro\n"), "DET:CTABNF", "a/6AAFDO7");
    EXPECT_THAT(transfer(bank + "set LOC:FECHA\n").messages(), ElementsAre(incomplete));
    EXPECT_THAT(transfer(bank + emptyMonth).messages(), ElementsAre("\tEnlace de Banco Ganadero no generado"));
}

class GanaderoBbva : public Colombia2Test {
protected:
    GanaderoBbva() : Colombia2Test("RXBC0:BCOGANADERONVO@F") {
        sql("UPDATE BCU SET COD_ENT = '0013' WHERE BANCO = '07' AND SUCURSAL = '01'");
    }
};

// E1 and E3 are at the branch with code 0013. E1's 123456789 is split into 0123, from its first
// three digits, and 0200456789, which is 0200 and the last six. E3's second part starts with 0100,
// and its remaining 02 is filled up with blanks. E2's branch has code 007, so those parts are
// zeros and the account goes whole into the field after 01.
TEST_F(GanaderoBbva, TellsItsOwnAccountsFromOthersByTheBranchOfTheAccountPaid) {
    shortenAccounts();
    sql("UPDATE EMP SET TELEFONO = '604 5551234' WHERE EMPLEADO = 'E1';"
        "UPDATE BCU SET COD_ENT = '007' WHERE SUCURSAL = '02'");
    setParameter("GanN:Descrip", "Nómina de marzo");

    EXPECT_THAT(transfer(bank).messages(), IsEmpty());

    const std::string tail = zeros(8) + padded("Nómina de", 40) + blanks(200);
    // clang-format off
    EXPECT_EQ(file("c/GANADERO.TXT"), crlf({
        "01" "71234567       " "0" "1" "0013" "0123" "0200456789" "00" + zeros(17) +
            padded("José Ángel Muñoz Peña", 36) + "0000001500001" "00" + padded("Calle 10 # 5-20", 36) +
            padded("604 5551234", 18) + tail,
        "01" "52999888       " "0" "1" "0013" "0777" "010002    " "00" + zeros(17) +
            padded("Ana Pérez Ríos", 36) + "0000000700000" "00" + padded("Avenida 3 # 8-40", 36) +
            blanks(18) + tail,
        "01" "43111222       " "0" "1" "007 " "0000" "0000000000" "01" "00000000087654321" +
            padded("María Álvarez Gómez", 36) + "0000002000000" "00" + padded("Carrera 7 # 1-15", 36) +
            blanks(18) + tail}));
    // clang-format on
    EXPECT_EQ(ledger(), exactAmounts);
}

TEST_F(GanaderoBbva, RefusesAnOwnAccountOfMoreThanNineCharacters) {
    // E1 keeps its eleven characters here, at a branch that counts as the bank's own.
    expectRefused(transfer(bank), "DTI:CUENTABBVA", "c/GANADERO.TXT");
}

TEST_F(GanaderoBbva, HonoursTheBranchCheckOfAnotherWindow) {
    drive(branchLeftBehind + open + press);

    // The branch left behind limits the run to E2, but the row is booked without it, unlike the 02
    // that the first procedure records.
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, SUCURSAL_G"), ElementsAre("E2|07|"));
}

class GanaderoNacha : public Colombia2Test {
protected:
    GanaderoNacha() : Colombia2Test("RXBC0:BCOGANADERONVO1@F") { setParameter("GanN:Emisor", "890123456"); }

    // The clock is fixed because the first header holds both date and time, 20260316 and 0905. The
    // 20260317 in the second header comes from FECHA_PAG.
    const std::string fields = "clock 2026-03-16 09:05:00\n" + bank + "set LOC:FECHA_PAG 17.03.2026\n";
    // clang-format off
    const std::string headers = crlf({
        "1" "01" " 000100133" "890123456 " "20260316" "0905" "0" "106" "10" "1" "BBV BANCO GANADERO     "
            "Compañía Andina S.A.   " + blanks(18),
        "5" "200" "Compañía Andina " + blanks(20) + "890123456 " "PPD" "Pago-Nomin" "20260316" "20260317" "210" "1"
            "00001013" "0000001" + blanks(8)});
    // clang-format on
};

// Every record is 106 characters wide. The 0000003039 in both closing records is three times 1013,
// the number that each of the three details carries.
TEST_F(GanaderoNacha, CarriesEveryTypeOfAccountAndSumsWhatItWrote) {
    // With this value the rounded amounts add up to 1500001 + 700000 + 2000001 = 4200002, whereas
    // the exact sum, 4200001.4, would round to 4200001.
    sql("UPDATE MLQ SET VALOR = 2000000.5 WHERE EMPLEADO = 'E2'");

    EXPECT_THAT(transfer(fields).messages(), IsEmpty());

    // clang-format off
    EXPECT_EQ(file("c/GANADERO.TXT"), headers + crlf({
        "6" "32" "00001013" "9" "12345678901      " "0000000001500001" "00" "71234567       "
            "José Ángel Muñoz Peña " "  " "0" "000010130000001" "    ",
        "6" "22" "00001013" "9" "77702            " "0000000000700000" "00" "52999888       "
            "Ana Pérez Ríos        " "  " "0" "000010130000002" "    ",
        "6" "22" "00001013" "9" "00987654321      " "0000000002000001" "00" "43111222       "
            "María Álvarez Gómez   " "  " "0" "000010130000003" "    ",
        "8" "200" "000003" "0000003039" + zeros(18) + "0000000004200002" "00" "890123456 " + blanks(25) +
            "00001013" "0000001",
        "9" "000001" "000000" "00000003" "0000003039" + zeros(18) + "0000000004200002" "00" + blanks(39)}));
    // clang-format on
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1500000.5", "E2|07|2000000.5", "E3|07|700000.4"));
}

TEST_F(GanaderoNacha, EntersThePaymentsOfTheBranchThatAnEarlierWindowLeft) {
    drive(branchLeftBehind + open + press);

    EXPECT_THAT(file("c/GANADERO.TXT"), HasSubstr("María Álvarez Gómez"));
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, SUCURSAL_G"), ElementsAre("E2|07|"));
}

TEST_F(GanaderoNacha, ARunThatPaysNobodyKeepsItsFourRecords) {
    EXPECT_THAT(transfer(fields + emptyMonth).messages(),
                ElementsAre("revise\tEnlace de Banco Ganadero no generado"));

    // The headers are the same as in a full run; the closing records have zeros where the counts
    // and sums stand.
    EXPECT_EQ(file("c/GANADERO.TXT"),
              headers + crlf({"8200" + zeros(52) + "890123456 " + blanks(25) + "000010130000001",
                              "9000001" + zeros(60) + blanks(39)}));
}

}  // namespace
}  // namespace qvbc::test
