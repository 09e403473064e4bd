// exporters/head_office/chain_code_editor.cpp
#include "exporters/head_office/chain_code_editor.h"

#include "exporters/service_engine/ftp_transfer.h"
#include "exporters/service_engine/text_helpers.h"
#include "exporters/shared_window/form_bases.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/status_button_bar.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 365;
constexpr int kClientHeight = 322;
constexpr int kNameWidth = 200;
constexpr int kCodeWidth = 120;
const QColor kGridColour(0xCC, 0xFF, 0xFF);  // 16777164

}  // namespace

TEdParametrySklMag::TEdParametrySklMag(QWidget* owner, morvan::TKonfiguracja& config)
    : QDialog(owner), config_(config), openedWith_(config.GetShopCodes()) {
    setObjectName(QStringLiteral("EdParametrySklMag"));
    setWindowTitle(QStringLiteral("Kody DVL sklepów"));
    setFont(ExporterFont());
    resize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GridParametrowSekcji = new QTableWidget(this);
    GridParametrowSekcji->setObjectName(QStringLiteral("GridParametrowSekcji"));
    GridParametrowSekcji->setColumnCount(2);
    GridParametrowSekcji->setHorizontalHeaderLabels({QStringLiteral("Nazwa sklepu"), QStringLiteral("Kod DVL")});
    GridParametrowSekcji->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    GridParametrowSekcji->setColumnWidth(kNameColumn, kNameWidth);
    GridParametrowSekcji->setColumnWidth(kCodeColumn, kCodeWidth);
    GridParametrowSekcji->verticalHeader()->hide();
    GridParametrowSekcji->setSelectionMode(QAbstractItemView::SingleSelection);
    GridParametrowSekcji->setEditTriggers(QAbstractItemView::AllEditTriggers);
    QPalette palette = GridParametrowSekcji->palette();
    palette.setColor(QPalette::Base, kGridColour);
    GridParametrowSekcji->setPalette(palette);
    layout->addWidget(GridParametrowSekcji);

    filling_ = true;
    const auto& shops = config_.GetShops();
    GridParametrowSekcji->setRowCount(static_cast<int>(shops.size()));
    for (int row = 0; row < static_cast<int>(shops.size()); ++row) {
        const morvan::TShopEntry& shop = shops[static_cast<std::size_t>(row)];
        auto* name = new QTableWidgetItem(shop.Nazwa);
        name->setFlags(Qt::ItemIsEnabled);  // only the code is ever edited
        GridParametrowSekcji->setItem(row, kNameColumn, name);
        GridParametrowSekcji->setItem(row, kCodeColumn, new QTableWidgetItem(config_.GetShopCode(shop.Id)));
    }
    filling_ = false;
    // A name clicked, or a move into the name column, leaves the cursor in the code column.
    connect(GridParametrowSekcji, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (column == kNameColumn && row >= 0)
            GridParametrowSekcji->setCurrentCell(row, kCodeColumn);
    });
    connect(GridParametrowSekcji, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() == kCodeColumn)
            GridParametrowSekcjiAcceptText(item->row(), item->text());
    });
    if (!shops.empty())
        GridParametrowSekcji->setCurrentCell(0, kCodeColumn);

    MStatusButtonBar1 = new TMStatusButtonBar(this);
    MStatusButtonBar1->setObjectName(QStringLiteral("MStatusButtonBar1"));
    MStatusButtonBar1->AddButton(QStringLiteral("Zapisz"), QStringLiteral("Wyjście z zapisem  "),
                                 QKeyCombination(Qt::Key_F2));
    MStatusButtonBar1->AddButton(QStringLiteral("Anuluj"), QStringLiteral("Anuluj  "), QKeyCombination(Qt::Key_Escape));
    MStatusButtonBar1->OnButtonClick = [this](TMStatusButtonBar& sender, TMStatusButton& button, bool& handled) {
        MStatusButtonBar1ButtonClick(sender, button, handled);
    };
    layout->addWidget(MStatusButtonBar1);
}

void TEdParametrySklMag::GridParametrowSekcjiAcceptText(int row, const QString& text) {
    const auto& shops = config_.GetShops();
    if (row < 0 || row >= static_cast<int>(shops.size()))
        return;
    const morvan::TShopEntry& shop = shops[static_cast<std::size_t>(row)];
    // The empty code leaves the shop out of the export; any other code must be able to name its files.
    if (!text.isEmpty() && !IsValidChainCode(text)) {
        filling_ = true;
        GridParametrowSekcji->item(row, kCodeColumn)->setText(config_.GetShopCode(shop.Id));
        filling_ = false;
        TxTools::MsgBox(QStringLiteral("Nieprawidłowy kod DVL sklepu %1: „%2”. Kod nie może zawierać separatora "
                                       "ścieżki, „..” ani znaków * ? [ ].")
                            .arg(shop.Nazwa, EscapeForLog(text, 80)),
                        QStringLiteral("UWAGA"), MB_OK);
        return;
    }
    config_.SetShopCode(shop.Id, text);
}

void TEdParametrySklMag::MStatusButtonBar1ButtonClick(TMStatusButtonBar&, TMStatusButton& button, bool& handled) {
    if (button.HasName(QStringLiteral("Anuluj"))) {
        handled = true;
        config_.SetShopCodes(openedWith_);
        reject();
    } else if (button.HasName(QStringLiteral("Zapisz"))) {
        handled = true;
        // The code being typed is accepted first: leaving its cell commits the editor.
        const QModelIndex current = GridParametrowSekcji->currentIndex();
        GridParametrowSekcji->setCurrentIndex(QModelIndex());
        GridParametrowSekcji->setCurrentIndex(current);
        accept();
    }
}
