// qvbc, the desktop program.
#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <iostream>

#include "runtime/qt/look.h"
#include "shell/demo.h"
#include "shell/shell.h"

namespace {

using namespace qvbc;
using namespace qvbc::host;
namespace fs = std::filesystem;

constexpr auto usage = R"(Uso: qvbc [--home CARPETA] [--start PROCEDIMIENTO]

  --home CARPETA         donde están QVBC.INI y los archivos generados; si no tiene QVBC.INI,
                         se crea allí la empresa de demostración
  --start PROCEDIMIENTO  abre además ese procedimiento, por ejemplo RXBC0:ACHS@F
)";

constexpr auto noDisplay =
    "qvbc: no hay una pantalla gráfica donde abrir el programa (no display).\n"
    "Ejecútelo desde un escritorio, o use qvbc-drive, que no la necesita.\n";

// What the command line asks for. An empty start opens no procedure beyond the main window.
struct Options {
    fs::path home;
    std::string start;
};

// Takes the arguments in pairs of name and value, so an odd number of them, a lone --help
// included, gives nothing and leads to the usage text. An empty --home is refused too. When an
// option is repeated, the last one counts.
std::optional<Options> optionsOf(const std::vector<std::string>& arguments) {
    Options options{.home = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString(),
                    .start = {}};
    if (arguments.size() % 2 != 0) return std::nullopt;
    for (std::size_t at = 0; at < arguments.size(); at += 2) {
        if (arguments[at] == "--home" && !arguments[at + 1].empty()) {
            // run() later changes the current folder, after which a relative home would lead
            // elsewhere.
            options.home = fs::absolute(arguments[at + 1]);
        } else if (arguments[at] == "--start") {
            options.start = arguments[at + 1];
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Qt gives up on a missing display with a fatal message about its plug-ins, and aborts.
void sayNoDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
    // Lesser messages are dropped while this handler is installed.
    if (type != QtFatalMsg) return;
    std::cerr << noDisplay;
    // Ends at once, before Qt can abort, and runs no destructors.
    std::_Exit(1);
}

// The window is local to this function, so it is gone before main() destroys the QApplication that
// it needs.
int run(const Options& options) {
    shell::Shell window(shell::readSettings(options.home));
    // A file name without a folder is one of the home folder.
    fs::current_path(options.home);
    window.show();
    window.showTree();
    if (!options.start.empty()) window.start(options.start);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before optionsOf(), because Qt builds the default home folder from this name.
    QCoreApplication::setApplicationName("qvbc");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto options = optionsOf(arguments);
    if (!options) {
        std::cerr << usage;
        // Asking for help is a success; other arguments that cannot be read end with 2, and later
        // failures with 1.
        return arguments == std::vector<std::string>{"--help"} ? 0 : 2;
    }

    try {
        shell::createDemoOnFirstUse(options->home);
    } catch (const std::exception& failure) {
        std::cerr << "qvbc: " << failure.what() << '\n';
        return 1;
    }

    qInstallMessageHandler(sayNoDisplay);
    QApplication application(argc, argv);
    // From here on a display exists, and messages go to Qt's usual handler again.
    qInstallMessageHandler(nullptr);
    qt::speakSpanish(application);
    QApplication::setWindowIcon(qt::iconOf("Transferencia.ico"));
    try {
        return run(*options);
    } catch (const std::exception& failure) {
        std::cerr << "qvbc: " << failure.what() << '\n';
        // On the offscreen platform nobody could close the box, and the program would wait for
        // ever.
        if (QApplication::platformName() != "offscreen") {
            QMessageBox::critical(nullptr, "No se puede abrir el programa", failure.what());
        }
        return 1;
    }
}
