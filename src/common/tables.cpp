/*
 * Makes the two table lists from one shared description file, and turns an employee's row into an
 * account share or a printable name. The macros tell each inclusion which tables to read and what
 * to call the list, so they are undefined before they are set again.
 */
#include "common/tables.h"

#include "common/text.h"

namespace qvbc {

#define QVBC_TABLES "common/tables.def"
#define QVBC_TABLE_LIST dictionaryTables
#include "common/table_descriptions.inc"
#undef QVBC_TABLE_LIST
#undef QVBC_TABLES
#define QVBC_TABLES "common/own_tables.def"
#define QVBC_TABLE_LIST ownTables
#include "common/table_descriptions.inc"
#undef QVBC_TABLE_LIST
#undef QVBC_TABLES

QEMPT ownAccount(const EMP& emp, Amount net) {
    QEMPT share;
    share.EMPLEADO = emp.EMPLEADO;
    share.BANCO = emp.BANCO;
    share.SUCURSAL = emp.SUCURSAL;
    share.CTA_BCO = emp.CTA_BCO;
    share.TIPO_CTA = emp.TIPO_CTA;
    // The employee is his own payee here, so his document fills both IDTERCERO and DOCTO_IDENT.
    share.IDTERCERO = emp.DOCTO_IDENT;
    share.NETO = net;
    share.DOCTO_IDENT = emp.DOCTO_IDENT;
    share.APELLIDO = emp.APELLIDO;
    share.NOMBRE = emp.NOMBRE;
    share.CLASE_DOCTO = emp.CLASE_DOCTO;
    share.DIRECCION = emp.DIRECCION;
    share.FORMAPAGO = emp.FORMAPAGO;
    return share;
}

namespace {

std::string namePart(std::string_view part) {
    // Controls go first: a line end after the name becomes blanks, which clip() then removes.
    return clip(blankControls(part));
}

}  // namespace

std::string fullName(const EMP& emp) {
    return cat(namePart(emp.APELLIDO), " ", namePart(emp.NOMBRE));
}

std::string givenNamesFirst(const EMP& emp) {
    return cat(namePart(emp.NOMBRE), " ", namePart(emp.APELLIDO));
}

}  // namespace qvbc
