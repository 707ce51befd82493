#include "transfer/document_type.h"

namespace qvbc {

std::string documentTypeOf(const EMP& emp, Database& db, RunLog& log) {
    std::string type = db.get<DCT>(emp.CLASE_DOCTO).CLASE_ALT2;
    if (!isBlank(type)) return type;
    log.add(" Para el Empleado ", emp.EMPLEADO, " Revise la Clase de documento ", emp.CLASE_DOCTO,
            " Codigo Alterno 2 ");
    log.add(" Para el Empleado ", emp.EMPLEADO, " Se asume 1-Cedula para todos ");
    return "1";
}

}  // namespace qvbc
