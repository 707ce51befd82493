// The built program, where it cannot start.
#include <gmock/gmock.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace {

using testing::HasSubstr;
using testing::StartsWith;
namespace fs = std::filesystem;

// Runs the built executable as a process of its own, in a new home folder for each test, and reads
// its complaint from standard error.
class ProgramTest : public testing::Test {
protected:
    std::string complaintOn(const QString& platform) {
        // The child gets only what is inserted here and inherits nothing. A DISPLAY of the machine
        // that runs the tests therefore cannot reach it, and xcb has no screen to connect to. With
        // offscreen there is no such obstacle, so the complaint must come from the settings.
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
    // Initialised from folder, which must therefore be declared first.
    fs::path home = folder.path().toStdString();
};

TEST_F(ProgramTest, WithoutADisplayItSaysSo) {
    EXPECT_THAT(complaintOn("xcb"), HasSubstr("no hay una pantalla"));
    // The demonstration company is made before the missing display ends the program.
    EXPECT_TRUE(fs::exists(home / "demo.sqlite"));
}

// Without a display, scripts/run says so as the program would, and how to build the test shell, before it installs
// or builds anything: the tools that would are stand-ins here, which note that they were asked.
TEST_F(ProgramTest, WithoutADisplayTheRunScriptSaysSoBeforeItBuilds) {
    const std::string programSays = complaintOn("xcb");
    const fs::path tools = home / "tools";
    fs::create_directory(tools);
    for (const char* tool : {"dpkg-query", "apt-get", "sudo", "cmake"}) {
        std::ofstream(tools / tool) << "#!/bin/sh\necho " << tool << " >> '" << (home / "asked").string() << "'\n";
        fs::permissions(tools / tool, fs::perms::owner_all);
    }
    QProcessEnvironment environment;
    environment.insert("PATH", QString::fromStdString(tools.string()) + ":/usr/bin:/bin");
    QProcess script;
    script.setProcessEnvironment(environment);
    script.start(QVBC_TEST_SOURCES "/../scripts/run", {"--home", folder.path()});
    ASSERT_TRUE(script.waitForFinished());
    EXPECT_EQ(script.exitCode(), 1);
    const std::string scriptSays = script.readAllStandardError().toStdString();
    EXPECT_THAT(scriptSays, StartsWith(programSays));
    EXPECT_THAT(scriptSays, HasSubstr("scripts/build lo construye en build/bin/qvbc-drive"));
    EXPECT_FALSE(fs::exists(home / "asked"));
}

TEST_F(ProgramTest, BadSettingsAreNamedAndChangeNothing) {
    // This first run creates demo.sqlite, which the last two cases need in order to get past the
    // database to the faulty entry.
    complaintOn("xcb");
    const std::string letter = "Esto es una carta, no una base de datos.";
    std::ofstream(home / "carta.txt") << letter;

    // Each case replaces the whole QVBC.INI. In a:\..\otra.sqlite the two dots do not lead out of
    // the folder that stands for drive a, so the complaint names /a/otra.sqlite.
    const std::pair<const char*, const char*> cases[] = {
        {"[Shell]\n", "Database"},
        {"[Shell]\nsin sentido\n", "QVBC.INI"},
        {"[Shell]\nDatabase=otra.sqlite\n", "otra.sqlite"},
        {"[Shell]\nDatabase=carta.txt\n", "carta.txt"},
        {"[Shell]\nDatabase=a:\\..\\otra.sqlite\n", "/a/otra.sqlite."},
        {"[Shell]\nDatabase=demo.sqlite\n[GLO]\nFECHA=31.02.2026\n", "FECHA"},
        {"[Shell]\nDatabase=demo.sqlite\n[PWF]\nUSARIO=ANA\n", "USARIO"},
    };
    for (const auto& [settings, named] : cases) {
        std::ofstream(home / "QVBC.INI") << settings;
        EXPECT_THAT(complaintOn("offscreen"), HasSubstr(named));
    }
    // A database that is named but missing is not created, and a file that is no database keeps
    // its length.
    EXPECT_FALSE(fs::exists(home / "otra.sqlite"));
    EXPECT_EQ(fs::file_size(home / "carta.txt"), letter.size());
}

}  // namespace
