// library/base/dialogs/progress_window.cpp
#include "library/base/dialogs/progress_window.h"

#include "library/base/forms/auto_logout.h"
#include "library/base/forms/operation_status_window.h"
#include "library/base/modules/context.h"
#include "library/base/modules/modal_result.h"
#include "library/base/settings_root.h"
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FORXPrgr");
const QString kKluczOkna = QStringLiteral("Okna\\Progress");

// Message kinds of the queue (queue number 0).
constexpr int kTekst1 = 0;
constexpr int kTekst2 = 1;
constexpr int kTekst3 = 2;
constexpr int kPozycja = 3;
constexpr int kZadanie = 4;

constexpr std::int64_t kJednaSekunda = 1000;
constexpr std::int64_t kPowtorkaZrzutu = 3000;  // a second Ctrl+D within this opens the status window
constexpr int kOpoznienieDomyslne = 4;
constexpr int kOpoznienieNajwieksze = 60;

constexpr int kSpojrzenieMs = 50;  // how often a wait for the worker looks at it (and handles events)

constexpr int kSzerokosc = 465;
constexpr int kWysokoscKontrolek = 60;  // the lines, the animation and the bar; the status bar comes below
constexpr int kWysokoscNajmniejsza = 82;

// The state of the process shared by all progress windows, used by the user-interface thread only.
struct StanProcesu {
    std::optional<std::int64_t> OstatnieZamkniecie;  // when the last window that had been visible closed
    int OstatniaLewa = -1;                           // where the user left the last worker-mode window
    int OstatniaGora = -1;
    int OpoznienieSekund = -1;  // not read yet
    std::function<std::int64_t()> Zegar;
};

StanProcesu& stan() {
    static StanProcesu s;
    return s;
}

std::int64_t Teraz() {
    if (const auto& zegar = stan().Zegar) return zegar();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t OpoznienieMs() { return std::int64_t(std::max(0, stan().OpoznienieSekund)) * kJednaSekunda; }

bool NaWatkuInterfejsu() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

void SprawdzWatekInterfejsu() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr || !NaWatkuInterfejsu())
        throw EMException(QStringLiteral("Okno postępu można otworzyć tylko w wątku interfejsu użytkownika."));
}

// Blanks and control characters off both ends, as the lines of the window show texts.
QString Przytnij(const QString& tekst) {
    qsizetype poczatek = 0;
    qsizetype koniec = tekst.size();
    while (poczatek < koniec && tekst.at(poczatek).unicode() <= 0x20) ++poczatek;
    while (koniec > poczatek && tekst.at(koniec - 1).unicode() <= 0x20) --koniec;
    return tekst.mid(poczatek, koniec - poczatek);
}

// A request of the worker, carried out by the user-interface thread at a tick. Shared by both sides, so that a
// worker that stops waiting leaves nothing behind that the other side could still write to.
struct ZadanieOkna {
    std::function<void()> Funkcja;
    std::mutex Sekcja;
    std::condition_variable Zmiana;
    bool ZadanieWykonane = false;
    bool Nieudane = false;
    bool Porzucone = false;  // the worker stopped waiting: the request is not carried out

    // User-interface side; the function's error goes on to the caller after the request was marked done.
    void Wykonaj() {
        {
            std::lock_guard lock(Sekcja);
            if (Porzucone) return;
        }
        try {
            Funkcja();
        } catch (...) {
            OznaczWykonanie(true);
            throw;
        }
        OznaczWykonanie(false);
    }

    void OznaczWykonanie(bool nieudane) {
        {
            std::lock_guard lock(Sekcja);
            ZadanieWykonane = true;
            Nieudane = nieudane;
        }
        Zmiana.notify_all();
    }
};

// The arguments and the answer of a message box asked for by the worker.
struct TORXMsgBoxUnderProgressData {
    int Wynik = 0;
    QString Tekst;
    QString Tytul;
    int Flagi = 0;
};

void PokazKomunikatZDanych(TORXMsgBoxUnderProgressData& dane) {
    dane.Wynik = TFmORXMessageBox::Pokaz(dane.Tekst, dane.Tytul, dane.Flagi);
}

// The animation used when the caller gives none: a ring of dots, one of them lit, going round.
const TORXObrazkiPostepu& DomyslneObrazki() {
    static const TORXObrazkiPostepu obrazki = [] {
        constexpr int kKlatki = 8;
        constexpr double kPi = 3.14159265358979323846;
        TORXObrazkiPostepu klatki;
        for (int klatka = 0; klatka < kKlatki; ++klatka) {
            QPixmap obraz(63, 47);
            obraz.fill(QColor(0xF0, 0xF0, 0xF0));
            QPainter painter(&obraz);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            for (int kropka = 0; kropka < kKlatki; ++kropka) {
                const double kat = 2 * kPi * kropka / kKlatki - kPi / 2;
                const QPointF srodek(31.5 + 15 * std::cos(kat), 23.5 + 15 * std::sin(kat));
                // The lit dot and a fading tail behind it.
                const int odleglosc = (klatka - kropka + kKlatki) % kKlatki;
                const int jasnosc = std::min(200, 40 + 40 * odleglosc);
                painter.setBrush(QColor(jasnosc / 3, jasnosc / 2 + 30, 120 + jasnosc / 2));
                painter.drawEllipse(srodek, odleglosc == 0 ? 5.0 : 3.5, odleglosc == 0 ? 5.0 : 3.5);
            }
            painter.end();
            klatki.push_back(obraz);
        }
        return klatki;
    }();
    return obrazki;
}

// Puts the hourglass up for the life of the object and takes it down again.
class KursorOczekiwania {
public:
    // `tylkoGdyInny`: leave the cursor alone when it is the hourglass already.
    explicit KursorOczekiwania(bool tylkoGdyInny) {
        const QCursor* kursor = QApplication::overrideCursor();
        if (!tylkoGdyInny || kursor == nullptr || kursor->shape() != Qt::WaitCursor) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            ustawiony_ = true;
        }
    }
    ~KursorOczekiwania() {
        if (ustawiony_) QApplication::restoreOverrideCursor();
    }
    KursorOczekiwania(const KursorOczekiwania&) = delete;
    KursorOczekiwania& operator=(const KursorOczekiwania&) = delete;

private:
    bool ustawiony_ = false;
};

// The transaction a stopped or failed work procedure left open goes; its own failure is logged, and the
// procedure's error, which matters more, goes on.
void WycofajPoPrzerwaniu(TORXBazaDanych& db) {
    try {
        db.WycofTransakcji();
    } catch (const EMException& e) {
        db.LogujKomunikat(QStringLiteral("Nie udało się wycofać transakcji przerwanej pracy: ") + e.Message());
    } catch (const std::exception& e) {
        db.LogujKomunikat(QStringLiteral("Nie udało się wycofać transakcji przerwanej pracy: ") +
                          QString::fromUtf8(e.what()));
    }
}

}  // namespace

// ---- the window ----

TFmORXProgress::TFmORXProgress(TORXKontekst* wykazy, bool moznaPrzerwac, TPraca praca, TKrok krok)
    : TFmORXWDDlgBase(nullptr),
      wykazy_(wykazy),
      czasUtworzenia_(Teraz()),
      moznaPrzerwac_(moznaPrzerwac),
      praca_(std::move(praca)),
      krok_(std::move(krok)) {
    setObjectName(QStringLiteral("FmORXProgress"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setCursor(Qt::WaitCursor);

    StatBar->AddButton(QStringLiteral("Przerwij"), QStringLiteral("Przerwij"),
                       QKeyCombination(Qt::ControlModifier, Qt::Key_P), false);
    StatBar->AddButton(QStringLiteral("StatusDump"), QStringLiteral("StatusDump"),
                       QKeyCombination(Qt::ControlModifier, Qt::Key_D), false);

    setWindowTitle(TMLgTools::GetString(kSekcja, QStringLiteral("Caption"), 0,
                                        QStringLiteral("Czekaj na zakończenie operacji...")));
    static const char* const kPrzyciski[] = {"PrevCtrl", "NextCtrl", "Enter", "CtrlEnter", "Przerwij", "StatusDump"};
    for (int i = 0; i < 6; ++i) {
        if (TMStatusButton* przycisk = StatBar->FindButton(QString::fromLatin1(kPrzyciski[i]))) {
            const QString klucz = QStringLiteral("StatBarButtons1Text_%1").arg(i + 1, 5, 10, QLatin1Char('0'));
            przycisk->SetText(TMLgTools::GetString(kSekcja, klucz, 0, przycisk->GetText()));
        }
    }

    QWidget* obszar = ClientArea();
    auto etykieta = [obszar](const char* nazwa, int top) {
        auto* label = new QLabel(obszar);
        label->setObjectName(QString::fromLatin1(nazwa));
        label->setTextFormat(Qt::PlainText);
        label->move(80, top);
        return label;
    };
    Lbl1 = etykieta("Lbl1", 4);
    Lbl2 = etykieta("Lbl2", 20);
    Lbl3 = etykieta("Lbl3", 36);

    PanImage = new QFrame(obszar);
    PanImage->setObjectName(QStringLiteral("PanImage"));
    PanImage->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanImage->setGeometry(8, 8, 63, 47);
    Image = new QLabel(PanImage);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setScaledContents(true);
    Image->setGeometry(PanImage->contentsRect());

    PrBar = new QProgressBar(obszar);
    PrBar->setObjectName(QStringLiteral("PrBar"));
    PrBar->setRange(0, 100);
    PrBar->setTextVisible(false);
    PrBar->setGeometry(80, 40, 376, 15);
    PrBar->hide();

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(150);
    connect(Timer, &QTimer::timeout, this, &TFmORXProgress::TimerTimer);

    Thread.OnProcedure = [this](TMThread&) { ThreadProcedure(); };

    // A single border: the window keeps its position only, and its size is the window's own business (it
    // widens for long texts and collapses to nothing in step mode), not that of its layout.
    SetSizeable(false);
    if (layout() != nullptr) layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setFixedSize(kSzerokosc, std::max(kWysokoscNajmniejsza, kWysokoscKontrolek + StatBar->sizeHint().height()));
}

TFmORXProgress::~TFmORXProgress() {
    // The worker uses the queue and the thread object: it must not outlive them. Waiting for a request it
    // stops at once when asked to end, and a statement it runs is cancelled.
    PrzerwijPrace();
    Thread.WaitFor();
}

void TFmORXProgress::UzywajLinku(TORXPgLink* link) {
    const std::lock_guard lock(linkMutex_);
    linkPracy_ = link;
}

void TFmORXProgress::PrzerwijPrace() {
    Thread.SetAlive(false);
    if (krok_ || !Thread.GetAlive()) return;
    if (wykazy_ != nullptr) {
        if (TORXBazaDanych* db = wykazy_->GetBazaDanych()) db->CancelRunningQuery();
    }
    const std::lock_guard lock(linkMutex_);
    if (linkPracy_ != nullptr) linkPracy_->CancelRunningQuery();
}

// A statement the worker starts after the first cancel is cancelled at the next look.
void TFmORXProgress::ZakonczPrace() {
    PrzerwijPrace();
    while (!Thread.WaitFor(kSpojrzenieMs)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        PrzerwijPrace();
    }
}

void TFmORXProgress::UstawTekst1(const QString& tekst) { Queue.Put(0, kTekst1, tekst); }
void TFmORXProgress::UstawTekst2(const QString& tekst) { Queue.Put(0, kTekst2, tekst); }
void TFmORXProgress::UstawTekst3(const QString& tekst) { Queue.Put(0, kTekst3, tekst); }
void TFmORXProgress::UstawPozycje(int procent) { Queue.Put(0, kPozycja, QString::number(procent)); }

bool TFmORXProgress::CzyPrzerwac() const { return krok_ ? przerwano_ : Thread.GetShouldEnd(); }

void TFmORXProgress::PrzygotujKontrolki(const TORXObrazkiPostepu* obrazki) {
    obrazki_ = obrazki != nullptr ? obrazki : &DomyslneObrazki();
    nrKlatki_ = -1;
    for (QLabel* linia : {Lbl1, Lbl2, Lbl3}) {
        linia->clear();
        linia->adjustSize();
    }
    Lbl3->show();
    PrBar->setValue(0);
    PrBar->hide();
}

// ---- the tick ----

void TFmORXProgress::TimerTimer() {
    Timer->stop();
    try {
        if (zwiniete_ && Teraz() > czasUtworzenia_ + OpoznienieMs()) Rozwin();
        if (!zwiniete_) NastepnaKlatka();
        OdswiezWidok();
        // Once ended, later ticks only try to close the window (an operation status window may hold it open).
        if (!zakonczono_) {
            bool skonczone = false;
            if (krok_) {
                krok_(*this, skonczone);
            } else {
                skonczone = !Thread.GetAlive();
                if (!skonczone && Thread.GetShouldEnd()) PrzerwijPrace();
            }
            if (skonczone) {
                TDmORXDBGraphEnvResources::OnAnyUserActivity();
                zakonczono_ = true;
            }
        }
    } catch (...) {
        PrzerwijPrace();
        EMException::ShowExceptionNow();
        ZakonczPrace();
        TDmORXDBGraphEnvResources::OnAnyUserActivity();
        zakonczono_ = true;
        nieudanyTakt_ = true;
    }
    try {
        if (zakonczono_) SetModalResult(nieudanyTakt_ || przerwano_ ? mrCancel : mrOk);
        // Not ended, or the window refused to close while a status window is open: try again at the next tick.
        if (!zakonczono_ || GetModalResult() == mrNone) Timer->start();
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

void TFmORXProgress::NastepnaKlatka() {
    const int liczba = obrazki_ != nullptr ? static_cast<int>(obrazki_->size()) : 0;
    ++nrKlatki_;
    if (nrKlatki_ < 0 || nrKlatki_ >= liczba) nrKlatki_ = 0;
    if (nrKlatki_ < liczba) {
        Image->setPixmap((*obrazki_)[static_cast<size_t>(nrKlatki_)]);
        Image->update();
    }
}

void TFmORXProgress::OdswiezWidok() {
    QLabel* const linie[3] = {Lbl1, Lbl2, Lbl3};
    QString nowe[3] = {Lbl1->text(), Lbl2->text(), Lbl3->text()};
    const int staraPozycja = PrBar->isHidden() ? -1 : PrBar->value();
    int nowaPozycja = staraPozycja;

    TMQueueMessage komunikat;
    while (Queue.GetAny(komunikat)) {
        switch (komunikat.Kind) {
        case kTekst1:
        case kTekst2:
        case kTekst3: nowe[komunikat.Kind] = Przytnij(komunikat.Text); break;
        case kPozycja: {
            bool liczba = false;
            const int pozycja = Przytnij(komunikat.Text).toInt(&liczba);
            if (liczba) nowaPozycja = pozycja;
            break;
        }
        case kZadanie:
            if (auto* zadanie = std::any_cast<std::shared_ptr<ZadanieOkna>>(&komunikat.Data)) (*zadanie)->Wykonaj();
            break;
        default: break;  // not ours: dropped
        }
    }

    for (int i = 0; i < 3; ++i) {
        if (linie[i]->text() != nowe[i]) {
            linie[i]->setText(nowe[i]);
            linie[i]->adjustSize();
        }
    }
    if (nowaPozycja != staraPozycja) {
        if (nowaPozycja < 0 || nowaPozycja > 100) {
            PrBar->hide();
            Lbl3->show();
        } else {
            PrBar->setValue(nowaPozycja);
            Lbl3->hide();
            PrBar->show();
        }
    }
    // The third line counts whenever it is shown, so that a long third line is never cut off.
    int szerokoscTekstow = std::max(Lbl1->width(), Lbl2->width());
    if (!Lbl3->isHidden()) szerokoscTekstow = std::max(szerokoscTekstow, Lbl3->width());
    if (isVisible() && !zwiniete_) DopasujSzerokosc(szerokoscTekstow);
}

void TFmORXProgress::DopasujSzerokosc(int szerokoscTekstow) {
    const int ramka = frameGeometry().width() - width();
    const QScreen* ekranOkna = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect ekran = ekranOkna != nullptr ? ekranOkna->geometry() : QRect(0, 0, 1024, 768);
    // The left margin of the animation repeated on the right of the texts.
    const int potrzebna = std::min(Lbl1->x() + szerokoscTekstow + PanImage->x() + ramka, ekran.width());
    if (frameGeometry().width() < potrzebna) {
        setFixedWidth(potrzebna - ramka);
        const int prawaKrawedz = frameGeometry().x() + potrzebna - 1;
        if (prawaKrawedz > ekran.right()) move(x() - (prawaKrawedz - ekran.right()), y());
    }
    PrBar->resize(width() - PrBar->x() - PanImage->x(), PrBar->height());
}

void TFmORXProgress::Zwin() {
    szerokoscZapamietana_ = width();
    wysokoscZapamietana_ = height();
    zwiniete_ = true;
    ZmienRamke(true);
    setFixedSize(0, 0);
}

void TFmORXProgress::Rozwin() {
    zwiniete_ = false;
    ZmienRamke(false);
    setFixedSize(szerokoscZapamietana_, wysokoscZapamietana_);
}

void TFmORXProgress::ZmienRamke(bool bezRamki) {
    if (windowFlags().testFlag(Qt::FramelessWindowHint) == bezRamki) return;
    // Changing the frame of a shown window hides it for a moment; that hiding must not end the modal showing.
    const bool widoczne = isVisible();
    zmianaRamki_ = true;
    struct Koniec {
        bool& flaga;
        ~Koniec() { flaga = false; }
    } koniec{zmianaRamki_};
    setWindowFlag(Qt::FramelessWindowHint, bezRamki);
    if (widoczne) show();
}

void TFmORXProgress::setVisible(bool visible) {
    if (!visible && zmianaRamki_) {
        QWidget::setVisible(false);
        return;
    }
    TFmORXWDDlgBase::setVisible(visible);
}

void TFmORXProgress::FormCloseQuery(bool& canClose) {
    canClose = zakonczono_ && FmORXStatusListyUrzadzenSerKas == nullptr;
}

bool TFmORXProgress::CzyZamknacPrzyAutoWylogowaniu() { return zakonczono_; }

// ---- the status-button bar ----

void TFmORXProgress::UstawPasekStanu(TMStatusButtonBar* bar) {
    if (TMStatusButton* przerwij = bar->FindButton(QStringLiteral("Przerwij"))) {
        przerwij->SetVisible(moznaPrzerwac_);
        przerwij->SetEnabled(moznaPrzerwac_ && !przerwano_);
    }
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

bool TFmORXProgress::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("Przerwij"))) {
        if (!moznaPrzerwac_ || zwiniete_) return false;
        przerwano_ = true;
        PrzerwijPrace();
        OdswiezStan();
        return true;
    }
    if (button->HasName(QStringLiteral("StatusDump"))) {
        if (zwiniete_) return false;
        const std::int64_t teraz = Teraz();
        if (wykazy_ != nullptr && czasZrzutu_ && teraz <= *czasZrzutu_ + kPowtorkaZrzutu) {
            czasZrzutu_.reset();
            PokazStatusOperacji(TMLgTools::GetString(kSekcja, QStringLiteral("TFmORXStPokaz"), 0,
                                                     QStringLiteral("Ostatnie operacje bazodanowe")),
                                [this](TFmORXStatusListyUrzadzenSerKas&, QString& tekst) {
                                    tekst = PodajZrzutOperacji();
                                });
        } else {
            czasZrzutu_ = teraz;
        }
        return true;
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

QString TFmORXProgress::PodajZrzutOperacji() {
    TORXBazaDanych* baza = wykazy_ != nullptr ? wykazy_->GetBazaDanych() : nullptr;
    if (baza == nullptr) return {};
    const QString zrzut = baza->KontekstDump();
    baza->LogujKomunikat(TMLgTools::GetString(kSekcja, QStringLiteral("str"), 0,
                                              QStringLiteral("Zrzut ostatnich operacji bazodanowych podczas "
                                                             "wykonywania:\r\n \"")) +
                         Lbl1->text() + QStringLiteral("\"\r\n") + zrzut);
    return zrzut;
}

// ---- the worker ----

void TFmORXProgress::ThreadProcedure() {
    pracaWToku_ = true;
    {
        TDmORXDBGraphEnvResources::BeginMsgBoxSynchronizationForCurrentThread(
            [this](const QString& text, const QString& caption, int flags) {
                return KomunikatZWatku(text, caption, flags);
            });
        struct Koniec {
            ~Koniec() { TDmORXDBGraphEnvResources::EndMsgBoxSynchronizationForCurrentThread(); }
        } koniec;
        TORXBazaDanych* db = wykazy_ != nullptr ? wykazy_->GetBazaDanych() : nullptr;
        const bool transakcjaWywolujacego = db != nullptr && db->GetCzyWTransakcji();
        try {
            praca_(*this);
        } catch (const EORXDBError& e) {
            // A transaction the procedure opened and left open goes; one the caller held stays, and so does
            // what the procedure committed before.
            if (db != nullptr && !transakcjaWywolujacego && db->GetCzyWTransakcji()) WycofajPoPrzerwaniu(*db);
            // The statement was cancelled because the user asked to end: that is the interruption, not an
            // error to show.
            if (e.MacCode() == ORXDBErrorCode::Cancelled && Thread.GetShouldEnd()) throw EMAbort();
            throw;
        } catch (...) {
            if (db != nullptr && !transakcjaWywolujacego && db->GetCzyWTransakcji()) WycofajPoPrzerwaniu(*db);
            throw;
        }
    }
    // Only a procedure that returned: one that raised stays "in progress", and its error is the worker's.
    pracaWToku_ = false;
}

int TFmORXProgress::KomunikatZWatku(const QString& text, const QString& caption, int flags) {
    auto dane = std::make_shared<TORXMsgBoxUnderProgressData>();
    dane->Tekst = text;
    dane->Tytul = caption;
    dane->Flagi = flags;
    WykonajWWatkuOkna([dane] { PokazKomunikatZDanych(*dane); });
    return dane->Wynik;
}

void TFmORXProgress::WykonajWWatkuOkna(std::function<void()> funkcja) {
    if (NaWatkuInterfejsu()) {
        funkcja();
        return;
    }
    auto zadanie = std::make_shared<ZadanieOkna>();
    zadanie->Funkcja = std::move(funkcja);
    Queue.Put(0, kZadanie, QString(), zadanie);

    // The user-interface thread may itself be waiting for this worker to end: the should-end flag is the way out.
    std::unique_lock lock(zadanie->Sekcja);
    for (;;) {
        if (Thread.GetShouldEnd()) {
            zadanie->Porzucone = true;
            lock.unlock();
            Abort();
        }
        if (zadanie->ZadanieWykonane) {
            // A request whose function failed has no answer to go on with; the error has been shown.
            if (zadanie->Nieudane) {
                lock.unlock();
                Abort();
            }
            return;
        }
        zadanie->Zmiana.wait_for(lock, std::chrono::milliseconds(50));
    }
}

// ---- state of the process ----

int TFmORXProgress::WczytajOpoznienie() {
    StanProcesu& s = stan();
    if (s.OpoznienieSekund >= 0) return s.OpoznienieSekund;
    s.OpoznienieSekund = kOpoznienieDomyslne;
    try {
        TMRegistry rejestr(TMRegistryRoot::HKEY_LOCAL_MACHINE);
        const QString nazwa = QStringLiteral("ProgressDelay");
        if (rejestr.OpenKeyReadOnly(OrxSettingsKey(QStringLiteral("Instalacja"))) &&
            rejestr.ValueExists(nazwa) && rejestr.GetDataType(nazwa) == TRegDataType::rdInteger) {
            const int sekundy = rejestr.ReadInteger(nazwa);
            if (sekundy >= 0) s.OpoznienieSekund = std::min(sekundy, kOpoznienieNajwieksze);
        }
    } catch (...) {
        // An unreadable setting leaves the default.
    }
    return s.OpoznienieSekund;
}

void TFmORXProgress::UstawZegar(std::function<std::int64_t()> zegar) { stan().Zegar = std::move(zegar); }

void TFmORXProgress::ZapomnijStanProcesu() {
    StanProcesu& s = stan();
    s.OstatnieZamkniecie.reset();
    s.OstatniaLewa = -1;
    s.OstatniaGora = -1;
    s.OpoznienieSekund = -1;
}

// ---- the runners ----

bool UruchomZPostepem(TORXKontekst* wykazy, bool moznaPrzerwac, const TORXObrazkiPostepu* obrazki,
                      const TFmORXProgress::TPraca& praca) {
    if (!praca) return true;
    SprawdzWatekInterfejsu();
    TFmORXProgress::WczytajOpoznienie();
    StanProcesu& s = stan();

    // The window's destructor ends the worker, so no path out of here leaves it running.
    auto okno = std::make_unique<TFmORXProgress>(wykazy, moznaPrzerwac, praca, TFmORXProgress::TKrok{});
    okno->Queue.Clear(0);
    okno->Thread.SetAlive(true);
    KursorOczekiwania kursor(true);

    // Short work never shows a window; a window that follows another within a second shows at once. The
    // user-interface thread only looks at the worker meanwhile.
    bool zakonczonoBezOkna = false;
    if (!s.OstatnieZamkniecie || okno->czasUtworzenia_ > *s.OstatnieZamkniecie + kJednaSekunda) {
        do {
            if (!okno->Thread.GetAlive()) {
                zakonczonoBezOkna = true;
                break;
            }
            if (!okno->Thread.WaitFor(kSpojrzenieMs))
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } while (!(Teraz() > okno->czasUtworzenia_ + OpoznienieMs()));
    }

    bool wynik = true;
    if (!zakonczonoBezOkna) {
        okno->PrzygotujKontrolki(obrazki);
        if (s.OstatniaLewa >= 0 && s.OstatniaGora >= 0)
            okno->move(s.OstatniaLewa, s.OstatniaGora);
        else
            okno->WczytajPolozenieOkna(kKluczOkna, nullptr);
        okno->OdswiezKontrolki();
        okno->Timer->start();
        wynik = okno->ShowModal() == mrOk;

        if (okno->x() != s.OstatniaLewa || okno->y() != s.OstatniaGora) {
            s.OstatniaLewa = okno->x();
            s.OstatniaGora = okno->y();
            okno->ZapiszPolozenieOkna(kKluczOkna, nullptr);
        }
        okno->Timer->stop();
        s.OstatnieZamkniecie = Teraz();
        okno->ZakonczPrace();
    }
    // The procedure's error is shown now that the window has gone; the caller only learns that it failed.
    if (okno->Thread.ShowExitError(false)) wynik = false;
    if (okno->pracaWToku_) wynik = false;
    return wynik;
}

bool UruchomKrokowoZPostepem(TORXKontekst* wykazy, bool moznaPrzerwac, int interwalMs,
                             const TORXObrazkiPostepu* obrazki, const TFmORXProgress::TKrok& krok) {
    if (!krok) return true;
    SprawdzWatekInterfejsu();
    TFmORXProgress::WczytajOpoznienie();
    const int interwal = std::clamp(interwalMs, 10, 5000);
    KursorOczekiwania kursor(false);

    auto okno = std::make_unique<TFmORXProgress>(wykazy, moznaPrzerwac, TFmORXProgress::TPraca{}, krok);
    okno->PrzygotujKontrolki(obrazki);
    okno->Timer->setInterval(interwal);
    okno->Queue.Clear(0);
    okno->WczytajPolozenieOkna(kKluczOkna, nullptr);
    okno->OdswiezKontrolki();
    StanProcesu& s = stan();
    if (!s.OstatnieZamkniecie || okno->czasUtworzenia_ > *s.OstatnieZamkniecie + kJednaSekunda) okno->Zwin();

    okno->Timer->start();
    const bool wynik = okno->ShowModal() == mrOk;

    okno->ZapiszPolozenieOkna(kKluczOkna, nullptr);
    okno->Timer->stop();
    if (!okno->zwiniete_) s.OstatnieZamkniecie = Teraz();
    return wynik;
}
