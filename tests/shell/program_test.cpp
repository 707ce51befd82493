// The built program, where it cannot start.
#include <gmock/gmock.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

class ProgramTest : public testing::Test {
protected:
    std::string complaintOn(const QString& platform) {
        QProcessEnvironment environment;
        environment.insert("QT_QPA_PLATFORM", platform);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QVBC_PROGRAM, {"--home", folder.path()});
        EXPECT_TRUE(program.waitForFinished());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        return program.readAllStandardError().toStdString();
    }

    QTemporaryDir folder;
    fs::path home = folder.path().toStdString();
};

TEST_F(ProgramTest, WithoutADisplayItSaysSo) {
    EXPECT_THAT(complaintOn("xcb"), HasSubstr("no hay una pantalla"));
    EXPECT_TRUE(fs::exists(home / "demo.sqlite"));
}

TEST_F(ProgramTest, BadSettingsAreNamedAndChangeNothing) {
    complaintOn("xcb");
    const std::string letter = "Esto es una carta, no una base de datos.";
    std::ofstream(home / "carta.txt") << letter;

    const std::pair<const char*, const char*> cases[] = {
        {"[Shell]\n", "Database"},
        {"[Shell]\nsin sentido\n", "QVBC.INI"},
        {"[Shell]\nDatabase=otra.sqlite\n", "otra.sqlite"},
        {"[Shell]\nDatabase=carta.txt\n", "carta.txt"},
        {"[Shell]\nDatabase=demo.sqlite\n[GLO]\nFECHA=31.02.2026\n", "FECHA"},
        {"[Shell]\nDatabase=demo.sqlite\n[PWF]\nUSARIO=ANA\n", "USARIO"},
    };
    for (const auto& [settings, named] : cases) {
        std::ofstream(home / "QVBC.INI") << settings;
        EXPECT_THAT(complaintOn("offscreen"), HasSubstr(named));
    }
    EXPECT_FALSE(fs::exists(home / "otra.sqlite"));
    EXPECT_EQ(fs::file_size(home / "carta.txt"), letter.size());
}

}  // namespace
