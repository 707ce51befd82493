/*
 * Words log lines from the period, candidate or payment handed in. Nothing is read from the
 * globals, though many labels carry their names.
 */
#include "transfer/trace.h"

namespace qvbc {

std::string inLog(const PayrollKey& period) {
    return cat(" GLO:Tipo_nom ", period.TIPO_NOM, " GLO:clase_nom ", period.CLASE_NOM, " GLO:Ano ", period.ANO,
               " GLO:Mes ", period.MES, " GLO:PRD ", period.PERIODO);
}

// GLO:BCO shows the bank argument and EMP:Banco the employee's own, side by side, since no
// comparison is made here.
std::string employeeLine(const Candidate& candidate, std::string_view bank, std::string_view lead) {
    return cat(lead, candidate.emp.EMPLEADO, " EMP:FORMAPAGO ", candidate.emp.FORMAPAGO, " FPF:Req_Banco ",
               candidate.fpf.REQ_BANCO, " FPF:MULTIPLESCTAS ", candidate.fpf.MULTIPLESCTAS, " EMP:Banco ",
               candidate.emp.BANCO, " GLO:BCO ", bank);
}

std::string shareLine(const Payment& share, std::string_view bank, std::string_view afterEmployee) {
    return cat(" EMPLEADO ", share.emp.EMPLEADO, afterEmployee, " QEMPT:NETO ", share.qempt().NETO, " QEMPT:Banco ",
               share.qempt().BANCO, " GLO:BCO ", bank);
}

// The period comes from candidate.period, even under the labels EMP:Tipo_nom and EMP:clase_nom, so
// the line shows what the candidate is being paid for.
std::string agreementNetLine(const Candidate& candidate, std::string_view structure, const Scope& scope) {
    const PayrollKey& period = candidate.period;
    return cat(" ---EMPLEADO ", candidate.emp.EMPLEADO, " EMP:Tipo_nom ", period.TIPO_NOM, " EMP:clase_nom ",
               period.CLASE_NOM, " GLO:Ano ", period.ANO, " GLO:Mes ", period.MES, " GLO:PRD ", period.PERIODO,
               " LOC:ESTRUCTURA ", padRight(structure, 20), " glo:desde ", scope.DESDE);
}

}  // namespace qvbc
