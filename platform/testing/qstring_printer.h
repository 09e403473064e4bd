// platform/testing/qstring_printer.h
#pragma once

#include <QString>
#include <ostream>

// Texts in failure messages as text, not as arrays of code units. Every test program gets this header before
// its own code (orx_tests in cmake/orx.cmake), so that all of a program's files print a QString the same way.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
