// platform/testing/offscreen_app.h
#pragma once

#include <QApplication>
#include <chrono>
#include <functional>

// The process's QApplication for tests that build widgets, made on first call (on the thread that runs the
// tests) with the offscreen platform unless QT_QPA_PLATFORM says otherwise, so no display is needed. It lives
// until the process ends.
QApplication& EnsureOffscreenApplication();

// Processes pending events, deferred deletes included, until `condition` holds or `limit` has passed. Returns
// the condition's last value, so a test writes ASSERT_TRUE(ProcessEventsUntil(...)). The limit only stops a
// test that would otherwise hang; it is no measure of anything.
bool ProcessEventsUntil(const std::function<bool()>& condition,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));

// Processes the events that are pending now, deferred deletes included.
void ProcessPendingEvents();
