// exporters/head_office/tests/head_office_test.h
#pragma once

#include "exporters/service_engine/configuration_storage.h"
#include "platform/testing/database_test.h"
#include "platform/testing/ftp_server.h"

#include <QString>

// A test database whose configuration rows of group "Morvan" the test writes and reads.
class HeadOfficeTest : public DatabaseTest {
protected:
    void Set(const QString& name, const QString& value) {
        exec(QString("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ('Morvan', '%1', '%2')").arg(name, value));
    }
    QString Stored(const QString& name) {
        return scalar(QString("select ParWartosc from Konfig where ParGrupa = 'Morvan' and ParNazwa = '%1'").arg(name));
    }
    // Files go to `exportDir` and to `ftp`; the last exported day and the daily hour and minute as given; the
    // codes A100 and B200 of the fixture's two active shops; saved to the database only.
    void SeedConfig(const TestFtpServer& ftp, const QString& exportDir, int lastDay, int hour, int minute) {
        Set("ParEksportDir", exportDir);
        Set("ParDataOstEksp", QString::number(lastDay));
        Set("ParGodz", QString::number(hour));
        Set("ParMin", QString::number(minute));
        Set("ParZapisKonfig", "1");
        Set("ParSerwerFTP", ftp.host());
        Set("ParPortFTP", QString::number(ftp.port()));
        Set("ParDomyslnyPortFTP", "0");
        Set("ParUserFTP", ftp.user());
        Set("ParHasloFTP", ScramblePassword(ftp.password()));
        Set("ParKodDVL#101", "A100");
        Set("ParKodDVL#102", "B200");
    }
};
