// exporters/shared_window/window_schedule.cpp
#include "exporters/shared_window/window_schedule.h"

#include "exporters/service_engine/export_worker.h"
#include "exporters/service_engine/request_file.h"
#include "exporters/service_engine/text_helpers.h"
#include "platform/foundation/date_tools.h"

#include <QFileInfo>

#include <exception>

void TWindowSchedule::Check(TScheduleWindow& window, const std::vector<TScheduleStore>& stores, TDateTime now) {
    if (failedSends_ > 0) {
        Retry(window);
        return;
    }
    const TDateTime today = TdtTools::Date(now);
    for (const TScheduleStore& store : stores) {
        const TDayDecision decision =
            DecideExportDay(store.Decision, now, [&window](const QString& text) { window.Log(text, true); });
        // Only a past day has its data complete; the decision never names another, this keeps it so.
        if (!decision.Exports() || decision.Day >= today)
            continue;
        const bool request = decision.Kind == TDayDecision::TKind::Request;
        if (request)
            window.Log(QStringLiteral("Rozpoczęto generowanie eksportu za %1 na podstawie pliku braków")
                           .arg(EscapeBytesForLog(decision.RequestLine, 80)),
                       true);
        const QString path = window.BuildDayFile(store, decision.Day, today);
        if (path.isEmpty())
            continue;  // the same day is tried again at the next check
        if (SendAndRecord(window, path, store, decision.Day, request ? decision.RequestPath : QString()))
            continue;
        waitingFile_ = path;
        waitingRequest_ = request ? decision.RequestPath : QString();
        waitingStore_ = store;
        waitingDay_ = decision.Day;
        failedSends_ = 1;
        retryPeriod_ = true;
        if (failedSends_ >= maxAttempts_)
            SendFailed(window);
        // The other stores wait behind the file: one file waits at a time.
        return;
    }
}

bool TWindowSchedule::SendAndRecord(TScheduleWindow& window, const QString& path, const TScheduleStore& store,
                                    TDateTime day, const QString& requestPath) {
    window.SetTrayItemsEnabled(false);
    const bool sent = window.SendFile(path, store);
    window.SetTrayItemsEnabled(true);
    if (!sent)
        return false;
    if (requestPath.isEmpty()) {
        window.RecordDay(store.MagId, day);
        return true;
    }
    try {
        if (DropRequestDay(requestPath, day))
            window.Log(QStringLiteral("Wysłano brakuące dane i usunięto plik %1")
                           .arg(EscapeForLog(QFileInfo(requestPath).fileName())),
                       true);
    } catch (const std::exception&) {
        window.Log(QStringLiteral("Błąd otwarcia pliku ") + EscapeForLog(requestPath, 1000) +
                       QStringLiteral("\nByć może plik jest używany przez inną aplikację."),
                   true);
    }
    return true;
}

void TWindowSchedule::Retry(TScheduleWindow& window) {
    // The day and the warehouse are those of the waiting file's name, whatever store the window shows now.
    TScheduleStore store = waitingStore_;
    TDateTime day = waitingDay_;
    if (const TDataFileName name = ParseDataFileName(waitingFile_); name.Ok) {
        store.MagId = name.MagId;
        store.StoreCode = name.StoreCode;
        day = name.Day;
    }
    if (SendAndRecord(window, waitingFile_, store, day, waitingRequest_)) {
        failedSends_ = 0;
        retryPeriod_ = false;
        waitingFile_.clear();
        return;
    }
    ++failedSends_;
    if (failedSends_ >= maxAttempts_)
        SendFailed(window);
}

void TWindowSchedule::SendFailed(TScheduleWindow& window) {
    window.Log(QStringLiteral("Ostatnia próba wysłania pliku %1 nie powiodła się. Zdiagnozuj przyczynę i wyślij "
                              "plik \"ręcznie\"")
                   .arg(QFileInfo(waitingFile_).fileName()),
               true);
    // The file stays in the exchange folder for the user; the next check exports its day anew.
    failedSends_ = 0;
    waitingFile_.clear();
    window.ShowFinalFailure();
}
