// Whatever picture the suite writes its dates in, and whatever form another program stored them in, the settlement
// runs pay the settlements of the launcher's dates and the Bancolombia enrolment takes those of the seniority that
// the clerk gave, on either engine. Each family's
// generators.tsv says how its run is made.
#include <algorithm>
#include <filesystem>

#include "common/date.h"
#include "whole/generators.h"

namespace qvbc::test {
namespace {

// E1 left on 16.03.2026, on 05.03.2026 and at the end of the month, and those of other days, which a date read
// with day and year the other way round, or compared as text, would take: each settlement pays its day and month.
// Each day is stored in `form`, as the module or another program writes it.
std::string settlements(std::string_view form = "YYYYMMDD") {
    const std::pair<const char*, const char*> days[] = {{"20260316", "1603"},    {"20260305", "503"},
                                                        {"20260331", "3103"},    {"20160326", "2603.16"},
                                                        {"20030526", "2605.03"}, {"20260228", "2802"}};
    std::string sql = "DELETE FROM LQD; DELETE FROM LQE;";
    long number = 0;
    for (const auto& [stamp, value] : days) {
        ++number;
        const std::string day = Date::parse(stamp)->format(form);
        sql +=
            cat("INSERT INTO LQE (EMPLEADO, CNS, ESTADO, FORMAPAGO, F_RETIRO, TIPO_NOM, CLASE_NOM, PERIODO, BANCO,"
                " SUCURSAL, CTA_BCO) SELECT EMPLEADO, ",
                number, ", '2', 'T', '", day,
                "', '01', '01', '20260301', BANCO, SUCURSAL, CTA_BCO FROM EMP WHERE EMPLEADO = 'E1';"
                "INSERT INTO LQD (CNS_LQE, EMPLEADO, F_RETIRO, CONCEPTO, VALOR) VALUES (",
                number, ", 'E1', '", day, "', '1000', ", value, ");");
    }
    return sql;
}

// The same days as the seniority of six employees of bank 07.
std::string seniorities(std::string_view form = "YYYYMMDD") {
    const auto on = [&](const char* day, const char* employee) {
        return cat("UPDATE EMP SET F_ANTIGUEDAD = '", Date::parse(day)->format(form), "' WHERE EMPLEADO = '",
                   employee, "';");
    };
    return cat("UPDATE EMP SET BANCO = '07';", on("20260316", "E1"), on("20260305", "E2"), on("20260331", "E3"),
               on("20160326", "E4"), on("20030526", "E5"), on("20260228", "E6"));
}

// As other programs store dates in a text column: with a time of day, which on the range's last day is still of it,
// and with a zone, which leaves the day as it is written; some are longer than twenty characters.
const char* const otherForms[] = {"YYYY-MM-DD",
                                  "YYYY/MM/DD",
                                  "DD.MM.YYYY",
                                  "DD/MM/YYYY",
                                  "YYYY-MM-DD 00:00",
                                  "YYYY-MM-DDT00:00:00Z",
                                  "YYYYMMDD 10:00:00",
                                  "YYYY-MM-DD 00:00:00.000",
                                  "YYYY-MM-DD 10:20:30.0",
                                  "YYYY-MM-DDT10:20:30.5",
                                  "YYYY-MM-DD 10:20+05:00",
                                  "YYYY-MM-DD 10:20:30-05",
                                  "YYYY-MM-DD 10:20:30+05:00",
                                  "YYYY-MM-DDT23:20:30.5-05:00"};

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

    void expectEachRangeTakes(const Generator& generator, const DatedRun& run, bool enrolment) {
        for (const auto& [range, people] : {std::pair(oneDay, run.ofTheDay), std::pair(oneMonth, run.ofTheMonth)}) {
            SCOPED_TRACE(cat("from ", range.from));
            sql("DELETE FROM CHQT; UPDATE EMP SET VAR_TRA_10 = 0");
            for (const std::string& name : generator.files)
                std::filesystem::remove(std::filesystem::path(home()) / name);
            const Seen seen = drive(scriptOf(generator, range));
            EXPECT_THAT(seen.lines("stop"), IsEmpty());
            EXPECT_EQ(taken(enrolment), people);
        }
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
        sql(generator->sql + (enrolment ? seniorities() : settlements()));
        for (const char* picture : {"@D12", "@D10", "@D5", "@D6", "@D6.", "@D2", "@D1", "@D11", "@D9-"}) {
            SCOPED_TRACE(cat(run.generator, " ", picture));
            setParameter("Sys:FormatFecha", picture);
            expectEachRangeTakes(*generator, run, enrolment);
        }
        // A date that another program stored in a form of its own is found by the range that holds its day, on the
        // server in a text column.
        if (onServer()) {
            sql("ALTER TABLE LQE ALTER COLUMN F_RETIRO TYPE varchar(40);"
                "ALTER TABLE LQD ALTER COLUMN F_RETIRO TYPE varchar(40);"
                "ALTER TABLE EMP ALTER COLUMN F_ANTIGUEDAD TYPE varchar(40)");
        }
        setParameter("Sys:FormatFecha", "@D10");
        for (const char* form : otherForms) {
            SCOPED_TRACE(cat(run.generator, " stored as ", form));
            sql(enrolment ? seniorities(form) : settlements(form));
            expectEachRangeTakes(*generator, run, enrolment);
        }
        if (onServer()) {
            sql("ALTER TABLE LQE ALTER COLUMN F_RETIRO TYPE date USING CAST(NULL AS date);"
                "ALTER TABLE LQD ALTER COLUMN F_RETIRO TYPE date USING CAST(NULL AS date);"
                "ALTER TABLE EMP ALTER COLUMN F_ANTIGUEDAD TYPE date USING CAST(NULL AS date)");
        }
    }
}

}  // namespace
}  // namespace qvbc::test
