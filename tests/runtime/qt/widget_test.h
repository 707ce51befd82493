// Real widgets, worked by keyboard and mouse, on a platform that needs no display.
#pragma once

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "runtime/qt/look.h"

namespace qvbc::host::qt {

// One QApplication serves a whole suite. A test opens its window with activate() before it types,
// because the keys need a widget that has the focus.
class WidgetTest : public testing::Test {
protected:
    // A fixture that needs other screens hides this with its own SetUpTestSuite and calls startOn
    // itself.
    static void SetUpTestSuite() { startOn("offscreen"); }
    // The platform as QT_QPA_PLATFORM names it, with its settings.
    static void startOn(const QByteArray& platform) {
        // QApplication keeps references to the count and the arguments, so they must outlive it.
        static char name[] = "test";
        static char* arguments[] = {name, nullptr};
        static int count = 1;
        // Set before the application is built, since its constructor chooses the platform.
        qputenv("QT_QPA_PLATFORM", platform);
        speakSpanish(*new QApplication(count, arguments));
    }
    static void TearDownTestSuite() { delete QApplication::instance(); }

    // Runs the event loop while it waits, and gives up with false after ten seconds.
    static bool eventually(const std::function<bool()>& holds) { return QTest::qWaitFor(holds, 10'000); }

    static void activate(QWidget& widget) {
        widget.window()->show();
        widget.activateWindow();
        // A failure here leaves only this function; the test itself goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget.window()));
    }

    // Keys go to whatever has the focus, as a keyboard's do.
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void press(Qt::Key key, Qt::KeyboardModifiers held = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, held);
    }
    static void click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton); }

    static QAbstractButton& button(const QWidget& window, const QString& text) {
        for (auto* candidate : window.findChildren<QAbstractButton*>()) {
            // The "&" that marks a shortcut letter is dropped, so tests name the caption as it is
            // read.
            if (candidate->text().remove('&') == text) return *candidate;
        }
        throw std::logic_error("no button " + text.toStdString());
    }

    // Without a name the first widget of the type is taken. Names are compared regardless of case.
    template <typename Widget>
    static Widget& control(const QWidget& window, const QString& name = {}) {
        for (auto* candidate : window.findChildren<Widget*>()) {
            if (name.isEmpty() || candidate->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return *candidate;
        }
        throw std::logic_error("no control " + name.toStdString());
    }
};

}  // namespace qvbc::host::qt
