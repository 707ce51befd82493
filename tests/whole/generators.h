// Every generator, as each family's generators.tsv says how it is run: its output files, the rows it needs beyond
// the company's, and the script of a clerk who runs it once.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "common/text.h"
#include "support/drive_test.h"

namespace qvbc::test {

struct Generator {
    std::string name;
    Lines files;
    std::string sql;
    std::string script;
};

inline void PrintTo(const Generator& generator, std::ostream* out) {
    *out << generator.name;
}

inline Generator generatorOf(const std::string& line) {
    const Lines fields = split(line, '\t');
    Generator generator{fields.at(0), split(fields.at(1), ' '), "", ""};
    for (const std::string& step : split(replaceAll(fields.at(2), " ; ", "\n"), '\n')) {
        if (step.starts_with("sql ")) {
            generator.sql += step.substr(4) + ";";
        } else {
            generator.script += step + "\n";
        }
    }
    return generator;
}

inline std::vector<Generator> allGenerators() {
    std::vector<Generator> generators;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QVBC_TEST_SOURCES)) {
        if (entry.path().filename() != "generators.tsv") continue;
        std::ifstream table(entry.path());
        for (std::string line; std::getline(table, line);) {
            if (!line.empty() && !line.starts_with('#')) generators.push_back(generatorOf(line));
        }
    }
    std::ranges::sort(generators, {}, &Generator::name);
    return generators;
}

}  // namespace qvbc::test
