// Every generator, on data that no clerk should have typed. It writes records of its usual shape, or refuses with
// a message and changes nothing. Each family's generators.tsv says how its generators are run.
#include <algorithm>
#include <filesystem>
#include <set>

#include "whole/generators.h"

namespace qvbc::test {
namespace {

std::string everyText(const std::string& value) {
    return cat("UPDATE EMP SET APELLIDO = ", value, ", NOMBRE = ", value, ", DIRECCION = ", value,
               ", EMAIL = ", value, ", TELEFONO = ", value);
}

std::string everyNumber(const std::string& value) {
    return cat("UPDATE EMP SET CTA_BCO = ", value, ", DOCTO_IDENT = ", value, "; UPDATE EMPT SET CTA_BCO = ", value,
               ", IDTERCERO = ", value, "; UPDATE LQE SET CTA_BCO = ", value);
}

// But for E6's, who would otherwise come to be paid, and add a line.
std::string everyAmount(const std::string& value) {
    return cat("UPDATE MLQ SET VALOR = ", value,
               " WHERE NATURALEZA = '1' AND EMPLEADO <> 'E6'; UPDATE LQD SET VALOR = ", value);
}

const std::vector<std::pair<std::string, std::string>> hostileData = {
    {"quotes and delimiters in names", everyText("'\"O''B\",;|\t^x\"'")},
    {"line breaks in names", everyText("'a\r\nb\nc\rd\x1A'")},
    {"characters outside Windows-1252", everyText("'Łukasz 李 😀'")},
    {"invalid UTF-8", everyText("'\xFF\xC3(\xE2\x82 x\xC3'")},
    {"empty names", everyText("''")},
    {"overlong names", everyText("'" + padRight("", 160, 'n') + "'")},
    {"quotes and delimiters in numbers", everyNumber("'1\",;|\t2'")},
    {"line breaks in numbers", everyNumber("'1\r\n2'")},
    {"empty numbers", everyNumber("''")},
    {"overlong numbers", everyNumber("'123456789012345678901234567890'")},
    {"huge amounts", everyAmount("1e20")},
    {"amounts beyond all use", everyAmount("1e300")},
    {"zero amounts", everyAmount("0")},
    {"negative amounts", everyAmount("-5.5")},
    {"missing branches and kinds",
     "DELETE FROM BCU; UPDATE BCO SET CDGACH = COD_ENT; UPDATE EMP SET TIPO_CTA = '', CLASE_DOCTO = ''"},
    {"accounts at a bank that is missing",
     "DELETE FROM BCO WHERE BANCO = '51'; DELETE FROM BCU WHERE BANCO = '51'"},
};

Lines linesOf(const std::string& content) {
    return split(content, '\n');
}

long separatorsIn(const std::string& line, char separator) {
    long count = 0;
    bool quoted = false;
    char previous = separator;
    for (const char c : line) {
        // In the middle of a bare field a quote is a character like any other.
        if (c == '"' && separator == ',') quoted = !quoted && (previous == separator || previous == '"');
        if (c == separator && !quoted) ++count;
        previous = c;
    }
    return count;
}

// As long as a usual line or, where lines have separators, with as many of them.
bool hasTheShapeOf(const std::string& line, const std::string& usual) {
    if (!usual.empty() && isBlank(usual)) return isBlank(line);  // the fill after a last record's line end
    for (const char separator : {'\t', '|', ';', ','}) {
        const long count = separatorsIn(usual, separator);
        // A layout without quoting has its quotes as plain characters.
        if (count >= 2)
            return separatorsIn(line, separator) == count || std::ranges::count(line, separator) == count;
    }
    return length(line) == length(usual);
}

std::set<char> controlsIn(const std::string& content) {
    std::set<char> controls;
    for (const char c : content) {
        if (static_cast<unsigned char>(c) < ' ') controls.insert(c);
    }
    return controls;
}

class HostileData : public PayrollTest, public testing::WithParamInterface<Generator> {
protected:
    Seen runOn(const std::string& change) {
        resetCompany();
        sql(GetParam().sql + change);
        for (const std::string& name : GetParam().files) {
            std::filesystem::create_directories((std::filesystem::path(home()) / name).parent_path());
            std::filesystem::remove(std::filesystem::path(home()) / name);
        }
        // A generator that refuses leaves the rest of its script undone.
        return tryDrive(replaceAll(GetParam().script, "<period>", choosePeriod));
    }

    static void expectUsualShape(const std::string& content, const std::string& usual) {
        EXPECT_THAT(controlsIn(content), testing::IsSubsetOf(controlsIn(usual)));
        const Lines usualLines = linesOf(usual);
        EXPECT_LE(linesOf(content).size(), usualLines.size());
        // A wire message has one value of any length on each line, and empty lines between; their number is its
        // shape.
        if (usual.find("\r\n\r\n\r\n") != std::string::npos) {
            if (!content.empty() && content != "<missing>") {
                EXPECT_EQ(linesOf(content).size(), usualLines.size());
            }
            return;
        }
        for (const std::string& line : linesOf(content)) {
            const auto alike = [&](const std::string& usualLine) { return hasTheShapeOf(line, usualLine); };
            EXPECT_TRUE(line.empty() || std::ranges::any_of(usualLines, alike)) << line << "\nis unlike all of\n"
                                                                                << usual;
        }
    }
};

TEST_P(HostileData, IsWrittenWellOrRefused) {
    const Seen plain = runOn("");
    ASSERT_EQ(plain.status, 0) << plain.errors << plain.output;
    std::map<std::string, std::string> usual;
    for (const std::string& name : GetParam().files) {
        usual[name] = file(name);
        ASSERT_THAT(usual[name], Not(testing::AnyOf("", "<missing>"))) << name << "\n" << plain.output;
    }

    for (const auto& [what, change] : hostileData) {
        SCOPED_TRACE(what);
        const Seen seen = runOn(change);
        EXPECT_THAT(seen.status, testing::AnyOf(0, 2)) << seen.errors;
        EXPECT_THAT(seen.lines("stop"), IsEmpty());
        const bool refused =
            std::ranges::all_of(GetParam().files, [&](const auto& name) { return file(name) == "<missing>"; });
        if (refused) {
            EXPECT_THAT(seen.messages(), Not(IsEmpty())) << seen.errors << seen.output;
            EXPECT_THAT(ledger(), IsEmpty());
            continue;
        }
        for (const auto& [name, content] : usual) expectUsualShape(file(name), content);
    }
}

INSTANTIATE_TEST_SUITE_P(Every, HostileData, testing::ValuesIn(allGenerators()));

}  // namespace
}  // namespace qvbc::test
