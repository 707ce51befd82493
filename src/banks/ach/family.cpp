#include "banks/ach/family.h"

namespace qvbc::ach {

std::string companyNit(const Glo& glo, std::string_view parameterValue) {
    const bool isOwn = isBlank(parameterValue) || clip(parameterValue) == clip(glo.NIT);
    return isOwn ? without(glo.NIT, ".- ") : std::string(parameterValue);
}

std::string employeeLine(const Candidate& candidate, std::string_view bank, std::string_view lead) {
    return cat(lead, "EMPLEADO ", candidate.emp.EMPLEADO, " EMP:FORMAPAGO ", candidate.emp.FORMAPAGO,
               " FPF:Req_Banco ", candidate.fpf.REQ_BANCO, " FPF:MULTIPLESCTAS ", candidate.fpf.MULTIPLESCTAS,
               " EMP:Banco ", candidate.emp.BANCO, " GLO:BCO ", bank);
}

std::string choiceInLog(const Selection& selection) {
    return cat(" glo:slcEmp ", selection.tagged.has_value());
}

std::string shareLine(const Payment& share, std::string_view bank, std::string_view afterEmployee) {
    return cat(" EMPLEADO ", share.emp.EMPLEADO, afterEmployee, " QEMPT:NETO ", share.qempt.NETO, " QEMPT:Banco ",
               share.qempt.BANCO, " GLO:BCO ", bank);
}

}  // namespace qvbc::ach
