// library/base/dialogs/progress_window.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "platform/foundation/queue.h"
#include "platform/foundation/thread.h"

#include <QPixmap>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QProgressBar;
class QTimer;
class TORXKontekst;
class TORXPgLink;

// The frames of a progress window's animation, shown in turn.
using TORXObrazkiPostepu = std::vector<QPixmap>;

// The common window of long operations: three lines of text, a bar for a percentage in place of the third line,
// a small animation and, when the caller allows it, "Przerwij" (Ctrl+P). Each run of UruchomZPostepem or
// UruchomKrokowoZPostepem makes and frees its own window; the window stays unseen for the delay set for the
// installation (4 seconds unless "ProgressDelay" says otherwise), so that short operations never flash a window,
// and shows at once when the previous progress window closed less than a second before, so that a chain of
// operations keeps one window on the screen.
//
// Worker mode: the work procedure runs in the window's worker thread and never touches a control. It reports
// through UstawTekst1/2/3 and UstawPozycje, which only queue small messages; a timer in the user-interface thread
// applies at most one value per line per tick. A message box that code in the worker raises is shown by the
// user-interface thread while the worker waits. The procedure polls CzyPrzerwac and returns when it is true.
//
// Step mode: the step procedure runs in the user-interface thread, once per tick, until it reports the end. The
// window is modal from the first tick but stays collapsed to nothing until the delay has passed.
class TFmORXProgress : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    // The work procedure of worker mode (runs in the worker thread).
    using TPraca = std::function<void(TFmORXProgress& okno)>;
    // The step procedure of step mode (runs in the user-interface thread); sets `zakonczono` when it is done.
    using TKrok = std::function<void(TFmORXProgress& okno, bool& zakonczono)>;

    // Exactly one of `praca` and `krok` is set; which one decides the mode. `wykazy` (may be none) gives the
    // connection whose last operations "StatusDump" shows.
    TFmORXProgress(TORXKontekst* wykazy, bool moznaPrzerwac, TPraca praca, TKrok krok);
    ~TFmORXProgress() override;

    // --- for the work or step procedure; any thread, at any rate -------------------------------------------
    void UstawTekst1(const QString& tekst);
    void UstawTekst2(const QString& tekst);
    void UstawTekst3(const QString& tekst);
    // 0..100 shows the bar at that value; any other value hides it and shows the third line again.
    void UstawPozycje(int procent);
    // Step mode: the user pressed "Przerwij". Worker mode: the worker is asked to end ("Przerwij", or the window
    // closed for another reason).
    bool CzyPrzerwac() const;
    // Worker mode, from the work procedure: it runs its statements on this link (a cloned one) besides the
    // context's connection, so "Przerwij" cancels the statement running there too. None forgets it.
    void UzywajLinku(TORXPgLink* link);

    // --- controls and parts ----------------------------------------------------------------------------------
    QLabel* Lbl1 = nullptr;
    QLabel* Lbl2 = nullptr;
    QLabel* Lbl3 = nullptr;  // shown instead of the bar when there is no percentage
    QFrame* PanImage = nullptr;
    QLabel* Image = nullptr;  // the current animation frame, stretched over PanImage
    QProgressBar* PrBar = nullptr;
    QTimer* Timer = nullptr;  // drives display, animation and steps; off until the window is shown
    TMQueue Queue;            // messages of the procedure for the window (queue number 0)
    TMThread Thread;          // the worker (worker mode)

    bool GetMoznaPrzerwac() const { return moznaPrzerwac_; }
    bool GetPrzerwano() const { return przerwano_; }
    bool GetZakonczono() const { return zakonczono_; }
    bool GetZwiniete() const { return zwiniete_; }

    // --- handlers (never throw) --------------------------------------------------------------------------------
    // One tick: unfolds a collapsed window once the delay has passed, advances the animation, applies the queued
    // messages, runs a step (step mode) or sees whether the worker has ended (worker mode), and ends the window
    // when the operation has ended. An error is shown at once and ends the operation with mrCancel.
    void TimerTimer();
    // Closing is allowed only once the operation has ended and no operation status window is open (a double
    // Ctrl+D opens one over the progress window).
    void FormCloseQuery(bool& canClose) override;
    // Keeps the modal showing alive while the frame changes (collapsing and unfolding hide the window for a
    // moment on some platforms).
    void setVisible(bool visible) override;

    // --- operations ----------------------------------------------------------------------------------------------
    // Applies the queued messages to the controls (only the last value of each line and of the position counts),
    // then widens the shown window when its texts need it. A worker's request runs here; its error goes to the
    // caller after the request has been marked done.
    void OdswiezWidok();
    // The window's starting look: empty lines, the third line shown, the bar at 0 and hidden, the animation
    // frames (none: the built-in ones).
    void PrzygotujKontrolki(const TORXObrazkiPostepu* obrazki);
    // The last database operations of the connection, for the operation status window; also written to the
    // connection's log with the first line of the window. Empty without a context.
    QString PodajZrzutOperacji();

    // --- state of the process (user-interface thread) --------------------------------------------------------
    // The seconds before a window is shown: "ProgressDelay" under HKEY_LOCAL_MACHINE
    // "SOFTWARE\KALDOR\ORXWin\Instalacja", read at the first run of the process (0..60; missing, negative, not an
    // integer or unreadable: 4).
    static int WczytajOpoznienie();
    // The clock the delays are measured by, in milliseconds of a monotonic clock; empty puts back the steady
    // clock. For tests, which must not wait for real seconds.
    static void UstawZegar(std::function<std::int64_t()> zegar);
    // Forgets the delay read, the last closing and the last position, as at the process's start. For tests.
    static void ZapomnijStanProcesu();

protected:
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
    // An automatic logout may close the window only once the operation has ended.
    bool CzyZamknacPrzyAutoWylogowaniu() override;

private:
    friend bool UruchomZPostepem(TORXKontekst*, bool, const TORXObrazkiPostepu*, const TPraca&);
    friend bool UruchomKrokowoZPostepem(TORXKontekst*, bool, int, const TORXObrazkiPostepu*, const TKrok&);

    void ThreadProcedure();
    // Asks the worker to end and cancels the statement it may be running, so a worker inside a long statement
    // ends at once instead of holding the window.
    void PrzerwijPrace();
    // PrzerwijPrace, then waits for the worker while the user-interface thread goes on handling its events.
    void ZakonczPrace();
    // The worker's message-box hook: the box is shown by the user-interface thread.
    int KomunikatZWatku(const QString& text, const QString& caption, int flags);
    // Worker side: has the user-interface thread run `funkcja` at its next tick and waits for it. Ends the worker
    // by the silent abort when it is asked to end meanwhile or when the function failed.
    void WykonajWWatkuOkna(std::function<void()> funkcja);
    void Zwin();
    void Rozwin();
    void NastepnaKlatka();
    void ZmienRamke(bool bezRamki);
    void DopasujSzerokosc(int szerokoscTekstow);

    TORXKontekst* wykazy_;
    const std::int64_t czasUtworzenia_;
    int szerokoscZapamietana_ = 0;
    int wysokoscZapamietana_ = 0;
    bool zwiniete_ = false;
    int nrKlatki_ = -1;
    const bool moznaPrzerwac_;
    bool przerwano_ = false;
    const TORXObrazkiPostepu* obrazki_ = nullptr;
    TPraca praca_;
    bool zakonczono_ = false;
    bool nieudanyTakt_ = false;
    std::atomic<bool> pracaWToku_{false};
    TKrok krok_;
    std::optional<std::int64_t> czasZrzutu_;
    bool zmianaRamki_ = false;
    std::mutex linkMutex_;
    TORXPgLink* linkPracy_ = nullptr;  // guarded by linkMutex_
};

// Runs `praca` in the worker of a progress window while the user-interface thread keeps the window modal. True
// when the procedure ran to its end without error and without being cancelled (and when there is none). An
// error of the procedure is shown after the window has closed and never reaches the caller; errors while the
// window is prepared or shown do, after the worker has ended. Called in the user-interface thread.
bool UruchomZPostepem(TORXKontekst* wykazy, bool moznaPrzerwac, const TORXObrazkiPostepu* obrazki,
                      const TFmORXProgress::TPraca& praca);

// Runs `krok` in the user-interface thread once per tick (`interwalMs`, held to 10..5000) of a modal progress
// window until it reports the end. True when it did and the user did not cancel (and when there is no step
// procedure). An error of a step is shown at once and ends the run with false. Called in the user-interface
// thread.
bool UruchomKrokowoZPostepem(TORXKontekst* wykazy, bool moznaPrzerwac, int interwalMs,
                             const TORXObrazkiPostepu* obrazki, const TFmORXProgress::TKrok& krok);
