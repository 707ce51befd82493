// Every generator, on a company in which another program has stored, in the row of an employee whom no run pays,
// a value that cannot be read. The payroll is read in one statement, and that row stops nobody else's run; nor does
// a settlement's row that pays nothing.
#include <algorithm>
#include <filesystem>

#include "whole/generators.h"

namespace qvbc::test {
namespace {

// E7 is of the payroll, at bank 07 and paid by transfer, but has left and has no lines in any period; so the
// enrolment lists leave him out too.
const std::string unpaidEmployee =
    "INSERT INTO EMP (EMPLEADO, TIPO_NOM, CLASE_NOM, APELLIDO, NOMBRE, DOCTO_IDENT, CLASE_DOCTO, ESTADO, FORMAPAGO,"
    " BANCO, SUCURSAL, CTA_BCO, TIPO_CTA) VALUES ('E7', '01', '01', 'Nadie', 'Sin Pagos', '7777', 'C', 'R', 'T', '07',"
    " '01', '77777', 'A');";

// E8, identity 80808000, is paid 123,456 by transfer into his several accounts, 23,456 into 6060601 and the rest
// into 6060602, both at bank 51, which no run here pays unless it pays every bank.
const std::string severalAccountsElsewhere =
    "INSERT INTO EMP (EMPLEADO, TIPO_NOM, CLASE_NOM, APELLIDO, NOMBRE, DOCTO_IDENT, CLASE_DOCTO, FORMAPAGO, BANCO,"
    " SUCURSAL, CTA_BCO, TIPO_CTA) VALUES ('E8', '01', '01', 'Ocho', 'Dos Cuentas', '80808000', 'C', 'M', '51',"
    " '01', '6060601', 'A');"
    "INSERT INTO EMPT (CNSEMPT, EMPLEADO, BANCO, SUCURSAL, CTA_BCO, TIPO_CTA, IDTERCERO, TIPOVLR, PRIORIDAD, VALOR)"
    " VALUES (8, 'E8', '51', '01', '6060601', 'A', '80808000', 'V', 1, 23456), (9, 'E8', '51', '01', '6060602',"
    " 'C', '80808000', 'P', 2, 100);"
    "INSERT INTO MLQ (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, ESTADO, NATURALEZA, VALOR, CONCEPTO) VALUES"
    " ('01', '01', '2026', '03', '01', 'E8', ' ', '1', 123456, '1000');";

// E1, whom the settlement runs pay, has a second settlement, whose only line is left out of the net: it pays
// nothing.
const std::string settlementOfNothing =
    "INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, F_LIQ, TIPO_NOM, CLASE_NOM, PERIODO) VALUES"
    " ('E1', 6, '2', 'T', '20260316', '20260316', '01', '01', '20260301');"
    "INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, VALOR, ESTADO) VALUES"
    " (6, 'E1', '20260316', '1000', 50000, '2');";

// Whose row holds the value, what else is on file for him, the values, and which of his rows hold them.
struct Unpaid {
    std::string employee;
    std::string rows;
    std::vector<UnreadableValue> values;
    std::string which = "";
};

class UnreadableRow : public PayrollTest, public testing::WithParamInterface<Generator> {
protected:
    // Its files, then its ledger. What the clerk saw goes to `seenBy`, if it is given, which then also looks at
    // whether the script could be done. The clerk is told nothing of `unnamed`.
    Lines runWith(const std::string& change, Seen* seenBy = nullptr, const std::string& unnamed = "E7") {
        resetCompany();
        sql(GetParam().sql + unpaidEmployee + change);
        for (const std::string& name : GetParam().files) {
            std::filesystem::create_directories((std::filesystem::path(home()) / name).parent_path());
            std::filesystem::remove(std::filesystem::path(home()) / name);
        }
        const Seen seen = tryDrive(replaceAll(GetParam().script, "<period>", choosePeriod));
        if (seenBy != nullptr) *seenBy = seen;
        if (seenBy == nullptr) {
            EXPECT_EQ(seen.status, 0) << seen.errors << seen.output;
        }
        // The words of his messages and halts, not the paths that they may give: the scratch folder's name is
        // anybody's letters.
        Lines told = seen.messages();
        for (const std::string& halt : seen.lines("stop")) told.push_back(halt);
        for (const std::string& words : told) EXPECT_THAT(replaceAll(words, home(), "~"), Not(HasSubstr(unnamed)));
        Lines written;
        for (const std::string& name : GetParam().files) written.push_back(file(name));
        for (const std::string& row : ledger("EMPLEADO, BANCO_G, CUENTA_G, FECHA, VALOR")) written.push_back(row);
        return written;
    }
};

TEST_P(UnreadableRow, OfAnEmployeeWhomTheRunDoesNotPayChangesNothing) {
    for (const Unpaid& unpaid : {Unpaid{"E7", "", unreadableValues()},
                                 Unpaid{"E1", settlementOfNothing, unreadableSettlementValues(), " AND CNS = 6"}}) {
        const Lines usual = runWith(unpaid.rows, nullptr, unpaid.employee);
        for (const UnreadableValue& value : unpaid.values) {
            SCOPED_TRACE(testing::PrintToString(value));
            const std::string stored = value.storedFor(unpaid.employee) + unpaid.which;
            EXPECT_EQ(runWith(unpaid.rows + stored, nullptr, unpaid.employee), usual);
        }
    }
}

// Taken at every bank for his several accounts, he stops only a run that has him, and is named; what cannot
// be read in his accounts or his movements, only a run that pays into them.
TEST_P(UnreadableRow, OfAnEmployeeWithSeveralAccountsStopsOnlyARunThatHasHim) {
    const Lines usual = runWith(severalAccountsElsewhere);
    const auto has = [&](const std::string& what) {
        return std::ranges::any_of(usual, [&](const std::string& written) {
            return written.starts_with("E8|") || written.find(what) != std::string::npos;
        });
    };
    std::vector<std::pair<UnreadableValue, bool>> values;
    for (const UnreadableValue& value : unreadableValues())
        values.emplace_back(value, has("80808000") || has("6060"));
    for (const UnreadableValue& value : unreadableAccountValues()) values.emplace_back(value, has("6060"));
    for (const UnreadableValue& value : unreadableMovementValues())
        values.emplace_back(value, has("80808000") || has("6060"));
    for (const auto& [value, stops] : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        Seen seen;
        const Lines written = runWith(severalAccountsElsewhere + value.storedFor("E8"), &seen);
        if (stops) {
            EXPECT_THAT(seen.messages(), Contains(HasSubstr(value.refusalFor("E8"))));
        } else {
            EXPECT_EQ(seen.status, 0) << seen.errors << seen.output;
            EXPECT_EQ(written, usual);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Every, UnreadableRow, testing::ValuesIn(allGenerators()));

}  // namespace
}  // namespace qvbc::test
