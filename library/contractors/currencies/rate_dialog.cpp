// library/contractors/currencies/rate_dialog.cpp
#include "library/contractors/currencies/rate_dialog.h"

#include "library/base/dialogs/small_dialog.h"
#include "library/base/modules/modal_result.h"
#include "library/common/helpers/number_helpers.h"
#include "library/contractors/currencies/currency.h"
#include "platform/database/connection.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/number_tools.h"
#include "platform/widgets/editor.h"
#include "platform/widgets/status_button_bar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <memory>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxKuWa");

constexpr int kSzerokosc = 442;
constexpr int kWysokoscPanelu = 124;
constexpr int kDlugoscNrTabeli = 60;

QString Tekst(const char* key, const QString& text) {
    return TMLgTools::GetString(kSekcja, QString::fromLatin1(key), 0, text);
}

int NumerDnia(TDateTime value) { return static_cast<int>(std::floor(value)); }

bool Rozne(long double a, long double b) { return TxfTools::Round(a - b, 4) != 0; }

// Keeps the history's updates together while a day is written, and resumes them on every way out.
class WstrzymaneZmiany {
public:
    explicit WstrzymaneZmiany(TMCustomDataSet& dataSet) : dataSet_(dataSet) { dataSet_.BeginUpdate(); }
    ~WstrzymaneZmiany() { dataSet_.EndUpdate(); }
    WstrzymaneZmiany(const WstrzymaneZmiany&) = delete;
    WstrzymaneZmiany& operator=(const WstrzymaneZmiany&) = delete;

private:
    TMCustomDataSet& dataSet_;
};

}  // namespace

// The history's columns of one side, and the rate column of the other side.
struct TFmORXKursWaluty::Kolumny {
    QString Zrodlowy;
    QString Spread;
    QString Kurs;
    QString NrTabeli;
    QString KursDrugiej;
};

const TFmORXKursWaluty::Kolumny& TFmORXKursWaluty::Strona() const {
    static const Kolumny sprzedaz{QStringLiteral("KursZr"), QStringLiteral("Spread"), QStringLiteral("Kurs"),
                                  QStringLiteral("NrTabeli"), QStringLiteral("KursZak")};
    static const Kolumny zakup{QStringLiteral("KursZakZr"), QStringLiteral("SpreadZak"), QStringLiteral("KursZak"),
                               QStringLiteral("NrTabeliZak"), QStringLiteral("Kurs")};
    return sprzedaz_ ? sprzedaz : zakup;
}

TFmORXKursWaluty::TFmORXKursWaluty(QWidget* owner, bool sprzedaz, TDmORXWaluta* waluta)
    : TFmORXWDDlgBase(owner), sprzedaz_(sprzedaz), waluta_(waluta) {
    setObjectName(QStringLiteral("FmORXKursWaluty"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(Tekst("Caption", QStringLiteral("Kurs waluty dla dokumentów sprzedaży")));
    StatBar->AddButton(QStringLiteral("OK"), QStringLiteral("OK"), QKeyCombination(Qt::Key_F2), true);
    StatBar->AddButton(QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape), true);
    UstawTekstyPrzyciskow(*StatBar, kSekcja,
                          {{"PrevCtrl", "StatBarButtons1Text_00001"},
                           {"NextCtrl", "StatBarButtons1Text_00002"},
                           {"Enter", "StatBarButtons1Text_00003"},
                           {"CtrlEnter", "StatBarButtons1Text_00004"},
                           {"OK", "StatBarButtons1Text_00005"},
                           {"Anuluj", "StatBarButtons1Text_00006"}});

    QWidget* area = ClientArea();
    const auto panel = [&](const char* name) {
        auto* p = new QWidget(area);
        p->setObjectName(QString::fromLatin1(name));
        p->setGeometry(0, 0, kSzerokosc, kWysokoscPanelu);
        return p;
    };
    const auto label = [](QWidget* parent, const char* name, const char* key, const QString& text, int top) {
        auto* l = new QLabel(Tekst(key, text), parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(12, top, 128, 22);
        return l;
    };
    const auto editor = [&](QWidget* parent, const char* name, int top) {
        auto* e = new TMEditor(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(144, top, 121, 22);
        PodlaczEdytor(e);
        return e;
    };

    PanData = panel("PanData");
    LblData = label(PanData, "LblData", "LblDataCaption", QStringLiteral("Data:"), 40);
    DtpData = new QDateEdit(PanData);
    DtpData->setObjectName(QStringLiteral("DtpData"));
    DtpData->setCalendarPopup(true);
    DtpData->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DtpData->setGeometry(144, 40, 121, 24);

    PanKurs = panel("PanKurs");
    CbJestKurs = new QCheckBox(Tekst("CbJestKuCaption", QStringLiteral("dla daty ... zapamiętać kurs waluty")), PanKurs);
    CbJestKurs->setObjectName(QStringLiteral("CbJestKurs"));
    CbJestKurs->setGeometry(12, 4, kSzerokosc - 20, 22);
    PodlaczKontrolke(CbJestKurs);
    LblKursZr = label(PanKurs, "LblKursZr", "LblKursZCaption", QStringLiteral("Kurs źródłowy:"), 30);
    MEdKursZr = editor(PanKurs, "MEdKursZr", 30);
    LblSpread = label(PanKurs, "LblSpread", "LblSpreaCaption", QStringLiteral("Spread:"), 54);
    MEdSpread = editor(PanKurs, "MEdSpread", 54);
    LblKurs = label(PanKurs, "LblKurs", "LblKursCaption", QStringLiteral("Kurs efektywny:"), 78);
    MEdKurs = editor(PanKurs, "MEdKurs", 78);
    LblNrTabeli = label(PanKurs, "LblNrTabeli", "LblNrTabCaption", QStringLiteral("Nr tabeli kursowej:"), 102);
    EdNrTabeli = new QLineEdit(PanKurs);
    EdNrTabeli->setObjectName(QStringLiteral("EdNrTabeli"));
    EdNrTabeli->setGeometry(144, 101, 297, 22);
    PodlaczKontrolke(EdNrTabeli);
    QWidget::setTabOrder(CbJestKurs, MEdKursZr);
    QWidget::setTabOrder(MEdKursZr, MEdSpread);
    QWidget::setTabOrder(MEdSpread, MEdKurs);
    QWidget::setTabOrder(MEdKurs, EdNrTabeli);

    SetSizeable(false);
    const TKMQuery& kursy = waluta_->QKursy;
    const TMField* poleDaty = kursy.FindField(QStringLiteral("Data"));
    Dzien = kursy.IsOpen() && kursy.GetPosition() >= 0 && poleDaty && !poleDaty->GetIsNull()
                ? NumerDnia(poleDaty->GetAsDateTime())
                : NumerDnia(Today());
}

TFmORXKursWaluty::~TFmORXKursWaluty() = default;

bool TFmORXKursWaluty::CzyStronaKursu() const { return !PanKurs->isHidden(); }

void TFmORXKursWaluty::DopasujWysokosc() {
    const int wysokosc =
        std::max(PanData->height(), PanKurs->height()) + TORXBazaDanych::SkalujOdleglosc(8);
    if (ClientArea()->height() != wysokosc || ClientArea()->width() != kSzerokosc)
        ClientArea()->setFixedSize(kSzerokosc, wysokosc);
}

TFmORXKursWaluty::Sasiedzi TFmORXKursWaluty::ZnajdzDni(const QString* kolumnaKursu) const {
    Sasiedzi wynik;
    TKMQuery& kursy = waluta_->QKursy;
    if (!kursy.IsOpen()) return wynik;
    const TMField* poleDaty = kursy.FieldByName(QStringLiteral("Data"));
    const TMField* kurs = kolumnaKursu ? kursy.FieldByName(*kolumnaKursu) : nullptr;
    for (int i = 0; i < kursy.GetCount(); ++i) {
        kursy.SetPosition(i);
        if (poleDaty->GetIsNull() || (kurs && kurs->GetIsNull())) continue;
        const int odstep = NumerDnia(poleDaty->GetAsDateTime()) - NumerDnia(Dzien);
        if (odstep == 0) {
            wynik.Dokladny = i;
            break;
        }
        if (odstep > 0 && (wynik.Pozniejszy < 0 || odstep < wynik.OdstepPozniejszego)) {
            wynik.Pozniejszy = i;
            wynik.OdstepPozniejszego = odstep;
        }
        if (odstep < 0 && (wynik.Wczesniejszy < 0 || -odstep < wynik.OdstepWczesniejszego)) {
            wynik.Wczesniejszy = i;
            wynik.OdstepWczesniejszego = -odstep;
        }
    }
    return wynik;
}

void TFmORXKursWaluty::PokazStroneDaty() {
    DtpData->setDate(QDateFromDateTime(Dzien));
    PanKurs->hide();
    PanData->show();
    DopasujWysokosc();
    StatBar->ButtonByName(QStringLiteral("OK"))->SetText(Tekst("Text", QStringLiteral("Dalej")));
    DtpData->setFocus();
}

void TFmORXKursWaluty::PokazStroneKursu() {
    Dzien = NumerDnia(DateTimeFromQDate(DtpData->date()));
    CbJestKurs->setText(Tekst("str", QStringLiteral("Dla daty ")) + TdtTools::ToString(Dzien, TdtTools::kFormDate) +
                        Tekst("str_00001", QStringLiteral(" zapamiętać kurs ")) +
                        (sprzedaz_ ? Tekst("str_00002", QStringLiteral("sprzedażowy"))
                                   : Tekst("str_00003", QStringLiteral("zakupowy"))) +
                        Tekst("str_00004", QStringLiteral(" waluty")));

    Spread = sprzedaz_ ? waluta_->GetSpread() : waluta_->GetSpreadZak();
    Kurs = sprzedaz_ ? waluta_->GetKurs() : waluta_->GetKursZak();
    KursZr = KursBezSpreadu(Kurs, Spread);
    NrTabeli.clear();

    // The nearest day with a rate of the side: the day itself, else the nearer of the days around it (the later
    // one when both are as far).
    TKMQuery& kursy = waluta_->QKursy;
    const Kolumny& k = Strona();
    kursy.BeginScrollUpdate();
    const Sasiedzi dni = ZnajdzDni(&k.Kurs);
    const int dokladny = dni.Dokladny;
    const int pozniejszy = dni.Pozniejszy;
    const int odstepPozniejszego = dni.OdstepPozniejszego;
    const int wczesniejszy = dni.Wczesniejszy;
    const int odstepWczesniejszego = dni.OdstepWczesniejszego;
    Zapamietac = true;
    int wiersz = dokladny;
    if (wiersz < 0) {
        if (pozniejszy >= 0 && (wczesniejszy < 0 || odstepPozniejszego <= odstepWczesniejszego))
            wiersz = pozniejszy;
        else
            wiersz = wczesniejszy;
    }
    if (wiersz >= 0) {
        kursy.SetPosition(wiersz);
        Kurs = PobierzKursZPola(*kursy.FieldByName(k.Kurs));
        const TMField* spread = kursy.FieldByName(k.Spread);
        if (!spread->GetIsNull()) Spread = PobierzSpreadZPola(*spread);
        const TMField* zrodlowy = kursy.FieldByName(k.Zrodlowy);
        KursZr = zrodlowy->GetIsNull() ? KursBezSpreadu(Kurs, Spread) : PobierzKursZPola(*zrodlowy);
        NrTabeli = kursy.FieldByName(k.NrTabeli)->GetAsString().trimmed();
    }
    kursy.EndScrollUpdate();

    OdswiezKontrolki();
    PanData->hide();
    PanKurs->show();
    DopasujWysokosc();
    StatBar->ButtonByName(QStringLiteral("OK"))->SetText(Tekst("Text_00001", QStringLiteral("OK")));
    CbJestKurs->setFocus();
}

void TFmORXKursWaluty::PobierzTekstKontrolki(QString& text, QWidget* control, bool display) {
    if (control == MEdKursZr)
        text = FormatujKurs(display, KursZr);
    else if (control == MEdKurs)
        text = FormatujKurs(display, Kurs);
    else if (control == MEdSpread)
        text = FormatujSpread(display ? 1 : 0, Spread) + (display ? QStringLiteral(" %") : QString());
    TFmORXWDDlgBase::PobierzTekstKontrolki(text, control, display);
}

void TFmORXKursWaluty::ZapiszKontrolke(QWidget* control) {
    // An editor left as it was shown stores nothing: a current rate of 0 is shown but could not be typed, and
    // must not stop OK, which moves every editor's text.
    auto* editor = qobject_cast<TMEditor*>(control);
    const bool edycja = CzyStronaKursu() && Zapamietac && !(editor && CzyEdytorBezZmian(*this, editor));
    const bool odswiezac = !GetOdswiezanieTekstow();
    // A typed value that differs from the present one takes its place, the dependent value is worked out again
    // and its editor shows it.
    const auto przyjmij = [&](long double nowa, long double& pole, const auto& przelicz, QWidget* zalezny) {
        if (!Rozne(nowa, pole)) return;
        pole = nowa;
        przelicz();
        if (odswiezac) PoZmianieKontrolki(zalezny);
    };
    if (control == CbJestKurs && CzyStronaKursu()) {
        Zapamietac = CbJestKurs->isChecked();
        if (odswiezac)
            for (QWidget* w : {static_cast<QWidget*>(MEdKursZr), static_cast<QWidget*>(MEdSpread),
                               static_cast<QWidget*>(MEdKurs), static_cast<QWidget*>(EdNrTabeli)})
                PoZmianieKontrolki(w);
    } else if (control == MEdKursZr && edycja) {
        przyjmij(PobierzKursZTekstu(MEdKursZr->GetText()), KursZr, [this] { Kurs = KursZeSpreadem(KursZr, Spread); },
                 MEdKurs);
    } else if (control == MEdSpread && edycja) {
        przyjmij(PobierzSpreadZTekstu(MEdSpread->GetText()), Spread, [this] { Kurs = KursZeSpreadem(KursZr, Spread); },
                 MEdKurs);
    } else if (control == MEdKurs && edycja) {
        przyjmij(PobierzKursZTekstu(MEdKurs->GetText()), Kurs, [this] { KursZr = KursBezSpreadu(Kurs, Spread); },
                 MEdKursZr);
    } else if (control == EdNrTabeli && edycja) {
        NrTabeli = EdNrTabeli->text().trimmed().left(kDlugoscNrTabeli).trimmed();
    }
    TFmORXWDDlgBase::ZapiszKontrolke(control);
}

void TFmORXKursWaluty::PoZmianieKontrolki(QWidget* control) {
    const auto edytor = [this](TMEditor* e, QLabel* l) {
        e->DiscardEditor();
        e->InvalidateGrid();
        e->setEnabled(Zapamietac);
        l->setEnabled(Zapamietac);
    };
    if (control == CbJestKurs)
        CbJestKurs->setChecked(Zapamietac);
    else if (control == MEdKursZr)
        edytor(MEdKursZr, LblKursZr);
    else if (control == MEdSpread)
        edytor(MEdSpread, LblSpread);
    else if (control == MEdKurs)
        edytor(MEdKurs, LblKurs);
    else if (control == EdNrTabeli) {
        EdNrTabeli->setText(NrTabeli);
        EdNrTabeli->setEnabled(Zapamietac);
    }
    TFmORXWDDlgBase::PoZmianieKontrolki(control);
}

bool TFmORXKursWaluty::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("OK"))) {
        if (!mayAct) return false;
        if (!CzyStronaKursu()) {
            PokazStroneKursu();
            return true;
        }
        OdswiezTekstyEdytorow();
        ZapiszKurs();
        SetModalResult(mrOk);
        return true;
    }
    if (button->HasName(QStringLiteral("Anuluj"))) {
        if (!mayAct) return false;
        SetModalResult(mrCancel);
        return true;
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXKursWaluty::ZapiszKurs() {
    TKMQuery& kursy = waluta_->QKursy;
    const Kolumny& k = Strona();
    const int dzien = NumerDnia(Dzien);
    {
        WstrzymaneZmiany wstrzymane(kursy);
        // Every row counts here, whatever it holds: the day's row may carry the other side alone.
        const Sasiedzi dni = ZnajdzDni(nullptr);
        const int dokladny = dni.Dokladny;
        const int pozniejszy = dni.Pozniejszy;

        bool osiagniety = true;
        bool najnowszy = false;
        if (dokladny >= 0) {
            kursy.SetPosition(dokladny);
            najnowszy = dokladny == kursy.GetCount() - 1;
        } else if (pozniejszy >= 0) {
            kursy.SetPosition(pozniejszy);
            kursy.Insert();
        } else if (Zapamietac) {
            kursy.Append();
            najnowszy = true;
        } else {
            osiagniety = false;
        }
        if (osiagniety && dokladny < 0) {
            kursy.FieldByName(QStringLiteral("WalId"))->SetAsInteger(waluta_->PobierzId());
            kursy.FieldByName(QStringLiteral("Data"))->SetAsDateTime(dzien);
        }

        if (osiagniety && Zapamietac) {
            UstawKursWPolu(*kursy.FieldByName(k.Zrodlowy), KursZr);
            UstawSpreadWPolu(*kursy.FieldByName(k.Spread), Spread);
            UstawKursWPolu(*kursy.FieldByName(k.Kurs), Kurs);
            kursy.FieldByName(k.NrTabeli)->SetAsString(NrTabeli.trimmed());
            if (najnowszy) {
                if (sprzedaz_) {
                    waluta_->SetSpread(Spread);
                    waluta_->SetKurs(Kurs);
                } else {
                    waluta_->SetSpreadZak(Spread);
                    waluta_->SetKursZak(Kurs);
                }
            }
        } else if (osiagniety) {
            const int pozycja = kursy.GetPosition();
            if (kursy.FieldByName(k.KursDrugiej)->GetIsNull()) {
                kursy.Delete();
            } else {
                for (const QString& kolumna : {k.Zrodlowy, k.Spread, k.Kurs, k.NrTabeli})
                    kursy.FieldByName(kolumna)->SetNull();
            }
            if (dokladny >= 0) PoUsunieciuDnia(pozycja);
        }
    }
    waluta_->OznaczZmianeKursu(sprzedaz_, dzien);
}

void TFmORXKursWaluty::PoUsunieciuDnia(int pozycja) {
    TKMQuery& kursy = waluta_->QKursy;
    const Kolumny& k = Strona();
    const TMField* kurs = kursy.FieldByName(k.Kurs);
    int najnowszy = -1;
    for (int i = 0; i < kursy.GetCount(); ++i) {
        kursy.SetPosition(i);
        if (!kurs->GetIsNull()) najnowszy = i;
    }
    // A later day still holds a rate of the side: the current values were never the removed day's.
    if (najnowszy < 0 || najnowszy >= pozycja) return;
    kursy.SetPosition(najnowszy);
    const long double nowyKurs = PobierzKursZPola(*kurs);
    const long double nowySpread = PobierzSpreadZPola(*kursy.FieldByName(k.Spread));
    if (sprzedaz_) {
        waluta_->SetSpread(nowySpread);
        waluta_->SetKurs(nowyKurs);
    } else {
        waluta_->SetSpreadZak(nowySpread);
        waluta_->SetKursZak(nowyKurs);
    }
}

bool CzyEdytorBezZmian(TFmORXWDBase& form, TMEditor* editor) {
    QString pokazany = editor->GetText();
    form.PobierzTekstKontrolki(pokazany, editor, false);
    return editor->GetText().trimmed() == pokazany.trimmed();
}

bool EdytujKursWaluty(TDmORXWaluta* waluta, bool sprzedaz) {
    // The history is written with the currency only when it is open.
    if (!waluta->QKursy.IsOpen()) waluta->QKursy.Open();
    auto dialog = std::make_unique<TFmORXKursWaluty>(nullptr, sprzedaz, waluta);
    dialog->PokazStroneDaty();
    return PokazMalyDialog(*dialog, QStringLiteral("Okna\\KursWaluty")) == mrOk;
}
