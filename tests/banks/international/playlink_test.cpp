/*
 * Drives the PLAYLINK and PLAYLINK1024 windows, which write the same payments in records of two
 * widths, and checks the file, the ledger and the ENL row that carries the order numbers from run
 * to run. The constructor leaves two employees with a net and a last order number, and the Paid
 * constants hold what each expected order says. Each test's detail function lays those values out
 * at the positions of its format. The remaining tests cover numbering, failed runs and the trace.
 */
#include "international_test.h"

namespace qvbc::test {
namespace {

class PlayLink : public InternationalTest {
protected:
    // Only E1 and E3 have a net. The last order was number 41.
    PlayLink() {
        // ORD_PAG keeps the last order number as a date, counted in days from 28 December 1800:
        // 18010207 is 7 February 1801, day 41. Three orders later it is day 44, 18010210. CDGACH
        // is set to the bank's own code, which is why 51 appears as 051 in the files.
        sql("DELETE FROM MLQ WHERE EMPLEADO NOT IN ('E1', 'E3'); UPDATE BCO SET CDGACH = BANCO;"
            "INSERT INTO DEP (DEPARTAMENTO, DESCRIPCION) VALUES ('52', 'Nariño');"
            "INSERT INTO CIU (CIUDAD, DESCRIPCION, DEPARTAMENTO) VALUES ('52835', 'San Andrés de Tumaco', '52');"
            "UPDATE EMP SET CIUDAD_TRABAJA = '52835', EMAIL = 'jose@andina.co' WHERE EMPLEADO = 'E1';"
            "INSERT INTO ENL (ARH_CITI, BCO_CITI, CTA_CITI, FCH_APL, ORD_PAG)"
            " VALUES ('citi.txt', '07', '400123456', '20260305', '18010207')");
    }

    struct Paid {
        std::string number, identity, value, name, account, type, city, department;
        bool atCiti;
    };
    const Paid e1{"00000042",    "71234567", "0000001500001",        "Muñoz Peña José Ángel",
                  "12345678901", "02",       "San Andrés de Tumaco", "Na",
                  true};
    // E3 is paid in two parts, 300000 at another bank and 700000 at bank 07, so one employee uses
    // two order numbers.
    const Paid e3Elsewhere{"00000043", "1020304050", "0000000300000", "Pérez Ríos Ana", "55501", "02", "",
                           "",         false};
    const Paid e3{"00000044", "1020304050", "0000000700000", "Pérez Ríos Ana", "77702", "01", "", "", true};

    const std::string texts = "set LOC:REFERENCIA Marzo\nset LOC:DESCRIPCION Nómina\n";
    // Three orders and their total with two decimals: 1500001 + 300000 + 700000 = 2500001, written
    // as 000000250000100.
    const std::string trailer = "TRL000000000000003000000250000100" + zeros(15) + "000000000000003";

    // The first 22 characters end in the date of the ENL row as 260305, so the kind, 072 at the
    // company's bank and 071 elsewhere, begins at 23.
    static std::string start(const Paid& to) {
        return cat("PAY1700400123456260305", to.atCiti ? "072" : "071", "Marzo");
    }
    // Only 10 characters of the account fit here, so E1's 12345678901 loses its last digit, though
    // the full account stands elsewhere in the record.
    static std::string ownAccount(const Paid& to) {
        return to.atCiti ? padded(left(to.account, 10), 10) + to.type : "";
    }
    Lines linkRow() { return query("SELECT ARH_CITI, BCO_CITI, FCH_APL, ORD_PAG FROM ENL"); }
};

TEST_F(PlayLink, The600PaysEveryBankAndCarriesTheOrderNumbersOn) {
    const auto detail = [](const Paid& to, const char* bank) {
        return record(595, {{1, start(to)},
                            {41, to.number},
                            {49, to.identity},
                            {63, "COP"},
                            {66, to.identity},
                            {76, to.value},
                            {89, "00260305Nómina"},
                            {127, to.number},
                            {163, "32" + to.type},
                            {167, to.name},
                            {247, to.city},
                            {277, left(to.city, 15)},
                            {292, to.department},
                            {294, zeros(8 + 11)},
                            {313, bank},
                            {316, "0001"},
                            {324, to.account},
                            {340, to.type},
                            {342, to.city},
                            {389, zeros(10)},
                            {399, left(to.name, 20)},
                            {419, "FINANCIERO"},
                            {434, ownAccount(to)},
                            {446, "205"},
                            {499, zeros(5)}});
    };

    const Seen seen = drive(opened("PLAYLINK") + texts + "set ENL:ARH_CITI otro.txt\n" + transfer);

    // The trailer's padding follows its line end: 63 characters before it and 532 after it make
    // the 595 of a detail.
    EXPECT_EQ(file("otro.txt"),
              crlf({detail(e1, "007"), detail(e3Elsewhere, "051"), detail(e3, "007"), trailer}) + blanks(532));
    EXPECT_THAT(seen.messages(), IsEmpty());
    EXPECT_THAT(seen.lines("open"), IsEmpty());
    // The ledger takes the rounded amounts here: E1's net of 1500000.5 is entered as 1500001.
    EXPECT_THAT(ledger("EMPLEADO, BANCO_G, CUENTA_G, VALOR"),
                ElementsAre("E1|07|400123456|1500001", "E3|07|400123456|300000", "E3|07|400123456|700000"));
    // The file name typed for this run is not kept; only the order number moves on.
    EXPECT_THAT(linkRow(), ElementsAre("citi.txt|07|20260305|18010210"));
}

TEST_F(PlayLink, The1024AddsBranchMailAndLimit) {
    setParameter("PLAY:Telefono", "6015550100");
    setParameter("PLAY:VlrMaximo", "9000000");
    // Differs from the 600 in more than its positions: bank 07 is written 000, and LOC:TIPCTA
    // gives every order 3201 at 253, even E1's, whose account is of type 02.
    const auto detail = [](const Paid& to, const char* bank, const char* branch, const char* mail) {
        return record(1023, {{1, start(to)},
                             {41, to.number},
                             {49, to.identity},
                             {69, "COP"},
                             {72, to.identity},
                             {92, to.value},
                             {105, "00260305Nómina"},
                             {148, to.number},
                             {253, "3201"},
                             {257, to.name},
                             {337, to.city},
                             {372, to.city},
                             {407, left(to.city, 15)},
                             {422, to.department},
                             {424, zeros(12)},
                             {436, "6015550100"},
                             {452, bank},
                             {455, "0001"},
                             {463, to.account},
                             {498, to.type},
                             {500, to.city},
                             {571, zeros(16)},
                             {587, left(to.name, 20)},
                             {607, "FINANCIERO"},
                             {622, ownAccount(to)},
                             {634, branch},
                             {687, zeros(5)},
                             {692, mail},
                             {742, "000000900000000"}});
    };

    drive(opened("PLAYLINK1024") + texts + "set LOC:TIPCTA 01\n" + lookUpBank("ENL:BCO_CITI") + transfer);

    EXPECT_EQ(file("citi.txt"),
              crlf({detail(e1, "000", "711", "jose@andina.co"), detail(e3Elsewhere, "051", "511", ""),
                    detail(e3, "000", "711", ""), trailer}) +
                  blanks(960));
    EXPECT_THAT(ledger("SUCURSAL_G, VALOR"), ElementsAre("01|1500001", "01|300000", "01|700000"));
}

TEST_F(PlayLink, The1024CanFindTheBankInTheBranchField) {
    sql("UPDATE EMPT SET SUCURSAL = '07' WHERE CNSEMPT = 1");

    drive(opened("PLAYLINK1024") + "set LOC:BANCSUC 1\n" + transfer);

    const Lines lines = split(file("citi.txt"), '\n');
    // Three details, the trailer, and the blanks after its line end.
    ASSERT_EQ(lines.size(), 5);
    // Positions 23 to 25 hold the kind and 452 to 454 the bank. With LOC:BANCSUC at 1, E1's order
    // counts as one for another bank, though its account is at 07.
    EXPECT_EQ(slice(lines[0], 23, 25) + slice(lines[0], 452, 454), "071701");
    EXPECT_EQ(slice(lines[1], 23, 25) + slice(lines[1], 452, 454), "072000");
}

TEST_F(PlayLink, NumbersNeverRepeatWithoutALinkRowOrFromAWindowOpenedEarlier) {
    sql("DELETE FROM ENL");
    const std::string fields = "set ENL:BCO_CITI 07\nset LOC:CTLBCOEMP 1\nset ENL:ARH_CITI ";

    // PLAYLINK is opened first but transfers second, after PLAYLINK1024 has used numbers 1 and 2,
    // so it must read the last number when it transfers, not when it opens. Its own orders are 3
    // and 4, and day 4 is 1 January 1801, hence 18010101.
    drive(opened("PLAYLINK") + fields + "second.txt\nset ENL:FCH_APL 05.03.2026\nchoose 06.03.2026\n" +
          opened("PLAYLINK1024") + fields + "first.txt\n" + transfer + transfer);

    EXPECT_EQ(slice(file("first.txt"), 17, 48), "000000072" + blanks(15) + "00000001");
    EXPECT_EQ(slice(file("second.txt"), 17, 48), "260306072" + blanks(15) + "00000003");
    EXPECT_THAT(linkRow(), ElementsAre("||20260306|18010101"));
}

TEST_F(PlayLink, ARunThatFailsOrPaysNobodyUsesNoNumberAndSparesOtherBanks) {
    drive(opened("BANCOHONDURAS") + "set GLO:BCO 51\n" + transfer);
    setParameter("PLAY:Debug", "1");
    // Period 01 is left with nobody to pay, while period 02 still has nets for the second run to
    // fail on.
    sql("DELETE FROM MLQ WHERE PERIODO = '01'");

    const Seen seen = drive("global GLO:BCO 51\n" + opened("PLAYLINK") + transfer);
    EXPECT_THAT(seen.messages(), ElementsAre("revise\tEnlace del CitiBank no generado"));
    EXPECT_THAT(seen.lines("open"), IsEmpty());
    EXPECT_EQ(file("citi.txt"), "");

    // The run stops at its first ledger insert, and E3's row at bank 51 and the last order number
    // must both be as before.
    refuse("INSERT", "CHQT");
    EXPECT_EQ(drive(opened("PLAYLINK") + "set GLO:PRD 02\n" + transfer).lines("stop").size(), 1);
    EXPECT_THAT(ledger(), ElementsAre("E3|51|300000"));
    EXPECT_THAT(linkRow(), ElementsAre("citi.txt|07|20260305|18010207"));
}

TEST_F(PlayLink, TracesThoseWhoArePaidByTransfer) {
    // E5 stays in EMP, yet the expected log has no line for that employee.
    sql("DELETE FROM EMP WHERE EMPLEADO NOT IN ('E1', 'E5')");

    EXPECT_EQ(drive(opened("PLAYLINK1024") + "set LOC:DEBUG 1\n" + transfer).lines("open").size(), 1);

    EXPECT_THAT(
        runLog(),
        ElementsAre("Para la Transferencia PLAYLINK 600 CITIBANK- El proceso Qvbc0:PlayLink 16.03.2026",
                    HasSubstr("El Usuario ANA"),
                    " EMP:EMPLEADO E1 EMP:FORMAPAGO T FPF:MULTIPLESCTAS 0 EMP:Banco 07 ENL:Bco_Citi 07",
                    " EMP:EMPLEADO E1 VlrNet$ 1500000.5", " QEMPT:DOCTO_IDENT 71234567 QEMPT:NETO 1500000.5",
                    " GRABANDO CHQT EMP:EMPLEADO E1 VALOR 1500001 VlrNet$ 1500001"));
}

}  // namespace
}  // namespace qvbc::test
