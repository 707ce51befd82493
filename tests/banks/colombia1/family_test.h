#pragma once

#include "common/text.h"
#include "support/drive_test.h"

namespace qvbc::test {

class Colombia1Test : public PayrollTest {
protected:
    // Opens the window, chooses the period, types `fields` and presses the transfer button.
    Seen transfer(const std::string& exportName, const std::string& fields) {
        return drive("start QVBC0:" + exportName + "@F\n" + choosePeriod + fields + "press Realiza Transferencia");
    }

    // Script lines that choose the company's account at bank 07 with the button after `variable`.
    static std::string pickAccount(const std::string& variable) { return "lookup " + variable + "\npick 07 01\n"; }

    // Afterwards the payroll pays only E3, and only at bank 51.
    void leaveOnlyAnotherBank() {
        sql("DELETE FROM MLQ WHERE EMPLEADO <> 'E3'; DELETE FROM EMPT WHERE BANCO = '07'");
    }

    // The run log after its heading.
    [[nodiscard]] Lines traced() const {
        const Lines all = runLog();
        return all.size() < 2 ? Lines() : Lines(all.begin() + 2, all.end());
    }

    Lines payingSide() { return ledger("EMPLEADO, BANCO_G, SUCURSAL_G, CUENTA_G, VALOR, FECHA"); }
};

// Final settlements of 16.03.2026, paid from the launcher: two of E1, of 1,000.50 and 200, to another account than
// his own; one of E2 that is not approved; one of E4, of 300.40.
class Colombia1SettlementsTest : public Colombia1Test {
protected:
    Colombia1SettlementsTest() {
        sql(R"(INSERT INTO LQE (EMPLEADO, CNS, ESTADO, BANCO, SUCURSAL, CTA_BCO) VALUES
                   ('E1', 1, '2', '51', '01', '9001'), ('E1', 2, '2', '51', '09', '9002'),
                   ('E2', 3, '1', '07', '01', '9003'), ('E4', 4, '2', '07', '01', '9004');
               UPDATE LQE SET FORMAPAGO = 'T', F_RETIRO = '20260316', TIPO_NOM = '01', CLASE_NOM = '01',
                   PERIODO = '20260302';
               INSERT INTO LQD (CNS_LQE, EMPLEADO, CONCEPTO, VALOR) VALUES (1, 'E1', '1000', 1100.50),
                   (1, 'E1', '2000', 100), (2, 'E1', '1000', 200), (3, 'E2', '1000', 50), (4, 'E4', '1000', 300.40);
               UPDATE LQD SET F_RETIRO = '20260316')");
    }

    Seen settle(const std::string& bankButton, const std::string& fields) {
        return drive("start QVBC0:QVLDGENTRANSF@F\nset GLO:FORMAPAGO T\nset GLO:E_D E1\nset GLO:E_H E4\npress " +
                     bankButton + "\n" + fields + "press Realiza Transferencia");
    }
};

}  // namespace qvbc::test
