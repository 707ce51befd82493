#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>

#include "common/platform/window.h"
#include "runtime/printing/pages.h"
#include "runtime/qt/form.h"
#include "runtime/qt/widget_test.h"

namespace qvbc::host::qt {
namespace {

// A blank letter.
class Letter final : public Pages {
public:
    [[nodiscard]] std::size_t count() const override { return 1; }
    [[nodiscard]] Box paper() const override { return {.width = 8500, .height = 11000}; }
    void draw(QPainter&, std::size_t) const override {}
};

// An office monitor, and beside it a laptop's screen of 768 pixels.
class TwoScreens : public WidgetTest {
protected:
    static void SetUpTestSuite() {
        QTemporaryFile screens;
        ASSERT_TRUE(screens.open());
        screens.write(R"({"screens": [{"name": "monitor", "x": 0, "y": 0, "width": 1920, "height": 1200},
                                      {"name": "laptop", "x": 1920, "y": 0, "width": 1024, "height": 768}]})");
        screens.close();
        startOn("offscreen:configfile=" + screens.fileName().toUtf8());
    }

    static QScreen& screenNamed(const QString& name) {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->name() == name) return *screen;
        }
        throw std::logic_error("no screen " + name.toStdString());
    }

    // The print preview's window, built, not yet open.
    void build() {
        window.preview("?Preview", std::make_shared<Letter>());
        window.action("?Print", "Imprimir", [] {}).role(ButtonRole::Default);
        window.cancelAction("?Close", "Cerrar");
        form = std::make_unique<Form>(Place{1, 1, 0}, window.view(), [](const UserAction&) {});
    }

    // Opens it, and gives it back its own size, as a desktop that does not maximize a dialog leaves it: the
    // preview asks to be maximized as it opens.
    void showNormal() {
        form->show();
        QApplication::processEvents();
        form->showNormal();
        QApplication::processEvents();
    }

    [[nodiscard]] bool inSight(const QWidget& widget, const QScreen& screen) const {
        return screen.availableGeometry().contains(QRect(widget.mapToGlobal(QPoint()), widget.size()));
    }

    Window window{"Vista Previa"};
    std::unique_ptr<Form> form;
};

TEST_F(TwoScreens, APreviewThatOpensOnTheSmallerScreenFitsInIt) {
    build();
    ASSERT_GT(form->height(), 768) << "the preview asks for no more room than the laptop has";

    // Where the clerk works, low on the screen, as the desktop may place it.
    form->move(1950, 300);
    showNormal();
    const QScreen& laptop = screenNamed("laptop");
    EXPECT_EQ(form->screen(), &laptop);
    EXPECT_TRUE(laptop.availableGeometry().contains(form->frameGeometry())) << form->frameGeometry().y();
    EXPECT_TRUE(inSight(button(*form, "Imprimir"), laptop));
}

TEST_F(TwoScreens, APreviewKeepsItsSizeOnTheLargerScreenAndFitsTheSmallerOneWhenMovedThere) {
    build();
    form->move(100, 100);
    showNormal();
    EXPECT_EQ(form->size(), form->sizeHint()) << "the monitor has the room";

    form->move(1950, 0);
    QApplication::processEvents();
    const QScreen& laptop = screenNamed("laptop");
    EXPECT_EQ(form->screen(), &laptop);
    EXPECT_TRUE(inSight(button(*form, "Imprimir"), laptop));
}

}  // namespace
}  // namespace qvbc::host::qt
