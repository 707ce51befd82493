// One struct for each of the suite's tables (see tables.def), and the keys that several of them share.
#pragma once

#include "common/table.h"

namespace qvbc {

#define QVBC_TABLES "common/tables.def"
#include "common/table_rows.inc"
#undef QVBC_TABLES
#define QVBC_TABLES "common/own_tables.def"
#include "common/table_rows.inc"
#undef QVBC_TABLES

std::vector<const Table*> dictionaryTables();
// The module's own tables, made wherever they are missing.
std::vector<const Table*> ownTables();

// One period of one payroll.
struct PayrollKey {
    std::string TIPO_NOM;
    std::string CLASE_NOM;
    std::string ANO;
    std::string MES;
    std::string PERIODO;

    friend auto operator<=>(const PayrollKey&, const PayrollKey&) = default;
};

// The ledger's rows of one payroll and period that a run entered, by the bank that the ledger keeps them under.
struct PaidRows {
    PayrollKey period;
    std::string bank;

    friend auto operator<=>(const PaidRows&, const PaidRows&) = default;
};

// The part of an employee's net that goes to one of his accounts.
struct QEMPT : EMPT {
    Amount DEVENGADO;  // his earnings and deductions, when the caller of the split gave them
    Amount DEDUCCION;
    Amount NETO;  // what this account gets
    std::string DOCTO_IDENT;
    std::string APELLIDO;
    std::string NOMBRE;
    std::string CLASE_DOCTO;
    std::string DIRECCION;
    std::string FORMAPAGO;
};

// The whole of `net` for the account on the employee's own row.
QEMPT ownAccount(const EMP& emp, Amount net);

// Surnames, a blank, given names. A control character that ends either becomes a blank, and goes with the others.
std::string fullName(const EMP& emp);
// Given names, a blank, surnames; the same way.
std::string givenNamesFirst(const EMP& emp);

}  // namespace qvbc
