/*
 * Builds the page in the middle of the main window from the settings, then keeps its hint and its
 * buttons up to date. The constructor lays out the fixed labels and an empty layout, which list()
 * fills with one button for each open form. listed_ remembers what the buttons show, so they are
 * made anew only when that changes.
 */
#include "shell/overview.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "runtime/qt/look.h"

namespace qvbc::host::shell {
namespace {

QLabel* makeLabel(std::string_view text, double scale = 1, bool bold = false) {
    auto* label = new QLabel(qt::qs(text));
    // Settings supply some of these texts, and Qt would otherwise take one that looks like HTML
    // for markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Comes after the interaction flags, since setting those changes a label's focus policy.
    label->setFocusPolicy(Qt::NoFocus);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

std::string whereFilesAre(const std::string& home) {
    return cat("Los ajustes y los archivos generados están en ", home,
               "\nCada unidad es allí una carpeta: a:\\Ach.txt es ", home, "/a/Ach.txt");
}

}  // namespace

Overview::Overview(const Settings& settings)
    : hint_(makeLabel({})), heading_(makeLabel("Ventanas abiertas", 1, true)), buttons_(new QVBoxLayout) {
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(28, 20, 28, 20);
    page->addWidget(makeLabel(settings.ini.get("GLO", "EMPRESA"), 1.7, true));
    if (const std::string nit = settings.ini.get("GLO", "NIT"); !nit.empty()) {
        page->addWidget(makeLabel(cat("NIT ", nit)));
    }
    page->addSpacing(18);
    page->addWidget(hint_);
    page->addWidget(makeLabel(whereFilesAre(settings.installation.home)));
    page->addWidget(makeLabel(settings.ini.get("Shell", "Notice")));
    page->addSpacing(18);
    page->addWidget(heading_);
    page->addLayout(buttons_);
    page->addStretch();
    heading_->hide();
    showTreeHint(false);
}

void Overview::showTreeHint(bool treeOnShow) {
    hint_->setText(treeOnShow ? "Busque el banco en el menú y abra su transferencia con doble clic o con Enter."
                              : "Para ver los bancos, elija Archivo › Menú de transferencias (Ctrl+M).");
}

void Overview::list(const std::vector<qt::Form*>& forms) {
    decltype(listed_) open;
    for (const qt::Form* form : forms) open.emplace_back(form->place().id, form->view().title);
    // Compares numbers, titles and order. Buttons that still fit are left alone, so a call without
    // news does not destroy one that is in use.
    if (open == listed_) return;
    listed_ = std::move(open);

    // Deleting a button also takes it out of the layout. Only buttons are sought, so the labels
    // stay.
    qDeleteAll(findChildren<QPushButton*>());
    heading_->setVisible(!forms.empty());
    for (qt::Form* form : forms) {
        auto* button = new QPushButton(form->windowTitle());
        button->setStyleSheet("text-align: left; padding: 6px 12px");
        buttons_->addWidget(button, 0, Qt::AlignLeft);
        // With the form as context, Qt drops the connection when the form is destroyed, so a
        // button that outlives it does nothing.
        connect(button, &QPushButton::clicked, form, [form] {
            // Clears only the minimized flag, so a maximized window comes back maximized.
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
            form->raise();
            form->activateWindow();
        });
    }
}

}  // namespace qvbc::host::shell
