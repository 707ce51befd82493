// What the tests of the Bancolombia and ACH files share.
#pragma once

#include "common/text.h"
#include "support/drive_test.h"

namespace qvbc::test {

class AchTest : public PayrollTest {
protected:
    explicit AchTest(const std::string& exportName) : start("start " + exportName + "\n") {}

    const std::string start;
    const std::string chooseBank = "lookup GLO:BCO\npick 07\n";
    const std::string go = "press Realiza Transferencia\n";

    // Pays the first period of March from the company's account at bank 07.
    Seen transfer(const std::string& fields = "", const std::string& afterwards = "") {
        return drive(start + choosePeriod + chooseBank + fields + go + afterwards);
    }

    // Lists these periods of March for a several-period run.
    static std::string listPeriods(const Lines& periods) {
        std::string steps = "set GLO:SLCMULTNOM 1\npress Seleccionar\n";
        for (const std::string& period : periods) {
            steps +=
                "press Seleccionar Nóminas\npress ?CallLookup\npick 01 01\npress ?CallLookup:2\npick 2026 03 " +
                period + "\npress Seleccionar\n";
        }
        return steps + "press Salir\n";
    }

    // In the selection window: everybody from one code of a criterion to another.
    static std::string chooseRange(const std::string& criterion, const std::string& from, const std::string& to) {
        return cat("set GLO:CLASIFICA ", criterion, "\nset GLO:DESDE ", from, "\nset GLO:HASTA ", to,
                   "\npress Definir Transferencia\npress Todos\npress Aceptar\n");
    }

    // E1 works under two agreements: 100,000 of his net come from C2, in area A9, and the rest from C1.
    void addAgreements() {
        sql(R"(INSERT INTO CNV (CONVENIO) VALUES ('C1'), ('C2');
            INSERT INTO DTS (CRITERIO, CODIGO) VALUES ('Area', 'A9'), ('Depto', 'D9');
            INSERT INTO EMPV (EMPLEADO, CONVENIO, TIPO_NOM, CLASE_NOM, AREA, DPTO) VALUES
                ('E1', 'C1', '01', '01', 'A1', 'D1'), ('E1', 'C2', '01', '01', 'A9', 'D9');
            UPDATE MLQ SET CONVENIO = 'C1';
            UPDATE MLQ SET VALOR = 1500000.75 WHERE VALOR = 1600000.75;
            INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, ESTADO, NATURALEZA, VALOR, CONVENIO)
                VALUES ('01', '01', '2026', '03', '01', 'E1', ' ', '1', 100000, 'C2'))");
    }

    // The run log after its heading.
    [[nodiscard]] Lines logged() const {
        const Lines all = runLog();
        return all.size() < 2 ? all : Lines(all.begin() + 2, all.end());
    }
};

}  // namespace qvbc::test
