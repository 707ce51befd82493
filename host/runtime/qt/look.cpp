/*
 * Sets Qt up for Colombian Spanish, measures widths in characters of a widget's own font, and
 * picks icons by words found in a file's name. iconOf tries the table of words first and falls
 * back on the button's role, for which calendarIcon paints a picture of its own.
 */
#include "runtime/qt/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QStyle>
#include <QTranslator>
#include <QWidget>

#include "common/text.h"

namespace qvbc::host::qt {
namespace {

// By a word of the file's name; the first that fits counts.
constexpr std::pair<std::string_view, QStyle::StandardPixmap> standardIcons[] = {
    {"TRANSFER", QStyle::SP_DialogSaveButton},
    {"GENERAR", QStyle::SP_DialogSaveButton},
    {"LIQUIDAR", QStyle::SP_DialogSaveButton},
    {"ACEPTAR", QStyle::SP_DialogApplyButton},
    {"CANCEL", QStyle::SP_DialogCancelButton},
    {"EXIT", QStyle::SP_DialogCloseButton},
    {"UNCHECK", QStyle::SP_DialogResetButton},
    {"CHECK", QStyle::SP_DialogApplyButton},
    {"MARK4", QStyle::SP_DialogResetButton},
    {"MARK", QStyle::SP_DialogApplyButton},
    {"BUSCAR", QStyle::SP_FileDialogContentsView},
    {"AYUDA", QStyle::SP_MessageBoxQuestion},
    {"EXPANDIR", QStyle::SP_ArrowDown},
    {"CONTRAER", QStyle::SP_ArrowUp},
    {"SUBIR", QStyle::SP_ArrowLeft},
};

// Qt has no standard one.
QIcon calendarIcon() {
    QPixmap sheet(32, 32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.fillRect(2, 2, 28, 28, Qt::darkGray);
    painter.fillRect(4, 10, 24, 18, Qt::white);
    painter.fillRect(2, 2, 28, 8, QColor(0xC0, 0x39, 0x2B));
    // Two rows of three squares, 6 pixels apart: day 4 has column 1 and row 1, so it lands at 14,
    // 20.
    for (int day = 0; day < 6; ++day) painter.fillRect(8 + day % 3 * 6, 14 + day / 3 * 6, 4, 4, Qt::darkGray);
    return sheet;
}

}  // namespace

void speakSpanish(QApplication& application) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Colombia));
    // The application owns the translator. If loading fails it is not installed, and Qt's own
    // texts stay untranslated.
    auto* translator = new QTranslator(&application);
    if (translator->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

int widthOf(std::size_t characters, const QWidget& widget) {
    const QFontMetrics font = widget.fontMetrics();
    // Codes are digits and capitals; one broad letter more keeps the shortest of them whole.
    return font.horizontalAdvance('0') * static_cast<int>(characters) + font.horizontalAdvance('W');
}

QIcon iconOf(std::string_view file, ButtonRole role) {
    const std::string name = upper(file);
    // A word may stand anywhere in the name, so the table's order matters: "UNCHECK" must come
    // before "CHECK", and "MARK4" before "MARK", or the shorter word would win.
    for (const auto& [word, icon] : standardIcons) {
        if (name.find(word) != std::string::npos) return QApplication::style()->standardIcon(icon);
    }
    if (role == ButtonRole::Calendar) return calendarIcon();
    if (role == ButtonRole::File) return QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    // A null icon tells ButtonField to look for words to show instead.
    return {};
}

}  // namespace qvbc::host::qt
