// library/contractors/excise/excise_period_dialog.cpp
#include "library/contractors/excise/excise_period_dialog.h"

#include "library/base/dialogs/dialog_support.h"
#include "library/base/modules/modal_result.h"
#include "platform/foundation/convert_error.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/message_box.h"
#include "platform/foundation/number_tools.h"
#include "platform/widgets/editor.h"
#include "platform/widgets/status_button_bar.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxTaGa");

QString tekst(const char* key, const QString& defaultText) {
    return TekstDialogu(kSekcja, QString::fromLatin1(key), defaultText);
}

constexpr long double kMaksStawka = 999999.9999L;
constexpr long double kMaksProcent = 100.0L;

// The text of a value: 2 to 4 decimals.
QString TekstWartosci(long double wartosc) { return TxfTools::ToString(wartosc, 2, 4); }

}  // namespace

TFmORXTabelaAkcyzowa::TFmORXTabelaAkcyzowa(QWidget* owner, TORXKontekst* wykazy)
    : TFmORXWDDlgBase(owner), Wykazy(wykazy) {
    setObjectName(QStringLiteral("FmORXTabelaAkcyzowa"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    StatBar->AddButton(QStringLiteral("OK"), QStringLiteral("OK"), QKeyCombination(Qt::Key_F2));
    StatBar->AddButton(QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape));

    auto* layout = new QGridLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(6);
    auto etykieta = [&](const char* name, const char* key, const QString& text, int row) {
        auto* l = new QLabel(tekst(key, text), ClientArea());
        l->setObjectName(QString::fromLatin1(name));
        layout->addWidget(l, row, 0);
        return l;
    };
    auto edytor = [&](const char* name, int row) {
        auto* e = new TMEditor(ClientArea());
        e->setObjectName(QString::fromLatin1(name));
        e->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setFixedWidth(121);
        PodlaczEdytor(e);
        layout->addWidget(e, row, 1);
        return e;
    };

    LblOdDaty = etykieta("LblOdDaty", "LblOdDatCaption", QStringLiteral("Stawki obowiązują od daty:"), 0);
    DtpOdDaty = new QDateEdit(ClientArea());
    DtpOdDaty->setObjectName(QStringLiteral("DtpOdDaty"));
    DtpOdDaty->setCalendarPopup(true);
    DtpOdDaty->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DtpOdDaty->setMinimumDate(QDateFromDateTime(0));
    DtpOdDaty->setFixedWidth(121);
    layout->addWidget(DtpOdDaty, 0, 1);
    PodlaczKontrolke(DtpOdDaty);
    // A day picked from the calendar counts as soon as the calendar closes.
    connect(DtpOdDaty->calendarWidget(), &QCalendarWidget::clicked, this, [this] {
        QMetaObject::invokeMethod(this, [this] { ZmianaKontrolki(DtpOdDaty); }, Qt::QueuedConnection);
    });
    LblStawkaAkc = etykieta("LblStawkaAkc", "LblStawkCaption", QStringLiteral("Stawka akcyzowa:"), 1);
    MEdStawkaAkc = edytor("MEdStawkaAkc", 1);
    LblProcCenyMax = etykieta("LblProcCenyMax", "LblProcCCaption", QStringLiteral("Procent ceny maksymalnej:"), 2);
    MEdProcCenyMax = edytor("MEdProcCenyMax", 2);
    LblMinStawkaAkc =
        etykieta("LblMinStawkaAkc", "LblMinStCaption", QStringLiteral("Minimalna stawka akcyzowa:"), 3);
    MEdMinStawkaAkc = edytor("MEdMinStawkaAkc", 3);
    Bevel1 = new QFrame(ClientArea());
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    layout->addWidget(Bevel1, 4, 0, 1, 2);

    QWidget::setTabOrder(DtpOdDaty, MEdStawkaAkc);
    QWidget::setTabOrder(MEdStawkaAkc, MEdProcCenyMax);
    QWidget::setTabOrder(MEdProcCenyMax, MEdMinStawkaAkc);

    setWindowTitle(tekst("Caption", QStringLiteral("Okres obowiązywania stawek")));
    UstawTekstyPrzyciskow(*StatBar, kSekcja, {"PrevCtrl", "NextCtrl", "Enter", "CtrlEnter", "OK", "Anuluj"});
    SetSizeable(false);
}

long double* TFmORXTabelaAkcyzowa::WartoscEdytora(QWidget* control, bool& uzywany, long double& limit) {
    limit = kMaksStawka;
    uzywany = true;
    if (control == MEdStawkaAkc) return &StawkaAkc;
    if (control == MEdProcCenyMax) {
        uzywany = ProcCenyMaxUzywany;
        limit = kMaksProcent;
        return &ProcCenyMax;
    }
    if (control == MEdMinStawkaAkc) {
        uzywany = MinStawkaAkcUzywana;
        return &MinStawkaAkc;
    }
    return nullptr;
}

TMEditor* TFmORXTabelaAkcyzowa::OstatniEdytor() const {
    if (MinStawkaAkcUzywana) return MEdMinStawkaAkc;
    if (ProcCenyMaxUzywany) return MEdProcCenyMax;
    return MEdStawkaAkc;
}

void TFmORXTabelaAkcyzowa::PoZmianieKontrolki(QWidget* control) {
    if (control == DtpOdDaty) {
        DtpOdDaty->setDate(QDateFromDateTime(OdDaty));
        DtpOdDaty->setEnabled(Nowy);
    } else if (auto* edytor = qobject_cast<TMEditor*>(control)) {
        bool uzywany = false;
        long double limit = 0;
        if (WartoscEdytora(control, uzywany, limit) != nullptr) {
            QLabel* etykieta = edytor == MEdStawkaAkc     ? LblStawkaAkc
                               : edytor == MEdProcCenyMax ? LblProcCenyMax
                                                          : LblMinStawkaAkc;
            edytor->setEnabled(uzywany);
            etykieta->setEnabled(uzywany);
            QString text;
            PobierzTekstKontrolki(text, edytor, false);
            edytor->SetText(text);
            edytor->update();
        }
    }
    TFmORXWDDlgBase::PoZmianieKontrolki(control);
}

void TFmORXTabelaAkcyzowa::PobierzTekstKontrolki(QString& text, QWidget* control, bool display) {
    bool uzywany = false;
    long double limit = 0;
    if (const long double* wartosc = WartoscEdytora(control, uzywany, limit)) {
        text = uzywany ? TekstWartosci(*wartosc) : QString();
        return;
    }
    TFmORXWDDlgBase::PobierzTekstKontrolki(text, control, display);
}

void TFmORXTabelaAkcyzowa::ZapiszKontrolke(QWidget* control) {
    if (control == DtpOdDaty) {
        if (Nowy) OdDaty = DateTimeFromQDate(DtpOdDaty->date());
    } else if (auto* edytor = qobject_cast<TMEditor*>(control)) {
        bool uzywany = false;
        long double limit = 0;
        long double* wartosc = WartoscEdytora(control, uzywany, limit);
        if (wartosc != nullptr && uzywany && edytor->GetText() != TekstWartosci(*wartosc)) {
            bool przyjeta = false;
            long double liczba = 0;
            try {
                liczba = TxfTools::FromString(edytor->GetText(), 4);
                przyjeta = TxfTools::Round(liczba - 0.0001L, 4) >= 0 && TxfTools::Round(liczba - limit, 4) <= 0;
            } catch (const EMConvertError&) {
                przyjeta = false;
            }
            if (przyjeta) {
                *wartosc = liczba;
            } else {
                // The message is the whole answer: the value stays as it was and the editor shows it again.
                TxTools::MsgBox(tekst("str_00002", QStringLiteral("Błąd wprowadzania stawki lub części ceny "
                                                                  "maksymalnej.\r\nStawka akcyzowa: kwota "
                                                                  "0,0001..999999,9999\r\nProc. ceny maks.: "
                                                                  "0,0001..100,0000.")),
                                tekst("str_00003", QStringLiteral("Błąd wprowadzania wartości")), MB_ICONEXCLAMATION);
            }
        }
    }
    TFmORXWDDlgBase::ZapiszKontrolke(control);
}

void TFmORXTabelaAkcyzowa::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if (!withCtrl && control == OstatniEdytor()) {
        goToNext = false;
        StatBar->ButtonByName(QStringLiteral("OK"))->DoClick();
        return;
    }
    TFmORXWDDlgBase::ObsluzEnter(control, goToNext, withCtrl);
}

void TFmORXTabelaAkcyzowa::UstawPasekStanu(TMStatusButtonBar* bar) {
    if (TMStatusButton* ok = bar->FindButton(QStringLiteral("OK"))) {
        const bool wOstatnim = PobierzAktywnaKontrolke() == OstatniEdytor();
        ok->SetShortCutText(wOstatnim ? QStringLiteral("F2, Enter") : QStringLiteral("F2"));
    }
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

bool TFmORXTabelaAkcyzowa::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("OK")) || button->HasName(QStringLiteral("Anuluj"))) {
        if (!mayAct) return false;
        return ZakonczPrzyciskiem(*this, *button, [this] { Potwierdz(); });
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXTabelaAkcyzowa::Potwierdz() {
    OdswiezTekstyEdytorow();
    if (Nowy && Okresy != nullptr) {
        const TMField* odDaty = Okresy->FieldByName(QStringLiteral("OdDaty"));
        Okresy->BeginScrollUpdate();
        bool zajety = false;
        for (Okresy->First(); !Okresy->Eof() && !zajety; Okresy->Next())
            zajety = TdtTools::DateCompare(odDaty->GetAsDateTime(), OdDaty) == 0;
        Okresy->EndScrollUpdate();
        if (zajety) {
            TxTools::MsgBox(tekst("str_00004", QStringLiteral("Dla tej grupy akcyzowej jest już zdefiniowany okres "
                                                              "obowiązywania stawek akcyzowych zaczynający się od "
                                                              "wybranej daty.")),
                            tekst("str_00005", QStringLiteral("Już jest okres z tą datą")), MB_ICONEXCLAMATION);
            return;
        }
    }
    SetModalResult(mrOk);
}

namespace {

bool PokazOkresStawekAkcyzowych(TORXKontekst* wykazy, bool nowy, TDateTime& odDaty, long double& stawkaAkc,
                                long double& procCenyMax, long double& minStawkaAkc, bool procCenyUzywany,
                                bool minStawkaUzywana, TMDataSet* okresy) {
    TFmORXTabelaAkcyzowa dialog(nullptr, wykazy);
    dialog.Nowy = nowy;
    dialog.OdDaty = odDaty;
    dialog.StawkaAkc = stawkaAkc;
    dialog.ProcCenyMax = procCenyMax;
    dialog.MinStawkaAkc = minStawkaAkc;
    dialog.ProcCenyMaxUzywany = procCenyUzywany;
    dialog.MinStawkaAkcUzywana = minStawkaUzywana;
    dialog.Okresy = okresy;
    dialog.setWindowTitle(nowy ? tekst("str", QStringLiteral("Okres obowiązywania stawek (nowy)"))
                               : tekst("str_00001", QStringLiteral("Okres obowiązywania stawek (edycja)")));
    if (PokazZPolozeniem(dialog, QStringLiteral("Okna\\OkresStawekAkcyzowych")) != mrOk) return false;
    odDaty = dialog.OdDaty;
    stawkaAkc = dialog.StawkaAkc;
    procCenyMax = dialog.ProcCenyMax;
    minStawkaAkc = dialog.MinStawkaAkc;
    return true;
}

}  // namespace

bool DodajOkresStawekAkcyzowych(TORXKontekst* wykazy, TDateTime& odDaty, long double& stawkaAkc,
                                bool minStawkaUzywana, bool procCenyUzywany, TMDataSet* okresy,
                                long double& minStawkaAkc, long double& procCenyMax) {
    return PokazOkresStawekAkcyzowych(wykazy, true, odDaty, stawkaAkc, procCenyMax, minStawkaAkc, procCenyUzywany,
                                      minStawkaUzywana, okresy);
}

bool EdytujOkresStawekAkcyzowych(TORXKontekst* wykazy, long double& stawkaAkc, long double& procCenyMax,
                                 bool minStawkaUzywana, bool procCenyUzywany, long double& minStawkaAkc,
                                 TDateTime odDaty) {
    return PokazOkresStawekAkcyzowych(wykazy, false, odDaty, stawkaAkc, procCenyMax, minStawkaAkc, procCenyUzywany,
                                      minStawkaUzywana, nullptr);
}
