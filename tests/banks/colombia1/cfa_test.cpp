#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

using Cfa = Colombia1Test;

TEST_F(Cfa, FillsEachRecordAfterItsLineEndAndCutsALongName) {
    sql("UPDATE EMP SET NOMBRE = '" + std::string(90, 'x') + "' WHERE EMPLEADO = 'E2'");

    EXPECT_THAT(transfer("FCA", pickAccount("GLO:BCO")).messages(), IsEmpty());

    EXPECT_EQ(file("c/CFA.txt"), padded("12345678901\t1500000\t71234567\tMuñoz Peña José Ángel\r\n", 100) +
                                     "00987654321\t2000000\t43111222\tÁlvarez Gómez " + std::string(55, 'x') +
                                     "\r\n" + padded("00000077702\t700000\t1020304050\tPérez Ríos Ana\r\n", 100));
    EXPECT_THAT(payingSide(),
                ElementsAre("E1|07|01|400123456|1500000.5|20260316", "E2|07|01|400123456|2000000.25|20260316",
                            "E3|07|01|400123456|700000.4|20260316"));
}

TEST_F(Cfa, LedgerRowsHaveEachEmployeesOwnDataAndNoOtherBanksAccount) {
    sql("UPDATE EMP SET DOCTO_IDENT = '1'");
    transfer("FCA", "lookup GLO:BCO\npick 51\nset GLO:BCO 07\n");
    EXPECT_THAT(ledger("EMPLEADO, DPTO, CUENTA_G"), ElementsAre("E1|D1|", "E2|D2|", "E3|D3|"));
}

}  // namespace
}  // namespace qvbc::test
