// library/parameters/handlers/session_services.h
#pragma once

#include <QString>

class TDmORXWDWykazy;

// Free helpers of the session services of the system data module (the services themselves are its methods).

// A text made safe for ";"-separated definitions: every byte of its code page 1250 form other than the letters
// a-z and A-Z, the digits, the Polish letters and the characters ! # $ % & ( ) * + , - . / : < = > ? @ [ ] ^ _
// { | } becomes "\" and the byte in two upper-case hexadecimal digits (a blank gives "\20").
QString MaskujZnakiSpecjalne(const QString& text);
// The reverse: "\" followed by two hexadecimal digits becomes that byte; any other "\" stays as it is.
QString OdmaskujZnakiSpecjalne(const QString& text);

// Whether the e-commerce platform is configured: "Login", "Haslo" and "AdresWWWSklepu" of `Konfig` group
// "ShoperKonfiguracja" are all present and not empty after trimming. Database failures pass on.
bool WczytajKonfiguracjeShoper(TDmORXWDWykazy& context);
