// exporters/store_window/tests/login_script.h
#pragma once

#include "library/base/forms/login_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Answers the login window that the next show of Kolvan's window opens, with the database and the user.
inline void AnswerLoginWith(const QString& database, const QString& user) {
    QTimer::singleShot(0, [database, user] {
        auto* login = dynamic_cast<TFmORXLogowanie*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr) << "no login window is shown";
        login->EdBaza->setText(database);
        login->EdUzytkownik->setText(user);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : login, Qt::Key_F2);
        if (login->isVisible())
            login->QDialog::done(0);
    });
}
