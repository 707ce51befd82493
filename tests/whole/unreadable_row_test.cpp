// Every generator, on a company in which another program has stored, in the row of an employee whom no run pays,
// a value that cannot be read. The payroll is read in one statement, and that row stops nobody else's run.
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

class UnreadableRow : public PayrollTest, public testing::WithParamInterface<Generator> {
protected:
    // Its files, then its ledger.
    Lines runWith(const std::string& change) {
        resetCompany();
        sql(GetParam().sql + unpaidEmployee + change);
        for (const std::string& name : GetParam().files) {
            std::filesystem::create_directories((std::filesystem::path(home()) / name).parent_path());
            std::filesystem::remove(std::filesystem::path(home()) / name);
        }
        const Seen seen = tryDrive(replaceAll(GetParam().script, "<period>", choosePeriod));
        EXPECT_EQ(seen.status, 0) << seen.errors << seen.output;
        EXPECT_THAT(seen.output, Not(HasSubstr("E7"))) << seen.output;
        Lines written;
        for (const std::string& name : GetParam().files) written.push_back(file(name));
        for (const std::string& row : ledger("EMPLEADO, BANCO_G, CUENTA_G, FECHA, VALOR")) written.push_back(row);
        return written;
    }
};

TEST_P(UnreadableRow, OfAnEmployeeWhomTheRunDoesNotPayChangesNothing) {
    const Lines usual = runWith("");
    for (const UnreadableValue& value : unreadableValues()) {
        SCOPED_TRACE(testing::PrintToString(value));
        EXPECT_EQ(runWith(value.storedFor("E7")), usual);
    }
}

INSTANTIATE_TEST_SUITE_P(Every, UnreadableRow, testing::ValuesIn(allGenerators()));

}  // namespace
}  // namespace qvbc::test
