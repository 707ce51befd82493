#include "transfer/trace.h"

namespace qvbc {

std::string inLog(const PayrollKey& period) {
    return cat(" GLO:Tipo_nom ", period.TIPO_NOM, " GLO:clase_nom ", period.CLASE_NOM, " GLO:Ano ", period.ANO,
               " GLO:Mes ", period.MES, " GLO:PRD ", period.PERIODO);
}

}  // namespace qvbc
