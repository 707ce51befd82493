/*
 * Drives the COOGRANADA window through a scripted transfer, then compares messages, output file
 * and ledger with literal expectations. The fixture's `transfer` opens the window and picks the
 * period, and the tests add fields. Field order in a script matters, because a later line can undo
 * what an earlier lookup filled in.
 */
#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

using Coogranada = Colombia1Test;

const std::string document = "set LOC:NUMDOCUMENTO 4711\nset GLO:OUPUT coo.txt\n";

// The file cuts 1500000.5 to 1500000, right-aligned in 15 places, while the ledger keeps
// 1500000.5.
TEST_F(Coogranada, DropsTheCentsAndEntersTheFullAmounts) {
    const Seen seen = transfer(
        "COOGRANADA", pickAccount("GLO:BCO") + document + "set LOC:TIPO_DOC Ñ\nset LOC:FECHA_PAG 05.04.2026\n");

    EXPECT_THAT(seen.messages(), ElementsAre("Proceso Terminado\tEnlace Coogranada generado con 3 Registros"));
    // clang-format off
    EXPECT_EQ(file("coo.txt"), crlf({
        "1" "11100501    " "05" "001" "Ñ " "4711      " "12345678901 " "        1500000" "2" "20260405",
        "1" "11100501    " "05" "001" "Ñ " "4711      " "77702       " "         700000" "2" "20260405",
        "1" "11100501    " "05" "002" "Ñ " "4711      " "00987654321 " "        2000000" "2" "20260405"}));
    // clang-format on
    EXPECT_THAT(payingSide(), ElementsAre("E1|07|||1500000.5|20260405", "E2|07|||2000000.25|20260405",
                                          "E3|07|||700000.4|20260405"));
}

// Typing bank 51 over a picked account of bank 07 must leave the ledger empty.
TEST_F(Coogranada, ABankCarriedOverIsTheLedgersAndATypedOneTakesNoOtherBanksAccount) {
    transfer("COOGRANADA", pickAccount("GLO:BCO") + document + "set GLO:BCO 51\n");
    EXPECT_THAT(ledger(), IsEmpty());
    drive("global GLO:BCO 51\nstart QVBC0:COOGRANADA@F\n" + choosePeriod + document +
          "set LOC:CTAPPAL 1\npress ?Button1");
    EXPECT_THAT(ledger(), ElementsAre("E3|51|300000", "E4|51|800000"));
}

}  // namespace
}  // namespace qvbc::test
