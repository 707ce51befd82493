// What all the desktop's windows have in common: language, measures and icons.
#pragma once

#include <QIcon>
#include <QString>
#include <string_view>

#include "common/platform/view.h"

class QApplication;
class QWidget;

namespace qvbc::host::qt {

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Has Qt's own buttons, calendars and dialogs speak Spanish.
void speakSpanish(QApplication& application);

// Room for that many characters in the widget's font, in pixels.
int widthOf(std::size_t characters, const QWidget& widget);

// The desktop's counterpart of the suite's icon file, or else of the button's role; null when there is none.
QIcon iconOf(std::string_view file, ButtonRole role = ButtonRole::Plain);

}  // namespace qvbc::host::qt
