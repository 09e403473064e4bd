// platform/widgets/key_help_window.cpp
#include "platform/widgets/key_help_window.h"

#include "platform/widgets/status_button_bar.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString buttonState(const TMStatusButton& button) {
    if (!button.GetVisible()) return QStringLiteral("ukryty");
    if (!button.GetEnabled()) return QStringLiteral("nieaktywny");
    return {};
}

}  // namespace

TMKeyHelpWindow::TMKeyHelpWindow(const TMStatusButtonBar& bar, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FmKlawisze"));
    setWindowTitle(QStringLiteral("Klawisze"));
    setModal(true);

    Klawisze = new QTableWidget(bar.GetButtonCount(), 3, this);
    Klawisze->setObjectName(QStringLiteral("Klawisze"));
    Klawisze->setHorizontalHeaderLabels({QStringLiteral("Klawisz"), QStringLiteral("Działanie"), QString()});
    Klawisze->verticalHeader()->hide();
    Klawisze->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Klawisze->setSelectionBehavior(QAbstractItemView::SelectRows);
    Klawisze->setSelectionMode(QAbstractItemView::SingleSelection);
    Klawisze->setShowGrid(false);
    for (int i = 0; i < bar.GetButtonCount(); ++i) {
        const TMStatusButton* button = bar.GetButton(i);
        const QString texts[] = {button->GetShownShortCutText(), button->GetText(), buttonState(*button)};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (!button->GetVisible() || !button->GetEnabled())
                item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            Klawisze->setItem(i, column, item);
        }
    }
    Klawisze->resizeColumnsToContents();
    Klawisze->horizontalHeader()->setStretchLastSection(true);
    if (Klawisze->rowCount() > 0) Klawisze->selectRow(0);

    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("Zamknij"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Klawisze, 1);
    layout->addWidget(close, 0, Qt::AlignRight);

    int width = Klawisze->verticalHeader()->width() + 24;
    for (int column = 0; column < 3; ++column) width += Klawisze->columnWidth(column);
    const int rows = std::min(Klawisze->rowCount(), 16);
    const int height =
        Klawisze->horizontalHeader()->height() + rows * Klawisze->verticalHeader()->defaultSectionSize();
    resize(std::max(width, 280), height + close->sizeHint().height() + 40);
}

void TMKeyHelpWindow::Pokaz(const TMStatusButtonBar& bar) {
    TMKeyHelpWindow window(bar, bar.window());
    window.exec();
}
