// Whatever picture the suite writes its dates in, the settlement runs pay the settlements of the launcher's dates
// and the Bancolombia enrolment takes those of the seniority that the clerk gave, on either engine. Each family's
// generators.tsv says how its run is made.
#include <algorithm>
#include <filesystem>

#include "whole/generators.h"

namespace qvbc::test {
namespace {

// E1 left on 16.03.2026, on 05.03.2026 and at the end of the month, and those of other days, which a date read
// with day and year the other way round, or compared as text, would take: each settlement pays its day and month.
const std::string settlements = [] {
    const std::pair<const char*, const char*> days[] = {{"20260316", "1603"},    {"20260305", "503"},
                                                        {"20260331", "3103"},    {"20160326", "2603.16"},
                                                        {"20030526", "2605.03"}, {"20260228", "2802"}};
    std::string sql = "DELETE FROM LQD; DELETE FROM LQE;";
    long number = 0;
    for (const auto& [day, value] : days) {
        ++number;
        sql +=
            cat("INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, TIPO_NOM, CLASE_NOM, PERIODO, BANCO,"
                " SUCURSAL, CTA_BCO) SELECT EMPLEADO, ",
                number, ", '2', 'T', '", day,
                "', '01', '01', '20260301', BANCO, SUCURSAL, CTA_BCO FROM EMP WHERE EMPLEADO = 'E1';"
                "INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, VALOR) VALUES (",
                number, ", 'E1', '", day, "', '1000', ", value, ");");
    }
    return sql;
}();

// The same days as the seniority of six employees of bank 07.
const std::string seniorities =
    "UPDATE EMP SET BANCO = '07';"
    "UPDATE EMP SET F_ANTIGUEDAD = '20260316' WHERE EMPLEADO = 'E1';"
    "UPDATE EMP SET F_ANTIGUEDAD = '20260305' WHERE EMPLEADO = 'E2';"
    "UPDATE EMP SET F_ANTIGUEDAD = '20260331' WHERE EMPLEADO = 'E3';"
    "UPDATE EMP SET F_ANTIGUEDAD = '20160326' WHERE EMPLEADO = 'E4';"
    "UPDATE EMP SET F_ANTIGUEDAD = '20030526' WHERE EMPLEADO = 'E5';"
    "UPDATE EMP SET F_ANTIGUEDAD = '20260228' WHERE EMPLEADO = 'E6'";

const std::string launcher = "start QVBC0:QVLDGENTRANSF@F\n";
const std::string enrolling = "press Todos\n";

struct Range {
    std::string from, to;
};

const Range oneDay{"16.03.2026", "16.03.2026"};
const Range oneMonth{"01.03.2026", "31.03.2026"};

struct DatedRun {
    std::string generator;
    // Those paid in the ledger's values, or the employees enrolled.
    Lines ofTheDay, ofTheMonth;
};

class SettlementDates : public PayrollTest {
protected:
    // The run's script with the launcher's dates, or the enrolment's seniority from the range's first day.
    static std::string scriptOf(const Generator& generator, const Range& range) {
        if (generator.script.find(launcher) != std::string::npos) {
            return replaceAll(generator.script, launcher,
                              cat(launcher, "set GLO:F_D ", range.from, "\nset GLO:F_H ", range.to, "\n"));
        }
        return replaceAll(generator.script, enrolling,
                          cat("set F_ANTIGUEDAD ", range.from, "\npress Filtrar\n", enrolling));
    }

    Lines taken(bool enrolment) {
        return enrolment ? query("SELECT EMPLEADO FROM EMP WHERE VAR_TRA_10 = 1 ORDER BY EMPLEADO")
                         : ledger("VALOR");
    }
};

TEST_F(SettlementDates, EachRunTakesTheSamePeopleWhateverTheSuitesDatePicture) {
    const Lines paidOfTheDay{"1603"};
    const Lines paidOfTheMonth{"503", "1603", "3103"};
    const DatedRun runs[] = {
        {"QVBC0:QVLDACHS@F", paidOfTheDay, paidOfTheMonth},
        {"QVBC0:QVLDBCOOCCIDENTE@F", paidOfTheDay, paidOfTheMonth},
        {"QVBC0:QVLDFIDUCIARIA@F", paidOfTheDay, paidOfTheMonth},
        {"QVBC0:QVLDAGRARIOGENTIEXT@F", paidOfTheDay, paidOfTheMonth},
        {"QVBC0:QVLDCONAVI@F", paidOfTheDay, paidOfTheMonth},
        // From the day on: the one of that day and the one of the month's end; from the first, the one of the 5th.
        {"QVBC0:TAGEMPMAT@Fsb", {"E1", "E3"}, {"E1", "E2", "E3"}},
    };
    const std::vector<Generator> generators = allGenerators();
    for (const DatedRun& run : runs) {
        const auto generator = std::ranges::find(generators, run.generator, &Generator::name);
        ASSERT_NE(generator, generators.end()) << run.generator;
        const bool enrolment = run.generator.starts_with("QVBC0:TAGEMPMAT");
        resetCompany();
        sql(generator->sql + (enrolment ? seniorities : settlements));
        for (const char* picture : {"@D12", "@D10", "@D5", "@D6", "@D6.", "@D2", "@D1", "@D11", "@D9-"}) {
            setParameter("Sys:FormatFecha", picture);
            for (const auto& [range, people] :
                 {std::pair(oneDay, run.ofTheDay), std::pair(oneMonth, run.ofTheMonth)}) {
                SCOPED_TRACE(cat(run.generator, " ", picture, " from ", range.from));
                sql("DELETE FROM CHQT; UPDATE EMP SET VAR_TRA_10 = 0");
                for (const std::string& name : generator->files)
                    std::filesystem::remove(std::filesystem::path(home()) / name);
                const Seen seen = drive(scriptOf(*generator, range));
                EXPECT_THAT(seen.lines("stop"), IsEmpty());
                EXPECT_EQ(taken(enrolment), people);
            }
        }
    }
}

}  // namespace
}  // namespace qvbc::test
