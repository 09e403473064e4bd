// platform/database/tests/qstring_printer.h
#pragma once

#include <QString>
#include <ostream>

// Texts in failure messages as text, not as arrays of code units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
