// exporters/shared_window/library_windows.h
#pragma once

// The windows of the business library that live above the layers calling them, put in place once at the start of
// a program with windows, before its first window: the login window that TORXBazaDanych::Polacz shows, and the
// context filter dialog that the classic lists (the warehouse list and the others) open for their filters. The
// service installs neither: it has no display.
void ZainstalujOknaBiblioteki();
