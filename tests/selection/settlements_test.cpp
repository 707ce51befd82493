#include "selection_test.h"

namespace qvbc::test {
namespace {

class Settlements : public SelectionTest {
protected:
    Settlements() {
        sql(R"(INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, F_LIQ, FECHACTABLE) VALUES
            ('E2', 1, 'X', 'T', '20260316', '20260310', '20260401'),
            ('E1', 1, ' ', 'T', '20260316', '20260316', '20260401'),
            ('E3', 1, ' ', 'T', '20260315', '20260317', '20260316'),
            ('E4', 1, ' ', 'O''N', '20260316', '20260316', '20260316'),
            ('SIN-FICHA-0123456789', 1, ' ', 'M', '20260316', '20260316', '20260316');
            INSERT INTO FPF (FORMAPAGO) VALUES ('O''N'))");
    }

    const std::string open = "start QVBC0:QVLDGENTRANSF@F\n";
    const std::string byTransfer = open + "set GLO:FORMAPAGO T\n";
};

TEST_F(Settlements, TheBanksAppearOnceEveryCriterionIsGiven) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "hidden"},
        {"set GLO:E_H E1\n", "hidden"},
        {"set GLO:E_D E4\n", ""},
        {"set GLO:E_D E9\nclose\n", "hidden"},
        {"set GLO:E_D E9\nclose\nlookup GLO:E_D\nclose\n", "hidden"},
        {"set GLO:E_D E4\nset GLO:FORMAPAGO\n", "hidden"},
        {"set GLO:E_D E4\nset GLO:F_H\n", "hidden"},
        {"set GLO:E_D E4\nset GLO:F_H\npress ?Button7\nchoose 01.01.2020\n", ""},
    };
    for (const auto& [steps, state] : cases) {
        const Seen seen = drive(byTransfer + steps + "dump");
        for (const char* bank : {"?Button3", "?Button9", "?Button10", "?Button11"}) {
            EXPECT_EQ(seen.state(bank), state) << steps;
        }
    }
}

TEST_F(Settlements, EachBankButtonOpensItsGeneratorAndTheLauncherStays) {
    std::string script = byTransfer + "set GLO:E_D E1\n";
    for (const char* bank : {"ACH", "Banco Bogota", "Banco de Occidente", "Banco Agrario"}) {
        script += cat("press ", bank, "\nclose\n");
    }
    EXPECT_THAT(drive(script).lines("closed"),
                ElementsAre("Transferencia ACHs", "Transferencia Fiduciaria",
                            "Transferencia Banco Occidente Liquidaciones Defintivas",
                            "Transferencia Banco Agrario Gentiext", "Transferencias Bancarias"));
}

TEST_F(Settlements, TheBrowseListsThoseOfThePaymentFormAndDates) {
    const std::pair<std::string, Lines> cases[] = {
        {"", {"E1", "E2"}},          {"set GLO:FCH L\nset GLO:F_H 17.03.2026\n", {"E1", "E3"}},
        {"set GLO:FCH C\n", {"E3"}}, {"set GLO:FORMAPAGO O'N\n", {"E4"}},
        {"set GLO:FORMAPAGO\n", {}},
    };
    for (const auto& [steps, employees] : cases) {
        EXPECT_EQ(cells(drive(byTransfer + steps + "lookup GLO:E_D\ndump"), {0}), employees) << steps;
    }
}

TEST_F(Settlements, AChosenCodeComesWholeAndFillsOnlyAnEmptyUpperBound) {
    const Seen located =
        drive(byTransfer + "set GLO:E_H E1\nlookup GLO:E_D\nset LQE:EMPLEADO E15\npress Seleccionar\ndump");
    EXPECT_EQ(located.value("?GLO:E_D") + " " + located.value("?GLO:E_H"), "E2 E1");

    const Seen whole =
        drive(open + "set GLO:FORMAPAGO M\nset GLO:E_D S\npick SIN-FICHA-01\npress Salir\n" + open + "dump");
    EXPECT_EQ(whole.value("?GLO:E_H"), "SIN-FICHA-0123456789");
    EXPECT_EQ(whole.value("?GLO:FORMAPAGO"), "");
}

TEST_F(Settlements, TheSelfServiceLimitAndARefusedFilterNeverWidenTheList) {
    sql("INSERT INTO SSV (USUARIO, EMPLEADO) VALUES ('ANA', 'E2')");
    EXPECT_THAT(cells(drive(byTransfer + "lookup GLO:E_D\ndump"), {0}), ElementsAre("E2"));

    sql("ALTER TABLE LQE DROP COLUMN F_LIQ");
    const Seen refused = drive(byTransfer + "set GLO:FCH L\nlookup GLO:E_D\ndump");
    EXPECT_THAT(refused.rows(), IsEmpty());
    EXPECT_THAT(refused.lines("stop"), IsEmpty());
}

TEST_F(Settlements, ABackslashInAPaymentFormOrALimitNeverWidensTheList) {
    sql(R"(INSERT INTO FPF (FORMAPAGO) VALUES ('x\'' OR 1=1 --'))");
    connectWith("SET standard_conforming_strings TO off");
    EXPECT_THAT(drive(open + R"(set GLO:FORMAPAGO x\' OR 1=1 --)"
                             "\nlookup GLO:E_D\ndump")
                    .rows(),
                IsEmpty());

    sql(R"(INSERT INTO SSV (USUARIO, EMPLEADO) VALUES ('ANA', 'x\'' OR 1=1 --'))");
    EXPECT_THAT(drive(byTransfer + "lookup GLO:E_D\ndump").rows(), IsEmpty());
}

TEST_F(Settlements, AUserWithNoRightButToOpenTheLauncherCanOnlyLook) {
    sql("INSERT INTO SPR (APLICACION, PROCESO, TIPO, TITULAR) VALUES ('NOMINA', '*', 'U', 'ANA')");
    EXPECT_EQ(drive(byTransfer + "lookup GLO:E_D\npick E1\ndump").state("?Select:2"), "hidden");
}

}  // namespace
}  // namespace qvbc::test
