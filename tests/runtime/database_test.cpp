// Values at the database's edge: what each engine is given is what it keeps and gives back, whatever the
// server's settings.
#include <filesystem>

#include "common/platform/database.h"
#include "common/tables.h"
#include "common/text.h"
#include "runtime/database/dialect.h"
#include "runtime/database/engines.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

TEST(Dialect, WritesALiteralWithABackslashSoThatEitherSettingReadsItAlike) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(SELECT * FROM EMP WHERE DPTO >= 'D1' AND EMAIL = ?)",
         R"(SELECT * FROM EMP WHERE DPTO >= 'D1' AND EMAIL = ?)"},
        {R"(DPTO >= 'x\'' OR 1=1 --' AND DPTO <= 'D\1')", R"(DPTO >= E'x\\'' OR 1=1 --' AND DPTO <= E'D\\1')"},
        {R"(A = 'O''N' AND B = 'a\b''c')", R"(A = 'O''N' AND B = E'a\\b''c')"},
        // Already read alike, or no literal at all.
        {R"(A = E'x\'y' AND B = e'\\')", R"(A = E'x\'y' AND B = e'\\')"},
        {R"(SELECT "a\b" FROM T -- 'c\d'
            WHERE /* 'e\f' /* nested */ 'g\h' */ A = 'i\j')",
         R"(SELECT "a\b" FROM T -- 'c\d'
            WHERE /* 'e\f' /* nested */ 'g\h' */ A = E'i\\j')"},
    };
    for (const auto& [statement, portable] : cases) EXPECT_EQ(host::withPortableLiterals(statement), portable);
}

// What a program keeps in its home folder of a run that it could not confirm names the run's company: a server
// without its password, and a SQLite file by one name from whatever folder the program was started in.
TEST(Engines, ACompanyIsNamedWithoutItsPasswordAndAFileByItsFullName) {
    const std::string server =
        host::companyOf("odbc:Driver={PostgreSQL ANSI};Servername=nomina;Pwd={s3;cr}}eto};Uid=ana");
    EXPECT_THAT(server, testing::AllOf(HasSubstr("Servername=nomina;"), HasSubstr("Uid=ana"), Not(HasSubstr("s3")),
                                       Not(HasSubstr("eto"))));
    const std::string file = (std::filesystem::current_path() / "nomina.db").string();
    EXPECT_EQ(host::companyOf("nomina.db"), file);
    EXPECT_EQ(host::companyOf("otra/../nomina.db"), file);
}

class AtTheEdge : public DriveTest {
protected:
    Database db{[this] { return host::connect(database()); }};
};

// A run puts its files in place right after its commit, so the commit must outlast a power cut by then: in the
// journal mode that the suite's programs keep on the company's file, the folder is synced once the journal goes.
// That mode is theirs, and stays as the file has it.
TEST_F(AtTheEdge, ACommitOnASqliteFileLastsThroughAPowerCutInTheFilesJournalMode) {
    if (onServer()) GTEST_SKIP() << "a server's commit lasts once it is answered";
    for (const char* mode : {"delete", "wal"}) {
        {
            Database setting([this] { return host::connect(database()); });
            setting.texts(Sql().addVerbatim(cat("PRAGMA journal_mode = ", mode)));
        }
        Database program([this] { return host::connect(database()); });
        EXPECT_THAT(program.texts(Sql("PRAGMA synchronous")), ElementsAre(ElementsAre("3"))) << mode;
        EXPECT_THAT(program.texts(Sql("PRAGMA journal_mode")), ElementsAre(ElementsAre(mode)));
    }
}

TEST_F(AtTheEdge, AnAmountComesBackAsItWasStoredOrIsRefusedByItsColumn) {
    // Each with whether a SQLite file, which keeps fifteen significant digits, can hold it.
    const std::pair<std::string, bool> amounts[] = {
        {"999999999999999", true},       {"99999999999999.9", true},   {"-0.000001", true},
        {"100000000000000000000", true}, {"99999999999999.99", false}, {"12345678901.123456", false},
        {"-1234567890123456", false},
    };
    for (const auto& [text, inSqlite] : amounts) {
        SCOPED_TRACE(text);
        db.execute(Sql("DELETE FROM CHQT"));
        CHQT row;
        row.EMPLEADO = "E1";
        row.VALOR = Amount::parse(text).value();
        try {
            db.insert(row);
        } catch (const Failure& refused) {
            EXPECT_FALSE(onServer() || inSqlite);
            EXPECT_EQ(refused.what(), cat("El valor ", text,
                                          " de CHQT.VALOR tiene más de 15 cifras significativas, "
                                          "más de las que la base de datos guarda exactas."));
            continue;
        }
        EXPECT_TRUE(onServer() || inSqlite);
        EXPECT_EQ(db.first<CHQT>(Sql("SELECT * FROM CHQT")).value().VALOR.text(), text);
    }
}

TEST_F(AtTheEdge, ATextThatIsNotUtf8IsStoredAlikeByEitherEngine) {
    const std::string replaced = "\uFFFD";
    const std::pair<std::string, std::string> texts[] = {
        {"\xED\xA0\x80"
         "A",
         replaced + replaced + replaced + "A"},
        {"Peña\xED\xA0\x80", "Peña" + replaced + replaced + replaced},
        {"Pe\xC3 a\xE2\x82", "Pe" + replaced + " a" + replaced + replaced},
        {"\xC0\xAF", replaced + replaced},
    };
    for (const auto& [text, stored] : texts) {
        SCOPED_TRACE(text);
        db.execute(Sql("DELETE FROM EMP"));
        EMP row;
        row.EMPLEADO = "E1";
        row.APELLIDO = text;
        db.insert(row);
        db.execute(Sql("UPDATE EMP SET NOMBRE = ").addVerbatim(FNSQLFMT(text)));
        const EMP read = db.get<EMP>("E1");
        EXPECT_EQ(read.APELLIDO, stored);
        EXPECT_EQ(read.NOMBRE, stored);
    }
}

// What another program may have stored where a date or a whole number goes: a value that is none is refused, shown
// as it is stored and named by the employee whose row holds it; a blank or a NULL number is 0.
TEST_F(AtTheEdge, AValueThatIsNoneOfItsColumnsTypeIsRefusedAsItIsStored) {
    struct Stored {
        std::string column;
        std::string literal;  // as SQL
        std::string shown;    // in the refusal; empty for a value that is read
    };
    const std::vector<Stored> sqlite = {
        {"F_ANTIGUEDAD", "'2026-03-15 no es fecha'", "2026-03-15 no es fecha"},
        {"F_ANTIGUEDAD", "'2026-03-15x'", "2026-03-15x"},
        {"F_ANTIGUEDAD", "'not' || char(0) || 'adate'", "not\\0adate"},
        {"F_ANTIGUEDAD", "'2026-03-15 10:20:30'", ""},
        {"NRO_HIJOS", "'dos'", "dos"},
        {"NRO_HIJOS", "2.5", "2.5"},
        {"NRO_HIJOS", "1e20", "100000000000000000000"},
        {"NRO_HIJOS", "''", ""},
        {"PORC_RFTE", "''", ""},
    };
    const std::vector<Stored> server = {
        {"F_ANTIGUEDAD", "'infinity'", "infinity"},
        {"F_ANTIGUEDAD", "'10000-01-01'", "10000-01-01"},
        {"F_ANTIGUEDAD", "'4713-06-15 BC'", "4713-06-15 BC"},
        {"F_ANTIGUEDAD", "'2026-03-15'", ""},
    };
    std::vector<Stored> cases = onServer() ? server : sqlite;
    cases.push_back({"NRO_HIJOS", "NULL", ""});
    cases.push_back({"PORC_RFTE", "NULL", ""});
    for (const Stored& stored : cases) {
        SCOPED_TRACE(stored.literal);
        db.execute(Sql("DELETE FROM EMP"));
        db.execute(Sql("INSERT INTO EMP (EMPLEADO, NRO_HIJOS, PORC_RFTE, F_ANTIGUEDAD) VALUES ('E1', 0, 0, NULL)"));
        db.execute(Sql(cat("UPDATE EMP SET ", stored.column, " = ", stored.literal)));
        if (stored.shown.empty()) {
            const EMP read = db.get<EMP>("E1");
            EXPECT_EQ(cat(read.F_ANTIGUEDAD.shown(), "|", read.NRO_HIJOS, "|", read.PORC_RFTE),
                      stored.column == "F_ANTIGUEDAD" ? "15.03.2026|0|0" : "|0|0");
            continue;
        }
        try {
            db.get<EMP>("E1");
            ADD_FAILURE() << "read";
        } catch (const Failure& refused) {
            EXPECT_EQ(
                refused.what(),
                cat("El valor \"", stored.shown, "\" de EMP.", stored.column, " del empleado E1 no es ",
                    stored.column == "F_ANTIGUEDAD" ? "una fecha." : "un número con el que se pueda calcular."));
        }
    }
}

}  // namespace
}  // namespace qvbc::test

namespace qvbc::test {
namespace {

// What another program may have stored where a date goes, and the day that the module reads in it: a range of
// dates finds every value on the days that the module reads, on either engine and in a text column of the server
// too, and leaves out the day before and after; a value that is no date is in every range, so that reading it stops
// only what needs that row, and is shown whole; a blank is in none.
TEST_F(AtTheEdge, ARangeOfDaysFindsEveryStoredDateThatTheModuleReadsOnThoseDays) {
    struct Stored {
        std::string text;
        std::string day;  // as the module reads it under @D12 and under @D2; "?" for no date, "" for no day
        std::string monthFirst = day;
    };
    const std::vector<Stored> cases = {
        {"20260316", "16.03.2026"},
        {"2026-03-16", "16.03.2026"},
        {"2026/03/16", "16.03.2026"},
        {"16.03.2026", "16.03.2026"},
        {"16/03/2026", "16.03.2026"},
        {"2026-03-16 00:00:00", "16.03.2026"},
        {"20260331 10:00:00", "31.03.2026"},
        {"2026-03-15 10:20", "15.03.2026"},
        {"2026-03-15T10:20:30Z", "15.03.2026"},
        {"2026-03-15 10:20:30+05:00", "15.03.2026"},
        {"2026-03-15 10:20:30.25-0500", "15.03.2026"},
        {"2026-03-15 00:00:00.000", "15.03.2026"},
        {"2026-03-15 10:20:30.0", "15.03.2026"},
        {"2026-03-15T10:20:30.5", "15.03.2026"},
        {"2026-03-15 10:20+05:00", "15.03.2026"},
        {"2026-03-15 10:20:30-05", "15.03.2026"},
        {"2026-03-15T23:20:30.5-05:00", "15.03.2026"},
        {"1800-12-29", "29.12.1800"},
        {"03/05/1990", "03.05.1990", "05.03.1990"},
        {"03.05.1990", "03.05.1990", "05.03.1990"},
        {"03-05-1990", "03.05.1990"},
        {"13/05/1990", "13.05.1990"},
        {"notadate", "?"},
        {"2026-03-15x", "?"},
        {"2026-03-15 no es fecha", "?"},
        {"2026-03-15 24:00", "?"},
        {"2026-03-15 10:20.5", "?"},
        {"2026-03-15 10:20:30.123456789+05:00 y algo más", "?"},
        {"20261399", "?"},
        {"1800-12-28", "?"},
        {"   ", ""},
    };
    if (onServer()) sql("ALTER TABLE EMP ALTER COLUMN F_ANTIGUEDAD TYPE varchar(60)");
    Database texts{[this] { return host::connect(database()); }};
    const auto found = [&](Date from, std::optional<Date> to) {
        return texts.exists(
            Sql("SELECT EMPLEADO FROM EMP WHERE EMPLEADO = 'E1' AND ")
                .addDays(to ? "F_ANTIGUEDAD BETWEEN ? AND ?" : "F_ANTIGUEDAD >= ?", "EMP.F_ANTIGUEDAD", from, to));
    };
    const Date someDay = *Date::of(2000, 1, 1);
    for (const char* picture : {"@D12", "@D2"}) {
        Date::readStoredDatesLike(picture);
        for (const Stored& stored : cases) {
            SCOPED_TRACE(cat(picture, " ", stored.text));
            texts.execute(Sql("DELETE FROM EMP"));
            texts.execute(Sql("INSERT INTO EMP (EMPLEADO, F_ANTIGUEDAD) VALUES ('E1', ?)", stored.text));
            const std::string& day = std::string_view(picture) == "@D2" ? stored.monthFirst : stored.day;
            if (day == "?") {
                try {
                    texts.get<EMP>("E1");
                    ADD_FAILURE() << "read";
                } catch (const Failure& refused) {
                    EXPECT_THAT(refused.what(), HasSubstr(cat("\"", stored.text, "\" de EMP.F_ANTIGUEDAD")));
                }
                EXPECT_TRUE(found(someDay, someDay));
                EXPECT_TRUE(found(someDay, std::nullopt));
                EXPECT_FALSE(found(someDay, Date())) << "a range without its last day";
                continue;
            }
            EXPECT_EQ(texts.get<EMP>("E1").F_ANTIGUEDAD.shown(), day);
            if (day.empty()) {
                EXPECT_FALSE(found(*Date::ofDayNumber(1), *Date::of(9999, 12, 31)));
                continue;
            }
            const Date read = *Date::parse(day);
            const Date before = read.dayNumber() > 1 ? *Date::ofDayNumber(read.dayNumber() - 1) : read;
            const Date after = *Date::ofDayNumber(read.dayNumber() + 1);
            EXPECT_TRUE(found(read, read));
            EXPECT_TRUE(found(before, after));
            EXPECT_TRUE(found(read, std::nullopt));
            EXPECT_FALSE(found(after, after));
            EXPECT_FALSE(found(after, std::nullopt));
            EXPECT_FALSE(found(read, Date()));
            if (before != read) {
                EXPECT_FALSE(found(before, before));
            }
        }
    }
    Date::readStoredDatesLike("@D12");
}

// Two programs of one company on the server: a lock is shared by its name, and two names are two locks, even those
// that a key of 32 bits takes for one. Else a program that holds one would find the other free while another
// program holds it, and take a commit still in flight for one that ended.
TEST_F(AtTheEdge, TwoNamesAreNeverOneLockOnTheServer) {
    if (!onServer()) GTEST_SKIP() << "a SQLite file is locked whole";
    const auto alike = db.texts(
        Sql("SELECT min(n), max(n) FROM (SELECT 'QVBC0 CHQT ' || g AS n FROM generate_series(1, 400000) AS g) AS s"
            " GROUP BY hashtext(current_schema() || ' ' || n) HAVING count(*) > 1 LIMIT 1"));
    ASSERT_EQ(alike.size(), 1U) << "no two names of one 32-bit key among so many";
    const std::string& one = alike[0][0];
    const std::string& other = alike[0][1];
    Database program{[this] { return host::connect(database()); }};
    Database::Transaction holding(db);
    ASSERT_TRUE(db.lock(one, {}, {}));
    Database::Transaction asking(program);
    EXPECT_FALSE(program.lock(one, {}, {}));
    EXPECT_TRUE(program.lock(other, {}, {})) << one << " and " << other;
    EXPECT_FALSE(db.lock(other, {}, {}));
}

// A time stamp of the server is found on its day by a range that ends there, and read as that day.
TEST_F(AtTheEdge, ARangeOfDaysTakesTheWholeOfItsLastDayOfATimeStamp) {
    if (!onServer()) GTEST_SKIP() << "SQLite keeps a time stamp as text";
    sql("ALTER TABLE EMP ALTER COLUMN F_ANTIGUEDAD TYPE timestamp;"
        "DELETE FROM EMP; INSERT INTO EMP (EMPLEADO, F_ANTIGUEDAD) VALUES ('E1', '2026-03-31 10:00:00')");
    Database moments{[this] { return host::connect(database()); }};
    const Date last = *Date::of(2026, 3, 31);
    const auto found = [&](Date from, Date to) {
        return moments.exists(Sql("SELECT EMPLEADO FROM EMP WHERE ")
                                  .addDays("F_ANTIGUEDAD BETWEEN ? AND ?", "EMP.F_ANTIGUEDAD", from, to));
    };
    EXPECT_TRUE(found(*Date::of(2026, 3, 1), last));
    EXPECT_FALSE(found(*Date::of(2026, 3, 1), *Date::of(2026, 3, 30)));
    EXPECT_FALSE(found(*Date::of(2026, 4, 1), *Date::of(2026, 4, 1)));
    EXPECT_EQ(moments.get<EMP>("E1").F_ANTIGUEDAD, last);
}

// The frame that gives the server's dates as it writes them takes any query that the module may send: one that ends
// with ;, one that begins with WITH or a comment, one that casts a date to a time stamp; so a date before our era
// is refused as the server holds it, and not read as a day of its year.
TEST_F(AtTheEdge, EveryShapeOfQueryGivesADateBeforeOurEraAsTheServerHoldsIt) {
    sql("DELETE FROM EMP; INSERT INTO EMP (EMPLEADO, F_ANTIGUEDAD) VALUES ('E1', '4713-06-15 BC')");
    const std::pair<std::string, std::string> queries[] = {
        {"SELECT F_ANTIGUEDAD FROM EMP WHERE EMPLEADO = 'E1';", "4713-06-15 BC"},
        {"SELECT F_ANTIGUEDAD FROM EMP WHERE EMPLEADO = 'E1' -- the end\n ;\n", "4713-06-15 BC"},
        {"WITH E AS (SELECT * FROM EMP) SELECT F_ANTIGUEDAD FROM E WHERE EMPLEADO = 'E1'", "4713-06-15 BC"},
        {"/* one */ -- employee\nSELECT F_ANTIGUEDAD FROM EMP WHERE EMPLEADO = 'E1'", "4713-06-15 BC"},
        {"SELECT CAST(F_ANTIGUEDAD AS timestamp) AS F FROM EMP WHERE EMPLEADO = 'E1'",
         onServer() ? "4713-06-15 00:00:00 BC" : "4713"},
    };
    for (const auto& [query, shown] : queries) {
        SCOPED_TRACE(query);
        EXPECT_THAT(db.texts(Sql().addVerbatim(query)), ElementsAre(ElementsAre(shown)));
    }
    EXPECT_TRUE(host::isQuery("/* a */ (WITH E AS (SELECT 1) SELECT * FROM E)"));
    EXPECT_FALSE(host::isQuery("-- SELECT\nUPDATE EMP SET AREA = ''"));
}

}  // namespace
}  // namespace qvbc::test
