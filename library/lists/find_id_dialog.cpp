// library/lists/find_id_dialog.cpp
#include "library/lists/find_id_dialog.h"
#include "library/base/modules/modal_result.h"
#include "library/contractors/lists/contractor_list.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/message_box.h"
#include "platform/foundation/query.h"
#include "platform/widgets/status_button_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <vector>

namespace {

const QString kTytulBledu = QStringLiteral("Nieprawidłowy identyfikator sklepu");

std::vector<TORXPrzyciskPaska> dialogButtons() {
    return {
        TORXPrzyciskPaska{QStringLiteral("OK"), QStringLiteral("OK"), QKeyCombination(Qt::Key_F2), true},
        TORXPrzyciskPaska{QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape), true},
        TORXPrzyciskPaska{QStringLiteral("Wlasne"), QStringLiteral("Własne"),
                          QKeyCombination(Qt::ControlModifier, Qt::Key_W), false},
        TORXPrzyciskPaska{QStringLiteral("Repliki"), QStringLiteral("Repliki"),
                          QKeyCombination(Qt::ControlModifier, Qt::Key_R), false},
    };
}

}  // namespace

TFmORXWykLadWTle_SzukajId::TFmORXWykLadWTle_SzukajId(QWidget* owner, int scope, TORXKontekst* context)
    : TFmORXWDDlgBase(owner, dialogButtons()), Kontekst(context), Zakres(scope) {
    setObjectName(QStringLiteral("FmORXWykLadWTle_SzukajId"));
    setWindowTitle(QStringLiteral("Znajdź po ID"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetSizeable(false);
    QWidget* area = ClientArea();
    auto label = [area](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), area);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto edit = [this, area](const char* name) {
        auto* e = new QLineEdit(area);
        e->setObjectName(QString::fromLatin1(name));
        PodlaczKontrolke(e);
        return e;
    };
    LblOpisGlowny = label("LblOpisGlowny", "Szukaj dokumentu o podanym niżej ID systemowym:");
    QFont bold = LblOpisGlowny->font();
    bold.setBold(true);
    LblOpisGlowny->setFont(bold);
    RbWlasne = new QRadioButton(area);
    RbWlasne->setObjectName(QStringLiteral("RbWlasne"));
    PodlaczKontrolke(RbWlasne);
    LblSkrotWlasne = label("LblSkrotWlasne", "Ctrl+W");
    LblSkrotWlasne->setFont(bold);
    LblIdWlasny = label("LblIdWlasny", "DokId:");
    MEdIdWlasny = edit("MEdIdWlasny");
    RbRepliki = new QRadioButton(area);
    RbRepliki->setObjectName(QStringLiteral("RbRepliki"));
    PodlaczKontrolke(RbRepliki);
    LblSkrotRepliki = label("LblSkrotRepliki", "Ctrl+R");
    LblSkrotRepliki->setFont(bold);
    LblIdSklepu = label("LblIdSklepu", "SklepId:");
    MEdIdSklepu = edit("MEdIdSklepu");
    EdSklep = new QLineEdit(area);
    EdSklep->setObjectName(QStringLiteral("EdSklep"));
    EdSklep->setReadOnly(true);
    SbSklep = new TORXSpeedButton(area);
    SbSklep->setObjectName(QStringLiteral("SbSklep"));
    SbSklep->setText(QStringLiteral("..."));
    SbSklep->setToolTip(QStringLiteral("Wybór sklepu z listy"));
    SbSklep->OnClick = [this] { SbSklepClick(); };
    LblIdRepliki = label("LblIdRepliki", "SklepDokId:");
    MEdIdRepliki = edit("MEdIdRepliki");
    resize(507, 250);
}

TFmORXWykLadWTle_SzukajId::~TFmORXWykLadWTle_SzukajId() = default;

void TFmORXWykLadWTle_SzukajId::UstawTekstyIUklad() {
    LblOpisGlowny->setText(QStringLiteral("Szukaj dokumentu o podanym niżej ID systemowym:"));
    RbWlasne->setText(QStringLiteral("szukaj wśród dokumentów własnych, utworzonych lokalnie:"));
    LblIdWlasny->setText(QStringLiteral("DokId"));
    RbRepliki->setText(QStringLiteral("szukaj wśród replik dokumentów utworzonych na sklepach:"));
    LblIdRepliki->setText(QStringLiteral("SklepDokId"));
    const int step = TORXBazaDanych::SkalujOdleglosc(24);
    const int editorOffset = TORXBazaDanych::SkalujOdleglosc(20);
    const int hintOffset = TORXBazaDanych::SkalujOdleglosc(25);
    const int left = TORXBazaDanych::SkalujOdleglosc(12);
    const int indent = TORXBazaDanych::SkalujOdleglosc(30);
    const int top = TORXBazaDanych::SkalujOdleglosc(10);
    const int width = TORXBazaDanych::SkalujOdleglosc(120);
    LblOpisGlowny->move(left, top);
    auto shopLine = [&](int y) {
        MEdIdSklepu->setGeometry(indent, y, width, MEdIdSklepu->sizeHint().height());
        EdSklep->setGeometry(indent + width + 8, y, TORXBazaDanych::SkalujOdleglosc(280), EdSklep->sizeHint().height());
        SbSklep->setGeometry(EdSklep->geometry().right() + 2, y, 22, EdSklep->sizeHint().height());
    };
    int bottom = 0;
    const std::vector<QWidget*> own = {LblIdWlasny, MEdIdWlasny};
    const std::vector<QWidget*> replica = {LblIdSklepu, MEdIdSklepu, EdSklep, SbSklep, LblIdRepliki, MEdIdRepliki};
    const std::vector<QWidget*> choice = {RbWlasne, LblSkrotWlasne, RbRepliki, LblSkrotRepliki};
    for (const auto* group : {&own, &replica, &choice})
        for (QWidget* w : *group) w->setVisible(false);
    if (Zakres == 2) {
        RbWlasne->move(left, top + 2 * step);
        LblSkrotWlasne->move(TORXBazaDanych::SkalujOdleglosc(420), top + step + hintOffset);
        LblIdWlasny->move(indent, RbWlasne->y() + step);
        MEdIdWlasny->setGeometry(indent, RbWlasne->y() + editorOffset + step, width, MEdIdWlasny->sizeHint().height());
        RbRepliki->move(left, LblIdWlasny->y() + step + editorOffset);
        LblSkrotRepliki->move(TORXBazaDanych::SkalujOdleglosc(420), LblIdWlasny->y() + hintOffset + editorOffset);
        LblIdSklepu->move(indent, RbRepliki->y() + step);
        shopLine(LblIdSklepu->y() + editorOffset);
        LblIdRepliki->move(indent, LblIdSklepu->y() + step + editorOffset);
        MEdIdRepliki->setGeometry(indent, LblIdRepliki->y() + editorOffset, width, MEdIdRepliki->sizeHint().height());
        bottom = LblIdRepliki->y() + 2 * step + editorOffset;
        for (const auto* group : {&own, &replica, &choice})
            for (QWidget* w : *group) w->setVisible(true);
        RbWlasne->setChecked(true);
        RbRepliki->setChecked(false);
    } else if (Zakres == 0) {
        LblIdWlasny->move(indent, top + 2 * step);
        MEdIdWlasny->setGeometry(indent, top + 2 * step + editorOffset, width, MEdIdWlasny->sizeHint().height());
        bottom = LblIdWlasny->y() + 2 * step + editorOffset;
        for (QWidget* w : own) w->setVisible(true);
    } else {
        LblIdSklepu->move(indent, top + 2 * step);
        shopLine(LblIdSklepu->y() + editorOffset);
        LblIdRepliki->move(indent, LblIdSklepu->y() + step + editorOffset);
        MEdIdRepliki->setGeometry(indent, LblIdRepliki->y() + editorOffset, width, MEdIdRepliki->sizeHint().height());
        bottom = LblIdRepliki->y() + 2 * step + editorOffset;
        for (QWidget* w : replica) w->setVisible(true);
    }
    ClientArea()->setMinimumHeight(bottom);
    resize(507, bottom + StatBar->sizeHint().height());
}

void TFmORXWykLadWTle_SzukajId::Ustaw(int shopId, int id) {
    if (shopId < 0 && id >= 0 && wlasneDozwolone()) {
        IdWlasny = id;
        if (Zakres == 2) RbWlasne->setChecked(true);
    } else if (shopId >= 0 && replikiDozwolone()) {
        IdSklepu = shopId;
        if (ZnajdzSklep()) {
            IdRepliki = id;
            if (Zakres == 2) RbRepliki->setChecked(true);
        }
    }
}

bool TFmORXWykLadWTle_SzukajId::wejscieWlasne() const {
    return wlasneDozwolone() && (Zakres != 2 || RbWlasne->isChecked());
}

bool TFmORXWykLadWTle_SzukajId::wejscieRepliki() const {
    return replikiDozwolone() && (Zakres != 2 || RbRepliki->isChecked());
}

bool TFmORXWykLadWTle_SzukajId::Wynik(int& shopId, int& id) const {
    if (wlasneDozwolone() && (!replikiDozwolone() || RbWlasne->isChecked()) && IdWlasny >= 0) {
        shopId = -1;
        id = IdWlasny;
        return true;
    }
    if (replikiDozwolone() && (!wlasneDozwolone() || RbRepliki->isChecked()) && IdSklepu >= 0 && IdRepliki >= 0) {
        shopId = IdSklepu;
        id = IdRepliki;
        return true;
    }
    return false;
}

bool TFmORXWykLadWTle_SzukajId::ZnajdzSklep() {
    NrSklepu = 0;
    NazwaSklepu.clear();
    if (IdSklepu < 0) return false;
    TKMQuery query;
    try {
        Kontekst->GetBazaDanych()->PowiazQuery(query);
        query.SetSQL(QStringLiteral("select S.NrSklepu, K.Nazwa from Sklep S, Kontrahent K\r\n"
                                    "where S.SklepId = K.KontrId and S.SklepId = $1"));
        query.Params() = {TMQueryParam::Integer(IdSklepu)};
        query.Open();
    } catch (...) {
        IdSklepu = -1;
        throw;
    }
    if (query.Eof()) {
        IdSklepu = -1;
        return false;
    }
    NrSklepu = query.FieldByName("NrSklepu")->GetAsInteger();
    NazwaSklepu = query.FieldByName("Nazwa")->GetAsString().trimmed();
    return true;
}

void TFmORXWykLadWTle_SzukajId::SbSklepClick() {
    auto* context = dynamic_cast<TDmORXWDWykazy*>(Kontekst);
    if (!context) return;
    if (!kontrahenci_) {
        kontrahenci_ = TDmORXWDBase::Create<TDmORXListaKontrahentow>(nullptr, false, context);
        kontrahenci_->FiltrStatusu = 0;
        kontrahenci_->UstawRodzajListy(6);
    }
    int row = -1;
    int id = -1;
    if (!kontrahenci_->Wybierz(&row, &id) || id < 0) return;
    IdSklepu = id;
    if (!ZnajdzSklep())
        TxTools::MsgBox("Wybrany kontrahent nie jest sklepem: " + QString::number(id), kTytulBledu, MB_ICONEXCLAMATION);
    PoZmianieKontrolki(MEdIdSklepu);
    PoZmianieKontrolki(EdSklep);
}

void TFmORXWykLadWTle_SzukajId::PobierzTekstKontrolki(QString& text, QWidget* control, bool display) {
    const int* value = control == MEdIdWlasny ? &IdWlasny
                       : control == MEdIdSklepu ? &IdSklepu
                       : control == MEdIdRepliki ? &IdRepliki
                                                 : nullptr;
    if (!value) {
        TFmORXWDDlgBase::PobierzTekstKontrolki(text, control, display);
        return;
    }
    text = *value < 0 ? QString() : QString::number(*value);
}

void TFmORXWykLadWTle_SzukajId::ZapiszKontrolke(QWidget* control) {
    int* value = control == MEdIdWlasny && wejscieWlasne()     ? &IdWlasny
                 : control == MEdIdSklepu && wejscieRepliki()  ? &IdSklepu
                 : control == MEdIdRepliki && wejscieRepliki() ? &IdRepliki
                                                               : nullptr;
    if (value) {
        const QString text = static_cast<QLineEdit*>(control)->text().trimmed();
        int typed = -1;
        if (!text.isEmpty()) {
            bool ok = false;
            typed = text.toInt(&ok);
            if (!ok || typed < 0) {
                // The previous value stays and OK waits until the text is corrected.
                BladWprowadzania = true;
                return;
            }
        }
        *value = typed;
        if (control == MEdIdSklepu && typed >= 0 && !ZnajdzSklep()) {
            BladWprowadzania = true;
            TxTools::MsgBox("Nieprawidłowy identyfikator kontrahenta albo kontrahent nie jest sklepem: " +
                                QString::number(typed),
                            kTytulBledu, MB_ICONEXCLAMATION);
        } else if (control == MEdIdSklepu && typed < 0) {
            NrSklepu = 0;
            NazwaSklepu.clear();
        }
        return;
    }
    if (Zakres == 2 && (control == RbWlasne || control == RbRepliki)) {
        odswiezWszystko();
        return;
    }
    TFmORXWDDlgBase::ZapiszKontrolke(control);
}

void TFmORXWykLadWTle_SzukajId::odswiezWszystko() {
    for (QWidget* control : {static_cast<QWidget*>(MEdIdWlasny), static_cast<QWidget*>(MEdIdSklepu),
                             static_cast<QWidget*>(EdSklep), static_cast<QWidget*>(MEdIdRepliki)})
        PoZmianieKontrolki(control);
}

void TFmORXWykLadWTle_SzukajId::PoZmianieKontrolki(QWidget* control) {
    if (control == MEdIdWlasny || control == MEdIdSklepu || control == MEdIdRepliki) {
        QString text;
        PobierzTekstKontrolki(text, control, true);
        static_cast<QLineEdit*>(control)->setText(text);
        control->setEnabled(control == MEdIdWlasny ? wejscieWlasne() : wejscieRepliki());
        if (control == MEdIdSklepu) PoZmianieKontrolki(EdSklep);
        return;
    }
    if (control == EdSklep) {
        QString text;
        if (IdSklepu >= 0) text = (NrSklepu > 0 ? "nr " + QString::number(NrSklepu) + " " : QString()) + NazwaSklepu;
        EdSklep->setText(text);
        EdSklep->setEnabled(wejscieRepliki());
        SbSklep->setEnabled(wejscieRepliki());
        return;
    }
    TFmORXWDDlgBase::PoZmianieKontrolki(control);
}

void TFmORXWykLadWTle_SzukajId::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if ((control == MEdIdWlasny && wlasneDozwolone()) || (control == MEdIdRepliki && replikiDozwolone())) {
        goToNext = false;
        if (!withCtrl)
            if (TMStatusButton* ok = StatBar->FindButton(QStringLiteral("OK"))) KliknietoPrzyciskPaska(ok, true, true);
        return;
    }
    if (control == MEdIdSklepu && replikiDozwolone()) {
        goToNext = false;
        MEdIdRepliki->setFocus();
        return;
    }
    if (control == EdSklep) {
        goToNext = KliknijPrzycisk(SbSklep) && !withCtrl;
        return;
    }
    TFmORXWDDlgBase::ObsluzEnter(control, goToNext, withCtrl);
}

void TFmORXWykLadWTle_SzukajId::UstawPasekStanu(TMStatusButtonBar* bar) {
    if (TMStatusButton* ok = bar->FindButton(QStringLiteral("OK"))) {
        const QWidget* focused = PobierzAktywnaKontrolke();
        const bool enterPresses =
            (focused == MEdIdWlasny && wlasneDozwolone()) || (focused == MEdIdRepliki && replikiDozwolone());
        ok->SetShortCutText(enterPresses ? QStringLiteral("F2, Enter") : QString());
    }
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

bool TFmORXWykLadWTle_SzukajId::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("OK"))) {
        BladWprowadzania = false;
        OdswiezTekstyEdytorow();
        if (BladWprowadzania) return true;
        int shopId = -1;
        int id = -1;
        if (Wynik(shopId, id)) SetModalResult(mrOk);
        return true;
    }
    if (button->HasName(QStringLiteral("Anuluj"))) {
        SetModalResult(mrCancel);
        return true;
    }
    if (button->HasName(QStringLiteral("Wlasne")) || button->HasName(QStringLiteral("Repliki"))) {
        QRadioButton* radio = button->HasName(QStringLiteral("Wlasne")) ? RbWlasne : RbRepliki;
        if (radio->isVisible()) radio->setFocus();
        return true;
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

bool TFmORXWykLadWTle_SzukajId::ObsluzNawigacje(QWidget* control, bool forward) {
    if (Zakres != 2) return TFmORXWDDlgBase::ObsluzNawigacje(control, forward);
    QWidget* target = nullptr;
    if (control == RbWlasne) target = forward ? RbRepliki : RbWlasne;
    else if (control == RbRepliki) target = forward ? RbRepliki : RbWlasne;
    else if (control == MEdIdWlasny) target = MEdIdWlasny;
    else if (control == MEdIdSklepu) target = forward ? EdSklep : MEdIdRepliki;
    else if (control == EdSklep) target = forward ? MEdIdRepliki : MEdIdSklepu;
    else if (control == MEdIdRepliki) target = forward ? MEdIdSklepu : EdSklep;
    if (!target) return TFmORXWDDlgBase::ObsluzNawigacje(control, forward);
    ZatwierdzAktywnaKontrolke();
    target->setFocus();
    return true;
}

bool PokazSzukajId(TORXKontekst* context, int& shopId, int& id, int scope) {
    TFmORXWykLadWTle_SzukajId dialog(nullptr, scope, context);
    dialog.UstawTekstyIUklad();
    dialog.Ustaw(shopId, id);
    dialog.WczytajPolozenieOkna(QStringLiteral("Okna\\SzukajId"), nullptr);
    dialog.OdswiezKontrolki();
    for (QWidget* control : {static_cast<QWidget*>(dialog.MEdIdWlasny), static_cast<QWidget*>(dialog.MEdIdSklepu),
                             static_cast<QWidget*>(dialog.EdSklep), static_cast<QWidget*>(dialog.MEdIdRepliki)})
        dialog.PoZmianieKontrolki(control);
    const bool ok = dialog.ShowModal() == mrOk && dialog.Wynik(shopId, id);
    dialog.ZapiszPolozenieOkna(QStringLiteral("Okna\\SzukajId"), nullptr);
    return ok;
}
